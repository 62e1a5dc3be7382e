/*
 * Fits one orthographic camera around a set of targets, held either as objects or as fixed world
 * boxes. SetupTargets fills one list, empties the other and forgets the last box. UpdateFollower
 * then merges what is left into one box, widens it to the shared vertical range, moves this object
 * and sizes the camera. The shared range comes in from the caller, while the shared size is read
 * and raised here, so followers run one after another influence each other through it.
 */
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/utils/HierarchyTools.h"

namespace Mono::Cameras {

void CameraSilhouetteFollower::CameraSilhouetteFollowerSettings::Describe(
    engine::TypeBuilder<CameraSilhouetteFollowerSettings>& t) {
    t.Name("Mono.Cameras.CameraSilhouetteFollower.CameraSilhouetteFollowerSettings");
    t.Field("PosOffset", &CameraSilhouetteFollowerSettings::PosOffset);
    t.Field("LookOffset", &CameraSilhouetteFollowerSettings::LookOffset);
}

void CameraSilhouetteFollower::Describe(engine::TypeBuilder<CameraSilhouetteFollower>& t) {
    t.Name("Mono.Cameras.CameraSilhouetteFollower").Base<engine::Component>();
    t.Field("m_cameraSilhouetteFollowerSettings", &CameraSilhouetteFollower::m_cameraSilhouetteFollowerSettings);
    t.Field("m_camera", &CameraSilhouetteFollower::m_camera);
}

void CameraSilhouetteFollower::Awake() {
    if (engine::Camera* camera = m_camera.Get()) camera->SetEnabled(false);
}

void CameraSilhouetteFollower::SetupTargets(std::span<engine::Transform* const> targets) {
    // Both lists go, because UpdateFollower merges them and a leftover box would stay in the
    // picture. Handles to the objects are kept instead of the pointers, so a target destroyed
    // later reads as null.
    m_targetTransforms.clear();
    m_targetBounds.clear();
    for (engine::Transform* t : targets)
        if (t) m_targetTransforms.emplace_back(&t->Object());
    m_lastTargetBounds = engine::Bounds();
}

void CameraSilhouetteFollower::SetupTargets(std::span<const engine::Bounds> targets) {
    m_targetTransforms.clear();
    m_targetBounds.assign(targets.begin(), targets.end());
    m_lastTargetBounds = engine::Bounds();
}

// Does not reset m_lastTargetBounds: new offsets are applied when the box next differs from the
// last one, or after a SetupTargets call.
void CameraSilhouetteFollower::ChangeFollowerSettings(const CameraSilhouetteFollowerSettings& settings) {
    m_cameraSilhouetteFollowerSettings = settings;
}

void CameraSilhouetteFollower::UpdateFollower(const engine::Vec2& commonBoundsY, float& maxCameraSize) {
    engine::Camera* camera = m_camera.Get();
    if ((m_targetTransforms.empty() && m_targetBounds.empty()) || !camera || !camera->Enabled()) return;

    // Inverted start, so the first box added replaces both corners; this relies on world
    // coordinates staying within -1000 to 1000.
    engine::Vec3 min(1000.0f), max(-1000.0f);
    bool any = false;
    auto add = [&](const engine::Vec3& lo, const engine::Vec3& hi) {
        // The common range enters only together with a target, so it can widen a box but never
        // make one. At its reset value (1000, -1000) it changes nothing.
        min = engine::Vec3(std::min(min.x, lo.x), std::min({min.y, lo.y, commonBoundsY.x}), std::min(min.z, lo.z));
        max = engine::Vec3(std::max(max.x, hi.x), std::max({max.y, hi.y, commonBoundsY.y}), std::max(max.z, hi.z));
        any = true;
    };
    for (const auto& handle : m_targetTransforms) {
        engine::SceneObject* target = handle.Get();
        if (!target) continue;  // destroyed while framed: the others stay framed
        const Korvo::Core::Utils::Bounds b = Korvo::Core::Utils::HierarchyTools::GetHierarchyBounds(*target);
        // Nothing drawn yet (a model still loading) gives the empty box at the origin, which is no place to frame.
        if (b.size == engine::Vec3(0.0f)) continue;
        add(b.Min(), b.Max());
    }
    for (const engine::Bounds& b : m_targetBounds) add(b.Min(), b.Max());
    if (!any) return;

    engine::Bounds box;
    box.SetMinMax(min, max);
    // The box already contains the common range, so a change of that range also counts as movement
    // and frames again.
    if (box == m_lastTargetBounds) {
        // Nothing moves; a camera sized before a larger picture raised the common size takes it now, so every
        // picture of the show ends at one scale.
        if (camera->OrthographicSize() < maxCameraSize) camera->SetOrthographicSize(maxCameraSize);
        return;
    }
    m_lastTargetBounds = box;

    engine::Transform& self = GetTransform();
    self.SetPosition(box.center + m_cameraSilhouetteFollowerSettings.PosOffset);
    self.LookAt(box.center + m_cameraSilhouetteFollowerSettings.LookOffset);

    // Measuring at a fixed size keeps the result independent of the previous fit. Size 2 shows 4
    // world units of height, so a box 3 units high seen straight on spans 0.75 of the viewport,
    // and 0.75 * 2 gives size 1.5, which shows exactly 3 units.
    camera->SetOrthographicSize(kFitSize);
    const engine::Vec3 lower = camera->WorldToViewportPoint(box.center - box.extents);
    const engine::Vec3 upper = camera->WorldToViewportPoint(box.center + box.extents);
    const float s = std::max(std::abs(upper.x - lower.x), std::abs(upper.y - lower.y));
    // Written as a negation so that NaN stops here too and never reaches the shared maximum.
    if (!(s > 0.0f)) return;
    maxCameraSize = std::max(s * 2.0f, maxCameraSize);
    camera->SetOrthographicSize(maxCameraSize);
}

}  // namespace Mono::Cameras
