#pragma once
// Turns the end of a gift-opening animation (an animation event) into an event.
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

namespace Korvo::Modules::Gift {

class GiftAnimatorEventListener : public engine::Component {
public:
    /// Fires when the opening animation has finished.
    engine::Observable<engine::Unit> OnGiftOpenFinishedEvent() const { return m_onGiftOpenFinished.AsObservable(); }

    /// Called by the animation event "OnGiftOpenFinished"; raises the event when it has subscribers.
    void OnGiftOpenFinished();

    static void Describe(engine::TypeBuilder<GiftAnimatorEventListener>& t);

private:
    engine::Subject<engine::Unit> m_onGiftOpenFinished;
};

}  // namespace Korvo::Modules::Gift
