#pragma once
// Catalogue references to object templates whose root carries a component of a given class: module
// templates (ModuleAssetReference) and panel templates (PanelAssetReference, which also gives the panel id).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "framework/catalogue/AssetReferenceExtension.h"

namespace engine {
class Transform;
class Container;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::References {

/// A reference to a template whose root carries a T. Written in content like any template reference.
template <class T>
class ComponentReference : public engine::AssetRef<engine::TemplateAsset> {
public:
    ComponentReference() = default;
    explicit ComponentReference(std::string guid) : engine::AssetRef<engine::TemplateAsset>(std::move(guid)) {}

    /// Loads the template; `done` gets it when its root carries a T, else null (also when the key is unknown
    /// or the load failed). Called inside this call when the template is loaded already.
    void LoadAssetAsync(engine::AssetCatalogue& catalogue, std::function<void(engine::TemplateAsset*)> done) const {
        auto finish = [done = std::move(done)](engine::TemplateAsset* asset) {
            if (done) done(asset && ValidateAsset(*asset) ? asset : nullptr);
        };
        if (!catalogue.IsValidKey(Key())) return finish(nullptr);
        DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(catalogue, *this, std::move(finish));
    }
    /// True when the template's root carries a T.
    static bool ValidateAsset(const engine::TemplateAsset& asset) { return asset.RootHasComponent(engine::TypeOf<T>()); }
    /// A path is never a valid target.
    static bool ValidateAsset(const std::string&) { return false; }
};

}  // namespace Modules::Core::Modules::Scripts::References

namespace engine {
template <class T>
struct FieldTypeTrait<Modules::Core::Modules::Scripts::References::ComponentReference<T>>
    : FieldTypeTrait<AssetRef<TemplateAsset>> {};
}  // namespace engine
