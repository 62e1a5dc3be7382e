/*
 * Loads modules and preloads assets asynchronously, with each command reporting its result through
 * OnCompleted. LoadModuleByConfigCommand chooses between a template and scenes, creates the
 * matching commands through injected factories and runs them in one sequence whose result becomes
 * its own. The template and scene commands start an engine load in Execute and finish in a
 * callback, which first checks that the command still exists or is unregistered by the destructor.
 * Injected pointers are used unchecked, so injection has to precede Execute.
 */
#include "modules/loading/LoadModuleCommands.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/commands/MacroCommand.h"
#include "modules/loading/ModuleBindings.h"
#include "modules/loading/ModuleInstallers.h"

namespace Modules::Core::Modules::Scripts::Loading {

using Korvo::Core::Platform::Commands::MacroCommandType;

// ---- LoadModuleTemplateCommand ----

void LoadModuleTemplateCommand::Describe(engine::TypeBuilder<LoadModuleTemplateCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadModuleTemplateCommand").Base<AbstractCommand>();
    t.Inject(&LoadModuleTemplateCommand::m_container);
    t.Inject(&LoadModuleTemplateCommand::m_catalogue);
    t.Inject(&LoadModuleTemplateCommand::m_pendingLoads);
}

void LoadModuleTemplateCommand::Execute() {
    // The load can end after this command is destroyed. The handle then yields null, and the
    // callback returns before it touches a member.
    engine::Handle<LoadModuleTemplateCommand> self(this);
    _moduleRef.LoadAssetAsync(*m_catalogue, *m_pendingLoads, [this, self](engine::TemplateAsset* asset) {
        if (!self.Get()) return;
        if (!asset) {
            engine::log::Error("LoadModuleTemplateCommand: the module template '" + _moduleRef.Key() +
                               "' cannot be loaded or carries no TemplateModuleInstaller");
            OnCompleted(false);
            return;
        }
        // Instantiated through the project container: the root's template context builds the module's own
        // container from it and runs the TemplateModuleInstaller.
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr, m_container);
        if (root) root->World().DontDestroyOnLoad(root);
        // Instantiation can also yield null, which is reported as a failure just like a missing
        // asset.
        OnCompleted(root != nullptr);
    });
}

// ---- LoadSceneCommand ----

LoadSceneCommand::~LoadSceneCommand() { StopListening(); }

void LoadSceneCommand::Describe(engine::TypeBuilder<LoadSceneCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadSceneCommand").Base<AbstractCommand>();
    t.Inject(&LoadSceneCommand::m_scenes);
}

// Zero stands for no registration, so the destructor can call this after a finished load without
// removing the listener twice.
void LoadSceneCommand::StopListening() {
    if (m_listener && m_scenes) m_scenes->EventSceneLoaded.Remove(m_listener);
    m_listener = 0;
}

void LoadSceneCommand::Execute() {
    engine::SceneManager& scenes = *m_scenes;
    // Only the notice of this scene counts: another scene loading meanwhile (a level's lighting scene) would end
    // the load before this scene exists.
    m_listener = scenes.EventSceneLoaded.Add([this](const std::string& sceneName, int) {
        if (m_done || sceneName != m_sceneSettings.m_name) return;
        // The flag is set and the listener removed before completion is reported, so code run by
        // OnCompleted finds the load already settled.
        m_done = true;
        StopListening();
        OnCompleted(true);
    });
    // Listening has to start before this call; otherwise a scene that loads at once would send its
    // notice before anyone hears it, and the command would never complete.
    auto op = scenes.LoadSceneAsync(m_sceneSettings.m_name, m_sceneSettings.m_mode, ExtraBindingsFunc());
    engine::Handle<LoadSceneCommand> self(this);
    op->OnCompleted([this, self](engine::SceneOperation& o) {
        // A scene that cannot load sends no notification: fail instead of waiting for ever.
        if (!self.Get() || m_done || o.Succeeded()) return;
        m_done = true;
        StopListening();
        OnCompleted(false);
    });
}

void LoadModuleSceneCommand::Describe(engine::TypeBuilder<LoadModuleSceneCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadModuleSceneCommand").Base<LoadSceneCommand>();
}

// The returned function captures nothing, so it stays usable even if this command is destroyed
// before the scene's container is built.
engine::SceneManager::ExtraBindings LoadModuleSceneCommand::ExtraBindingsFunc() const {
    return [](engine::Container& container, const std::vector<engine::SceneObject*>& roots) {
        ExtraBindingsFromRootObjects(container, roots);
    };
}

// ---- LoadModuleByConfigCommand ----

void LoadModuleByConfigCommand::Describe(engine::TypeBuilder<LoadModuleByConfigCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadModuleByConfigCommand").Base<AbstractCommand>();
    t.Inject(&LoadModuleByConfigCommand::m_macroCommandsFactory);
    t.Inject(&LoadModuleByConfigCommand::m_sceneCommandsFactory);
    t.Inject(&LoadModuleByConfigCommand::m_templateCommandsFactory);
    t.Inject(&LoadModuleByConfigCommand::m_catalogue);
}

void LoadModuleByConfigCommand::Execute() {
    // A null config counts as success too. With _onStart set, mode UnloadOnHide gives 4 & 2 = 0
    // and finishes here without loading, while mode All gives 6 & 2 = 2 and goes on.
    if (!_config || (_onStart && !_config->LoadOnStart())) {
        OnCompleted(true);
        return;
    }
    // Kept in a member so that the sequence stays alive after Execute returns, while its commands
    // are still loading.
    m_sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    if (_config->IsAssetRefValid(m_catalogue)) {
        m_sequence->Add(m_templateCommandsFactory->Create(_config->ModuleRef()));
    } else {
        for (const SceneLoadingSettings& scene : _config->Scenes()) m_sequence->Add(m_sceneCommandsFactory->Create(scene));
    }
    // Subscribed before Execute because the sequence may complete inside that call, for instance
    // when no scenes were added.
    m_sequence->AddCompleted([this](ICommand&, bool result) { OnCompleted(result); });
    m_sequence->Execute();
}

// ---- PreloadAssetsCommand ----

PreloadAssetsCommand::~PreloadAssetsCommand() {
    // The token is nonzero only while the preload is pending. The listener captures this command,
    // so it must not stay registered after destruction.
    if (m_listener && m_assetsProvider) m_assetsProvider->PreloadCompleted.RemoveListener(m_listener);
}

void PreloadAssetsCommand::Describe(engine::TypeBuilder<PreloadAssetsCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.PreloadAssetsCommand").Base<AbstractCommand>();
    t.Inject(&PreloadAssetsCommand::m_assetsProvider);
}

void PreloadAssetsCommand::Execute() {
    // Registered before PreloadAssets starts, so an end reported during that call is heard and the
    // token is already stored. Removing the listener first means that a later preload by the same
    // provider cannot complete this command again.
    m_listener = m_assetsProvider->PreloadCompleted.AddListener([this] {
        m_assetsProvider->PreloadCompleted.RemoveListener(m_listener);
        m_listener = 0;
        OnCompleted(true);
    });
    m_assetsProvider->PreloadAssets();
}

}  // namespace Modules::Core::Modules::Scripts::Loading
