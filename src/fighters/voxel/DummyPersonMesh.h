#pragma once
// The training dummy's body: a person body drawn as voxel clouds on its skinned meshes (VoxelMeshController),
// with invulnerable zones and a damage effect coloured like the voxels around the hit. Once the first voxel
// body is built, every voxel body is set up with this body and, 0.5 s later, the play animator stops, so the
// voxels keep the pose they have then.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ListenerList.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/voxel/DummyColorRanges.h"
#include "fighters/voxel/VoxelMeshController.h"

namespace engine {
class PhysicsWorld;
}
namespace Publisher {
class StaticInstances;
}

namespace Fighters {

class DummyPersonMesh final : public PersonMesh {
public:
    /// Seconds after the first voxel body is built before the play animator is disabled.
    static constexpr float kFreezeDelay = 0.5f;
    /// The physics layer searched for voxels around a hit.
    static constexpr const char* kVoxelLayer = "Voxel";

    /// Raised once, when the first voxel body has built its voxels.
    engine::ListenerList<PersonMesh*, VoxelMeshController*> EventVoxelsInited;

    const std::vector<engine::Handle<VoxelMeshController>>& VoxelMeshes() const { return m_voxelMeshes; }
    /// The authored zones; when none are listed, first every zone on the play animator's object or below it.
    std::vector<InvulnerabilityCollider*> InvulnerabilityColliders();
    /// The ranges the last damage effect was coloured with.
    const ColorRanges& LastDamageColorRanges() const { return m_lastColorRanges; }
    bool IsFrozen() const { return m_frozen; }

    /// Releases every voxel (destroyed or loose), then the zones' colliders (isDisableColliders) and the base body
    /// without its particle burst. Once, and only after creation.
    void ReleaseMesh(bool useParticle, bool isDisableColliders, const engine::Collision* collision,
                     bool isVoxelsDestroy) override;
    void SetConstraints(std::int32_t constraints);
    /// Plays the damage effect once at a world position, a frame later, coloured by the voxels around it.
    void ShowDamageFX(const engine::Vec3& position);
    void InitInvulnerabilityColliders();
    void ReleaseInvulnerabilityColliders();

    static void Describe(engine::TypeBuilder<DummyPersonMesh>& t);

    // Authored on the dummy's model template.
    std::vector<engine::Handle<VoxelMeshController>> m_voxelMeshes;
    std::vector<engine::Handle<InvulnerabilityCollider>> m_invulnerabilityColliders;
    float m_pickerColorRadius = 0.3f;
    engine::Vec2 m_damageColorRange{0.5f, 1.0f};
    /// The damage effect: a particle system (with child systems) inside the model.
    engine::Handle<engine::ParticleSystem> m_damageFX;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnVoxelsInited(VoxelMeshController* voxelMeshController);
    engine::Routine ShowDamageFXRoutine(engine::Vec3 position);
    void UnhookVoxelMeshes();

    ColorRanges m_lastColorRanges;
    bool m_frozen = false;
    bool m_damageFXShown = false;
    engine::Handle<Publisher::StaticInstances> m_instances;  // optional: the game's sound player
    engine::PhysicsWorld* m_physics = nullptr;               // injected: the voxels around a hit
};

}  // namespace Fighters
