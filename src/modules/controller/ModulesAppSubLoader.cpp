/*
 * Runs start-up as a chain: Load sets the language and frame pacing, then starts WaitResources,
 * which executes the preload command and in turn starts LoadModules. That last routine runs the
 * module loader, waits for modules that hold the loading screen, shows the main module and unloads
 * the start scene. The stages share the progress property, which steps through 0.45, 0.75, 0.95
 * and 1.0, and the stored callback, which is invoked as the very last step.
 */
#include "modules/controller/ModulesAppSubLoader.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/time/Runtime.h"
#include "modules/controller/ModulesController.h"

namespace Modules::Core::Modules::Scripts::Loading {

using Korvo::Core::Platform::Commands::ActionCommand;

ModulesAppSubLoader::~ModulesAppSubLoader() = default;

void ModulesAppSubLoader::Describe(engine::TypeBuilder<ModulesAppSubLoader>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.ModulesAppSubLoader")
        .Interface<Korvo::Core::Platform::Interfaces::IAppSubLoader>();
    t.Inject(&ModulesAppSubLoader::m_modulesController);
    t.Inject(&ModulesAppSubLoader::m_preloadAssetsCommandFactory);
    t.Inject(&ModulesAppSubLoader::m_commandFactory);
    t.Inject(&ModulesAppSubLoader::m_runtime);
    t.Inject(&ModulesAppSubLoader::m_localization);
    t.Inject(&ModulesAppSubLoader::m_scenes);
}

std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> ModulesAppSubLoader::GetLoader() {
    // The command's own completion callback is handed to Load, so the command stays open across
    // frames until LoadModules invokes it.
    return m_commandFactory->Create([this](ActionCommand::CompletionCallback done) { Load(std::move(done)); });
}

void ModulesAppSubLoader::Load(std::function<void(bool)> callback) {
    m_completeCallback = std::move(callback);
    InitLocalization();
    m_runtime->Time().SetVSyncCount(0);
    m_runtime->Time().SetTargetFrameRate(60);
    m_runtime->Tasks().Start(WaitResources(), this);
}

void ModulesAppSubLoader::InitLocalization() {
    engine::Localization& localization = *m_localization;
    // The source is added only when it is not registered yet, so a repeated start-up does not add
    // it twice. It has to be in place before the language lookups below.
    if (!localization.HasGlobalSource(kLanguagesSource)) localization.AddGlobalSource(kLanguagesSource);
    localization.UpdateSources();
    std::string language = localization.GetSupportedLanguage(engine::Localization::DeviceLanguageCode());
    // Name and code fall back separately: a device language without a supported match becomes
    // "English", and "en" is used only if the lookup then finds no code for the chosen name.
    if (language.empty()) language = "English";
    std::string code = localization.GetLanguageCode(language);
    if (code.empty()) code = "en";
    localization.SetLanguageAndCode(language, code);
    engine::log::Info("Start-up: language " + language + " (" + code + ")");
}

engine::Routine ModulesAppSubLoader::WaitResources() {
    m_loadingProgress.SetValue(0.45f);
    std::shared_ptr<PreloadAssetsCommand> preload = m_preloadAssetsCommandFactory->Create();
    preload->Execute();
    while (!preload->IsCompleted()) co_await engine::NextFrame{};
    m_loadingProgress.SetValue(0.75f);
    m_runtime->Tasks().Start(LoadModules(), this);
}

engine::Routine ModulesAppSubLoader::LoadModules() {
    auto loader = m_modulesController->GetModulesLoader(true);
    bool loaded = false;
    // The flag lives in the coroutine frame, so the reference stays good while the loop below
    // waits. The handler is attached before Execute so that a load completing inside Execute is
    // noticed too.
    loader->AddCompleted([&loaded](Korvo::Core::Platform::Commands::ICommand&, bool) { loaded = true; });
    loader->Execute();
    // The result does not matter: a failed data or module load still ends start-up.
    while (!loaded) co_await engine::NextFrame{};
    engine::log::Info("Start-up: data models and start modules loaded");

    // The list is taken once, after the start modules have loaded. Waiters are polled in turn,
    // once per frame, and one that has answered false is not asked again while later ones are
    // waited for.
    for (IModuleLoadingWaiter* waiter :
         m_modulesController->Container().GetModulesRealisation<IModuleLoadingWaiter>())
        while (waiter->NeedWaitLoadingScreen()) co_await engine::NextFrame{};
    m_loadingProgress.SetValue(0.95f);

    if (const LoadingModuleConfig* main = m_modulesController->MainModuleConfig()) {
        try {
            m_modulesController->TryShowModule(main->Name());
        } catch (const std::exception& e) {
            // Start-up ends whatever the main module does.
            engine::log::Error("ModulesAppSubLoader: the main module '" + main->Name() + "' cannot be shown: " +
                               e.what());
        }
    }
    // A show operation starts at the end of the frame it was executed in, so this wait lets it
    // begin before the start scene is unloaded.
    co_await engine::NextFrame{};

    engine::SceneManager& scenes = *m_scenes;
    engine::Scene start = scenes.GetSceneByBuildIndex(0);
    // With a single scene the start scene stays, so the unload never removes the last one.
    if (start.IsLoaded() && scenes.SceneCount() > 1) {
        auto unload = scenes.UnloadSceneAsync(start);
        co_await engine::WaitFor{unload};
    }
    co_await engine::NextFrame{};
    m_loadingProgress.SetValue(1.0f);
    if (m_completeCallback) m_completeCallback(true);
}

}  // namespace Modules::Core::Modules::Scripts::Loading
