#pragma once
// The description of one feature module: its name, where its content lives (a module template or module
// scenes), when it loads and unloads, who decides that it can be shown, and what it adds to the project
// container.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "modules/base/Module.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/references/ModuleReferences.h"

namespace engine {
class AssetCatalogue;
class Container;
}

namespace Modules::Core::Modules::Scripts::Loading {

class ScriptableModuleInstaller;

/// One module scene to load.
struct SceneLoadingSettings {
    engine::LoadSceneMode m_mode = engine::LoadSceneMode::Additive;
    std::string m_name;

    static void Describe(engine::TypeBuilder<SceneLoadingSettings>& t);
};

class LoadingModuleConfig {
public:
    /// Flags; there is no value 1.
    enum class Mode : std::int32_t { LoadOnStart = 2, UnloadOnHide = 4, All = 6 };

    const std::string& Name() const { return m_name; }
    Mode LoadMode() const { return m_loadMode; }
    virtual const std::vector<SceneLoadingSettings>& Scenes() const { return m_scenes; }
    const References::ModuleAssetReference& ModuleRef() const { return m_moduleRef; }
    bool LoadOnStart() const { return (static_cast<std::int32_t>(m_loadMode) & 2) != 0; }
    bool UnloadOnHide() const { return (static_cast<std::int32_t>(m_loadMode) & 4) != 0; }
    /// True when the template reference is set and its key is known: resolved when the content was read, or
    /// known to `catalogue` when one is given.
    bool IsAssetRefValid(const engine::AssetCatalogue* catalogue = nullptr) const;
    Base::ModuleShowValidator* Validator() const { return m_validator.Get(); }
    ScriptableModuleInstaller* Installer() const { return m_installer.Get(); }
    const std::vector<engine::AssetRef<engine::ConfigAsset>>& Configs() const { return m_configs; }

    /// Run when the container injects the config: queues the validator for injection.
    void Init(engine::Container& container);
    /// True without a validator; else the validator's answer.
    bool IsCanShow(const Base::BaseModule::ArgsPtr& args) const;
    /// Binds the configuration assets into `container` (each as its class and its interfaces).
    void InstallConfigs(engine::Container& container) const;
    /// Runs the installer when there is one.
    void InstallBindings(engine::Container& container) const;

    virtual ~LoadingModuleConfig() = default;

    static void Describe(engine::TypeBuilder<LoadingModuleConfig>& t);

    // Content fields.
    engine::AssetRef<Base::ModuleShowValidator> m_validator;
    engine::AssetRef<ScriptableModuleInstaller> m_installer;
    std::vector<engine::AssetRef<engine::ConfigAsset>> m_configs;
    std::string m_name = "ModuleName";
    Mode m_loadMode = Mode::UnloadOnHide;
    std::vector<SceneLoadingSettings> m_scenes;
    References::ModuleAssetReference m_moduleRef;

private:
    void InitFromContainer();
    engine::Container* m_injectedContainer = nullptr;
};

}  // namespace Modules::Core::Modules::Scripts::Loading
