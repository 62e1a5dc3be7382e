/*
 * Sets up an enemy on a chosen model, blends its rig into a stored pose, and answers a training
 * dummy's kill with flying voxels. Init notes the placed model's pose and picks a skin;
 * OnMeshReady then leads to InitPersonMesh, which hands the pose to the current rig and sets
 * m_isInited. SetPose waits for an active object, and SetPoseRoutine waits for that flag before it
 * places weapons and raises the rig weight from 0 to 1. The dummy reuses this set-up and listens
 * to its body's zones, passing their contacts to the weapon check.
 */
#include "fighters/enemy/Enemy.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "fighters/names/NameManager.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/IKController.h"
#include "fighters/voxel/DummyPersonMesh.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Mono::Person::Enemy {

void Enemy::Describe(engine::TypeBuilder<Enemy>& t) {
    t.Name("Mono.Person.Enemy.Enemy").Base<PersonBase>();
    t.Field("m_positionStorage", &Enemy::m_positionStorage);
    t.Field("m_randomSkins", &Enemy::m_randomSkins);
    t.Field("m_showOnPreview", &Enemy::m_showOnPreview);
    t.Field("m_nearestEnemy", &Enemy::m_nearestEnemy);
}

engine::Transform* Enemy::CameraTargetTransform() const {
    Fighters::PersonMesh* model = PersonMesh();
    Mono::CollisionDetector* relay = model ? model->CollisionDetector() : nullptr;
    return relay ? &relay->GetTransform() : nullptr;
}

// ---- set-up ----

void Enemy::Init(engine::SceneObject* endPoint) {
    PersonBase::Init(endPoint);
    // Cleared first, so a repeated Init cannot hand a pose noted from an earlier model to the next
    // one.
    m_tempPositionStorageItem.reset();
    // Runs from the back because erasing shifts later entries down: removing entry 2 moves only
    // entries already checked.
    for (std::size_t i = m_randomSkins.size(); i-- > 0;)
        if (!m_randomSkins[i].Get()) m_randomSkins.erase(m_randomSkins.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_randomSkins.empty()) {
        if (PersonMesh()) OnMeshReady();
        return;
    }
    // The pose must be noted before LoadMesh, while the placed model is still there to supply the
    // handles' rotation offsets; inactive handles are read too.
    Fighters::DummyPositionStorage* storage = m_positionStorage.Get();
    if (storage && PersonMesh()) {
        Fighters::DummyPositionStorageItem item;
        item.Enemy = engine::Handle<engine::Component>(this);
        item.WeaponSet = storage->WeaponSet();
        item.DummyPositionConfig = storage->GetDummyPositionConfig();
        for (const Fighters::AvatarIKDummy* handle : Object().GetComponentsInChildren<Fighters::AvatarIKDummy>(true))
            item.AvatarIKRotationEulerOffsets.push_back(handle->RotationEulerOffset());
        m_tempPositionStorageItem = std::move(item);
    }
    const int count = static_cast<int>(m_randomSkins.size());
    int index = m_gameData ? m_gameData->EnemyLastSkinIndex : -1;
    // A kept index is used only if it fits this list: 4 with three skins, or -1 when none is kept,
    // leads to a random pick. The index counts resolved entries only, as the others were erased
    // above.
    if (index < 0 || index >= count) index = Rt().Rng().Range(0, count);
    if (m_gameData) m_gameData->EnemyLastSkinIndex = index;
    PersonSkinShopItemConfig* skin = m_randomSkins[static_cast<std::size_t>(index)].Get();
    if (!skin) {
        // No load is started on this path, so the set-up that follows a ready model is called by
        // hand.
        if (PersonMesh()) OnMeshReady();
        return;
    }
    LoadMesh(skin->TemplateReference);
}

void Enemy::OnMeshReady() {
    PersonBase::OnMeshReady();
    InitPersonMesh();
}

void Enemy::InitPersonMesh() {
    // The chosen name joins the same set that the next pick avoids. Without game data there is no
    // such set, and names may repeat.
    const std::set<std::string>* taken = m_gameData ? &m_gameData->IgnoreNames : nullptr;
    m_botNickname = NameManager::GetRandomName(NameManager::NICKNAME_LENGTH_MAX, taken, Rt().Rng());
    if (m_gameData) m_gameData->IgnoreNames.insert(m_botNickname);

    Fighters::PersonMesh* model = PersonMesh();
    // The nickname stands even without a model, but m_isInited is not set here, so a set-pose
    // routine goes on waiting.
    if (!model) return;
    Fighters::IKController* rig = model->Controller();
    if (m_tempPositionStorageItem && rig) {
        // Works on a copy, so the noted item keeps no handle to this rig. The new storage then
        // replaces m_positionStorage, and later pose and weapon calls read from the current model.
        Fighters::DummyPositionStorageItem item = *m_tempPositionStorageItem;
        item.IKController = Fighters::RigHandle(rig);
        auto* storage = rig->Object().AddComponent<Fighters::DummyPositionStorage>();
        if (m_container) m_container->QueueForInject(*storage);
        storage->SetDummyPositionStorageItem(item);
        m_positionStorage = storage;
    }
    for (Fighters::LegDummy* leg : model->Object().GetComponentsInChildren<Fighters::LegDummy>(true))
        leg->SetHintsInverse(true);
    model->Setup(this);
    if (rig) {
        rig->Init(this);
        // Weight 0 leaves the animation in charge until SetPoseRoutine raises it.
        rig->SetIKWeight(0.0f);
    }
    m_isInited = true;
}

void Enemy::ResetState() {
    PersonBase::ResetState();
    if (Fighters::DummyPositionStorage* storage = m_positionStorage.Get()) storage->SetDummyToSaveLocalPositions();
}

void Enemy::OnDestroy() {
    // The wait runs on the scheduler and its condition reads this object, so it has to be stopped
    // before the enemy goes.
    if (m_setPoseWait) Rt().Tasks().Stop(m_setPoseWait);
    m_setPoseWait = {};
    PersonBase::OnDestroy();
}

// ---- the stored pose ----

void Enemy::SetPose(float delay, std::function<void()> eventFinished) {
    // The wait runs on the scheduler, not on this component, whose routines cannot start while it is inactive.
    if (m_setPoseWait) Rt().Tasks().Stop(m_setPoseWait);
    // A second call made while the first still waits replaces it, and the first call's
    // eventFinished is never called.
    m_setPoseWait = Rt().Tasks().Start(SetPoseWait(delay, std::move(eventFinished)), this);
}

engine::Routine Enemy::SetPoseWait(float delay, std::function<void()> eventFinished) {
    if (!Object().ActiveInHierarchy()) co_await engine::WaitUntil([this] { return Object().ActiveInHierarchy(); });
    m_setPoseWait = {};
    if (Fighters::PersonMesh* model = PersonMesh()) model->PlayPoseAnimation();
    // A blend still running is dropped with its callback, so two routines never write the rig
    // weight at once.
    StopRoutine(&m_setPoseRoutine);
    // Without a game config the duration is 0: the blend loop is skipped and the rig goes straight
    // to its full weight.
    const float duration = m_gameConfig ? m_gameConfig->EnemySetPoseDuration() : 0.0f;
    m_setPoseRoutine = StartRoutine(SetPoseRoutine(delay, duration, std::move(eventFinished)));
}

engine::Routine Enemy::SetPoseRoutine(float delay, float duration, std::function<void()> eventFinished) {
    while (!m_isInited) co_await engine::NextFrame{};
    SetupWeaponSet(nullptr);
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    // The dummies are placed after the delay but before the weight rises, so the rig blends
    // towards the stored pose.
    if (Fighters::DummyPositionStorage* storage = m_positionStorage.Get()) storage->SetDummyToSaveLocalPositions();
    // Looked up again for each use, because the model can be replaced or lost between frames.
    auto rig = [this]() -> Fighters::IKController* {
        Fighters::PersonMesh* model = PersonMesh();
        return model ? model->Controller() : nullptr;
    };
    float passed = 0.0f;
    // With a duration of 1 s and frames of 0.25 s the weights are 0, 0.25, 0.5 and 0.75. The loop
    // ends before reaching 1, so the full weight is set after it.
    while (passed < duration) {
        if (Fighters::IKController* r = rig()) r->SetIKWeight(passed / duration);
        co_await engine::NextFrame{};
        passed += Rt().Time().DeltaTime();
    }
    if (Fighters::IKController* r = rig()) r->SetIKWeight(1.0f);
    // Cleared before the callbacks, so IsSetPoseRunning is already false in them and a callback
    // that calls SetPose does not stop this routine from inside itself.
    m_setPoseRoutine = {};
    if (eventFinished) eventFinished();
    EnemyPoseChangeEvent.Invoke();
}

void Enemy::SetupWeaponSet(std::function<void()> callbackWeaponInit) {
    Fighters::DummyPositionStorage* storage = m_positionStorage.Get();
    Configs::WeaponSet* set = storage ? storage->WeaponSet() : nullptr;
    Fighters::PersonMesh* model = PersonMesh();
    if (!set || !model) return;
    // Stored only once the set and model are known to exist; a call that returns above leaves the
    // earlier callback in place.
    CallbackWeaponInited = std::move(callbackWeaponInit);
    // Listening first: an empty set is placed inside SetupWeapons.
    model->EventWeaponInitialized.RemoveListeners(this);
    model->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh* m) { OnWeaponInitialized(m); }, this);
    model->SetupWeapons(set);
}

void Enemy::OnWeaponInitialized(Fighters::PersonMesh* personMesh) {
    if (!personMesh) return;
    // The listener serves one placement; SetupWeaponSet adds it again for the next.
    personMesh->EventWeaponInitialized.RemoveListeners(this);
    // InitPersonMesh ran Setup before this weapon set was placed, so it is repeated with the new
    // items on the model.
    personMesh->Setup(this);
    // SetPoseRoutine passes a null callback, and calling an empty std::function would throw.
    if (CallbackWeaponInited) CallbackWeaponInited();
}

// ---- the training dummy ----

void DummyEnemy::Describe(engine::TypeBuilder<DummyEnemy>& t) {
    t.Name("Mono.Person.Enemy.DummyEnemy").Base<Enemy>();
}

void DummyEnemy::Init(engine::SceneObject* endPoint) {
    Enemy::Init(endPoint);
    IsCanDie = true;
    IsDestroyMeshOnRelease = false;
}

// Calls the base step and InitPersonMesh directly instead of Enemy::OnMeshReady, so a step added
// there does not reach the dummy.
void DummyEnemy::OnMeshReady() {
    PersonBase::OnMeshReady();
    InitPersonMesh();
    // Listeners from an earlier body go first; otherwise a second ready call on the same model
    // would report each contact twice.
    UnhookZones();
    m_dummyPersonMesh = engine::Handle<Fighters::DummyPersonMesh>(dynamic_cast<Fighters::DummyPersonMesh*>(PersonMesh()));
    Fighters::DummyPersonMesh* body = m_dummyPersonMesh.Get();
    if (!body) {
        engine::log::Error("ERROR: DummyEnemy: OnMeshReady: the model of '" + Object().Name() +
                           "' is not a DummyPersonMesh!");
        return;
    }
    for (Fighters::InvulnerabilityCollider* zone : body->InvulnerabilityColliders()) {
        zone->EventInvulnerabilityCollisionEntered.AddListener(
            [this](Fighters::InvulnerabilityCollider* c, const engine::Collision& collision) {
                OnInvulnerabilityCollisionEntered(c, collision);
            },
            this);
        m_zones.emplace_back(zone);
    }
}

void DummyEnemy::UnhookZones() {
    for (const auto& handle : m_zones)
        if (Fighters::InvulnerabilityCollider* zone = handle.Get()) zone->EventInvulnerabilityCollisionEntered.RemoveListeners(this);
    m_zones.clear();
}

void DummyEnemy::DeInit() {
    m_waveRadiusSequence.Kill(true);
    m_waveRadiusSequence = engine::Sequence();
    UnhookZones();
    PersonBase::DeInit();
}

void DummyEnemy::OnInvulnerabilityCollisionEntered(Fighters::InvulnerabilityCollider* collider,
                                                   const engine::Collision& collision) {
    if (!collider) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // Checked for each contact because an earlier one may have killed the dummy: if the first
        // of three does, the other two are skipped.
        if (!IsAlive()) return;
        if (!collider->IsInvulnerable()) {
            CheckWeaponCollision(collision);
            continue;
        }
        const engine::Collider* other = contact.otherCollider.Get();
        if (other && other->Object().GetComponentInParent<BaseHandItem>(true)) CheckWeaponCollision(collision);
    }
}

void DummyEnemy::OnWeaponCollision(const engine::Collision& collision) {
    Fighters::DummyPersonMesh* body = m_dummyPersonMesh.Get();
    if (!body) return;
    // A collision without contact points starts the wave and the effect at the dummy's own
    // position.
    const engine::Vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    body->ReleaseMesh(true, true, &collision, false);

    engine::SceneObject* wave = World().Create(kWaveName);
    const int layer = World().LayerFromName(kWaveLayer);
    // A negative result means the layer name is unknown, and the wave then keeps the layer it was
    // created with.
    if (layer >= 0) wave->SetLayer(layer);
    wave->GetTransform().SetPosition(point);
    auto* rb = wave->AddComponent<engine::Rigidbody>();
    // A kinematic body pushes the voxels without being pushed back, and so stays centred on the
    // hit point.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    auto* capsule = wave->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kWaveRadius);
    capsule->SetHeight(kWaveHeight);
    // Direction 2 is the z axis, so the growing radius spreads in the x-y plane, the one the
    // voxels are held to below.
    capsule->SetDirection(2);
    m_wave = wave;

    body->SetConstraints(engine::kFreezePositionZ);

    m_waveRadiusSequence.Kill(true);
    engine::Handle<engine::CapsuleCollider> grown(capsule);
    engine::Handle<engine::SceneObject> waveHandle(wave);
    auto& tweens = engine::Tweens(Rt());
    // The radius goes from 0.1 to 0.1 + 12 * 0.1 = 1.3, and the linear ease makes it 0.7 halfway
    // through.
    engine::Sequence sequence = tweens.NewSequence();
    // The radius grows by kWaveGrowth per second of physics time, once per physics step.
    sequence.Append(tweens.To([] { return kWaveRadius; },
                              [grown](const float& radius) {
                                  if (engine::CapsuleCollider* c = grown.Get()) c->SetRadius(radius);
                              },
                              kWaveRadius + kWaveGrowth * kWaveDuration, kWaveDuration)
                        .SetEase(engine::Ease::Linear))
        .SetUpdate(engine::UpdateType::Fixed)
        .SetTarget(this)
        .OnComplete([waveHandle] {
            if (engine::SceneObject* w = waveHandle.Get()) {
                // Deactivating first takes the collider out of the physics at once, even if the
                // destruction itself comes later.
                w->SetActive(false);
                engine::Destroy(w);
            }
        });
    m_waveRadiusSequence = sequence;

    body->ShowDamageFX(point);
}

}  // namespace Mono::Person::Enemy
