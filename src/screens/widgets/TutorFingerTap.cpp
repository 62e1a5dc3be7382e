#include "screens/widgets/TutorFingerTap.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

#include <string_view>

void TutorFingerTap::Describe(engine::TypeBuilder<TutorFingerTap>& t) {
    t.Name("TutorFingerTap").Base<engine::Component>();
    t.Field("m_animator", &TutorFingerTap::m_animator);
}

void TutorFingerTap::SetTrigger(const char* trigger) {
    engine::Animator* animator = m_animator.Get();
    if (!animator) return;
    // A trigger stays set until a transition takes it: the hidden state has no way out on "reset" (set at
    // Awake) or "hide", so one left pending would send the finger back to hidden the moment it is shown.
    for (const char* other : {"reset", "show", "hide"})
        if (std::string_view(other) != trigger) animator->ResetTrigger(other);
    animator->SetTrigger(trigger);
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
