#pragma once
// The ghost of an event sub-level: a second, see-through fighter that stands where the player stands, in the
// sub-level's stored hint pose and holding the stored weapon set. It never takes part in the fight: its
// weapons take the ghost material and none of its colliders stays enabled.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "fighters/person/PosedPersonBase.h"

namespace engine {
class Material;
}

namespace Korvo::Modules::GameEvent::Mono {

class ProjectionPerson final : public ::Mono::Person::PosedPersonBase {
public:
    /// The person base's Init; the weapons hook; the rig at weight 1 with its handles prepared; the mesh set up
    /// for this person; the pose trigger.
    void Init(engine::SceneObject* endPoint) override;
    void DeInit() override;
    /// The ghost skips the person base's mesh-ready work (no collision relays to hear).
    void OnMeshReady() override {}
    bool IsPlayer() const override { return false; }

    /// The weapons of the loaded set are placed: each takes the ghost material (a bow's string too) and every
    /// collider on the ghost, inactive children included, is switched off.
    void OnWeaponInitialized(Fighters::PersonMesh* mesh);
    /// Switches off every collider on the ghost and below it, inactive ones included.
    void DisableColliders();

    static void Describe(engine::TypeBuilder<ProjectionPerson>& t);

    std::shared_ptr<engine::Material> m_weaponMaterial;

private:
    engine::ListenerToken m_weaponInitializedToken = 0;
};

}  // namespace Korvo::Modules::GameEvent::Mono
