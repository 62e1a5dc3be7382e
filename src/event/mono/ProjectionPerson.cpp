/*
 * Sets up and tears down the event's ghost fighter, and restyles its hand items and switches off
 * its colliders when the mesh reports its weapons as placed. Init hooks that report before it sets
 * the mesh up, and DeInit takes the hook off and releases the rig before the base class does its
 * own teardown. A ghost without a mesh gets the base set-up and nothing more.
 */
#include "event/mono/ProjectionPerson.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/HandleField.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/pose/IKController.h"

namespace Korvo::Modules::GameEvent::Mono {

void ProjectionPerson::Describe(engine::TypeBuilder<ProjectionPerson>& t) {
    t.Name("GameEvent.Mono.ProjectionPerson").Base<::Mono::Person::PersonBase>();
    t.Field("m_weaponMaterial", &ProjectionPerson::m_weaponMaterial);
}

void ProjectionPerson::Init(engine::SceneObject* endPoint) {
    PersonBase::Init(endPoint);
    Fighters::PersonMesh* mesh = PersonMesh();
    if (!mesh) return;
    // A second Init without a DeInit between them drops the old listener first, so one weapons
    // report does not run the handler twice.
    if (m_weaponInitializedToken) mesh->EventWeaponInitialized.RemoveListener(m_weaponInitializedToken);
    m_weaponInitializedToken =
        mesh->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh* m) { OnWeaponInitialized(m); }, this);
    if (Fighters::IKController* rig = mesh->Controller()) {
        rig->SetIKWeight(1.0f);
        rig->InitDummies(this);
    }
    // The listener is already in place here, so a report raised during this set-up is not missed.
    mesh->Setup(this);
    StopMoveAnimation();
}

void ProjectionPerson::DeInit() {
    if (Fighters::PersonMesh* mesh = PersonMesh(); mesh && m_weaponInitializedToken)
        mesh->EventWeaponInitialized.RemoveListener(m_weaponInitializedToken);
    // Zeroed even when the mesh is already gone, so a later Init does not try to remove a listener
    // of the old visit.
    m_weaponInitializedToken = 0;
    if (Fighters::PersonMesh* mesh = PersonMesh())
        if (Fighters::IKController* rig = mesh->Controller()) rig->DeInit();
    PersonBase::DeInit();
}

void ProjectionPerson::OnWeaponInitialized(Fighters::PersonMesh* mesh) {
    if (!mesh) return;
    for (::BaseHandItem* item : mesh->PersonHandItems()) {
        // Without a material the items keep their own look, while the colliders are switched off
        // all the same.
        if (m_weaponMaterial) {
            if (auto* renderer = item->Object().GetComponent<engine::MeshRenderer>())
                renderer->SetSharedMaterial(m_weaponMaterial);
            if (auto* skinned = item->Object().GetComponent<engine::SkinnedMeshRenderer>())
                skinned->SetSharedMaterial(m_weaponMaterial);
            if (auto* bow = dynamic_cast<::BowWeaponController*>(item))
                if (engine::LineRenderer* string = bow->LineRenderer()) string->SetMaterial(m_weaponMaterial);
        }
        DisableColliders();
    }
}

void ProjectionPerson::DisableColliders() {
    // Inactive children too: a hand view switched on later must not bring a live collider into the fight.
    for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
}

}  // namespace Korvo::Modules::GameEvent::Mono
