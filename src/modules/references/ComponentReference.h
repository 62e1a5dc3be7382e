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
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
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

    using PendingLoads = DevTools::Common::AssetReferenceExtension::Table;

    /// Loads the template (joining a load of it in flight in `pending`); `done` gets it when its root carries a
    /// T, else null (also when the key is unknown or the load failed). Called inside this call when the template
    /// is loaded already.
    void LoadAssetAsync(engine::AssetCatalogue& catalogue, PendingLoads& pending,
                        std::function<void(engine::TemplateAsset*)> done) const {
        auto finish = [done = std::move(done)](engine::TemplateAsset* asset) {
            if (done) done(asset && ValidateAsset(*asset) ? asset : nullptr);
        };
        if (!catalogue.IsValidKey(Key())) return finish(nullptr);
        DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(catalogue, pending, *this,
                                                                           std::move(finish));
    }
    /// A new instance under `parent` (null: at the root), injected through `container` when one is given;
    /// `done` gets its T (null when the template cannot be loaded or its root has no T).
    void InstantiateAsync(engine::AssetCatalogue& catalogue, PendingLoads& pending, engine::Transform* parent,
                          engine::Container* container, std::function<void(T*)> done) const {
        LoadAssetAsync(catalogue, pending, [parent, container, done = std::move(done)](engine::TemplateAsset* asset) {
            engine::SceneObject* root = asset ? engine::Instantiate(*asset, parent, container) : nullptr;
            if (done) done(root ? root->GetComponent<T>() : nullptr);
        });
    }
    /// The same, placed at a world position and rotation.
    void InstantiateAsync(engine::AssetCatalogue& catalogue, PendingLoads& pending, const engine::Vec3& position,
                          const engine::Quat& rotation, engine::Transform* parent, engine::Container* container,
                          std::function<void(T*)> done) const {
        InstantiateAsync(catalogue, pending, parent, container,
                         [position, rotation, done = std::move(done)](T* component) {
            if (component) component->Object().GetTransform().SetPositionAndRotation(position, rotation);
            if (done) done(component);
        });
    }
    /// Destroys the instance that carries `component`; null does nothing.
    static void ReleaseInstance(T* component) {
        if (component && component->IsAlive()) engine::Destroy(&component->Object());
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
