#pragma once
// The two typed template references of the module framework.
#include <optional>
#include <string>

#include "framework/ui/UIPanel.h"
#include "modules/references/ComponentReference.h"

namespace Modules::Core::Modules::Scripts::Loading {
class TemplateModuleInstaller;
}

namespace Modules::Core::Modules::Scripts::References {

/// A module template: its root carries TemplateModuleInstaller.
class ModuleAssetReference : public ComponentReference<Loading::TemplateModuleInstaller> {
public:
    using ComponentReference::ComponentReference;
};

/// A panel template: its root carries a UIPanel; the panel manager knows it by its GUID.
class PanelAssetReference : public ComponentReference<Korvo::Core::UI::UIPanel> {
public:
    using ComponentReference::ComponentReference;

    /// The key as text when one is set; nullopt otherwise.
    std::optional<std::string> PanelId() const {
        if (!IsValid()) return std::nullopt;
        return Key();
    }
};

}  // namespace Modules::Core::Modules::Scripts::References

namespace engine {
template <>
struct FieldTypeTrait<Modules::Core::Modules::Scripts::References::ModuleAssetReference>
    : FieldTypeTrait<AssetRef<TemplateAsset>> {};
template <>
struct FieldTypeTrait<Modules::Core::Modules::Scripts::References::PanelAssetReference>
    : FieldTypeTrait<AssetRef<TemplateAsset>> {};
}  // namespace engine
