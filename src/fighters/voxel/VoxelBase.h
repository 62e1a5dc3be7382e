#pragma once
// One voxel of a training dummy's body: a small sphere that sits on a vertex of a skinned mesh and takes the
// vertex's colour. Its collider (on a child object) stays hidden until the voxel is released; then the voxel is
// a loose physics body, and a weapon that touches it widens the collider for a second so the cloud scatters.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace Fighters {

class PersonMesh;
class DummyPersonMesh;

/// Orders colours byte by byte, so a colour can key a map of materials.
struct Color32Less {
    bool operator()(const engine::Color32& a, const engine::Color32& b) const {
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    }
};
/// One shared material per voxel colour, for every voxel of one body.
using ColorMaterialsDictionary = std::map<engine::Color32, std::shared_ptr<engine::Material>, Color32Less>;

class VoxelBase final : public engine::Component {
public:
    /// Seconds a weapon's touch keeps a flying voxel's collider widened.
    static constexpr float kFlyRadiusSeconds = 1.0f;
    /// A released voxel rests below this speed of its centre and of its surface (m/s)...
    static constexpr float kRestSpeed = 0.1f;
    /// ...and sleeps after resting this long (seconds).
    static constexpr float kRestSeconds = 0.2f;

    engine::Renderer* Renderer() const { return m_renderer.Get(); }
    /// The float "Transition" of the renderer's material (0 without one).
    float InvTransition() const;
    void SetInvTransition(float t);

    const std::string& BoneName() const { return m_boneName; }
    const engine::Color32& Color() const { return m_color; }
    DummyPersonMesh* Body() const { return m_personMesh.Get(); }
    engine::Rigidbody* Rigidbody() const { return m_rigidbody.Get(); }
    engine::SphereCollider* Collider() const { return m_collider.Get(); }

    /// Stores the map, the body (when it is a training dummy's body, else none) and the bone name, then picks
    /// the material: SetupInvulnerabilityMaterial.
    void Setup(PersonMesh* personMesh, std::string boneName, ColorMaterialsDictionary* colorMaterialsDictionary);
    /// The default material, or the invulnerability material when the bone is listed by an invulnerable zone of
    /// the body; a coloured voxel then takes its colour material in either case.
    void SetupInvulnerabilityMaterial();
    /// Once: a rigid body (gravity, not kinematic) is added, the voxel leaves its parent for the scene root and
    /// its collider's object is shown. The collision is not read.
    void ReleaseVoxel(const engine::Collision* collision);
    /// The stored colour's shared material (made with the voxel shader and put in the map when missing) becomes
    /// the renderer's material.
    void SetColor();
    void SetColor(const engine::Color32& color) { m_color = color; }
    /// Collider radius back to the resting radius times the local x scale.
    void ResetRadius();
    void SetConstraints(std::int32_t constraints);

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<VoxelBase>& t);

    // Authored on the voxel template.
    engine::Handle<engine::SphereCollider> m_collider;
    float m_defaultRadius = 0.4f;
    float m_flyRadius = 1.2f;
    bool m_isColored = false;
    engine::Handle<engine::Renderer> m_renderer;
    std::shared_ptr<engine::Material> m_defaultMaterial;
    std::shared_ptr<engine::Material> m_invulnerabilityMaterial;
    std::string m_voxelShader = "Engine/Voxel";  ///< the shader of the per-colour materials, by name
    std::string m_voxelColorPropertyName = "ColorStart";

protected:
    void Awake() override;

private:
    void SetRadiusFactor(float factor);

    engine::Handle<engine::Rigidbody> m_rigidbody;
    engine::Handle<DummyPersonMesh> m_personMesh;
    std::string m_boneName;
    engine::Color32 m_color{0, 0, 0, 255};
    ColorMaterialsDictionary* m_colorMaterialsDictionary = nullptr;  // the voxel body's map; it outlives its voxels
};

}  // namespace Fighters
