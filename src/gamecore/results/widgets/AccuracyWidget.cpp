/*
 * Drives the result screens' progress bars, as a timed fill or as an end state set at once.
 * ProgressBarWidget owns the slider, the text and a single fill routine; both widgets call their
 * base show first, read their record through Data() and then start the fill with a callback that
 * hides the widget. CustomAccuracyWidget puts a tween sequence in front of the fill, in which a
 * pointer appears, swings and settles before the bar moves. A repeated animated show replaces the
 * running fill or sequence instead of adding a second one.
 */
#include "gamecore/results/widgets/AccuracyWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gamecore/config/GameCoreConfig.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Korvo::ResultScreen::UI::Widgets {

void AccuracyData::Describe(engine::TypeBuilder<AccuracyData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.AccuracyData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("StartProgress", &AccuracyData::StartProgress);
    t.Field("EndProgress", &AccuracyData::EndProgress);
    t.Field("MaxProgress", &AccuracyData::MaxProgress);
    t.Field("IsAnimate", &AccuracyData::IsAnimate);
}

void CustomAccuracyData::Describe(engine::TypeBuilder<CustomAccuracyData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.CustomAccuracyWidget.CustomAccuracyData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("StartProgress", &CustomAccuracyData::StartProgress);
    t.Field("MaxProgress", &CustomAccuracyData::MaxProgress);
    t.Field("EndPointsCount", &CustomAccuracyData::EndPointsCount);
    t.Field("IsAnimate", &CustomAccuracyData::IsAnimate);
    t.Field("NumberStarsToWin", &CustomAccuracyData::NumberStarsToWin);
}

// ---- The shared bar ----

namespace detail {

// Registers the shared fields on the concrete widget's own type, with UiAnimatedWidget<> as the
// base, so each widget's Describe sets its name and then calls this.
template <class TData>
template <class T>
void ProgressBarWidget<TData>::DescribeBar(engine::TypeBuilder<T>& t) {
    t.template Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_progressSlider", &ProgressBarWidget::m_progressSlider);
    t.Field("m_progressValueText", &ProgressBarWidget::m_progressValueText);
    t.Field("m_progressValueTextFormat", &ProgressBarWidget::m_progressValueTextFormat);
    t.Field("m_animationProgressDelay", &ProgressBarWidget::m_animationProgressDelay);
    t.Field("m_animationProgressAfterDelay", &ProgressBarWidget::m_animationProgressAfterDelay);
    t.Field("m_animationProgressDuration", &ProgressBarWidget::m_animationProgressDuration);
    t.Field("m_resultScreenConfig", &ProgressBarWidget::m_resultScreenConfig);
}

// The bar gets the ratio but the text gets the raw value: 50 of 200 puts the bar at 0.25 while the
// default format prints 50%.
template <class TData>
void ProgressBarWidget<TData>::ShowProgress(float value, float max) {
    if (engine::Slider* bar = m_progressSlider.Get()) bar->SetValue(max != 0.0f ? value / max : 0.0f);
    if (engine::Text* text = m_progressValueText.Get()) text->SetText(engine::Format(m_progressValueTextFormat, value));
}

template <class TData>
void ProgressBarWidget<TData>::StartFill(float delay, float afterDelay, float duration, float from, float to,
                                         float max, std::function<void()> onFinished) {
    this->StopRoutine(&m_animateProgressRoutine);
    // Set before the start, because a routine that ended inside StartRoutine has already cleared
    // it. The test below then keeps the handle of a finished routine from being stored.
    m_filling = true;
    engine::RoutineHandle started =
        this->StartRoutine(AnimateProgressRoutine(delay, afterDelay, duration, from, to, max, std::move(onFinished)));
    if (m_filling) m_animateProgressRoutine = started;
}

template <class TData>
engine::Routine ProgressBarWidget<TData>::AnimateProgressRoutine(float delay, float afterDelay, float duration,
                                                                 float from, float to, float max,
                                                                 std::function<void()> onFinished) {
    co_await engine::WaitSeconds(delay);
    float passed = 0.0f;
    // A zero duration skips the loop and its division. With a duration of 1 and frames of 0.4 s,
    // the fractions shown are 0, 0.4 and 0.8; passed then reaches 1.2, and the call after the loop
    // lands exactly on the end value.
    while (passed < duration) {
        const float fraction = std::clamp(passed / duration, 0.0f, 1.0f);
        ShowProgress(from + (to - from) * fraction, max);
        co_await engine::NextFrame{};
        passed += this->Rt().Time().DeltaTime();
    }
    ShowProgress(to, max);
    co_await engine::WaitSeconds(afterDelay);
    // The state is cleared before the callback, so code run from it sees IsFilling as false and
    // can start another fill whose handle is not wiped afterwards.
    m_animateProgressRoutine = {};
    m_filling = false;
    if (onFinished) onFinished();
}

// The template's methods are defined in this source file, so other sources can link only against
// the instantiations listed here; a bar with a new data type needs its own line.
template class ProgressBarWidget<AccuracyData>;
template class ProgressBarWidget<CustomAccuracyData>;

}  // namespace detail

// ---- AccuracyWidget ----

void AccuracyWidget::Describe(engine::TypeBuilder<AccuracyWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.AccuracyWidget");
    DescribeBar(t);
}

// Without a record the widget stays as the base show left it. When not animated, it keeps the end
// value and does not hide itself, so a queue waiting on its hide moves on only when something else
// hides it.
void AccuracyWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    const std::shared_ptr<AccuracyData> bar = Data();
    if (!bar) return;
    ShowProgress(bar->StartProgress, bar->MaxProgress);
    if (!bar->IsAnimate) {
        ShowProgress(bar->EndProgress, bar->MaxProgress);
        return;
    }
    StartFill(m_animationProgressDelay, m_animationProgressAfterDelay, m_animationProgressDuration, bar->StartProgress,
              bar->EndProgress, bar->MaxProgress, [this] { HideWidget(false); });
}

// ---- CustomAccuracyWidget ----

void CustomAccuracyWidget::Describe(engine::TypeBuilder<CustomAccuracyWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.CustomAccuracyWidget");
    DescribeBar(t);
    t.Field("m_pointerUiAnimatedWidget", &CustomAccuracyWidget::m_pointerUiAnimatedWidget);
    t.Field("m_pointerSlider", &CustomAccuracyWidget::m_pointerSlider);
    t.Field("m_minSeparator", &CustomAccuracyWidget::m_minSeparator);
    t.Field("m_maxSeparator", &CustomAccuracyWidget::m_maxSeparator);
    t.Field("m_minSeparatorValue", &CustomAccuracyWidget::m_minSeparatorValue);
    t.Field("m_maxSeparatorValue", &CustomAccuracyWidget::m_maxSeparatorValue);
    t.Field("m_testSeparatorValue", &CustomAccuracyWidget::m_testSeparatorValue);
    t.Inject(&CustomAccuracyWidget::m_instances);
    t.Field("m_yoyoCurve", &CustomAccuracyWidget::m_yoyoCurve);
}

// With separators 3 and 10 and values 0.2 and 0.9, 5 points give 0.2 + 0.7 * 2 / 7 = 0.4, and 12
// points give 1.1, past the upper value. The equality test prevents a division by zero.
float CustomAccuracyWidget::CalculateSliderValue(int targetPoints) const {
    if (m_maxSeparator == m_minSeparator) return m_minSeparatorValue;
    return m_minSeparatorValue + (m_maxSeparatorValue - m_minSeparatorValue) *
                                     static_cast<float>(targetPoints - m_minSeparator) /
                                     static_cast<float>(m_maxSeparator - m_minSeparator);
}

void CustomAccuracyWidget::SetPointer(float value) {
    if (engine::Slider* pointer = m_pointerSlider.Get()) pointer->SetValue(value);
}

float CustomAccuracyWidget::Pointer() const {
    const engine::Slider* pointer = m_pointerSlider.Get();
    return pointer ? pointer->Value() : 0.0f;
}

// Moves the pointer from where it stands, eased by the authored curve or linearly when that is
// empty. Without a pointer slider, reads give 0 and writes do nothing, yet the tween still takes
// its time in the sequence.
engine::Tween CustomAccuracyWidget::PointerTween(float to, float duration) {
    engine::Tween tween = engine::Tweens(Rt()).To([this] { return Pointer(); }, [this](float v) { SetPointer(v); }, to,
                                                  duration);
    if (m_yoyoCurve.empty()) {
        tween.SetEase(engine::Ease::Linear);
    } else {
        std::vector<engine::Keyframe> keys;
        for (const auto& k : m_yoyoCurve) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        tween.SetEase(engine::AnimationCurve(std::move(keys)));
    }
    tween.SetTarget(this);
    return tween;
}

void CustomAccuracyWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    const std::shared_ptr<CustomAccuracyData> stars = Data();
    if (!stars) return;
    ShowProgress(stars->StartProgress, stars->MaxProgress);
    if (!stars->IsAnimate) {
        SetPointer(CalculateSliderValue(stars->NumberStarsToWin));
        const auto earned = static_cast<float>(stars->EndPointsCount);
        if (engine::Slider* bar = m_progressSlider.Get())
            bar->SetValue(stars->MaxProgress != 0.0f ? earned / stars->MaxProgress : 0.0f);
        if (engine::Text* text = m_progressValueText.Get())
            text->SetText(engine::Format(m_progressValueTextFormat, stars->EndPointsCount));
        return;
    }
    // Runs beside the sequence and not as a step of it, so killing m_sequence does not cancel the
    // sound.
    Invoke(kScoreSoundDelay, [this] {
        if (Publisher::StaticInstances* instances = m_instances.Get())
            ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_SCORE);
    }, true);

    // Unlike CalculateSliderValue this fraction is clamped, which keeps the settling tween between
    // 1.0 and 1.2 s. For separators 3 and 10 and 5 stars to win, t is 2 / 7, about 0.29, and the
    // tween lasts about 1.06 s.
    const float span = static_cast<float>(m_maxSeparator - m_minSeparator);
    const float t = span != 0.0f ? std::clamp(static_cast<float>(stars->NumberStarsToWin - m_minSeparator) / span, 0.0f, 1.0f)
                                 : 0.0f;
    // With a swing constant of 0.2 this gives 5 swings of 0.7 s each, 3.5 s in all. The odd count
    // matters: with linear easing the last swing ends at the upper value, and the pointer settles
    // from there.
    const int swings = static_cast<int>(std::ceil(1.0f / kCircleDuration));
    // The callback that starts the fill runs seconds later, so it carries a copy of the values and
    // does not depend on the record still being the current one.
    const CustomAccuracyData end = *stars;
    // A sequence left from an earlier show would move the same pointer and start a second fill.
    m_sequence.Kill();
    m_sequence = engine::Tweens(Rt()).NewSequence();
    m_sequence.AppendInterval(1.0f);
    m_sequence.AppendCallback([this] {
        if (auto* pointer = m_pointerUiAnimatedWidget.Get()) pointer->ShowWidget(nullptr, false);
        SetPointer(m_minSeparatorValue);
    });
    m_sequence.AppendInterval(0.5f);
    m_sequence.Append(PointerTween(m_maxSeparatorValue, kCircleDuration + 0.5f).SetLoops(swings, engine::LoopType::Yoyo));
    m_sequence.Append(PointerTween(CalculateSliderValue(end.NumberStarsToWin), 1.0f + kCircleDuration * t));
    // The fill starts only once the pointer has settled. Its target goes through the pointer's own
    // scale, so required and earned stars are measured alike.
    m_sequence.AppendCallback([this, end] {
        StartFill(m_animationProgressDelay, m_animationProgressAfterDelay, m_animationProgressDuration,
                  end.StartProgress, CalculateSliderValue(end.EndPointsCount), end.MaxProgress, [this] {
                      HideWidget(false);
                      OnFinishAnimateProgressRoutine.Invoke();
                  });
    });
    m_sequence.SetTarget(this);
}

}  // namespace Korvo::ResultScreen::UI::Widgets
