/*
 * Plays one pop-up message and reports when it is over. Show sets the text and fires the
 * animator's trigger; the clip's end event then calls OnAnimationShowFinish, which passes this
 * pop-up to its listeners.
 */
#include "fighters/stats/UIStatsMessage.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace Mono::Stats {

const int UIStatsMessage::show_trigger = engine::Animator::StringToHash("show_trigger");

void UIStatsMessage::Describe(engine::TypeBuilder<UIStatsMessage>& t) {
    t.Name("Mono.Stats.UIStatsMessage").Base<engine::Component>();
    t.Field("m_statsMessageText", &UIStatsMessage::m_statsMessageText);
    t.Field("m_statsMessageOutline", &UIStatsMessage::m_statsMessageOutline);
    t.Field("m_animator", &UIStatsMessage::m_animator);
    // The animation event finds the method by this string. If the two differ, the finish is not
    // reported and the pop-up does not return to its pool.
    engine::AnimationEventMethods::Add(t, "OnAnimationShowFinish", &UIStatsMessage::OnAnimationShowFinish);
}

void UIStatsMessage::Awake() {
    // A pooled pop-up is switched off between shows; its animator must not start over from its entry state.
    if (engine::Animator* animator = m_animator.Get()) animator->SetKeepAnimatorStateOnDisable(true);
}

void UIStatsMessage::Show(const std::string& message) {
    if (engine::Text* text = m_statsMessageText.Get()) text->SetText(message);
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(show_trigger);
}

// A listener may switch this pop-up off and pool it during the call, so nothing should follow it.
void UIStatsMessage::OnAnimationShowFinish() { EventAnimationShowFinished.Invoke(this); }

}  // namespace Mono::Stats
