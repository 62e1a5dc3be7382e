#pragma once
// The start scene's driver of start-up: splash (optional), loading screen, the waiters one after another, the
// sub-loaders together, then the switch to the game scene and the hiding of the loading camera and screen.
// It waits for each phase to finish, never for it to succeed.
#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IWaitersController.h"
#include "framework/loading/AppSubLoadersController.h"
#include "framework/loading/LoadingLogoConfig.h"

namespace engine {
class PreferencesService;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace Korvo::Modules::Core::Loading {

class LoadingScreenController;
class SplashScreenController;

class CoreLoader final : public engine::Component {
public:
    ~CoreLoader() override;

    /// The config set in the scene; nullptr when none is.
    ::Modules::Core::Loading::Scripts::Configs::LoadingLogoConfig* LoadingLogoConfig() const {
        return m_loadingLogoConfig.Get();
    }
    /// The config's branded-loadings flag; false without a config.
    bool UseTollanLoadings() const;
    void SetUseTollanLoadings(bool on);

    /// True once start-up has turned off the loading camera (and, when branded, the loading screen).
    bool IsLoadingHidden() const { return m_loadingHidden; }

    /// The surviving loader of this run, if any.
    static CoreLoader* Instance() { return s_instance.Get(); }

    static void Describe(engine::TypeBuilder<CoreLoader>& t);

protected:
    /// A second loader destroys itself; the first survives scene changes and starts the load routine.
    void Start() override;

private:
    engine::Routine LoadRoutine();
    engine::Routine ApplicationRoutine();
    engine::Routine CompletionRoutine();
    engine::Routine UnloadRoutine();
    void ChangeProgress(float target);
    void HideLoading();
    /// Start-up's saves (languages, the data models' first values) reach the disk together, once loading is done.
    void BeginSaveBatch();
    void EndSaveBatch();

    Korvo::Core::Platform::Interfaces::IWaitersController* m_waitersController = nullptr;
    AppSubLoadersController* m_appSubLoadersController = nullptr;
    engine::SceneManager* m_scenes = nullptr;
    engine::PreferencesService* m_preferences = nullptr;  // optional: start-up's save batch
    bool m_saveBatch = false;

    engine::Handle<SplashScreenController> m_splashScreenController;
    engine::Handle<LoadingScreenController> m_loadingScreenController;
    engine::Handle<engine::SceneObject> m_camera;  ///< the loading camera; the loading screen is drawn under it
    engine::AssetRef<::Modules::Core::Loading::Scripts::Configs::LoadingLogoConfig> m_loadingLogoConfig;

    engine::Disposable m_progressSubscription;
    bool m_loadingHidden = false;
    static inline engine::Handle<CoreLoader> s_instance;
};

}  // namespace Korvo::Modules::Core::Loading
