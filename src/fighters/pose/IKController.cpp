/*
 * Runs a person's pose rig: it sets the handles up, blends them by one weight and applies them in
 * the animator's IK pass. Init starts a routine that may wait for a level, calls InitDummies, then
 * waits for the weight to drop below full before it may trigger the idle animation. Each IK pass
 * sets a flag that Update reads and clears to decide whether to step the animator. Start records
 * the handles' local positions, and SetDefaultDummyPosition glides them back there. Handles and
 * the person are held weakly, so each use checks for null.
 */
#include "fighters/pose/IKController.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/ChestRotationDummy.h"
#include "fighters/pose/HeadDummy.h"
#include "fighters/pose/IPlayerInfo.h"
#include "gameconfig/GameConfig.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Fighters {

namespace {
// A fight level is a level that implements the fighters' fight-level interface (looked up by name: that
// library stands above this one).
constexpr const char* kFightLevel = "Fighters.IFightLevel";
constexpr float kDefaultWeightOutSeconds = 0.2f;
constexpr engine::AvatarIKGoal kGoals[] = {engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot,
                                            engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand};

// A null level, a level without type information or an unregistered interface name all give false.
// InitDummies tests for a null level first, because it treats that case as a fight level.
bool IsFightLevelObject(const engine::Component* level) {
    const engine::TypeInfo* type = level ? level->Type() : nullptr;
    const engine::TypeInfo* fight = engine::TypeRegistry::Instance().Find(kFightLevel);
    return type && fight && type->IsA(*fight);
}
}  // namespace

IKController::IKController() { SetTicks(engine::kTickUpdate); }

void IKController::Describe(engine::TypeBuilder<IKController>& t) {
    t.Name("Fighters.IKController").Base<engine::Component>();
    t.Field("m_controllers", &IKController::m_controllers);
    t.Field("m_animator", &IKController::m_animator);
    t.Field("m_ikWeight", &IKController::m_ikWeight);
    t.Field("m_rootRigidbody", &IKController::m_rootRigidbody);
    t.Field("m_rotationConstraints", &IKController::m_rotationConstraints);
    t.InjectOptional(&IKController::m_signalBus);
    t.InjectOptional(&IKController::m_gameConfig);
    t.InjectOptional(&IKController::m_gameDataModel);
}

void IKController::SetIKWeight(float weight) {
    m_ikWeight = weight;
    // The constraints get their weight only here, so writing m_ikWeight directly would leave them
    // at the old value.
    for (const auto& c : m_rotationConstraints)
        if (engine::RotationConstraint* constraint = c.Get()) constraint->SetWeight(weight);
}

bool IKController::IsIK() const { return engine::math::Approximately(1.0f, m_ikWeight); }

std::vector<DummyController*> IKController::DummyControllers() const {
    std::vector<DummyController*> out;
    out.reserve(m_controllers.size());
    // Dead entries are skipped, so an index into this result need not match one into m_controllers
    // or m_dummyPosition.
    for (const auto& h : m_controllers)
        if (DummyController* d = h.Get()) out.push_back(d);
    return out;
}

// The handle stores a component, so the interface is reached by a cast across the person's class;
// a null component gives null.
IPlayerInfo* IKController::PlayerInfo() const { return dynamic_cast<IPlayerInfo*>(m_playerInfo.Get()); }

// Limb and bodyRotation handles read their bone, while the body handle reads the animator's body
// rotation. Identity stands in when the animator, the bone or a matching part type is lacking.
engine::Quat IKController::GetBoneRotation(DummyController& handle) {
    engine::Animator* animator = Animator();
    switch (handle.PartType()) {
        case DummyController::EPartType::limb:
        case DummyController::EPartType::bodyRotation:
            if (engine::Transform* bone = animator ? animator->GetBoneTransform(handle.BonesType()) : nullptr)
                return bone->Rotation();
            return engine::math::Identity();
        case DummyController::EPartType::body:
            return animator ? animator->BodyRotation() : engine::math::Identity();
        default:
            return engine::math::Identity();
    }
}

DummyController* IKController::CenterDummy() const {
    for (const auto& h : m_controllers)
        if (DummyController* d = h.Get(); d && d->PartType() == DummyController::EPartType::body) return d;
    return nullptr;
}

void IKController::Start() {
    // SetDefaultDummyPosition may call this before the first frame. The guard keeps the later
    // regular call from recording handles that have already moved.
    if (m_startCaptured) return;
    m_startCaptured = true;
    m_dummyPosition.clear();
    for (const auto& h : m_controllers) {
        DummyController* d = h.Get();
        // A dead handle still gets an entry, a zero vector, so that both lists keep the same
        // indexes.
        m_dummyPosition.push_back(d ? d->GetTransform().LocalPosition() : engine::Vec3(0.0f));
    }
}

void IKController::BindPerson(IPlayerInfo* playerInfo) {
    auto* person = dynamic_cast<engine::Component*>(playerInfo);
    if (playerInfo && !person) engine::log::Error("IKController: the person is not a component; ignored.");
    // Passing null, or a person that is not a component, clears the earlier binding.
    m_playerInfo = engine::Handle<engine::Component>(person);
}

void IKController::Init(IPlayerInfo* playerInfo) {
    BindPerson(playerInfo);
    // A second Init replaces a routine that is still waiting, so two of them cannot set the
    // handles up in turn.
    StopRoutine(&m_initRoutine);
    m_initRoutine = StartRoutine(InitRoutine());
}

engine::Routine IKController::InitRoutine() {
    // In the game a level is current before anything poses a fighter. A scene that runs no level (a stand)
    // still poses its fighters: the handles are set up once the weight leaves 0, in the Fight plane.
    if (m_gameDataModel)
        while (!m_gameDataModel->AbstractCustomLevelInfoComponent() && m_ikWeight <= 0.0f)
            co_await engine::NextFrame{};
    // The person is read again through its handle because it may have gone during the wait; the
    // handles are then set up without one.
    InitDummies(PlayerInfo());
    engine::Animator* animator = Animator();
    if (!animator) co_return;
    for (;;) {
        // The animator is fetched anew each frame, since it may be destroyed while the routine
        // waits.
        animator = Animator();
        if (!animator) co_return;
        // A rig at weight 1 stays in this loop. Once the weight falls to 0.9, say, and the
        // animator is initialized, the routine goes on to the idle trigger.
        if (animator->IsInitialized() && !IsIK()) break;
        co_await engine::NextFrame{};
    }
    IPlayerInfo* person = PlayerInfo();
    if (person && person->NeedStartPose() && m_ikWeight < 1.0f) {
        // The pose trigger is cleared before the idle one is raised, so that both are not pending
        // together.
        animator->ResetTrigger("pose");
        animator->SetTrigger("idle_actions");
    }
}

void IKController::InitDummies(IPlayerInfo* playerInfo) {
    BindPerson(playerInfo);
    // Every level that can be current is a fight level; a rig set up with no level current (outside the game's
    // levels, as in the pose view) poses the same way.
    engine::Component* level = m_gameDataModel ? m_gameDataModel->AbstractCustomLevelInfoComponent() : nullptr;
    // With a level present, its type decides the plane in which the handles move.
    m_isFightLevel = !level || IsFightLevelObject(level);
    const DummyController::EMovePlane plane =
        m_isFightLevel ? DummyController::EMovePlane::Fight : DummyController::EMovePlane::Bonus;
    IPlayerInfo* person = PlayerInfo();
    for (DummyController* handle : DummyControllers()) {
        if (auto* head = dynamic_cast<HeadDummy*>(handle)) {
            head->SetDummyActive(false);
            // The first aim is one unit along world x from the handle. The null animator means
            // only the stored look positions change.
            head->SetLookPosition(head->GetTransform().Position() + engine::Vec3(1.0f, 0.0f, 0.0f), nullptr);
            m_headDummy = engine::Handle<DummyController>(head);
        } else if (auto* chest = dynamic_cast<ChestRotationDummy*>(handle)) {
            // The start rotation is handed over before the chest's Init below; without a person
            // the chest keeps the one it has.
            if (person) chest->SetStartRotation(person->ChestRotation());
        }
        handle->Init(plane);
    }
}

void IKController::DeInit() {
    // Stopping the routine first keeps a pending Init from setting the handles up again after they
    // are released.
    StopRoutine(&m_initRoutine);
    for (DummyController* handle : DummyControllers()) handle->DeInit();
}

void IKController::SetDefaultDummyPosition() {
    Start();  // the places at creation, when this runs before the first frame
    const float seconds = m_gameConfig ? m_gameConfig->FinishIKWeightOutDuration() : kDefaultWeightOutSeconds;
    auto& tweens = engine::Tweens(Rt());
    // Both sizes bound the loop because the controller list is public and may have changed since
    // the positions were recorded.
    for (std::size_t i = 0; i < m_controllers.size() && i < m_dummyPosition.size(); ++i) {
        DummyController* handle = m_controllers[i].Get();
        if (!handle) continue;
        tweens.MoveLocalTo(handle->GetTransform(), m_dummyPosition[i], seconds).OnComplete([this] {
            SetIKWeight(0.0f);
        });
    }
}

HandIKDummy* IKController::HandDummy(engine::AvatarIKGoal goal) const {
    for (DummyController* handle : DummyControllers())
        if (auto* hand = dynamic_cast<HandIKDummy*>(handle); hand && hand->Goal() == goal) return hand;
    return nullptr;
}

bool IKController::AttachLeftHand(engine::Transform* gripPoint) {
    HandIKDummy* left = HandDummy(engine::AvatarIKGoal::LeftHand);
    HandIKDummy* right = HandDummy(engine::AvatarIKGoal::RightHand);
    // Both hands are checked before anything is attached, so a failed call leaves the rig
    // unchanged, even when a grip point was given and the right hand would not be needed.
    if (!left || !right) return false;
    left->AttachTo(gripPoint ? gripPoint : &right->GetTransform());
    return true;
}

void IKController::DetachHands() {
    for (DummyController* handle : DummyControllers())
        if (auto* hand = dynamic_cast<HandIKDummy*>(handle)) hand->TryDisableAttach();
}

void IKController::OnAnimatorIK(int) {
    engine::Animator* animator = Animator();
    if (!animator) return;
    m_wasOnAnimatorIK = true;
    const float w = m_ikWeight;
    for (engine::AvatarIKGoal goal : kGoals) {
        animator->SetIKPositionWeight(goal, w);
        animator->SetIKRotationWeight(goal, w);
    }
    animator->SetLookAtWeight(w, 0.0f, 1.0f, 0.0f, 0.5f);
    // The handles act after the goal weights are set, and in list order, so a later handle can
    // overwrite what an earlier one set on the animator.
    for (const auto& h : m_controllers)
        if (DummyController* handle = h.Get()) handle->ActionWithAnimator(*animator);
    // Read last, so the cached rotation includes whatever the handles did to the body in this
    // pass.
    m_cachedBodyRotation = animator->BodyRotation();
}

void IKController::Update() {
    // The flag tells whether an IK pass has run since the previous Update. If not, the animator is
    // stepped here by the frame time.
    if (!m_wasOnAnimatorIK)
        if (engine::Animator* animator = Animator()) animator->Update(Rt().Time().DeltaTime());
    // Cleared after the step, so a pass run by the step itself does not count and the next Update
    // looks only at later passes.
    m_wasOnAnimatorIK = false;
}

}  // namespace Fighters
