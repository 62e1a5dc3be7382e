/*
 * Drives the weapons that act at a distance. The shooter passes its set-up, use and reset on to
 * its projectile; the projectile leaves its parent and is moved by a tween, whose end hides it,
 * until a reset brings it back under the weapon. The bow and the thrown weapon run the shooter's
 * step first and then add their own work on the string or the mesh. Tween callbacks hold handles
 * rather than raw pointers, because a target may be destroyed before its tween ends.
 */
#include "fighters/items/ShootWeaponController.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

// ---- the projectile ----

void DynamicWeaponController::Describe(engine::TypeBuilder<DynamicWeaponController>& t) {
    t.Name("DynamicWeaponController").Base<WeaponController>();
    t.Field("m_flyDistance", &DynamicWeaponController::m_flyDistance);
    t.Field("m_flyDuration", &DynamicWeaponController::m_flyDuration);
    t.Field("m_ease", &DynamicWeaponController::m_ease);
}

// Takes the rest pose once. StartFly may call this early, and the guard keeps a later call from
// replacing the rest pose with one from mid-flight.
void DynamicWeaponController::Start() {
    if (m_startTaken) return;
    m_startTaken = true;
    m_startLocalPosition = GetTransform().LocalPosition();
    m_startLocalRotation = GetTransform().LocalRotation();
}

void DynamicWeaponController::StartFly(const engine::Vec3& direction) {
    // A shot before the projectile's first frame still comes back to the pose it has now.
    Start();
    // Two running tweens would both write the position, so the old one goes first.
    m_tween.Kill();
    if (!Object().ActiveSelf()) Object().SetActive(true);
    // Without the detachment the projectile would also be carried along by every later movement of
    // the weapon.
    GetTransform().SetParent(nullptr, true);
    const engine::Vec3 from = GetTransform().Position();
    // The direction is not normalised, so its length scales the distance. With length 1 and
    // m_flyDistance 3, a shot from (1, 0, 0) along (0, 0, 1) ends at (1, 0, 3).
    const engine::Vec3 to = from + direction * m_flyDistance;
    engine::Handle<DynamicWeaponController> self(this);
    m_tween = engine::Tweens(Rt())
                  .To([from] { return from; },
                      [self](const engine::Vec3& p) {
                          DynamicWeaponController* me = self.Get();
                          if (!me) return;
                          // A kinematic body follows its transform into the next physics step.
                          me->GetTransform().SetPosition(p);
                      },
                      to, m_flyDuration)
                  .SetEase(m_ease)
                  .SetTarget(this)
                  .OnComplete([self] {
                      // The object is only deactivated, not destroyed, so that ResetWeapon can
                      // show the same projectile again.
                      if (DynamicWeaponController* me = self.Get()) {
                          me->m_tween = engine::Tween();
                          me->Object().SetActive(false);
                      }
                  });
}

void DynamicWeaponController::TryDisableTween() {
    m_tween.Kill();
    m_tween = engine::Tween();
}

// The stored pose is local, so the projectile must already be back under its weapon when this
// runs; ShootWeaponController::ResetWeapon sees to that order.
void DynamicWeaponController::ResetWeapon() {
    TryDisableTween();
    Object().SetActive(true);
    GetTransform().SetLocalPositionAndRotation(m_startLocalPosition, m_startLocalRotation);
}

// The tween stops before the break, or it would go on moving the broken projectile and hide it at
// the end of the flight.
void DynamicWeaponController::DestroyItem(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition) {
    TryDisableTween();
    WeaponController::DestroyItem(overrideFX, globalFXPosition);
}

// ---- the shooter ----

void ShootWeaponController::Describe(engine::TypeBuilder<ShootWeaponController>& t) {
    t.Name("ShootWeaponController").Base<WeaponController>();
    t.Field("m_shootBullet", &ShootWeaponController::m_shootBullet);
    t.Field("m_shootParticle", &ShootWeaponController::m_shootParticle);
    t.Field("m_trajectoryLine", &ShootWeaponController::m_trajectoryLine);
    t.Field("m_trajectoryDrawDistance", &ShootWeaponController::m_trajectoryDrawDistance);
    t.Field("m_aimTrajectory", &ShootWeaponController::m_aimTrajectory);
}

// The projectile gets the same holder, so its ParentPerson still answers once it has left the
// weapon.
void ShootWeaponController::Setup(Mono::Person::PersonBase* parentPerson) {
    WeaponController::Setup(parentPerson);
    if (DynamicWeaponController* bullet = m_shootBullet.Get()) bullet->Setup(parentPerson);
    if (engine::SceneObject* aim = m_aimTrajectory.Get()) aim->SetActive(false);
    if (engine::LineRenderer* line = m_trajectoryLine.Get()) line->Object().SetActive(false);
}

// Each of the two calls detaches its own object, so weapon and projectile end up as separate loose
// bodies.
void ShootWeaponController::SwitchToColliderState() {
    WeaponController::SwitchToColliderState();
    if (DynamicWeaponController* bullet = m_shootBullet.Get()) bullet->SwitchToColliderState();
}

engine::Transform& ShootWeaponController::StartTrajectoryDraw() {
    DynamicWeaponController* bullet = m_shootBullet.Get();
    return bullet ? bullet->GetTransform() : GetTransform();
}

// The effect and the projectile are both optional, and the event is raised even without them. When
// listeners run, a projectile has already been detached and its flight started.
void ShootWeaponController::UseWeapon() {
    if (engine::ParticleSystem* shot = m_shootParticle.Get()) shot->Play();
    if (DynamicWeaponController* bullet = m_shootBullet.Get()) bullet->StartFly(GetTransform().Right());
    m_onThrowEvent.Invoke();
}

void ShootWeaponController::ResetWeapon() {
    DynamicWeaponController* bullet = m_shootBullet.Get();
    if (!bullet) return;
    // Reparenting comes first because the reset writes a local pose, which has to be read relative
    // to the weapon.
    bullet->GetTransform().SetParent(&GetTransform(), false);
    bullet->ResetWeapon();
}

void ShootWeaponController::OnStartRun() {
    if (engine::SceneObject* aim = m_aimTrajectory.Get()) aim->SetActive(false);
}

void ShootWeaponController::DrawAimTrajectory() {
    if (engine::SceneObject* aim = m_aimTrajectory.Get()) aim->SetActive(true);
}

// Draws a straight line of two points. From (0, 1, 0) with the right direction (1, 0, 0) and a
// distance of 2, it ends at (2, 1, 0).
void ShootWeaponController::DrawUiTrajectory() {
    engine::LineRenderer* line = m_trajectoryLine.Get();
    if (!line) return;
    line->Object().SetActive(true);
    const engine::Vec3 from = StartTrajectoryDraw().Position();
    const engine::Vec3 to = from + GetTransform().Right() * m_trajectoryDrawDistance;
    line->SetPositionCount(2);
    if (line->UseWorldSpace()) {
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    } else {
        // A line in local space applies its own transform to its points, so the world points are
        // first taken back through that transform.
        line->SetPosition(0, line->GetTransform().InverseTransformPoint(from));
        line->SetPosition(1, line->GetTransform().InverseTransformPoint(to));
    }
}

void ShootWeaponController::OnDestroy() {
    if (DynamicWeaponController* bullet = m_shootBullet.Get()) engine::Destroy(&bullet->Object());
    WeaponController::OnDestroy();
}

// ---- the bow ----

void BowWeaponController::Describe(engine::TypeBuilder<BowWeaponController>& t) {
    t.Name("BowWeaponController").Base<ShootWeaponController>();
    t.Field("m_lineRenderer", &BowWeaponController::m_lineRenderer);
    t.Field("m_resetDuration", &BowWeaponController::m_resetDuration);
    t.Field("m_resetEase", &BowWeaponController::m_resetEase);
}

void BowWeaponController::Setup(Mono::Person::PersonBase* parentPerson) {
    ShootWeaponController::Setup(parentPerson);
    if (HandDummy()) ChangeLineRenderer();
}

// Only the depth of the string's middle follows the hand. If the hand lies at z -0.4 in the line's
// space, a point 1 of (0, 0.1, 0) becomes (0, 0.1, -0.4). The line's points are taken as local,
// and a line with fewer than two points has no point 1 to move.
void BowWeaponController::ChangeLineRenderer() {
    engine::LineRenderer* line = m_lineRenderer.Get();
    engine::SceneObject* hand = HandDummy();
    if (!line || !hand || line->PositionCount() < 2) return;
    const engine::Vec3 local = line->GetTransform().InverseTransformPoint(hand->GetTransform().Position());
    engine::Vec3 pulled = line->GetPosition(1);
    pulled.z = local.z;
    line->SetPosition(1, pulled);
}

void BowWeaponController::UseWeapon() {
    ShootWeaponController::UseWeapon();
    engine::LineRenderer* line = m_lineRenderer.Get();
    if (!line || line->PositionCount() < 2) return;
    m_tween.Kill();
    engine::Handle<engine::LineRenderer> string(line);
    // The start depth is read once, here, so the tween runs from the drawn position to 0. From
    // -0.4 over 0.2 seconds with linear ease, the string stands at -0.2 after 0.1 seconds.
    const float fromZ = line->GetPosition(1).z;
    engine::Handle<BowWeaponController> self(this);
    m_tween = engine::Tweens(Rt())
                  .To([fromZ] { return fromZ; },
                      [string](const float& z) {
                          engine::LineRenderer* l = string.Get();
                          if (!l || l->PositionCount() < 2) return;
                          // The point is read again at each step, so only z is overwritten and x
                          // and y keep their current values.
                          engine::Vec3 p = l->GetPosition(1);
                          p.z = z;
                          l->SetPosition(1, p);
                      },
                      0.0f, m_resetDuration)
                  .SetEase(m_resetEase)
                  .SetTarget(this)
                  .OnComplete([self] {
                      if (BowWeaponController* me = self.Get()) me->m_tween = engine::Tween();
                  });
}

void BowWeaponController::ResetWeapon() {
    ShootWeaponController::ResetWeapon();
    ChangeLineRenderer();
}

void BowWeaponController::OnDestroy() {
    m_tween.Kill();
    ShootWeaponController::OnDestroy();
}

// ---- the thrown weapon ----

void ThrownWeaponController::Describe(engine::TypeBuilder<ThrownWeaponController>& t) {
    t.Name("ThrownWeaponController").Base<ShootWeaponController>();
}

// The shot comes first because it detaches the projectile; hiding the mesh afterwards cannot hide
// a projectile that hung below it.
void ThrownWeaponController::UseWeapon() {
    ShootWeaponController::UseWeapon();
    if (engine::SceneObject* intact = DefaultMesh()) intact->SetActive(false);
}
