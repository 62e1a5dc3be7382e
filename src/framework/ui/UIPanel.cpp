/*
 * Carries a panel through its life: it stores the data record, files subscriptions by stage and
 * runs the animators that finish a show or hide. Showing and hiding both set a transitional state
 * and hand three small callbacks to one shared routine, which writes the final state once the
 * animators have arrived. The stage moves separately from that state and changes at once, while
 * the animation may still be playing. Calls are expected in the order initialize, show, hide,
 * deinitialize, since each closing step frees only the subscription group of its own stage.
 */
#include "framework/ui/UIPanel.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/signals/PanelSignals.h"
#include "framework/utils/TypeText.h"

namespace Korvo::Core::UI {

using Korvo::Modules::Core::Ui::Scripts::Signals::HidePanelSignal;
using Korvo::Modules::Core::Ui::Scripts::Signals::ShowPanelSignal;

UIPanel::~UIPanel() = default;

void UIPanel::Describe(engine::TypeBuilder<UIPanel>& t) {
    t.Name("Korvo.Core.UI.UIPanel").Base<engine::Component>();
    t.Field("m_layerOrder", &UIPanel::m_layerOrder);
    t.Field("m_animators", &UIPanel::m_animators);
    t.Inject(&UIPanel::m_uiManager);
    t.Inject(&UIPanel::m_signalBus);
}

void UIPanel::Initialize(UIPanelDataPtr data) {
    m_baseData = std::move(data);
    m_currentSubscriptionStage = SubscriptionStage::Inactive;
}

// Swaps the record only; state, stage and existing subscriptions stay as they are.
void UIPanel::UpdatePanel(UIPanelDataPtr data) { m_baseData = std::move(data); }

// Frees the Inactive group alone. Subscriptions filed under Show are released by HidePanel, so
// that has to run first.
void UIPanel::DeInitialize() {
    m_baseData.reset();
    m_subscribersContainer.FreeSubscribers(Utils::SubscriberKey(SubscriptionStage::Inactive));
    m_currentSubscriptionStage = SubscriptionStage::None;
}

void UIPanel::Tick() {}

void UIPanel::ShowPanel(bool showInstant) {
    m_state = PanelState::Showing;
    m_currentSubscriptionStage = SubscriptionStage::Show;
    StartAnimation([](const UIPanelAnimator& a) { return !a.ReachedShow(); },
                   [](const UIPanelAnimator& a) { return a.ShowConfig().Delay(); },
                   [showInstant](UIPanelAnimator& a) { a.PlayShow(showInstant); }, PanelState::Show);
    // Fired when the show starts, not when it ends: a handler normally sees Showing, or already
    // Show if the animation was skipped.
    if (m_signalBus) m_signalBus->Fire(ShowPanelSignal(this));
}

void UIPanel::HidePanel(bool hideInstant) {
    m_state = PanelState::Hiding;
    StartAnimation([](const UIPanelAnimator& a) { return !a.ReachedHide(); },
                   [](const UIPanelAnimator& a) { return a.HideConfig().Delay(); },
                   [hideInstant](UIPanelAnimator& a) { a.PlayHide(hideInstant); }, PanelState::Hide);
    // The key is named explicitly because the stage is still whatever it was before the hide. Show
    // subscriptions end here, before the hide animation has finished, while those made in
    // Initialize stay alive.
    m_subscribersContainer.FreeSubscribers(Utils::SubscriberKey(SubscriptionStage::Show));
    m_currentSubscriptionStage = SubscriptionStage::Inactive;
    if (m_signalBus) m_signalBus->Fire(HidePanelSignal(this));
}

int UIPanel::GetPanelOrder() const { return m_layerOrder; }

void UIPanel::InvokeHidePanel(std::function<void()> hideAction, bool hideInstant) {
    if (!m_uiManager) {
        engine::log::Error("ERROR: UIPanel: InvokeHidePanel: '" + Object().Name() + "' has no UIManager; not hidden");
        // `hideAction` is dropped without being run on this path.
        return;
    }
    m_uiManager->HidePanel(m_panelId, std::move(hideAction), hideInstant);
}

void UIPanel::SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }

void UIPanel::SetCanvasScaler(engine::CanvasScaler* scaler) { m_canvasScaler = scaler; }

void UIPanel::SetUiCamera(engine::SceneObject* camera) { m_uiCamera = camera; }

// The handle alone is not proof: a routine that finishes within its first step clears the member
// before StartAnimation assigns the returned handle to it.
bool UIPanel::IsAnimating() const { return m_animationRoutine && Rt().Tasks().IsRunning(m_animationRoutine); }

void UIPanel::FreeSubscribers() {
    m_subscribersContainer.FreeSubscribers(Utils::SubscriberKey(m_currentSubscriptionStage));
}

void UIPanel::FreeSubscribers(Utils::SubscriberKey subscriptionKey) {
    m_subscribersContainer.FreeSubscribers(std::move(subscriptionKey));
}

void UIPanel::StartAnimation(AnimatorCondition condition, AnimatorDelay delay, AnimatorAction action,
                             PanelState final) {
    WarnMissingAnimators();
    if (!Object().ActiveInHierarchy()) {
        // A routine cannot run on an inactive object; nothing would ever move the state on.
        engine::log::Warning("UIPanel: '" + Object().Name() + "' is inactive; its animation is skipped");
        // An earlier show or hide still running would otherwise write its own final state later.
        StopRoutine(&m_animationRoutine);
        m_state = final;
        return;
    }
    m_animationRoutine = StartRoutine(AnimationRoutine(std::move(condition), std::move(delay), std::move(action), final));
}

// The callbacks are taken by value so that they live in the coroutine across frames. Taking over
// from a running routine also discards its waiting list, so animators whose delay had not yet
// passed never start for the old request.
engine::Routine UIPanel::AnimationRoutine(AnimatorCondition condition, AnimatorDelay delay, AnimatorAction action,
                                          PanelState final) {
    // The previous show or hide is still held until this first step returns.
    if (m_animationRoutine) StopRoutine(&m_animationRoutine);
    float elapsed = 0.0f;
    // Indexes of the animators not started yet. With delays 0 and 0.5 and frames of 0.2, the first
    // starts at once and the second when `elapsed` reaches about 0.6, three frames later.
    std::vector<std::size_t> waiting(m_animators.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i] = i;
    while (!waiting.empty()) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            UIPanelAnimator& animator = m_animators[*it];
            if (delay(animator) <= elapsed) {
                action(animator);
                // `erase` already yields the next element, so only the other branch advances.
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        // Also awaited after the last animator has started, so with at least one animator the
        // final state comes a frame later at the earliest.
        co_await engine::NextFrame{};
        elapsed += Rt().Time().DeltaTime();
    }
    while (std::any_of(m_animators.begin(), m_animators.end(), condition)) co_await engine::NextFrame{};
    m_animationRoutine = {};
    m_state = final;
}

void UIPanel::WarnMissingAnimators() {
    if (m_warnedMissingAnimator) return;
    for (std::size_t i = 0; i < m_animators.size(); ++i) {
        if (m_animators[i].HasAnimator()) continue;
        // Set without leaving the loop: the first pass that finds gaps reports all of them, and
        // later passes are silent.
        m_warnedMissingAnimator = true;
        engine::log::Warning("UIPanel: '" + Object().Name() + "': m_animators[" + std::to_string(i) +
                             "] has no animator; it counts as already shown or hidden");
    }
}

namespace detail {

void ThrowWrongPanelData(const UIPanel& panel, const UIPanelData& data, const std::type_info& wanted) {
    // `typeid` on the reference gives the record's dynamic class, so the log names what was really
    // passed in.
    engine::log::Error("ERROR: UIPanel: '" + panel.Object().Name() + "': data " + Utils::FullTypeName(typeid(data)) +
                       " is not a " + Utils::FullTypeName(wanted));
    throw std::bad_cast();
}

}  // namespace detail

}  // namespace Korvo::Core::UI
