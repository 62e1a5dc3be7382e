#pragma once
// The base of every fight-family level object. This part holds what the camera rig and the silhouettes read
// of a level: its player, the transforms the cameras frame besides the player, its camera-state rig and the
// result of the sub-level (IsWin and the reactive IsGameState, set once by the level's result sequence), the
// global slow-motion tween, the transition curtain and the hand-over of the result to the game flow.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/levels/LevelInfo.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace Mono::Person::Player {
class Player;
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

    static void Describe(engine::TypeBuilder<AbstractCustomLevelInfo>& t);

    engine::Handle<Mono::CameraStates::CameraStatesManager> m_cameraStatesManager;
    engine::Handle<engine::SceneObject> m_damageObjects;  ///< its direct children go inactive at AcceptResult
    std::vector<engine::Handle<engine::SceneObject>> m_followSecondCameraTransforms;

protected:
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

    bool m_hasResult = false;  ///< the result sequence of this level object has begun; subclasses set it
    /// The entry of the current level; ApplyLevelResult tells the last sub-level by it. Kept after de-initialize.
    Korvo::GameCore::Configs::LevelsConfig::LevelConfig m_currentLevelConfig;

private:
    void CompleteLevel();
    void KillTimeScaleTween(bool restore);
    IGamePanel* ContinuePanel() const;  // null once the panel is gone
    void ForgetContinuePanel();

    float m_fixedDeltaTime = 0.02f;
    bool m_hasFixedDeltaTime = false;  // set at initialize; DeInitialize restores the step only then
    engine::Tween m_timeScaleTween;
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
