#pragma once
// The pose rig of a person model: its pose handles, its animator, its rotation constraints, its root rigid body
// and the one global IK weight with which the handles drive the limbs, the look-at and the body (1 fully posed,
// 0 pure animation). The fighters blend between pose and animation by tweening the weight.
//
// The rig sits on the animator's object and takes part in its IK pass: it sets the weights of the four limb
// goals and the look-at to the IK weight, lets every handle in list order act on the animator, then caches the
// body rotation. On a frame without an IK pass it steps the animator itself.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "fighters/pose/DummyController.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Configs {
class GameConfig;
}
namespace engine {
class SignalBus;
}

namespace Fighters {

class HandIKDummy;
class HeadDummy;
class IPlayerInfo;

class IIKController {
public:
    virtual ~IIKController() = default;
    virtual IPlayerInfo* PlayerInfo() const = 0;
    virtual std::vector<DummyController*> DummyControllers() const = 0;
    virtual engine::Animator* Animator() const = 0;
    virtual bool IsIK() const = 0;
    virtual engine::Vec3 GetBonePosition(DummyController& handle) = 0;
    virtual engine::Quat GetBoneRotation(DummyController& handle) = 0;
};

class IKController final : public engine::Component, public engine::IAnimatorIK, public IIKController {
public:
    using GameDataModel = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

    IKController();

    float IKWeight() const { return m_ikWeight; }
    /// Stores the weight and gives the same weight to every rotation constraint of the rig.
    void SetIKWeight(float weight);
    /// True when the weight is approximately 1.
    bool IsIK() const override;
    engine::Animator* Animator() const override { return m_animator.Get(); }
    engine::Rigidbody* RootRigidbody() const { return m_rootRigidbody.Get(); }
    const std::vector<engine::Handle<engine::RotationConstraint>>& RotationConstraints() const {
        return m_rotationConstraints;
    }
    /// The handles still alive, in list order.
    std::vector<DummyController*> DummyControllers() const override;
    /// The person given to Init; null before or when it is gone.
    IPlayerInfo* PlayerInfo() const override;
    engine::Vec3 GetBonePosition(DummyController& handle) override { return handle.Position(); }
    engine::Quat GetBoneRotation(DummyController& handle) override;

    bool CenterSelected() const { return m_centerSelected; }
    void SetCenterSelected(bool value) { m_centerSelected = value; }
    bool IsFollowByBone() const { return m_isFollowByBone; }
    void SetIsFollowByBone(bool value) { m_isFollowByBone = value; }
    const engine::Quat& CachedBodyRotation() const { return m_cachedBodyRotation; }
    /// The centre handle of the list (the first `body` handle); null when there is none.
    DummyController* CenterDummy() const;
    bool IsFightLevel() const { return m_isFightLevel; }
    Configs::GameConfig* GameConfig() const { return m_gameConfig; }
    GameDataModel* GameDataModelOf() const { return m_gameDataModel; }

    /// Binds the person and sets the handles up once a level is current, or, with no level current, once the IK
    /// weight leaves 0 (at once when the rig has no game data model, as in scenes outside the game's containers).
    /// Completes on later frames.
    void Init(IPlayerInfo* playerInfo);
    /// Binds the person and sets the handles up now, in the Fight plane on a fight level (or without a game data
    /// model) and the Bonus plane otherwise: the head handle off and aimed, the chest's start rotation from the
    /// person, Init of every handle. Init does this once a level is current.
    void InitDummies(IPlayerInfo* playerInfo);
    /// DeInit of every handle; the lists stay.
    void DeInit();
    /// Glides every handle back to its local position at creation over GameConfig's FinishIKWeightOutDuration
    /// (0.2 s without a config); each glide sets the weight to 0 when it completes.
    void SetDefaultDummyPosition();
    /// The rig's hand handle whose IK goal is `goal` (the first in list order); null when it has none.
    HandIKDummy* HandDummy(engine::AvatarIKGoal goal) const;
    /// A single weapon held with both hands: the left-hand handle is attached to `gripPoint` (a point of the
    /// weapon), or to the right-hand handle when `gripPoint` is null. Does nothing and returns false when the rig
    /// lacks the left-hand or the right-hand handle.
    bool AttachLeftHand(engine::Transform* gripPoint);
    /// Every hand handle drops its attachment (a weapon pair: each hand holds its own).
    void DetachHands();
    /// The handles' local positions at creation, in list order.
    const std::vector<engine::Vec3>& DefaultDummyPositions() const { return m_dummyPosition; }

    void OnAnimatorIK(int layer) override;

    static void Describe(engine::TypeBuilder<IKController>& t);

    // Editor values of the model template.
    std::vector<engine::Handle<DummyController>> m_controllers;
    engine::Handle<engine::Animator> m_animator;
    float m_ikWeight = 1.0f;
    engine::Handle<engine::Rigidbody> m_rootRigidbody;
    std::vector<engine::Handle<engine::RotationConstraint>> m_rotationConstraints;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine InitRoutine();
    void BindPerson(IPlayerInfo* playerInfo);

    engine::SignalBus* m_signalBus = nullptr;     // injected when the container has one
    Configs::GameConfig* m_gameConfig = nullptr;  // injected when the container has one
    GameDataModel* m_gameDataModel = nullptr;     // injected when the container has one

    engine::Handle<engine::Component> m_playerInfo;  // the person, a component implementing IPlayerInfo
    std::vector<engine::Vec3> m_dummyPosition;
    bool m_wasOnAnimatorIK = false;
    bool m_startCaptured = false;
    engine::Handle<DummyController> m_headDummy;
    bool m_isFightLevel = false;
    bool m_centerSelected = false;
    bool m_isFollowByBone = false;
    engine::Quat m_cachedBodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RoutineHandle m_initRoutine;
    std::vector<engine::Tween> m_defaultPositionTweens;
};

}  // namespace Fighters
