/*
 * Bridges a named animation event to an observable: the name registered in Describe leads to the
 * method that pushes one Unit to subscribers.
 */
#include "framework/gift/GiftAnimatorEventListener.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::Modules::Gift {

void GiftAnimatorEventListener::Describe(engine::TypeBuilder<GiftAnimatorEventListener>& t) {
    t.Name("Korvo.Modules.Gift.GiftAnimatorEventListener").Base<engine::Component>();
    // Animation events find the method by this string, not by its C++ name.
    engine::AnimationEventMethods::Add(t, "OnGiftOpenFinished", &GiftAnimatorEventListener::OnGiftOpenFinished);
}

void GiftAnimatorEventListener::OnGiftOpenFinished() {
    if (m_onGiftOpenFinished.HasObservers()) m_onGiftOpenFinished.OnNext(engine::Unit{});
}

}  // namespace Korvo::Modules::Gift
