#pragma once
// The base of every fight-family level object. This part holds what the camera rig and the silhouettes read
// of a level: its player, the transforms the cameras frame besides the player, its camera-state rig and the
// result of the sub-level (IsWin and the reactive IsGameState, set once by the level's result sequence), the
// global slow-motion tween, the transition curtain and the hand-over of the result to the game flow.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Camera.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/levels/LevelInfo.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace Mono::Person {
class PersonBase;
}
namespace Mono::Person::Player {
class Player;
}
namespace Fighters {
class DummyManager;
}
namespace Configs {
class PersonConfig;
class GameConfig;
}
namespace engine {
class DebugConsole;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace Publisher {
class StaticInstances;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Mono::CameraStates {
class CameraStatesManager;
}
namespace Korvo::Core::UI {
class UIManager;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Main {
class DataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Mono::CustomLevels {
class IGamePanel;
class IGameCameras;
}

namespace Mono::CustomLevels {

class AbstractCustomLevelInfo : public Korvo::GameCore::Gameplay::LevelInfo {
public:
    /// The sub-level's result; nothing until the result sequence sets win or loss.
    enum class GameState : int { nothing = 0, win = 1, loss = 2 };

    /// Notifies on every change; subscribers get the current value at once.
    engine::ReactiveProperty<GameState>& IsGameState() { return m_isGameState; }
    const engine::ReactiveProperty<GameState>& IsGameState() const { return m_isGameState; }
    bool IsWin = false;

    /// What the cameras frame besides the player: the enemies' transforms, or the player's end point when the
    /// level has none; may be empty. Entries whose object is gone are left out.
    std::vector<engine::Transform*> FollowSecondCameraTransforms() const;
    /// The number of entries, gone ones included (the run-pose focus counts against it).
    std::size_t FollowSecondCameraTransformsCount() const { return m_followSecondCameraTransforms.size(); }
    /// Entry `index`; null when out of range or gone.
    engine::Transform* FollowSecondCameraTransform(std::size_t index) const;
    void SetFollowSecondCameraTransforms(std::span<engine::Transform* const> transforms);

    /// The level's camera-state rig; null when the template has none.
    Mono::CameraStates::CameraStatesManager* CameraStatesManager() const { return m_cameraStatesManager.Get(); }
    /// The run's player fighter; null when the container has none.
    Mono::Person::Player::Player* Player() const { return m_player.Get(); }

    /// The lighting scene every level uses when its template names none.
    static constexpr std::string_view kSceneForest = "Scene_Forest";
    /// The game's own scene, made active again when the lighting scene goes.
    static constexpr std::string_view kGameScene = "GameScene";

    /// In order: the base, the debug options (only when GameConfig switches the debug console on), the lighting
    /// scene's load, PreInitialize, the signals, the registration as the
    /// current level, the current level's entry, the fixed step, the player's pose driver and run speed,
    /// OnCheckCurrentEventLevel, the player, the camera rig, the curtain and the game camera's clear mode.
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    /// Also stops a running slow-motion tween and puts the time scale back to 1 and the fixed step back to the
    /// one captured at initialize, so the menu and the next level never run slowed.
    void DeInitialize() override;

    /// Tweens the global time scale to `endValue` over `duration` seconds of game time, keeping the fixed
    /// physics step at (step captured at initialize) x scale, so physics takes as many steps per game second.
    /// A running slow-motion tween is killed first. `eventComplete` runs at the end, when given.
    void SetTimeScale(float endValue, float duration, engine::Ease ease, std::function<void()> eventComplete = nullptr);
    /// The fixed step captured at initialize (the engine's step before any slow motion of this level).
    float CapturedFixedDeltaTime() const { return m_fixedDeltaTime; }
    bool IsTimeScaleTweenRunning() const { return m_timeScaleTween.IsActive(); }

    /// Opens or closes the transition curtain; `onComplete` runs 1 s of game time later (not waiting for the
    /// curtain's animation) unless this level is destroyed first.
    void SetTransactPanelOpen(bool isOpen, std::function<void()> onComplete = nullptr);

    /// Starts the result: the cameras' "result" trigger, the damaging props switched off at once, and after
    /// `delayToShow` seconds of game time (at once when <= 0) the session's IsWin and ApplyLevelResult.
    virtual void AcceptResult(bool isWin, float delayToShow);
    /// Hands the result to the game flow: a loss fails the level; a win on the last sub-level completes it; a win
    /// before it waits for the game panel's continue button (without a game panel it goes on as if pressed).
    virtual void ApplyLevelResult(bool isWin);
    /// The continue button: hides it and closes the curtain; 1 s later the game flow moves on.
    virtual void OnContinueBtnClicked();
    /// The index of the sub-level being played: the profile's (0 without one). A level kind with sub-levels of
    /// its own (the game event's) answers with its own, so the last-sub-level tests read the right count.
    virtual int CurrentSubLevel() const;

    /// The loaded lighting scene; not valid until its load completed and after de-initialize.
    const engine::Scene& LoadedScene() const { return m_loadedScene; }
    const engine::Color& ColorTextTimer() const { return m_colorTextTimer; }

    static void Describe(engine::TypeBuilder<AbstractCustomLevelInfo>& t);

    engine::Handle<engine::SceneObject> m_playerSpawnPoint;  ///< where the player stands when the fight starts
    engine::Handle<engine::SceneObject> m_playerEndPoint;    ///< the player's run target
    float m_forwardRawSpeed = 3.0f;                          ///< the player's forward run speed, m/s
    engine::Handle<Mono::CameraStates::CameraStatesManager> m_cameraStatesManager;
    engine::CameraClearFlags m_cameraClearFlags = engine::CameraClearFlags::SolidColor;
    std::string m_environmentSceneName;  ///< the additive lighting scene; blank: GetLightningEnvironmentSceneName()
    engine::Color m_colorTextTimer{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::SceneObject> m_damageObjects;  ///< its direct children go inactive at AcceptResult
    std::vector<engine::Handle<engine::SceneObject>> m_followSecondCameraTransforms;

protected:
    virtual std::string GetLightningEnvironmentSceneName() const { return std::string(kSceneForest); }
    /// Fills the level's own parts before the signals are subscribed (the fight levels place their fighters).
    virtual void PreInitialize() {}
    virtual void OnPersonKilled(Mono::Person::PersonBase* personBase) {}
    virtual void OnPush(int empty) {}
    /// The result title shows this level's IsWin.
    virtual void OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args);
    virtual void OnPlayerInited(Mono::Person::Player::Player* player);
    virtual void OnCheckCurrentEventLevel() {}
    /// The player's Init with the end point; OnPlayerInited follows once the player is ready.
    void InitPlayer();

    /// The entry of the current level (by the profile's level index); empty when the game-core tuning is missing.
    virtual void InitCurrentLevelConfig();
    /// The shown game panel, found through the UI manager; null when none is shown.
    virtual IGamePanel* FindGamePanel() const;

    engine::Handle<Mono::Person::Player::Player> m_player;  // injected
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                              // injected when bound
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* m_levelResult = nullptr;        // injected when bound
    Korvo::GameCore::Model::GameCoreConfig* m_gameCoreConfig = nullptr;                  // injected when bound
    Korvo::GameCore::Main::DataModel* m_gameCoreDataModel = nullptr;                     // injected when bound
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;              // injected when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // when bound
    engine::SignalBus* m_signalBus = nullptr;                                            // injected when bound
    Configs::PersonConfig* m_personConfig = nullptr;                                     // injected when bound
    engine::Handle<Fighters::DummyManager> m_dummyManager;                               // injected when bound
    engine::SceneManager* m_sceneManager = nullptr;                                      // injected when bound
    IGameCameras* m_camerasManager = nullptr;  // injected when bound: the game scene's cameras
    Configs::GameConfig* m_gameConfig = nullptr;                                         // injected when bound
    engine::DebugConsole* m_debugConsole = nullptr;                                      // injected when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected when bound: the game's ads (banners)
    engine::Handle<Publisher::StaticInstances> m_instances;     // injected when bound: the cross-promotion frame

    bool m_hasResult = false;  ///< the result sequence of this level object has begun; subclasses set it
    /// The entry of the current level; ApplyLevelResult tells the last sub-level by it. Kept after de-initialize.
    Korvo::GameCore::Configs::LevelsConfig::LevelConfig m_currentLevelConfig;

private:
    /// Once per run: the game's debug page joins the console. Shipped content has the switch off, so players
    /// never get the cheat options.
    void InitDebugGame();
    /// 1 s of real time after the lighting scene is active: the cross-promotion frame shows, unless a panel of
    /// the game event's map, game or start is up.
    void ShowCrossPromotionLater();
    void CompleteLevel();
    void LoadLightingScene();
    void UnloadLightingScene();
    void StopListeningForScene();
    void KillTimeScaleTween(bool restore);
    IGamePanel* ContinuePanel() const;  // null once the panel is gone
    void ForgetContinuePanel();

    float m_fixedDeltaTime = 0.02f;
    bool m_hasFixedDeltaTime = false;  // set at initialize; DeInitialize restores the step only then
    engine::Tween m_timeScaleTween;
    engine::Scene m_loadedScene;
    std::string m_loadingSceneName;  // the lighting scene asked for and not loaded yet
    std::shared_ptr<engine::SceneOperation> m_sceneLoad;
    std::uint32_t m_sceneLoadedListener = 0;
    bool m_listeningForScene = false;
    engine::SignalToken m_personKilledToken;
    engine::SignalToken m_sessionArgsToken;
    engine::SignalToken m_onPushToken;
    engine::ListenerToken m_playerInitedToken = 0;
    bool m_changedTimeScale = false;   // a SetTimeScale of this level moved the global time scale
    IGamePanel* m_continuePanel = nullptr;  // valid while m_continuePanelLife is
    engine::Handle<engine::Component> m_continuePanelLife;
    engine::ListenerToken m_continueToken = 0;
    engine::ReactiveProperty<GameState> m_isGameState{GameState::nothing};
};

}  // namespace Mono::CustomLevels

template <>
struct engine::EnumNames<Mono::CustomLevels::AbstractCustomLevelInfo::GameState> {
    static std::span<const EnumName> Get();
};
