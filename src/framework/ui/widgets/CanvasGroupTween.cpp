/*
 * Builds a tween over a canvas group's alpha from a getter and a setter that the tween system
 * calls later.
 */
#include "framework/ui/widgets/CanvasGroupTween.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvo::Core::Ui::Scripts::Extensions {

engine::Tween CanvasGroupTween::DoAlpha(engine::CanvasGroup* target, float endValue, float duration) {
    if (!target || !target->IsAlive()) {
        engine::log::Error("ERROR: CanvasGroupTween: DoAlpha: target is NULL!");
        return {};
    }
    // The lambdas outlive this call, so they hold a handle instead of the raw pointer: once the
    // group is gone the getter returns 0 and the setter does nothing.
    engine::Handle<engine::CanvasGroup> group(target);
    engine::Tween tween = engine::Tweens(target->Rt()).To(
        [group]() -> float {
            engine::CanvasGroup* g = group.Get();
            return g ? g->Alpha() : 0.0f;
        },
        [group](const float& alpha) {
            if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
        },
        endValue, duration);
    tween.SetTarget(target);
    return tween;
}

}  // namespace Korvo::Core::Ui::Scripts::Extensions
