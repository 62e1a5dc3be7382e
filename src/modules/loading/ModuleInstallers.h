#pragma once
// The installers a module config brings: its own project-wide installer (ScriptableModuleInstaller, derived
// per module), the list of configuration assets it binds (ConfigsInstaller), and the installer component on
// a module template's root (TemplateModuleInstaller).
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "modules/model/common/DataModel.h"

namespace Modules::Core::Modules::Scripts::Controller {
class IModulesRegistry;
}

namespace Modules::Core::Modules::Scripts::Loading {

/// A configuration asset; per-module installers derive it, call the base InstallBindings first, then bind.
class ScriptableModuleInstaller {
public:
    virtual ~ScriptableModuleInstaller() = default;

    /// The container the installer installs into; null before InstallBindings.
    engine::Container* Container() const { return m_container; }
    virtual void InstallBindings(engine::Container& container) { m_container = &container; }

    static void Describe(engine::TypeBuilder<ScriptableModuleInstaller>& t);

protected:
    /// The model becomes a project-wide single instance, loaded at start-up with all others.
    template <class M>
    M& BindData() {
        return Model::Common::DataModel<>::BindData<M>(*m_container);
    }
    /// Creates a debug page, binds it as its class and its interfaces (made at once) and queues it for
    /// injection; the container owns it.
    template <class T>
    T& InitDebug() {
        auto page = std::make_shared<T>();
        m_container->BindInterfacesAndSelfTo<T>().FromInstance(page);
        m_container->QueueForInject(*page);
        return *page;
    }

private:
    engine::Container* m_container = nullptr;
};

/// A configuration installer asset listing configuration assets to bind.
class ConfigsInstaller : public engine::ConfigInstaller {
public:
    void InstallBindings(engine::Container& container) override { InstallBindings(container, &m_configs); }
    /// Binds each asset as its class and all its interfaces, then queues it for injection. A null list is an
    /// error (std::invalid_argument); an unresolved entry is logged and skipped.
    static void InstallBindings(engine::Container& container,
                                const std::vector<engine::AssetRef<engine::ConfigAsset>>* configs);

    static void Describe(engine::TypeBuilder<ConfigsInstaller>& t);

    std::vector<engine::AssetRef<engine::ConfigAsset>> m_configs;
};

/// On the root of a module template, next to its TemplateContext: installs the module's components into
/// the template's container and binds the Registrator that registers the module.
class TemplateModuleInstaller final : public engine::InstallerComponent {
public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<TemplateModuleInstaller>& t);

private:
    Controller::IModulesRegistry* m_modulesController = nullptr;  // the ModulesController; nothing reads it
};

}  // namespace Modules::Core::Modules::Scripts::Loading
