#pragma once
// A wall of a bonus template with the projection of a target pose cut into it: while selected it listens to the
// player's pose handles and, when a dragged handle comes within DistanceToCorrectPose of the projection's
// handle of the same name in the wall plane (y and z only), snaps it there and pins it. When every handle fits,
// the player's handles are released and OnPositionAcceptEvent is raised. No part of the game starts the walls:
// they stay idle components of a template unless it binds them.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine
namespace Configs {
class BonusLevelConfig;
}
namespace Fighters {
class DummyController;
class DummyPositionStorage;
class PersonMesh;
}  // namespace Fighters
namespace Mono::Person::Player {
class Player;
}

namespace Mono::BonusLevel {

class Wall final : public engine::Component {
public:
    /// True when `point` is within `distance` of `target` measured in the wall plane (y and z; x is ignored).
    static bool FitsInWallPlane(const engine::Vec3& point, const engine::Vec3& target, float distance);

    /// Raised when every handle of the player fits.
    std::function<void()> OnPositionAcceptEvent = [] {};

    /// Keeps the particle, takes the projection's handles, puts each at its stored local position (inactive),
    /// the projection's IK weight 1; once the projection model is ready the projection and overlay hide and the
    /// overlay shows again.
    void Init(int index, engine::ParticleSystem* correctParticle);
    void DeInit();
    /// Listens to the handle signal while selected.
    void SetWallSelected(bool selected);
    /// Shows or hides the projection and the overlay; showing takes a fresh list of the player's handles to fit.
    void SetPersonActive(bool active);
    void Tick(bool isIK);
    /// Fits the selected handle when it is close enough: with `isMove` a light haptic and a snap, else at once.
    void CheckSelectedDummy(bool isMove);
    /// Checks every handle still to fit, without the snap.
    void CheckCorrectDummies();
    /// Selects the player's handle and the projection's handle of the same name (or clears both).
    void OnDummySelect(Fighters::DummyController* dummy, bool isSelect);

    const std::vector<engine::Handle<Fighters::DummyController>>& DummyControllers() const { return m_dummyControllers; }
    std::size_t NotCorrectCount() const { return m_notCorrectDummies.size(); }
    bool IsSelected() const { return m_isSelected; }

    static void Describe(engine::TypeBuilder<Wall>& t);

    engine::Handle<Fighters::PersonMesh> m_personMesh;
    engine::Handle<Fighters::DummyPositionStorage> m_storage;
    engine::Handle<engine::SceneObject> m_fade;

private:
    void Fit(Fighters::DummyController& dummy);
    Fighters::DummyController* ProjectionOf(const Fighters::DummyController& dummy) const;
    std::vector<Fighters::DummyController*> PlayerDummies() const;
    void OnModelReady();

    engine::Handle<engine::ParticleSystem> m_correctParticle;
    engine::Handle<Fighters::DummyController> m_selectedDummy;
    engine::Handle<Fighters::DummyController> m_selectedProjectionDummy;
    std::vector<engine::Handle<Fighters::DummyController>> m_notCorrectDummies;
    std::vector<engine::Handle<Fighters::DummyController>> m_dummyControllers;
    engine::Tween m_moveTween;
    engine::SignalToken m_signalToken;
    bool m_isSelected = false;

    Configs::BonusLevelConfig* m_bonusLevelConfig = nullptr;  // injected when bound
    engine::SignalBus* m_signalBus = nullptr;                  // injected when bound
    engine::Handle<Mono::Person::Player::Player> m_player;     // injected when bound
};

/// The walls of a bonus template in the order the player meets them, one selected at a time.
class WallsController final : public engine::Component {
public:
    /// Inits every wall with its index and the shared particle, then selects wall m_wallIndex.
    void Init();
    /// Deselects the current wall and selects the next; false when there is none left.
    bool TryIncreaseWall();
    void DeInit();

    Wall* CurrentWall() const { return m_currentWall.Get(); }
    const std::vector<engine::Handle<Wall>>& Walls() const { return m_walls; }

    static void Describe(engine::TypeBuilder<WallsController>& t);

    engine::Handle<engine::ParticleSystem> m_correctParticle;
    std::vector<engine::Handle<Wall>> m_walls;
    int m_wallIndex = 0;

private:
    void Select(int index);

    engine::Handle<Wall> m_currentWall;
};

}  // namespace Mono::BonusLevel
