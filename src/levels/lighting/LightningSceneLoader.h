#pragma once
// Loads an additive lighting (environment) scene by name beside the game scene, makes it the active scene (its
// fog, ambient light, sky and sun are then the ones in use) and unloads it again, putting the game scene back.
#include <functional>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace Mono::Lighting {

class LightningSceneLoader final : public engine::Component {
public:
    /// Raised once per unload, when the lighting scene has gone.
    engine::ListenerList<> EventSceneUnloaded;

    /// Loads m_environmentSceneName additively (scenes never bring a physics world of their own) and listens for
    /// its loaded notice; notices of other scenes are ignored. A scene the content lacks is an error; nothing loads.
    void LoadLightningScene();
    /// Nothing while no scene is remembered. Otherwise the game scene becomes active again, then the lighting
    /// scene unloads; its unloaded notice raises EventSceneUnloaded and forgets it.
    void UnloadEnvironmentScene();

    /// Unloads the lighting scene and runs `then` once it has gone: at once when no scene is loaded nor loading;
    /// after the load and its unload when a load is under way. A later call replaces an earlier `then`.
    void UnloadThen(std::function<void()> then);
    /// A load was asked and has not come yet.
    bool IsLoading() const { return m_loadedListener != 0; }

    /// Not valid while nothing is loaded.
    const engine::Scene& LoadedScene() const { return m_loadedScene; }

    static void Describe(engine::TypeBuilder<LightningSceneLoader>& t);

    std::string m_environmentSceneName;

protected:
    void OnDestroy() override;

private:
    void StopListeningLoaded();
    void StopListeningUnloaded();

    void RunThen();

    std::function<void()> m_then;  // waits for the unload asked by UnloadThen
    bool m_unloadWhenLoaded = false;
    engine::ListenerToken m_thenToken = 0;
    engine::Scene m_loadedScene;
    engine::SceneManager* m_sceneManager = nullptr;  // injected when bound
    engine::SceneEvent<const std::string&, int>::ListenerId m_loadedListener = 0;
    engine::SceneEvent<const std::string&>::ListenerId m_unloadedListener = 0;
};

}  // namespace Mono::Lighting
