#pragma once
// The one service that tells the module operations when the loading overlay may be hidden, and reports when
// its visual comes up.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"

namespace engine {
class SignalBus;
}

namespace Korvo::Modules::Core::Ui::Scripts::Signals {
class ShowPanelSignal;
class HidePanelSignal;
}  // namespace Korvo::Modules::Core::Ui::Scripts::Signals

namespace Dizo::UI::MessageBoards {
class LoadingPanel;
}

namespace Modules::Core::UI {

/// One per project container, created at once by the UI installer; it listens to the panel signals for the rest
/// of the run and tracks at most one overlay, from its ShowPanelSignal to its HidePanelSignal.
class UILoadingAwaiter : public engine::TrackedObject {
public:
    UILoadingAwaiter() = default;
    ~UILoadingAwaiter() override;
    UILoadingAwaiter(const UILoadingAwaiter&) = delete;
    UILoadingAwaiter& operator=(const UILoadingAwaiter&) = delete;

    static void Describe(engine::TypeBuilder<UILoadingAwaiter>& t);

    /// Runs `callback` at once when no overlay is tracked (or it is gone) or its CanHide is true; otherwise
    /// queues it until CanHide turns true, when every queued callback runs in the order queued. Queued callbacks
    /// are also run when the overlay is hidden or destroyed before that: they never wait for another overlay.
    void Wait(std::function<void()> callback);

    /// Raised when the tracked overlay reports that its visual came up.
    engine::Observable<engine::Unit> LoadingVisualShow() const { return m_loadingVisualShow.AsObservable(); }
    /// Raised when the tracked overlay reports that its visual went down while still tracked.
    engine::Observable<engine::Unit> LoadingVisualHide() const { return m_loadingVisualHide.AsObservable(); }

    /// The overlay tracked now; nullptr when none (or it is gone).
    Dizo::UI::MessageBoards::LoadingPanel* TrackedPanel() const;
    /// Callbacks waiting for the overlay.
    std::size_t WaitingCount() const { return m_callbacks.size(); }

private:
    /// Subscribes to the panel signals (run by the container after injection).
    void Construct();
    void OnShowPanel(const Korvo::Modules::Core::Ui::Scripts::Signals::ShowPanelSignal& signal);
    void OnHidePanel(const Korvo::Modules::Core::Ui::Scripts::Signals::HidePanelSignal& signal);
    void OnCanHide(bool value);
    void OnTriggerVisual(bool value);
    /// Disposes both subscriptions to the tracked overlay and forgets it.
    void StopTracking();
    /// Runs and clears the queued callbacks.
    void ReleaseWaiting();

    engine::Subject<engine::Unit> m_loadingVisualShow;
    engine::Subject<engine::Unit> m_loadingVisualHide;
    std::vector<std::function<void()>> m_callbacks;
    engine::Handle<Dizo::UI::MessageBoards::LoadingPanel> m_loadingPanel;
    engine::Disposable m_disposable;               // the subscription to the tracked overlay's CanHide
    engine::Disposable m_triggerVisualSubscription;
    engine::TrackedObject::ListenerId m_deathListener = 0;  // on the tracked overlay
    engine::SignalBus* m_signalBus = nullptr;      // injected
};

}  // namespace Modules::Core::UI
