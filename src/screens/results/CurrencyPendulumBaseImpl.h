/*
 * Swings an arrow along way-points and turns its position into a multiplier for the profit texts.
 * ShowWidget prepares the sections and points and starts a looping tween. The tween only moves the
 * arrow; Update rotates it and looks up the section it is in. A changed multiple goes into
 * m_multipleReactive, whose subscriber OnMultipleChange refreshes the texts. The button handlers,
 * a completed video and a hide all stop the arrow through KillSwing, while TBase supplies the
 * buttons, the texts and the profit data.
 */
#pragma once
// The member definitions of CurrencyPendulumBase, for the files that instantiate it over their coin widget.
#include <memory>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/results/CurrencyPendulumWidget.h"

namespace Screens::Results {

namespace pendulum_detail {
inline constexpr int kPathSubdivisions = 10;  // Catmull-Rom samples per segment
}  // namespace pendulum_detail

template <class TBase>
CurrencyPendulumBase<TBase>::CurrencyPendulumBase() {
    this->SetTicks(engine::kTickUpdate);
}

template <class TBase>
void CurrencyPendulumBase<TBase>::Awake() {
    // The arrow's resting direction is recorded here because Update keeps turning the arrow;
    // StartCursorAnimation rotates back to this direction before each swing.
    if (engine::RectTransform* arrow = m_arrowRect.Get()) m_defoultArrowVectorUp = arrow->GetTransform().Up();
}

template <class TBase>
void CurrencyPendulumBase<TBase>::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    TBase::ShowWidget(std::move(data), immediate);
    // The sections must be sorted before SetUpSectors, which refuses to swing on an empty list and
    // takes the front entry as the starting selection.
    SortSections();
    const bool canSwing = SetUpSectors();
    if (canSwing) StartCursorAnimation();
    m_completeRewardedVideo = false;
    m_subscribersContainer.Subscribe(m_multipleReactive, [this](const int& multiple) { OnMultipleChange(multiple); });
}

template <class TBase>
void CurrencyPendulumBase<TBase>::SortSections() {
    if (!m_sortedPendulumSections.empty()) return;
    Configs::CurrencyPendulumConfig* config = m_pendulumConfig.Get();
    if (!config) return;
    // The list stores pointers into the config's own sections and is filled once, so those
    // sections must stay where they are in memory while the widget uses them.
    for (PendulumSection& section : config->Sections()) m_sortedPendulumSections.push_back(&section);
    Configs::CurrencyPendulumConfig::SortSections(m_sortedPendulumSections);
}

template <class TBase>
bool CurrencyPendulumBase<TBase>::SetUpSectors() {
    m_points.clear();
    if (engine::SceneObject* parent = m_wayPointsParent.Get())
        for (engine::Transform* child : parent->GetTransform().Children()) m_points.push_back(child->Position());
    const Configs::CurrencyPendulumConfig* config = m_pendulumConfig.Get();
    if (m_points.empty() || m_sortedPendulumSections.empty() || !config || !m_arrowRect.Get()) {
        // The flag limits the warning to one per widget, however often it is shown. The selection
        // is still set, to the first section or null, so GetPendulumSection has a defined value to
        // return.
        if (!m_warnedEmpty)
            engine::log::Warning("CurrencyPendulumWidget on '" + this->Object().Name() +
                                 "': no sections, no way-points or no arrow; the pendulum does not swing.");
        m_warnedEmpty = true;
        m_lastSelectedSection = m_sortedPendulumSections.empty() ? nullptr : m_sortedPendulumSections.front();
        return false;
    }
    // Integer division picks the middle child: index 2 of five points, and also index 2 of four.
    const engine::Vec3 mid = m_points[m_points.size() / 2];
    // The offsets are in the way-points' own units (reference pixels on a scaled canvas), so the swing reads the
    // same at every screen size.
    const engine::Vec3 down(0.0f, -m_wayPointsParent->GetTransform().LossyScale().y, 0.0f);
    // With a vertical scale of 0.5 and an offset of 100, the point lies 50 world units below the
    // middle way-point. The arrow's pivot and the sections' reference point have separate offsets,
    // so they can differ.
    m_middleDownArrowPoint = mid + down * config->ArrowPointAroundRotateDownOffset();
    m_middleDownSectionRefPoint = mid + down * config->SectionRefPointDownOffset();
    m_lastSelectedSection = m_sortedPendulumSections.front();
    return true;
}

template <class TBase>
void CurrencyPendulumBase<TBase>::KillSwing() {
    m_arrowTween.Kill();
    m_arrowTween = {};
}

template <class TBase>
void CurrencyPendulumBase<TBase>::StartCursorAnimation() {
    KillSwing();
    if (m_completeRewardedVideo) return;
    engine::RectTransform* arrow = m_arrowRect.Get();
    const Configs::CurrencyPendulumConfig* config = m_pendulumConfig.Get();
    if (!arrow || !config || m_points.empty()) return;
    engine::Transform& t = arrow->GetTransform();
    t.SetPosition(m_points.front());
    // The rotation that takes the current up to the resting up is applied on top of the current
    // rotation, which undoes the turn left by an earlier swing.
    t.SetRotation(engine::math::FromToRotation(t.Up(), m_defoultArrowVectorUp) * t.Rotation());
    // The arrow already stands on the first point: the path goes on through the others.
    std::vector<engine::Vec3> rest(m_points.begin() + 1, m_points.end());
    // A single way-point leaves no path to travel, so the arrow just stands on it.
    if (rest.empty()) return;
    // The loop count of -1 with Yoyo sends the arrow back and forth without end, so it is
    // KillSwing that has to stop it.
    m_arrowTween = engine::Tweens(this->Rt())
                       .PathTo(t, std::move(rest), config->MoveIterationDuration(), engine::PathType::CatmullRom,
                               pendulum_detail::kPathSubdivisions)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetEase(config->Ease());
}

template <class TBase>
void CurrencyPendulumBase<TBase>::Update() {
    if (!this->IsShowed().Value()) return;
    engine::RectTransform* arrow = m_arrowRect.Get();
    if (!arrow || m_points.empty()) return;
    engine::Transform& t = arrow->GetTransform();
    const engine::Vec3 away = t.Position() - m_middleDownArrowPoint;
    // The arrow is turned to point away from the pivot below it. The length test avoids
    // normalising a vector of almost zero length, which would give an unusable direction.
    if (glm::length(away) > 1e-6f) t.SetRotation(engine::math::FromToRotation(t.Up(), glm::normalize(away)) * t.Rotation());
    const PendulumSection* section = GetPendulumSection();
    // Writing only on a change means the texts and the haptic tap follow section crossings, not
    // frames: an arrow staying inside a x3 section for 20 frames causes no further update.
    if (section && section->Multiple != m_multipleReactive.Value()) m_multipleReactive.SetValue(section->Multiple);
}

template <class TBase>
const typename CurrencyPendulumBase<TBase>::PendulumSection* CurrencyPendulumBase<TBase>::GetPendulumSection() {
    engine::RectTransform* arrow = m_arrowRect.Get();
    if (!arrow || m_sortedPendulumSections.empty()) return m_lastSelectedSection;
    engine::Vec3 v = arrow->GetTransform().Position() - m_middleDownSectionRefPoint;
    // An arrow exactly on the reference point keeps the zero vector, since normalising it would
    // divide by zero.
    if (glm::length(v) > 0.0f) v = glm::normalize(v);
    const float angle = Configs::CurrencyPendulumConfig::AngleFromUp({v.x, v.y});
    // The previous selection is passed in along with the angle, and the result replaces it for the
    // next call.
    m_lastSelectedSection =
        Configs::CurrencyPendulumConfig::SectionForAngle(m_sortedPendulumSections, angle, m_lastSelectedSection);
    return m_lastSelectedSection;
}

template <class TBase>
void CurrencyPendulumBase<TBase>::OnMultipleChange(int multiple) {
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
    if (engine::Text* title = this->m_multiplierYesTitleText.Get()) title->SetText(engine::Format(m_multipleTextTemplate, multiple));
    // Missing data counts as a profit of 0. With a profit of 100 and a multiple of 3, the inner
    // format yields "300", which the outer format then places into the widget's own wording.
    const double profit = this->Data() ? this->Data()->SoftMoneyProfit : 0.0;
    if (engine::Text* text = this->m_multiplierProfitText.Get())
        text->SetText(engine::Format(this->MultipleMoneyProfitFormat(), engine::Format("{0:0}", profit * multiple)));
}

template <class TBase>
void CurrencyPendulumBase<TBase>::OnMultiplierYesButtonClicked() {
    engine::Button* yes = this->MultiplierYesButton();
    if (this->m_received || (yes && !yes->Interactable())) return;
    // Stopping before the base handler fixes the arrow where it was at the click, so the section
    // that Update reads no longer changes while the handler does its work.
    KillSwing();
    TBase::OnMultiplierYesButtonClicked();
}

template <class TBase>
void CurrencyPendulumBase<TBase>::OnMultiplierNoButtonClicked() {
    TBase::OnMultiplierNoButtonClicked();
    KillSwing();
}

template <class TBase>
void CurrencyPendulumBase<TBase>::CompleteRewardedVideo() {
    // StartCursorAnimation checks this flag, so a later call to it kills the tween and returns
    // without starting a new one.
    m_completeRewardedVideo = true;
    KillSwing();
}

template <class TBase>
void CurrencyPendulumBase<TBase>::HideWidget(bool immediate) {
    KillSwing();
    // Each show adds a subscription to the multiple, so a hide has to free it; otherwise the next
    // show would run OnMultipleChange twice per change.
    m_subscribersContainer.FreeAllSubscribers();
    TBase::HideWidget(immediate);
}

template <class TBase>
void CurrencyPendulumBase<TBase>::ForceShow() {
    // Shows the widget with sample values, a win with a profit of 100, so it can be run without a
    // real result.
    auto data = std::make_shared<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>();
    data->IsWin = true;
    data->Multiplier = 2;
    data->SoftMoneyProfit = 100.0;
    ShowWidget(data, false);
}

template <class TBase>
void CurrencyPendulumBase<TBase>::ForceHide() {
    HideWidget(false);
}

template <class TBase>
void CurrencyPendulumBase<TBase>::ForceReset() {
    ForceHide();
    ForceShow();
}

}  // namespace Screens::Results
