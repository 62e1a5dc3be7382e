#pragma once
// Filling bars of the result screens: AccuracyWidget, a percentage bar that fills from a start to an end value
// and then hides itself; and CustomAccuracyWidget, the star assessment of the choose-person level, whose
// pointer swings over the scale, settles on the stars needed to win, and whose bar then fills to the stars
// earned before it hides and raises OnFinishAnimateProgressRoutine.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UICurveLayoutGroup.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Routine;
class Slider;
class Text;
}  // namespace engine
namespace Publisher {
class StaticInstances;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}

namespace Korvo::ResultScreen::UI::Widgets {

class AccuracyData : public Korvo::Core::UI::UIPanelData {
public:
    float StartProgress = 0.0f;
    float EndProgress = 0.0f;
    float MaxProgress = 1.0f;  ///< the full bar's value
    bool IsAnimate = false;    ///< fill over time, or show the end value at once

    static void Describe(engine::TypeBuilder<AccuracyData>& t);
};

namespace detail {

/// The bar, its text and the fill routine both widgets share.
template <class TData>
class ProgressBarWidget : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<TData> {
public:
    /// Shows `value` on the bar (value / max; 0 when max is 0) and in the text.
    void ShowProgress(float value, float max);
    /// True while a fill runs.
    bool IsFilling() const { return m_filling; }

protected:
    template <class T>
    static void DescribeBar(engine::TypeBuilder<T>& t);
    /// Stops a running fill, then waits `delay`, fills from `from` to `to` over `duration`, shows `to`, waits
    /// `afterDelay` and calls `onFinished` (all scaled seconds).
    void StartFill(float delay, float afterDelay, float duration, float from, float to, float max,
                   std::function<void()> onFinished);

    engine::Handle<engine::Slider> m_progressSlider;
    engine::Handle<engine::Text> m_progressValueText;
    std::string m_progressValueTextFormat = "{0:0}%";
    float m_animationProgressDelay = 0.5f;
    float m_animationProgressAfterDelay = 0.5f;
    float m_animationProgressDuration = 1.0f;
    engine::AssetRef<Korvo::GameCore::Model::GameCoreConfig> m_resultScreenConfig;  ///< nothing reads it

private:
    engine::Routine AnimateProgressRoutine(float delay, float afterDelay, float duration, float from, float to,
                                           float max, std::function<void()> onFinished);

    engine::RoutineHandle m_animateProgressRoutine;
    bool m_filling = false;
};

}  // namespace detail

class AccuracyWidget final : public detail::ProgressBarWidget<AccuracyData> {
public:
    /// The start value; then the end value at once, or the fill (after which the widget hides itself).
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;

    static void Describe(engine::TypeBuilder<AccuracyWidget>& t);
};

/// The data of CustomAccuracyWidget (CustomAccuracyWidget::CustomAccuracyData).
class CustomAccuracyData : public Korvo::Core::UI::UIPanelData {
public:
    float StartProgress = 0.0f;
    float MaxProgress = 1.0f;
    int EndPointsCount = 0;    ///< stars earned
    bool IsAnimate = false;
    int NumberStarsToWin = 0;  ///< where the pointer settles

    static void Describe(engine::TypeBuilder<CustomAccuracyData>& t);
};

class CustomAccuracyWidget final : public detail::ProgressBarWidget<CustomAccuracyData> {
public:
    using CustomAccuracyData = Widgets::CustomAccuracyData;

    /// Seconds of one swing of the pointer before the tween's own extra half second.
    static constexpr float kCircleDuration = 0.2f;
    /// Real seconds after the show before the score sound plays.
    static constexpr float kScoreSoundDelay = 1.05f;

    /// The assessment's show (see the top of this file), or its end state at once when not animated.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// m_minSeparatorValue + (m_maxSeparatorValue - m_minSeparatorValue) * (targetPoints - m_minSeparator) /
    /// (m_maxSeparator - m_minSeparator), unclamped; m_minSeparatorValue when the two separators are equal.
    float CalculateSliderValue(int targetPoints) const;

    /// Raised once after the fill, when the widget's hide has started.
    engine::ListenerList<> OnFinishAnimateProgressRoutine;

    static void Describe(engine::TypeBuilder<CustomAccuracyWidget>& t);

private:
    void SetPointer(float value);
    float Pointer() const;
    engine::Tween PointerTween(float to, float duration);

    engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>> m_pointerUiAnimatedWidget;
    engine::Handle<engine::Slider> m_pointerSlider;
    int m_minSeparator = 3;
    int m_maxSeparator = 10;
    float m_minSeparatorValue = 1.0f;
    float m_maxSeparatorValue = 1.0f;
    int m_testSeparatorValue = 0;  ///< the star count the editor previews
    std::vector<Korvo::Core::Ui::Scripts::Extensions::CurveKeyframe> m_yoyoCurve;
    engine::Sequence m_sequence;
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the sound player
};

}  // namespace Korvo::ResultScreen::UI::Widgets
