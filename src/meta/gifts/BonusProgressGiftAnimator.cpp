/*
 * Passes triggers to an animator and, in the other direction, turns the animation event at the end
 * of hiding into an event for listeners.
 */
#include "meta/gifts/BonusProgressGiftAnimator.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"

namespace Korvo::Modules::BonusProgressGift::Scripts {

void BonusProgressGiftAnimator::Describe(engine::TypeBuilder<BonusProgressGiftAnimator>& t) {
    t.Name("Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftAnimator").Base<engine::Component>();
    t.Field("m_animator", &BonusProgressGiftAnimator::m_animator);
    // Animation events find the method by this string, so it has to match the name they use.
    engine::AnimationEventMethods::Add(t, "OnAnimatorHideFinished", &BonusProgressGiftAnimator::OnAnimatorHideFinished);
}

void BonusProgressGiftAnimator::SetTrigger(const char* trigger) const {
    // Without an animator the trigger is dropped.
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

void BonusProgressGiftAnimator::OnAnimatorHideFinished() {
    if (EventHideFinished.ListenerCount() > 0) EventHideFinished.Invoke();
}

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
