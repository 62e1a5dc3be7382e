#pragma once
// The component of every fighter of a level (the player's, the enemies, the training dummy): its model, state
// and movement, the pose weight of its rig, and the operations the levels call to run, jump and finish.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "fighters/person/IStats.h"
#include "fighters/person/IWeaponSetupListener.h"

namespace Configs {
class GameConfig;
class PersonConfig;
}  // namespace Configs
namespace Fighters {
class PersonMesh;
}
namespace engine {
class AssetCatalogue;
class Container;
class Collider;
class Haptics;
class RenderSystem;
class TemplateAsset;
template <class T>
class AssetRef;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Mono::Person {

namespace Player {
class PersonMovement;
}

class PersonBase : public engine::Component, public IStats, public IWeaponSetupListener {
public:
    enum class EPersonState : int { undefined = 0, alive = 1, dead = 2, winner = 3 };
    using Callback = std::function<void()>;
    using GameDataModel = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

    // IStats. The label anchor is the fighter's position raised by m_statsHeight.
    std::string Nickname() const override { return {}; }
    bool GetIsActive() const override { return IsActive; }
    void SetIsActive(bool active) override { IsActive = active; }
    engine::Transform& Transform() override { return GetTransform(); }
    engine::Vec3 GetGlobalPosition() const override;
    engine::Vec3 GetScreenPosition() const override;
    engine::Vec3 GetViewportPosition() const override;
    std::string GetCountryCode() override { return CountryCode(); }
    /// A code of the label flags' table, drawn uniformly at random the first time and kept.
    const std::string& CountryCode();

    /// The model; null before one is placed and after a release with destruction.
    Fighters::PersonMesh* PersonMesh() const;
    Player::PersonMovement* Movement() const;
    EPersonState PersonState() const { return m_personState; }
    /// Every state but dead.
    bool IsAlive() const override { return m_personState != EPersonState::dead; }
    bool IsCanMove() const { return m_isMove; }
    bool IsInited() const { return m_isInited; }
    bool IsBattleStarted() const { return m_isBattleStarted; }
    /// The chest's rotation at rest, in the world: the fighter's own rotation turned by m_chestRotation, so the
    /// body faces the fighter's way wherever it stands.
    engine::Quat ChestRotation() const;
    const engine::Vec3& JumpPoint() const { return m_jumpPoint; }
    /// The movement component's IsLanding.
    virtual bool IsLanding() const;
    bool IsMe() const override { return false; }

    /// At every sub-level set-up: state alive, the battle not started and the fighter unable to die until its
    /// weapons are prepared or used, the movement takes the shared tuning and `endPoint`, and the fighter
    /// listens to "OnPush".
    virtual void Init(engine::SceneObject* endPoint);
    /// When the level ends (and on destruction): completes and kills the pose-weight change, releases the
    /// model without particles and stops listening to "OnPush".
    virtual void DeInit();
    virtual void OnBattleStarted(int);
    /// State alive again (a sub-level shown again).
    virtual void ResetState();

    /// Releases the current model, then loads the template behind `modelReference` (on a later frame unless
    /// it is loaded already) and instantiates it; a failed load leaves the fighter without a model.
    void LoadMesh(const engine::AssetRef<engine::TemplateAsset>& modelReference);
    /// Instantiates `asset` through the container as the fighter's child at its origin and takes its
    /// PersonMesh; OnMeshReady follows. False (with an error) when the template has no PersonMesh.
    bool InstantiateMesh(const engine::TemplateAsset& asset);
    /// Listens to every collision relay of the model. The subclasses call it first, then set up the rest.
    virtual void OnMeshReady();
    /// Does nothing without a model; stops listening to its collisions; with IsDestroyMeshOnRelease the
    /// model breaks up (with the body's burst when `useParticle` and the fighter is still alive) and is
    /// destroyed.
    void ReleaseMesh(bool useParticle);
    /// The fighter may die from now on; PrepareWeapon on every weapon of the model.
    void PrepareWeapons();
    /// Does nothing without a model; else the fighter may die and every weapon is used (a shooter fires).
    void UseWeapons();
    /// ResetWeapon on every weapon of the model (a shooter takes its projectile back).
    void ResetWeapons();
    void SwitchWeaponsToColliderState();
    void SwitchWeaponsToTriggerState();
    /// The rig's pose handles back to their start positions.
    void SetDefaultDummyPosition();

    // IWeaponSetupListener: a single weapon is held with both hands, a pair frees them.
    void OnSingleWeapon(WeaponController* weapon) override;
    void OnTwoWeapons() override;

    /// The kill rule: the collision kills the fighter when the battle has started, it is alive and may die,
    /// and, in a fight level, the collider belongs to a hand item of another side that is whole and whose
    /// flags kill this side. A kill releases the body and fires "PersonKilled" once.
    virtual void CheckWeaponCollision(const engine::Collision& collision);
    /// Called by a kill before the body is released.
    virtual void OnWeaponCollision(const engine::Collision& collision) {}

    /// Replaces the running pose-weight change (the old one is completed, then killed): after `delay` seconds
    /// the rig's IK weight goes from its value now to `toWeight` over `duration`; each step also moves the
    /// rig's rotation constraints; `onFinished` runs at the end.
    void ChangeIKWeight(float toWeight, float delay, float duration, engine::Ease ease, Callback onFinished);

    // ---- running, jumping and the winner's finish ----
    /// Fighters that can move: animator trigger "pose" reset, "run" set.
    void StartMoveAnimation();
    /// Fighters that can move: the movement's run with the same arguments.
    void StartMove(Callback eventUpdate, Callback eventComplete, float endPointOffsetOy,
                   const std::vector<engine::Vec3>& movePoints);
    /// Trigger "pose"; on a tilted level the fighter also turns back to its start rotation (the shortest way)
    /// over the config's AngleRotationDuration.
    void StopMoveAnimation();
    /// True on a tilted level (the config's angle is not 0).
    bool IsInAir() const;
    /// Fighters that can move: trigger "jump".
    void PlayLandingAnimation();
    /// Trigger "sit".
    void PlaySitAnimation();
    /// A zero point makes the jump point the fighter's own position mirrored in x.
    void ResetJumpPoint(const engine::Vec3& jumpPosition);
    /// Fighters that can move (others do nothing and never call back): jumps to the jump point shifted along x
    /// by sign(jump point x) * (jumpOffsetOx - MoveOxOffset); on landing dances when asked, turns when asked,
    /// then `onComplete`.
    void Jump(bool isPlayDance, bool isFinishRotate, float jumpOffsetOx, Callback onComplete);
    /// The config's finish turn.
    void FinishRotate();
    /// The winner: state winner, every held collider solid, a jump trigger (tilted level) or a dance and turn
    /// when asked (flat level), then the pose weight drops to 0 after the finish camera delay.
    void SwitchToWinnerState(bool isPlayDance);

    static void Describe(engine::TypeBuilder<PersonBase>& t);

    bool IsCanDie = false;               ///< the fighter may be killed now
    bool IsDestroyMeshOnRelease = true;  ///< a release also destroys the model
    bool IsActive = true;
    /// The collider whose collision killed the fighter; null before a kill and after Init.
    engine::Handle<engine::Collider> CollisionedCollider;

    // Editor values.
    engine::Handle<Fighters::PersonMesh> m_personMesh;
    engine::Handle<Player::PersonMovement> m_movement;
    engine::Quat m_chestRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the chest relative to the fighter (identity: facing its forward)
    bool m_isMove = true;
    float m_statsHeight = 0.0f;  ///< world units above the origin the name labels follow

protected:
    void OnDestroy() override;
    void SetTrigger(const char* trigger, bool resetPoseFirst = false);

    bool m_isInited = false;
    bool m_isBattleStarted = false;
    EPersonState m_personState = EPersonState::undefined;
    engine::Vec3 m_jumpPoint{0.0f};

    engine::SignalBus* m_signalBus = nullptr;              // injected
    engine::Container* m_container = nullptr;              // injected: instantiates the model
    engine::AssetCatalogue* m_catalogue = nullptr;         // injected: loads the model
    engine::LoadTickets m_meshLoads;  // one per LoadMesh; DeInit drops the load in flight
    engine::RenderSystem* m_render = nullptr;              // injected: the main camera
    engine::Haptics* m_haptics = nullptr;                  // injected
    Configs::GameConfig* m_gameConfig = nullptr;           // injected
    Configs::PersonConfig* m_playerConfig = nullptr;       // injected
    GameDataModel* m_gameData = nullptr;                   // injected when bound: the running level

private:
    /// True when the kill rule of a fight level lets the item behind `collider` kill this fighter.
    bool IsKillingWeapon(const engine::Collider* collider) const;
    void UnhookCollisions();

    engine::Sequence m_changeIkWeightSequence;
    engine::SignalToken m_onPush;
    std::string m_countryCode;
    std::vector<engine::Handle<engine::Component>> m_collisionDetectors;  // the relays listened to
};

}  // namespace Mono::Person

template <>
struct engine::EnumNames<Mono::Person::PersonBase::EPersonState> {
    static std::span<const EnumName> Get();
};
