#pragma once
// The commands that turn a module config into a loaded module (its template instantiated in a container of
// its own, or its scenes loaded with the module bindings), and the start-up preload of the "Preload" assets.
#include <memory>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/ui/ListenerList.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/commands/MacroCommandsFactory.h"
#include "modules/loading/LoadingModuleConfig.h"
#include "modules/references/ModuleReferences.h"

namespace engine {
class AssetCatalogue;
}
namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}

namespace Modules::Core::Modules::Scripts::Loading {

using Korvo::Core::Platform::Commands::AbstractCommand;

/// Instantiates a module template through its reference. The instance is kept across scene changes until
/// the module is unloaded. Completes false (error in the log) when the template cannot be loaded or does not
/// carry a TemplateModuleInstaller.
class LoadModuleTemplateCommand final : public AbstractCommand {
public:
    using Factory = engine::Factory<LoadModuleTemplateCommand, References::ModuleAssetReference>;

    explicit LoadModuleTemplateCommand(References::ModuleAssetReference moduleRef) : _moduleRef(std::move(moduleRef)) {}
    void Execute() override;

    static void Describe(engine::TypeBuilder<LoadModuleTemplateCommand>& t);

private:
    References::ModuleAssetReference _moduleRef;
    engine::Container* m_container = nullptr;  // the container the factory creates through (the project's)
    engine::AssetCatalogue* m_catalogue = nullptr;
    DevTools::Common::AssetReferenceExtension::Table* m_pendingLoads = nullptr;
};

/// Loads one scene and completes at the scene-loaded notification of that scene (by name); false when the load fails.
class LoadSceneCommand : public AbstractCommand {
public:
    using Factory = engine::Factory<LoadSceneCommand, SceneLoadingSettings>;

    explicit LoadSceneCommand(SceneLoadingSettings sceneSettings) : m_sceneSettings(std::move(sceneSettings)) {}
    ~LoadSceneCommand() override;
    void Execute() override;
    /// Run on the new scene's container before it injects the scene; none here.
    virtual engine::SceneManager::ExtraBindings ExtraBindingsFunc() const { return nullptr; }

    static void Describe(engine::TypeBuilder<LoadSceneCommand>& t);

protected:
    SceneLoadingSettings m_sceneSettings;
    engine::SceneManager* m_scenes = nullptr;

private:
    void StopListening();
    engine::SceneEvent<const std::string&, int>::ListenerId m_listener = 0;
    bool m_done = false;
};

/// A module scene: its root objects' module components are installed into the scene's container.
class LoadModuleSceneCommand final : public LoadSceneCommand {
public:
    using Factory = engine::Factory<LoadModuleSceneCommand, SceneLoadingSettings>;
    using LoadSceneCommand::LoadSceneCommand;

    engine::SceneManager::ExtraBindings ExtraBindingsFunc() const override;

    static void Describe(engine::TypeBuilder<LoadModuleSceneCommand>& t);
};

/// Loads a module by its config: the template when its reference is valid, else each scene in order. With
/// `onStart`, a config without LoadOnStart completes true at once; so does a config with nothing to load.
class LoadModuleByConfigCommand final : public AbstractCommand {
public:
    using Factory = engine::Factory<LoadModuleByConfigCommand, const LoadingModuleConfig*, bool>;

    LoadModuleByConfigCommand(const LoadingModuleConfig* config, bool onStart) : _config(config), _onStart(onStart) {}
    void Execute() override;

    static void Describe(engine::TypeBuilder<LoadModuleByConfigCommand>& t);

private:
    const LoadingModuleConfig* _config;
    bool _onStart;
    std::shared_ptr<Korvo::Core::Platform::Commands::MacroCommand> m_sequence;
    Korvo::Core::Platform::Commands::MacroCommandsFactory* m_macroCommandsFactory = nullptr;
    LoadModuleSceneCommand::Factory* m_sceneCommandsFactory = nullptr;
    LoadModuleTemplateCommand::Factory* m_templateCommandsFactory = nullptr;
    engine::AssetCatalogue* m_catalogue = nullptr;
};

using LoadModuleByConfigCommandFactory = LoadModuleByConfigCommand::Factory;

/// Loads every asset labelled "Preload" and completes true when the preload reports its end.
class PreloadAssetsCommand final : public AbstractCommand {
public:
    using Factory = engine::Factory<PreloadAssetsCommand>;

    ~PreloadAssetsCommand() override;
    void Execute() override;

    static void Describe(engine::TypeBuilder<PreloadAssetsCommand>& t);

private:
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;
    engine::ListenerToken m_listener = 0;
};

}  // namespace Modules::Core::Modules::Scripts::Loading
