#include "screens/widgets/TutorFingerTap.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

void TutorFingerTap::Describe(engine::TypeBuilder<TutorFingerTap>& t) {
    t.Name("TutorFingerTap").Base<engine::Component>();
    t.Field("m_animator", &TutorFingerTap::m_animator);
}

void TutorFingerTap::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

void TutorFingerTap::Awake() { SetTrigger("reset"); }

void TutorFingerTap::Show(const engine::Vec3& worldPosition) {
    GetTransform().SetPosition(worldPosition);
    SetTrigger("show");
}

void TutorFingerTap::Hide() { SetTrigger("hide"); }

namespace TutorFinger {

void TutorFingerTap::Describe(engine::TypeBuilder<TutorFingerTap>& t) {
    t.Name("TutorFinger.TutorFingerTap").Base<::TutorFingerTap>();
}

}  // namespace TutorFinger
