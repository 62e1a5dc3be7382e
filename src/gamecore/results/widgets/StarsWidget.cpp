/*
 * Builds a row of stars from a record and lights the first of them through animator triggers.
 * StarsWidget sizes the row, lays it out, collects the active children as UIStarElement and then
 * tells the lit ones to show, either staggered or at once. A staggered star waits in its own
 * routine, whose handle doubles as the mark of a pending show. ViewElement is the plain switch
 * underneath, which works on object groups and not on the animator.
 */
#include "gamecore/results/widgets/StarsWidget.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "framework/ui/widgets/UICurveLayoutGroup.h"
#include "framework/utils/TransformExtension.h"

namespace Korvo::ResultScreen::UI::Widgets {

void StarsWidgetData::Describe(engine::TypeBuilder<StarsWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.StarsWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("AllStarsCount", &StarsWidgetData::AllStarsCount);
    t.Field("ActiveStarsCount", &StarsWidgetData::ActiveStarsCount);
    t.Field("IsAnimate", &StarsWidgetData::IsAnimate);
}

// ---- ViewElement ----

void ViewElement::Describe(engine::TypeBuilder<ViewElement>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ViewElement").Base<engine::Component>();
    t.Field("m_activeObjects", &ViewElement::m_activeObjects);
    t.Field("m_inactiveObjects", &ViewElement::m_inactiveObjects);
}

// Reads the state back from the first active object alone, so an object switched elsewhere changes
// the answer; an empty list or a dead first handle gives false.
bool ViewElement::IsActive() const {
    if (m_activeObjects.empty()) return false;
    const engine::SceneObject* first = m_activeObjects.front().Get();
    return first && first->ActiveSelf();
}

void ViewElement::SetIsActive(bool value) {
    for (const auto& object : m_activeObjects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(value);
    for (const auto& object : m_inactiveObjects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(!value);
}

// ---- UIStarElement ----

void UIStarElement::Describe(engine::TypeBuilder<UIStarElement>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.UIStarElement").Base<ViewElement>();
    t.Field("m_starAnimator", &UIStarElement::m_starAnimator);
}

void UIStarElement::Awake() {
    // Without this the animator would fall back to its default state when the star is switched off
    // and on again, losing the lit look.
    if (engine::Animator* animator = m_starAnimator.Get()) animator->SetKeepAnimatorStateOnDisable(true);
}

void UIStarElement::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = m_starAnimator.Get()) animator->SetTrigger(trigger);
}

void UIStarElement::Show(float delay) {
    if (delay <= 0.0f) {
        SetTrigger(kShow);
        return;
    }
    // A wait still running is dropped first, so two delayed calls in a row give one "show", timed
    // from the second call.
    StopRoutine(&m_showRoutine);
    m_showRoutine = StartRoutine(ShowRoutine(delay));
}

engine::Routine UIStarElement::ShowRoutine(float delay) {
    co_await engine::WaitSeconds(delay);
    SetTrigger(kShow);
    // The wait is over, so the handle is emptied and HasPendingShow turns false.
    m_showRoutine = {};
}

void UIStarElement::ShowForce() { SetTrigger(kShowForce); }
void UIStarElement::HideForce() { SetTrigger(kHideForce); }

// ---- StarsWidget ----

void StarsWidget::Describe(engine::TypeBuilder<StarsWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.StarsWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_uiCurveLayoutGroup", &StarsWidget::m_uiCurveLayoutGroup);
    t.Field("m_animationStarsDelay", &StarsWidget::m_animationStarsDelay);
    t.Field("m_animationStarDelay", &StarsWidget::m_animationStarDelay);
}

// Collected afresh on each call, so the result follows changes in the row. The pointers are
// borrowed from the children and must not be kept past them; without a layout group the result is
// empty.
std::vector<UIStarElement*> StarsWidget::Stars() const {
    auto* group = m_uiCurveLayoutGroup.Get();
    if (!group) return {};
    return TransformExtension::GetActiveChildren<UIStarElement>(group->GetTransform());
}

void StarsWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    const std::shared_ptr<StarsWidgetData> row = Data();
    auto* group = m_uiCurveLayoutGroup.Get();
    if (!row || !group) return;
    // The count has to be set before the layout and before Stars(), since both work on the
    // children present at that moment.
    TransformExtension::SetChildrenCount(group->GetTransform(), row->AllStarsCount);
    group->UpdateLayout();
    const std::vector<UIStarElement*> stars = Stars();
    // The inner max must come before the cast: -1 turned into size_t would be huge and light the
    // whole row. With 5 stars, a count of 7 gives 5 and -1 gives 0.
    const std::size_t lit = std::min(stars.size(), static_cast<std::size_t>(std::max(row->ActiveStarsCount, 0)));
    for (std::size_t i = 0; i < lit; ++i) {
        // With the default delays the stars light after 0.5, 0.7 and 0.9 seconds, and so on.
        if (row->IsAnimate) stars[i]->Show(m_animationStarsDelay + m_animationStarDelay * static_cast<float>(i));
        else stars[i]->ShowForce();
    }
}

}  // namespace Korvo::ResultScreen::UI::Widgets
