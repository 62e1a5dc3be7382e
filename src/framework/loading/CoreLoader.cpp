/*
 * Drives start-up as a chain of coroutines on this component, where each phase starts the next at
 * its end: splash and loading screen, waiters and sub-loaders, game scene, unloading of scene 0.
 * Start admits one instance and keeps it across scene changes, so the chain outlives the scene it
 * began in. Preference saves are batched from the first routine until loading is done.
 * CompletionRoutine can end the chain early when there is no scene to switch from or to.
 */
#include "framework/loading/CoreLoader.h"

#include <memory>

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "framework/loading/LoadingScreenController.h"
#include "framework/loading/SplashScreenController.h"

namespace Korvo::Modules::Core::Loading {

using Korvo::Core::Platform::Commands::AbstractCommand;

namespace {
// Positions on the bar's 0 to 1 scale. The sub-loaders begin at their target and add their share
// times their average, so target and share must sum to 1 for the bar to end full.
constexpr float kWaitersTarget = 0.25f;
constexpr float kSubLoadersTarget = 0.55f;
constexpr float kSubLoadersShare = 0.45f;
}  // namespace

void CoreLoader::Describe(engine::TypeBuilder<CoreLoader>& t) {
    t.Name("Korvo.Modules.Core.Loading.CoreLoader").Base<engine::Component>();
    t.Inject(&CoreLoader::m_waitersController);
    t.Inject(&CoreLoader::m_appSubLoadersController);
    t.Inject(&CoreLoader::m_scenes);
    t.InjectOptional(&CoreLoader::m_preferences);
    t.Field("m_splashScreenController", &CoreLoader::m_splashScreenController);
    t.Field("m_loadingScreenController", &CoreLoader::m_loadingScreenController);
    t.Field("m_camera", &CoreLoader::m_camera);
    t.Field("m_loadingLogoConfig", &CoreLoader::m_loadingLogoConfig);
}

// Closes a batch left open when the loader dies during loading, and drops the subscription because
// its callback captures this.
CoreLoader::~CoreLoader() {
    EndSaveBatch();
    m_progressSubscription.Dispose();
}

void CoreLoader::BeginSaveBatch() {
    // The flag keeps BeginBatch and EndBatch paired: repeating either call does nothing, and
    // without the preferences service no batch is opened.
    if (m_saveBatch || !m_preferences) return;
    m_preferences->Store().BeginBatch();
    m_saveBatch = true;
}

void CoreLoader::EndSaveBatch() {
    if (!m_saveBatch) return;
    m_saveBatch = false;
    if (m_preferences) m_preferences->Store().EndBatch();
}

bool CoreLoader::UseTollanLoadings() const {
    const auto* config = m_loadingLogoConfig.Get();
    return config && config->UseTollanLoadings();
}

void CoreLoader::SetUseTollanLoadings(bool on) {
    if (auto* config = m_loadingLogoConfig.Get()) config->SetUseTollanLoadings(on);
}

void CoreLoader::Start() {
    // Another live loader wins: this object is destroyed before it takes the static handle or
    // starts a routine.
    if (s_instance.Get() && s_instance.Get() != this) {
        World().Destroy(&Object());
        return;
    }
    s_instance = this;
    World().DontDestroyOnLoad(&Object());
    if (!m_loadingLogoConfig.Get())
        engine::log::Error("CoreLoader: m_loadingLogoConfig is NULL! Loading without the splash and branding");
    StartRoutine(LoadRoutine());
}

void CoreLoader::ChangeProgress(float target) {
    if (auto* screen = m_loadingScreenController.Get()) screen->ChangeProgress(target);
}

engine::Routine CoreLoader::LoadRoutine() {
    BeginSaveBatch();
    if (UseTollanLoadings()) {
        if (auto* splash = m_splashScreenController.Get()) {
            engine::log::Info("Start-up: splash");
            splash->Initialize();
            // The handle is read anew every frame, since the splash may be gone when the routine
            // resumes; that ends the wait too.
            while (m_splashScreenController.Get() && m_splashScreenController.Get()->IsShow())
                co_await engine::NextFrame{};
        }
    }
    // Runs even when branding is off and Initialize was not called, so DeInitialize has to cope
    // with that.
    if (auto* splash = m_splashScreenController.Get()) splash->DeInitialize();
    if (auto* screen = m_loadingScreenController.Get()) {
        screen->Initialize(UseTollanLoadings());
    } else {
        engine::log::Error("CoreLoader: m_loadingScreenController is NULL! Loading without a loading screen");
    }
    engine::log::Info("Start-up: loading screen shown");
    // Gives the screen a frame of its own before the waiters start, as their synchronous work
    // would otherwise run in the same frame.
    co_await engine::NextFrame{};
    StartRoutine(ApplicationRoutine());
}

engine::Routine CoreLoader::ApplicationRoutine() {
    ChangeProgress(kWaitersTarget);
    engine::log::Info("Start-up: waiters (target 25%)");
    std::shared_ptr<AbstractCommand> waiters = m_waitersController ? m_waitersController->GetWaitersLoader() : nullptr;
    if (waiters) {
        // A sequence that completes inside Execute costs no extra frame; one that does not
        // complete holds start-up here.
        waiters->Execute();
        while (!waiters->IsCompleted()) co_await engine::NextFrame{};
    }

    ChangeProgress(kSubLoadersTarget);
    engine::log::Info("Start-up: sub-loaders (target 55% to 100%)");
    std::shared_ptr<AbstractCommand> loader =
        m_appSubLoadersController ? m_appSubLoadersController->GetLoader() : nullptr;
    if (m_appSubLoadersController) {
        // Subscribed after GetLoader, so the partial averages formed while the list was being
        // built do not reach the bar. An average of 0.5 gives 0.55 + 0.45 * 0.5 = 0.775.
        m_progressSubscription = m_appSubLoadersController->LoadingProgress.AsReadOnly().Subscribe(
            [this](const float& average) { ChangeProgress(kSubLoadersTarget + kSubLoadersShare * average); });
    }
    if (loader) {
        loader->Execute();
        while (!loader->IsCompleted()) co_await engine::NextFrame{};
    }

    // Both ends of the progress link are cut before the next phase, so a late report cannot pull
    // the bar back from 1.
    if (m_appSubLoadersController) m_appSubLoadersController->Dispose();
    m_progressSubscription.Dispose();
    StartRoutine(CompletionRoutine());
}

engine::Routine CoreLoader::CompletionRoutine() {
    ChangeProgress(1.0f);
    // Comes before the scene checks, so the batch is closed even if one of them stops start-up.
    EndSaveBatch();
    engine::log::Info("Start-up: loading done (target 100%)");
    if (!m_scenes) {
        engine::log::Error("CoreLoader: no scene manager was injected; start-up stops here");
        co_return;
    }
    engine::SceneManager& scenes = *m_scenes;
    // Scene 0 is the start scene; if it is not loaded there is nothing to switch from, and only
    // the loading view has to go.
    if (!scenes.GetSceneByBuildIndex(0).IsLoaded()) {
        HideLoading();
        co_return;
    }
    if (scenes.SceneCountInBuildSettings() < 2) {
        engine::log::Error("CoreLoader: the build holds a single scene; there is no game scene to switch to");
        co_return;
    }
    engine::Scene game = scenes.GetSceneByBuildIndex(1);
    if (!game.IsLoaded()) {
        // Additive loading keeps scene 0 in place until UnloadRoutine removes it.
        std::shared_ptr<engine::SceneOperation> load = scenes.LoadSceneAsync(1, engine::LoadSceneMode::Additive);
        if (load) co_await engine::WaitFor{load};
        // Fetched again, because the earlier value was taken before the load.
        game = scenes.GetSceneByBuildIndex(1);
        if (!game.IsValid() || !game.IsLoaded()) {
            engine::log::Error("CoreLoader: the game scene (build index 1) could not be loaded; start-up stops here");
            co_return;
        }
    }
    engine::log::Info("Start-up: scene '" + game.Name() + "' loaded");
    StartRoutine(UnloadRoutine());
}

engine::Routine CoreLoader::UnloadRoutine() {
    // m_scenes needs no check here: CompletionRoutine, the only caller, has already returned if it
    // is null.
    std::shared_ptr<engine::SceneOperation> unload = m_scenes->UnloadSceneAsync(0);
    if (unload) co_await engine::WaitFor{unload};
    engine::log::Info("Start-up: start scene unloaded");
    // Leaves one frame after the unload before the loading view is taken away.
    co_await engine::NextFrame{};
    HideLoading();
}

void CoreLoader::HideLoading() {
    if (engine::SceneObject* camera = m_camera.Get()) camera->SetActive(false);
    // The flag is read afresh, so a change through SetUseTollanLoadings during loading decides
    // whether the screen is shut down here.
    if (UseTollanLoadings()) {
        if (auto* screen = m_loadingScreenController.Get()) {
            screen->EndProgress();
            screen->StopUpdateRoutine();
            screen->DeInitialize();
        }
    }
    m_loadingHidden = true;
    engine::log::Info("Start-up: loading screen hidden");
}

}  // namespace Korvo::Modules::Core::Loading
