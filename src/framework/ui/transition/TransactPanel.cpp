#include "framework/ui/transition/TransactPanel.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TransactScreen::UI::Panels {

std::string TransactData::ToString() const { return engine::Format("[TransactData IsOpen={0}]", IsOpen); }

void TransactPanel::Describe(engine::TypeBuilder<TransactPanel>& t) {
    t.Name("Korvo.TransactScreen.UI.Panels.TransactPanel").Base<::Korvo::Core::UI::UIPanel>();
    t.Field("m_animator", &TransactPanel::m_animator);
    engine::AnimationEventMethods::Add(t, "OnAnimatorOpenAnimationFinished",
                                       &TransactPanel::OnAnimatorOpenAnimationFinished);
    engine::AnimationEventMethods::Add(t, "OnAnimatorCloseAnimationFinished",
                                       &TransactPanel::OnAnimatorCloseAnimationFinished);
}

bool TransactPanel::IsOpen() const { return Data() && Data()->IsOpen; }

void TransactPanel::UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    const std::shared_ptr<TransactData>& curtain = Data();
    engine::Animator* animator = m_animator.Get();
    if (!curtain) {
        engine::log::Error("ERROR: TransactPanel: UpdatePanel: data is NULL!");
    } else if (!animator) {
        engine::log::Error("ERROR: TransactPanel: UpdatePanel: m_animator is NULL!");
    } else {
        // The template may keep the animator's object off until the first update.
        animator->Object().SetActive(true);
        // A trigger stays set until a transition takes it: a close left pending during an opening (or the
        // reverse) would otherwise fire again as soon as the curtain got back.
        animator->ResetTrigger(curtain->IsOpen ? kCloseTrigger : kOpenTrigger);
        animator->SetTrigger(curtain->IsOpen ? kOpenTrigger : kCloseTrigger);
        animator->SetBool(kIsInstantBool, curtain->IsInstant);
        animator->Update(0.0f);
    }
    // In front of every panel of its layer, also of those instantiated after it.
    GetTransform().SetAsLastSibling();
}

void TransactPanel::OnAnimatorOpenAnimationFinished() {
    m_eventOpenAnimationFinished.OnNext(this);
    m_isShow = false;
}

void TransactPanel::OnAnimatorCloseAnimationFinished() {
    m_eventCloseAnimationFinished.OnNext(this);
    m_isShow = true;
}

}  // namespace Korvo::TransactScreen::UI::Panels
