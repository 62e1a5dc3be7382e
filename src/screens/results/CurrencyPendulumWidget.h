#pragma once
// The result panel's coin multiplier as a pendulum: an arrow swings to and fro along a curved path of
// way-points over a bar of coloured sections; the section under the arrow is the multiple on offer, and the
// offer button stops the arrow and plays the rewarded video, whose success pays the profit times that multiple.
//
// The section under the arrow: the angle from straight up of (arrow - reference point), where the reference
// point lies SectionRefPointDownOffset below the middle way-point; the first section (sorted by MaxAngle) whose
// MaxAngle is at least that angle, or the one found last when none is.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/utils/SubscribersContainer.h"
#include "engine/tween/Tween.h"
#include "gameconfig/CurrencyPendulumConfig.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "screens/widgets/ButtonWidget.h"

namespace engine {
class Haptics;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Screens::Results {

/// The pendulum over a coin-profit widget `TBase` (the game's or the event's): everything but the names.
template <class TBase>
class CurrencyPendulumBase : public TBase {
public:
    using PendulumSection = Configs::CurrencyPendulumConfig::PendulumSection;

    CurrencyPendulumBase();

    /// The base show, then (whatever the base decided) the sections sorted once, the path set up, the swing
    /// started and the multiple followed. Without sections or way-points it warns and does not swing.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Stops the swing, frees the show's subscriptions, then the base hide.
    void HideWidget(bool immediate = false) override;
    /// The multiple under the arrow.
    int Multiplier() const override { return m_multipleReactive.Value(); }
    /// Stops the arrow where it is, then the base's rewarded video.
    void OnMultiplierYesButtonClicked() override;
    /// The base's refusal, then the swing stopped.
    void OnMultiplierNoButtonClicked() override;
    void ErrorRewardedVideo() override { StartCursorAnimation(); }
    void CloseRewardedVideo() override { StartCursorAnimation(); }
    void CompleteRewardedVideo() override;

    /// Template and editor helpers: a show with {IsWin true, Multiplier 2, SoftMoneyProfit 100}, a hide, both
    /// in turn.
    void ForceShow();
    void ForceHide();
    void ForceReset();

    /// The section found for the arrow where it is now (also remembered as the last one); null without sections.
    const PendulumSection* GetPendulumSection();
    const std::vector<PendulumSection*>& SortedSections() const { return m_sortedPendulumSections; }
    bool IsSwinging() const { return m_arrowTween.IsActive(); }
    const engine::Vec3& MiddleDownArrowPoint() const { return m_middleDownArrowPoint; }
    const engine::Vec3& MiddleDownSectionRefPoint() const { return m_middleDownSectionRefPoint; }

    std::string m_multipleTextTemplate = "x{0}";  ///< the offer button's title; {0} is the multiple
    engine::Handle<engine::RectTransform> m_arrowRect;
    engine::Handle<engine::SceneObject> m_wayPointsParent;  ///< its children, in order, are the path's points
    engine::AssetRef<Configs::CurrencyPendulumConfig> m_pendulumConfig;

protected:
    template <class T>
    static void DescribePendulum(engine::TypeBuilder<T>& t);
    void Awake() override;
    void Update() override;

private:
    void SortSections();
    bool SetUpSectors();
    void StartCursorAnimation();
    void KillSwing();
    void OnMultipleChange(int multiple);

    std::vector<PendulumSection*> m_sortedPendulumSections;  // the config's own sections
    engine::IntReactiveProperty m_multipleReactive{1};
    Korvo::Core::Utils::SubscribersContainer m_subscribersContainer;
    engine::Vec3 m_middleDownArrowPoint{0.0f};
    engine::Vec3 m_middleDownSectionRefPoint{0.0f};
    engine::Tween m_arrowTween;
    std::vector<engine::Vec3> m_points;
    PendulumSection* m_lastSelectedSection = nullptr;
    engine::Vec3 m_defoultArrowVectorUp{0.0f, 1.0f, 0.0f};
    bool m_completeRewardedVideo = false;
    bool m_warnedEmpty = false;  // one warning per widget for a pendulum that cannot swing

    engine::Haptics* m_haptics = nullptr;  // injected when bound
};

template <class TBase>
template <class T>
void CurrencyPendulumBase<TBase>::DescribePendulum(engine::TypeBuilder<T>& t) {
    t.Field("m_multipleTextTemplate", &CurrencyPendulumBase::m_multipleTextTemplate);
    t.Field("m_arrowRect", &CurrencyPendulumBase::m_arrowRect);
    t.Field("m_wayPointsParent", &CurrencyPendulumBase::m_wayPointsParent);
    t.Field("m_pendulumConfig", &CurrencyPendulumBase::m_pendulumConfig);
    t.InjectOptional(&CurrencyPendulumBase::m_haptics);
}

class CurrencyPendulumWidget final : public CurrencyPendulumBase<Korvo::ResultScreen::UI::Widgets::CustomMoneyProfitWidget> {
public:
    /// The scale back to one with the win sound (an animation event of the template).
    void SetScale();

    static void Describe(engine::TypeBuilder<CurrencyPendulumWidget>& t);

private:
    engine::Handle<Publisher::StaticInstances> m_staticInstances;  // injected when bound: the win sound
};

/// The result screen's "next" (after a win) or "again" (after a loss) button: a click closes the curtain and
/// 1 s later hides the result panel, from whose hide the game flow goes on.
class CustomResultNextButtonWidget final
    : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<Korvo::ResultScreen::UI::Widgets::ResultTitleWidgetData> {
public:
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;
    virtual void OnNextButtonClicked();
    virtual void OnAgainButtonClicked();

    static void Describe(engine::TypeBuilder<CustomResultNextButtonWidget>& t);

    engine::Handle<::ButtonWidget> m_nextButtonWidget;
    engine::Handle<::ButtonWidget> m_againButtonWidget;

private:
    void Leave(engine::Handle<::ButtonWidget> clicked, engine::ListenerToken& token);

    engine::ListenerToken m_nextToken = 0;
    engine::ListenerToken m_againToken = 0;
    engine::Sequence m_leaveSequence;
    engine::Handle<Korvo::Core::UI::UIManager> UiManager;  // injected
};

}  // namespace Screens::Results
