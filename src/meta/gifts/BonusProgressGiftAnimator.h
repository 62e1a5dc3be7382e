#pragma once
// The animated holder of a shown gift model: the gift screens set its animator's triggers "reset", "show" and
// "rotate", and its hide clip ends with the animation event "OnAnimatorHideFinished".
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Animator;
}

namespace Korvo::Modules::BonusProgressGift::Scripts {

class BonusProgressGiftAnimator : public engine::Component {
public:
    /// The holder's animator; null when the template sets none.
    engine::Animator* Animator() const { return m_animator.Get(); }
    /// Sets `trigger` on the animator; nothing without one.
    void SetTrigger(const char* trigger) const;

    /// Raised at the end of the hide clip.
    engine::ListenerList<> EventHideFinished;
    /// Called by the hide clip's animation event; raises EventHideFinished when it has listeners.
    void OnAnimatorHideFinished();

    static void Describe(engine::TypeBuilder<BonusProgressGiftAnimator>& t);

private:
    engine::Handle<engine::Animator> m_animator;
};

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
