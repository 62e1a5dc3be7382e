// The small components of the person body: the contact relay, the invulnerable zones and the bone rebinding.
#include <map>
#include <string>

#include "engine/core/Log.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/body/BonesDuplicator.h"
#include "fighters/body/CollisionDetector.h"
#include "fighters/body/InvulnerabilityCollider.h"

namespace Mono {

// The event list is left out of the registration, so listeners have to be attached from code at
// run time.
void CollisionDetector::Describe(engine::TypeBuilder<CollisionDetector>& t) {
    t.Name("Mono.CollisionDetector").Base<engine::Component>();
}

}  // namespace Mono

namespace Fighters {

void InvulnerabilityCollider::Describe(engine::TypeBuilder<InvulnerabilityCollider>& t) {
    t.Name("Fighters.InvulnerabilityCollider").Base<engine::Component>();
    t.Field("m_isInvulnerable", &InvulnerabilityCollider::m_isInvulnerable);
    t.Field("m_bonesNames", &InvulnerabilityCollider::m_bonesNames);
    t.Field("m_colliders", &InvulnerabilityCollider::m_colliders);
}

// Init switches the listed colliders on and Release switches them off again; handles that no
// longer lead to a collider are skipped.
void InvulnerabilityCollider::Init() {
    for (const auto& c : m_colliders)
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(true);
}

void InvulnerabilityCollider::Release() {
    for (const auto& c : m_colliders)
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(false);
}

void InvulnerabilityCollider::CopyBoneNamesFromColliders() {
    m_bonesNames.clear();
    for (const auto& c : m_colliders) {
        const engine::Collider* collider = c.Get();
        // An empty name is stored for a missing collider, so entry k of the names still belongs to
        // collider k.
        m_bonesNames.push_back(collider ? collider->Object().Name() : std::string());
    }
}

// Passes itself along with the contact, so one listener can serve several zones and tell which was
// hit.
void InvulnerabilityCollider::OnCollisionEnter(const engine::Collision& collision) {
    EventInvulnerabilityCollisionEntered.Invoke(this, collision);
}

void BonesDuplicator::Describe(engine::TypeBuilder<BonesDuplicator>& t) {
    t.Name("Fighters.BonesDuplicator").Base<engine::Component>();
    t.Field("m_sourceMeshRenderer", &BonesDuplicator::m_sourceMeshRenderer);
    t.Field("m_destinationMeshRenderer", &BonesDuplicator::m_destinationMeshRenderer);
}

void BonesDuplicator::CopyBonesWithDictionary(const engine::SkinnedMeshRenderer& sourceMeshRenderer) {
    Copy(sourceMeshRenderer, false);
}

void BonesDuplicator::CopyBonesWithDictionary() {
    const engine::SkinnedMeshRenderer* source = m_sourceMeshRenderer.Get();
    if (!source) {
        engine::log::Error("BonesDuplicator on '" + Object().Name() + "': no source mesh renderer is set.");
        return;
    }
    Copy(*source, true);
}

// Matches by name because the two meshes may hang on separate skeletons. Source bones Hips and
// Spine with destination slots Spine, empty, Tail give the source's Spine, empty, empty.
void BonesDuplicator::Copy(const engine::SkinnedMeshRenderer& source, bool reportMissing) {
    engine::SkinnedMeshRenderer* destination = m_destinationMeshRenderer.Get();
    if (!destination) {
        engine::log::Error("BonesDuplicator on '" + Object().Name() + "': no destination mesh renderer is set.");
        return;
    }
    std::map<std::string, engine::Transform*> byName;
    for (engine::Transform* bone : source.Bones())
        if (bone) byName[bone->Object().Name()] = bone;
    // Edits a copy and keeps its length and order, since skin weights refer to bones by slot
    // number.
    std::vector<engine::Transform*> bones = destination->Bones();
    for (engine::Transform*& slot : bones) {
        if (!slot) continue;
        const std::string name = slot->Object().Name();
        const auto it = byName.find(name);
        if (it == byName.end() && reportMissing) engine::log::Error("failed to get bone: " + name);
        // A slot emptied here has lost its name, so a later copy from a fuller skeleton skips it.
        slot = it == byName.end() ? nullptr : it->second;
    }
    destination->SetBones(bones);
}

}  // namespace Fighters
