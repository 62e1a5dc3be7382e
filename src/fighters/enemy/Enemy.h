#pragma once
// The enemies of a fight level and the training dummy. An enemy takes a skin from its list (every enemy of a
// sub-level the same index, kept in the game data), a nickname no enemy of the run had, and blends its rig
// from animation into its stored pose when the level shows the poses. The training dummy is an enemy on the
// voxel body: it may die from the push on, keeps its body when killed, and answers a kill with an invisible
// wave that knocks its voxels away.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "fighters/person/PosedPersonBase.h"
#include "fighters/pose/DummyPositionStorage.h"

class PersonSkinShopItemConfig;
namespace Fighters {
class DummyPersonMesh;
class InvulnerabilityCollider;
}  // namespace Fighters

namespace Mono::Person::Enemy {

class Enemy : public PosedPersonBase {
public:
    /// Raised when the set-pose routine has finished.
    engine::ListenerList<> EnemyPoseChangeEvent;
    /// Called when the weapon set of the stored pose has been placed.
    std::function<void()> CallbackWeaponInited = [] {};

    // PersonBase
    std::string Nickname() const override { return m_botNickname; }
    bool IsMe() const override { return false; }
    /// Base set-up, then the skin: the list's entries that did not resolve are dropped; the skin index is the
    /// game data's EnemyLastSkinIndex when it lies in the list, else a random one, written back; the skin's model
    /// replaces the placed one (an empty list keeps it). The stored pose is carried over to the new model.
    void Init(engine::SceneObject* endPoint) override;
    void ResetState() override;
    void OnMeshReady() override;

    // IPlayerInfo (the rest in PosedPersonBase)
    bool IsPlayer() const override { return false; }

    Fighters::DummyPositionStorage* PositionStorage() const { return m_positionStorage.Get(); }
    bool ShowOnPreview() const { return m_showOnPreview; }
    Enemy* NearestEnemy() const { return m_nearestEnemy.Get(); }
    /// The body part the enemy-pose camera looks at: the model's contact relay; null without a model.
    engine::Transform* CameraTargetTransform() const;
    bool IsSetPoseRunning() const { return static_cast<bool>(m_setPoseRoutine); }

    /// Waits (a frame at a time) until the enemy is active in the scene, then plays the model's pose animation
    /// and (re)starts the set-pose routine with `delay` seconds and the game's EnemySetPoseDuration.
    void SetPose(float delay, std::function<void()> eventFinished);
    /// The stored pose's weapon set goes onto the model and `callbackWeaponInit` is called once it is placed;
    /// without a weapon set nothing happens and the callback is never called.
    void SetupWeaponSet(std::function<void()> callbackWeaponInit);

    static void Describe(engine::TypeBuilder<Enemy>& t);

    // Editor values.
    engine::Handle<Fighters::DummyPositionStorage> m_positionStorage;
    std::vector<engine::AssetRef<PersonSkinShopItemConfig>> m_randomSkins;  ///< empty keeps the placed model
    bool m_showOnPreview = true;
    engine::Handle<Enemy> m_nearestEnemy;

protected:
    /// Nickname, the carried stored pose, the leg hints, the owner of the hand items, the rig's person; then the
    /// enemy counts as set up.
    void InitPersonMesh();
    void OnDestroy() override;

private:
    engine::Routine SetPoseWait(float delay, std::function<void()> eventFinished);
    engine::Routine SetPoseRoutine(float delay, float duration, std::function<void()> eventFinished);
    void OnWeaponInitialized(Fighters::PersonMesh* personMesh);

    std::string m_botNickname;
    engine::RoutineHandle m_setPoseRoutine;
    engine::RoutineHandle m_setPoseWait;
    std::optional<Fighters::DummyPositionStorageItem> m_tempPositionStorageItem;
};

class DummyEnemy final : public Enemy {
public:
    /// The wave's object, on the physics layer kWaveLayer.
    static constexpr const char* kWaveName = "collision_voxel_wave";
    static constexpr const char* kWaveLayer = "Voxel";
    static constexpr float kWaveRadius = 0.1f;       ///< world units at the start
    static constexpr float kWaveHeight = 5.0f;       ///< world units, along the wave's z axis
    static constexpr float kWaveGrowth = 12.0f;      ///< radius gained per second of physics time
    static constexpr float kWaveDuration = 0.1f;     ///< seconds until the wave is gone

    /// Enemy set-up; then the dummy may die from the push on and keeps its body when killed.
    void Init(engine::SceneObject* endPoint) override;
    void DeInit() override;
    /// Base model set-up and InitPersonMesh; then every invulnerable zone of the voxel body reports its contacts.
    void OnMeshReady() override;
    /// The kill: the voxels fly (kept in their z plane), the wave grows from the first contact point, the damage
    /// effect plays there.
    void OnWeaponCollision(const engine::Collision& collision) override;

    /// The voxel body; null when the model is another kind.
    Fighters::DummyPersonMesh* DummyPersonMesh() const { return m_dummyPersonMesh.Get(); }
    /// The wave's object while it lives.
    engine::SceneObject* Wave() const { return m_wave.Get(); }

    static void Describe(engine::TypeBuilder<DummyEnemy>& t);

private:
    /// A contact on a zone: a zone that is not invulnerable passes it to the kill rule; an invulnerable one only
    /// when the other collider belongs to a hand item.
    void OnInvulnerabilityCollisionEntered(Fighters::InvulnerabilityCollider* collider, const engine::Collision& collision);
    void UnhookZones();

    engine::Sequence m_waveRadiusSequence;
    engine::Handle<Fighters::DummyPersonMesh> m_dummyPersonMesh;
    engine::Handle<engine::SceneObject> m_wave;
    std::vector<engine::Handle<Fighters::InvulnerabilityCollider>> m_zones;
};

}  // namespace Mono::Person::Enemy
