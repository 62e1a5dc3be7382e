#include "framework/ui/loading/UILoadingAwaiter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/signals/PanelSignals.h"

namespace Modules::Core::UI {

using Dizo::UI::MessageBoards::LoadingPanel;
using Korvo::Modules::Core::Ui::Scripts::Signals::HidePanelSignal;
using Korvo::Modules::Core::Ui::Scripts::Signals::ShowPanelSignal;

UILoadingAwaiter::~UILoadingAwaiter() { StopTracking(); }

void UILoadingAwaiter::Describe(engine::TypeBuilder<UILoadingAwaiter>& t) {
    t.Name("Modules.Core.UI.UILoadingAwaiter");
    t.Inject(&UILoadingAwaiter::m_signalBus);
    t.Init(&UILoadingAwaiter::Construct);
}

void UILoadingAwaiter::Construct() {
    // Bound to this object: the subscriptions end with it, whichever of the two goes first.
    m_signalBus->Subscribe<ShowPanelSignal>(this, [this](const ShowPanelSignal& s) { OnShowPanel(s); });
    m_signalBus->Subscribe<HidePanelSignal>(this, [this](const HidePanelSignal& s) { OnHidePanel(s); });
}

LoadingPanel* UILoadingAwaiter::TrackedPanel() const { return m_loadingPanel.Get(); }

void UILoadingAwaiter::StopTracking() {
    m_triggerVisualSubscription.Dispose();
    m_disposable.Dispose();
    LoadingPanel* panel = m_loadingPanel.Get();
    if (panel && m_deathListener) panel->RemoveDeathListener(m_deathListener);
    m_deathListener = 0;
    m_loadingPanel.Reset();
}

void UILoadingAwaiter::ReleaseWaiting() {
    std::vector<std::function<void()>> callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_disposable.Dispose();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void UILoadingAwaiter::OnShowPanel(const ShowPanelSignal& signal) {
    auto* panel = dynamic_cast<LoadingPanel*>(signal.Panel());
    if (!panel) return;
    StopTracking();
    m_loadingPanel = panel;
    m_triggerVisualSubscription = panel->TriggerVisual().Subscribe(this, [this](const bool& v) { OnTriggerVisual(v); });
    // An overlay destroyed without a hide (the panel manager unloading it at the end) must not keep its callers.
    const engine::LifetimeGuard alive(this);
    m_deathListener = panel->AddDeathListener([this, alive] {
        if (!alive.Alive()) return;
        m_deathListener = 0;
        StopTracking();
        ReleaseWaiting();
    });
}

void UILoadingAwaiter::OnHidePanel(const HidePanelSignal& signal) {
    // The base hide fires this before the overlay reports TriggerVisual(false), so that value never arrives.
    if (!dynamic_cast<LoadingPanel*>(signal.Panel())) return;
    StopTracking();
    // Whoever waited for it to be allowed to hide has nothing left to wait for: it is going.
    ReleaseWaiting();
}

void UILoadingAwaiter::Wait(std::function<void()> callback) {
    LoadingPanel* panel = m_loadingPanel.Get();
    if (!panel || panel->CanHide().Value()) {
        if (callback) callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
    // One subscription is enough for every queued callback: the previous one goes.
    m_disposable.Dispose();
    m_disposable = panel->CanHide().AsObservable().Where([](const bool& v) { return v; }).Subscribe(
        this, [this](const bool& v) { OnCanHide(v); });
}

void UILoadingAwaiter::OnCanHide(bool value) {
    if (!value) {
        engine::log::Error("Value on hide loading panel can't be false!");
        return;
    }
    ReleaseWaiting();
}

void UILoadingAwaiter::OnTriggerVisual(bool value) {
    if (value)
        m_loadingVisualShow.OnNext(engine::Unit{});
    else
        m_loadingVisualHide.OnNext(engine::Unit{});
}

}  // namespace Modules::Core::UI
