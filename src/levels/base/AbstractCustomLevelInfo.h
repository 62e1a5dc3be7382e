#pragma once
// The base of every fight-family level object. This part holds what the camera rig and the silhouettes read
// of a level: its player, the transforms the cameras frame besides the player, its camera-state rig and the
// result of the sub-level (IsWin and the reactive IsGameState, set once by the level's result sequence).
#include <span>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReactiveProperty.h"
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

    static void Describe(engine::TypeBuilder<AbstractCustomLevelInfo>& t);

    engine::Handle<Mono::CameraStates::CameraStatesManager> m_cameraStatesManager;
    std::vector<engine::Handle<engine::SceneObject>> m_followSecondCameraTransforms;

protected:
    engine::Handle<Mono::Person::Player::Player> m_player;  // injected

private:
    engine::ReactiveProperty<GameState> m_isGameState{GameState::nothing};
};

}  // namespace Mono::CustomLevels

template <>
struct engine::EnumNames<Mono::CustomLevels::AbstractCustomLevelInfo::GameState> {
    static std::span<const EnumName> Get();
};
