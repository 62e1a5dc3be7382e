/*
 * Plays a timed message: ShowPanel triggers the show animation and starts one sequence, whose
 * callback triggers the hide animation, hides the panel and then reports to whoever supplied the
 * data.
 */
#include "screens/bonus/BonusLevelAnnouncerPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/time/Runtime.h"

namespace UI::Panels {

void BonusLevelAnnouncerPanel::Describe(engine::TypeBuilder<BonusLevelAnnouncerPanel>& t) {
    t.Name("UI.Panels.BonusLevelAnnouncerPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_messageAnimator", &BonusLevelAnnouncerPanel::m_messageAnimator);
}

void BonusLevelAnnouncerPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (engine::Animator* message = m_messageAnimator.Get()) message->SetTrigger("show");
    const std::shared_ptr<BonusLevelAnnouncerPanelData> data = Data();
    const float duration = data ? data->Duration : 2.0f;
    // Showing again restarts the wait, so an earlier sequence cannot hide the panel too soon. The
    // callback holds its own shared pointer to the data.
    m_delay.Kill();
    m_delay = engine::Tweens(Rt()).NewSequence();
    m_delay.AppendInterval(duration).AppendCallback([this, data] {
        if (engine::Animator* message = m_messageAnimator.Get()) message->SetTrigger("hide");
        InvokeHidePanel(nullptr, false);
        if (data && data->EventAnimationFinished) data->EventAnimationFinished(this);
    });
    m_delay.SetTarget(this);
}

}  // namespace UI::Panels
