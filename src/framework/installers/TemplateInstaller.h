#pragma once
// Template-object installers that create one service from a stored object template.
//
//   class AudioInstaller final : public TemplateInstaller<AudioManager> { ... };   // binds m_template's AudioManager
//
// TemplateInstaller<> is the untyped base; TemplateInstaller<T> adds the template whose T it binds.
#include <string>
#include <type_traits>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Korvo::Core::Installers {

template <class T = void>
class TemplateInstaller;

template <>
class TemplateInstaller<void> : public engine::InstallerComponent {
public:
    /// Binds T under itself and every interface it implements to the T of a new instance of `tmpl` (kept
    /// across scene changes), single, created when the container starts. A missing template or a template
    /// without a T is an error in the log when the instance is made.
    template <class T>
    static void BindTemplate(engine::Container& container, const engine::AssetRef<engine::TemplateAsset>& tmpl) {
        static_assert(std::is_base_of_v<engine::Component, T>, "a template installer binds a component class");
        const engine::TemplateAsset* asset = tmpl.Get();
        const std::string key = tmpl.Key();
        container.BindInterfacesAndSelfTo<T>()
            .FromComponentFactory([asset, key](engine::Container& c) -> engine::Component* {
                if (!asset) {
                    engine::log::Error("TemplateInstaller: the template '" + key + "' is missing");
                    return nullptr;
                }
                return InstantiateKept<T>(*asset, c, key);
            })
            .AsSingle()
            .NonLazy();
    }
    /// The T on the root of a new instance of `asset`, injected from `container` and kept across scene
    /// changes; nullptr, with an error naming `key` and the instance destroyed, when the root has no T.
    template <class T>
    static T* InstantiateKept(const engine::TemplateAsset& asset, engine::Container& container,
                              const std::string& key) {
        engine::SceneObject* root = engine::Instantiate(asset, nullptr, &container);
        if (!root) return nullptr;
        root->World().DontDestroyOnLoad(root);
        T* component = root->GetComponent<T>();
        if (!component) {
            engine::log::Error("TemplateInstaller: the template '" + key + "' has no such component");
            root->World().Destroy(root);
        }
        return component;
    }
    /// The same into the container this installer installs into.
    template <class T>
    void BindTemplate(const engine::AssetRef<engine::TemplateAsset>& tmpl) {
        if (m_container) BindTemplate<T>(*m_container, tmpl);
    }

    static void Describe(engine::TypeBuilder<TemplateInstaller<void>>& t) {
        t.Name("Korvo.Core.Installers.TemplateInstaller").Base<engine::InstallerComponent>();
        t.InjectOptional(&TemplateInstaller<void>::m_container);
    }

protected:
    engine::Container* m_container = nullptr;  ///< the container installed into (injected before installing)
};

template <class T>
class TemplateInstaller : public TemplateInstaller<void> {
public:
    /// BindTemplate<T> with m_template.
    void InstallBindings(engine::Container& container) override {
        TemplateInstaller<void>::BindTemplate<T>(container, m_template);
    }

protected:
    /// The stored object template whose root carries the T; derived classes describe it as the
    /// field "m_template".
    engine::AssetRef<engine::TemplateAsset> m_template;
};

}  // namespace Korvo::Core::Installers
