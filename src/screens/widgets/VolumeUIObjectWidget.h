#pragma once
// The 3D object of a bonus level, shown in the UI: loaded when the widget shows in a bonus level; in any other
// level the widget hides itself at once.
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class AssetCatalogue;
}
namespace Korvo::GameCore::Gameplay {
class LevelLoader;
}
namespace UI {
class CustomUI3DObject;
}

namespace ProjectAssets::UI::Widgets {

class VolumeUIObjectWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// Base show; in a bonus level the object of m_objectReference is loaded (or taken when loaded already)
    /// and a new copy of it fills the holder; in any other level (or with no level) the widget hides at once.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;
    /// Clears the holder, then the base hide.
    void HideWidget(bool immediate = false) override;

    static void Describe(engine::TypeBuilder<VolumeUIObjectWidget>& t);

private:
    engine::AssetRef<engine::TemplateAsset> m_objectReference;
    engine::Handle<::UI::CustomUI3DObject> m_ui3DObject;
    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> m_levelLoader;  // injected when the scene has one
    engine::AssetCatalogue* m_catalogue = nullptr;                         // injected
};

}  // namespace ProjectAssets::UI::Widgets
