/*
 * Runs one lighting scene through load, activation and unload, driven by the scene manager's
 * notices. A load registers a listener, whose notice fills m_loadedScene and so makes an unload
 * possible; the unload's own notice clears it and raises EventSceneUnloaded. UnloadThen sits on
 * top and picks its path from that state: unload now, unload once the pending load lands, or run
 * the callback directly.
 */
#include "levels/lighting/LightningSceneLoader.h"

#include "engine/core/Log.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace Mono::Lighting {

void LightningSceneLoader::Describe(engine::TypeBuilder<LightningSceneLoader>& t) {
    t.Name("Mono.Lighting.LightningSceneLoader").Base<engine::Component>();
    t.Field("m_environmentSceneName", &LightningSceneLoader::m_environmentSceneName);
    t.InjectOptional(&LightningSceneLoader::m_sceneManager);
}

void LightningSceneLoader::LoadLightningScene() {
    if (!m_sceneManager) return;
    if (!m_sceneManager->GetSceneByName(m_environmentSceneName).IsValid()) {
        engine::log::Error("LightningSceneLoader: no lighting scene '" + m_environmentSceneName + "' in the content");
        return;
    }
    // Drops the listener of an earlier load first, since its id is about to be overwritten and
    // could not be removed afterwards.
    StopListeningLoaded();
    const engine::LifetimeGuard alive(this);
    // Registered before the load is requested, so the notice cannot slip past. The guard keeps the
    // handler from touching a loader that is gone.
    m_loadedListener = m_sceneManager->EventSceneLoaded.Add([this, alive](const std::string& name, int) {
        if (!alive.Alive() || name != m_environmentSceneName) return;
        StopListeningLoaded();
        m_loadedScene = m_sceneManager->GetSceneByName(name);
        m_sceneManager->SetActiveScene(m_loadedScene);
        // Set by an UnloadThen that arrived during the load; cleared first so that a later load is
        // not undone as well.
        if (m_unloadWhenLoaded) {
            m_unloadWhenLoaded = false;
            UnloadEnvironmentScene();
        }
    });
    m_sceneManager->LoadSceneAsync(m_environmentSceneName, engine::LoadSceneMode::Additive);
}

void LightningSceneLoader::UnloadEnvironmentScene() {
    // A non-zero m_unloadedListener means an unload is already under way, so a repeated call
    // neither listens nor unloads twice.
    if (!m_sceneManager || !m_loadedScene.IsValid() || m_unloadedListener) return;
    const engine::Scene game = m_sceneManager->GetSceneByName(CustomLevels::AbstractCustomLevelInfo::kGameScene);
    if (game.IsLoaded()) m_sceneManager->SetActiveScene(game);
    const engine::LifetimeGuard alive(this);
    const std::string name = m_loadedScene.Name();
    m_unloadedListener = m_sceneManager->EventSceneUnloaded.Add([this, alive, name](const std::string& unloaded) {
        if (!alive.Alive() || unloaded != name) return;
        StopListeningUnloaded();
        // Forgotten before the event is raised, so listeners already see LoadedScene() as not
        // valid.
        m_loadedScene = {};
        EventSceneUnloaded.Invoke();
    });
    m_sceneManager->UnloadSceneAsync(m_loadedScene);
}

void LightningSceneLoader::UnloadThen(std::function<void()> then) {
    m_then = std::move(then);
    // One registration serves repeated calls: while the token is held, only m_then is replaced.
    if (!m_thenToken)
        m_thenToken = EventSceneUnloaded.AddListener([this] { RunThen(); }, this);
    if (m_loadedScene.IsValid()) {
        UnloadEnvironmentScene();
        return;
    }
    if (IsLoading()) {
        m_unloadWhenLoaded = true;
        return;
    }
    // Nothing to unload: no notice would ever come.
    RunThen();
}

// Clears the token and m_then before calling the callback, so a callback that calls UnloadThen
// again registers afresh and its new m_then is not wiped.
void LightningSceneLoader::RunThen() {
    EventSceneUnloaded.RemoveListener(m_thenToken);
    m_thenToken = 0;
    std::function<void()> then = std::move(m_then);
    m_then = nullptr;
    if (then) then();
}

void LightningSceneLoader::StopListeningLoaded() {
    if (m_loadedListener && m_sceneManager) m_sceneManager->EventSceneLoaded.Remove(m_loadedListener);
    m_loadedListener = 0;
}

void LightningSceneLoader::StopListeningUnloaded() {
    if (m_unloadedListener && m_sceneManager) m_sceneManager->EventSceneUnloaded.Remove(m_unloadedListener);
    m_unloadedListener = 0;
}

void LightningSceneLoader::OnDestroy() {
    StopListeningLoaded();
    StopListeningUnloaded();
}

}  // namespace Mono::Lighting
