/*
 * Makes a model's rig ready for posing by touch without a fight level. Start checks both
 * references and starts a routine, which sets up the rig's handles with this component as their
 * person and waits, frame by frame, until they are ready. It then connects the touch driver, puts
 * the handles in pose state and adds the markers. The ready flag is set at the very end, so it
 * stays false when the rig or driver is unset or disappears during the wait.
 */
#include "fighters/pose/PoseView.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/IKController.h"

namespace Fighters {

void PoseView::Describe(engine::TypeBuilder<PoseView>& t) {
    t.Name("Fighters.PoseView").Base<engine::Component>();
    t.Field("m_rig", &PoseView::m_rig);
    t.Field("m_dummyManager", &PoseView::m_dummyManager);
    t.Field("m_chestRotation", &PoseView::m_chestRotation);
    t.Field("m_followByBone", &PoseView::m_followByBone);
    t.Field("m_markerMaterial", &PoseView::m_markerMaterial);
    t.Field("m_markerSize", &PoseView::m_markerSize);
}

// Falls back to this component's own position when the rig is gone.
engine::Vec3 PoseView::PersonMeshPosition() const {
    IKController* rig = m_rig.Get();
    return rig ? rig->GetTransform().Position() : GetTransform().Position();
}

void PoseView::Start() {
    if (!m_rig.Get() || !m_dummyManager.Get()) {
        engine::log::Error("PoseView: the rig or the touch driver is not set; nothing to pose.");
        return;
    }
    StartRoutine(Prepare());
}

engine::Routine PoseView::Prepare() {
    // No level is current in the pose view: the handles are set up at once instead of when one is.
    m_rig.Get()->InitDummies(this);
    auto allInited = [this] {
        IKController* rig = m_rig.Get();
        // A missing rig ends the wait, since its handles could never become ready; the check after
        // the loop then leaves the routine.
        if (!rig) return true;
        for (DummyController* handle : rig->DummyControllers())
            if (!handle->IsInited()) return false;
        return true;
    };
    while (!allInited()) co_await engine::NextFrame{};
    // Both are looked up again because either may have been destroyed during the frames spent
    // waiting.
    IKController* rig = m_rig.Get();
    DummyManager* manager = m_dummyManager.Get();
    if (!rig || !manager) co_return;
    rig->SetIsFollowByBone(m_followByBone);
    manager->Init(rig);
    manager->AddFingerEventListeners();
    for (DummyController* handle : rig->DummyControllers()) handle->OnWeaponSetItemSelected();
    AddMarkers();
    m_ready = true;
}

void PoseView::AddMarkers() {
    IKController* rig = m_rig.Get();
    if (!m_markerMaterial || !rig) return;
    for (DummyController* handle : rig->DummyControllers()) {
        if (!handle->IsActive()) continue;
        // As a child of the handle, the ball follows it without any update code here.
        engine::SceneObject* marker = World().Create("Marker", &handle->GetTransform());
        marker->SetLayer(handle->Object().Layer());
        marker->GetTransform().SetLocalScale(engine::Vec3(m_markerSize));
        marker->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Sphere));
        marker->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m_markerMaterial);
    }
}

}  // namespace Fighters
