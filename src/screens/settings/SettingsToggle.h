#pragma once
// The settings panel's switch: a toggle that shows one group of objects while on and another while off.
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Toggle.h"

namespace engine {
class SceneObject;
}

namespace Korvo::Modules::SettingsPanel::UI::SettingsToggle {

class SettingsToggle final : public engine::Toggle {
public:
    /// Listens to its own changes while enabled: the not-checked group is on exactly when the value is false,
    /// the checked group exactly when it is true (each only when set). Enabling alone changes no group.
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<SettingsToggle>& t);

private:
    void ShowGroups(bool isOn);

    engine::Handle<engine::SceneObject> m_nocheckedGroup;
    engine::Handle<engine::SceneObject> m_checkedGroup;
    engine::ListenerToken m_listener = 0;
};

}  // namespace Korvo::Modules::SettingsPanel::UI::SettingsToggle
