#pragma once
// The panel base: states, subscription stages, the show and hide animation routine, and the typed form
// UiPanel<T>.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/ui/SubscriptionStage.h"
#include "framework/ui/UIPanelAnimator.h"
#include "framework/ui/UIPanelData.h"
#include "framework/utils/SubscribersContainer.h"

namespace engine {
class Canvas;
class CanvasScaler;
class SceneObject;
class SignalBus;
}  // namespace engine

namespace Korvo::Core::UI {

class UIManager;

/// A component on the root of a panel template. The panel manager instantiates it through the container,
/// initialises it, shows it, ticks it once per frame while registered, hides it and destroys it; a panel object
/// is never reused. Overrides call the base first unless they mean to replace it.
class UIPanel : public engine::Component {
public:
    enum class PanelState : std::int32_t { Hide = 0, Show = 1, Hiding = 2, Showing = 3 };

    UIPanel() = default;
    ~UIPanel() override;

    static void Describe(engine::TypeBuilder<UIPanel>& t);

    // ---- Virtual operations, in slot order ----

    /// BaseData = data; stage Inactive. Called once by the show command, before ShowPanel.
    virtual void Initialize(UIPanelDataPtr data = nullptr);
    /// BaseData = data. Called for a shown panel that is shown again or updated.
    virtual void UpdatePanel(UIPanelDataPtr data = nullptr);
    /// BaseData = null; frees the subscriptions filed under Inactive; stage None. Called once just before the
    /// panel's object is destroyed.
    virtual void DeInitialize();
    /// Empty. Called once per frame by the panel manager while the panel is registered.
    virtual void Tick();
    /// State Showing, stage Show, starts the show animations (state Show once every animator reports its shown
    /// state; at once without animators), then fires ShowPanelSignal.
    virtual void ShowPanel(bool showInstant = false);
    /// State Hiding, starts the hide animations (state Hide at their end), frees the subscriptions filed under
    /// Show, stage Inactive, then fires HidePanelSignal.
    virtual void HidePanel(bool hideInstant = false);
    /// The sort order of the canvas layer the panel is placed on: m_layerOrder (default 1).
    virtual int GetPanelOrder() const;

    // ---- Non-virtual ----

    /// Asks the panel manager to hide this panel by its PanelId (the next frame at the earliest).
    void InvokeHidePanel(std::function<void()> hideAction = nullptr, bool hideInstant = false);

    /// The asset GUID the panel was shown under (set by the show command).
    const std::string& PanelId() const { return m_panelId; }
    void SetPanelId(std::string panelId) { m_panelId = std::move(panelId); }
    PanelState State() const { return m_state; }
    SubscriptionStage CurrentSubscriptionStage() const { return m_currentSubscriptionStage; }
    /// The canvas and scaler of the layer the panel lives on (set by the show command); nullptr before.
    engine::Canvas* Canvas() const { return m_canvas.Get(); }
    void SetCanvas(engine::Canvas* canvas);
    engine::CanvasScaler* CanvasScaler() const { return m_canvasScaler.Get(); }
    void SetCanvasScaler(engine::CanvasScaler* scaler);
    /// The panel manager's UI camera (set by the show command); nullptr before or when there is none.
    engine::SceneObject* UiCamera() const { return m_uiCamera.Get(); }
    void SetUiCamera(engine::SceneObject* camera);
    /// The panel manager (injected).
    UIManager* GetUIManager() const { return m_uiManager.Get(); }
    /// The animator entries of the template.
    const std::vector<UIPanelAnimator>& Animators() const { return m_animators; }
    /// True while the show or hide animation routine runs.
    bool IsAnimating() const;

protected:
    /// The current data record (null when none).
    const UIPanelDataPtr& BaseData() const { return m_baseData; }

    /// Subscribes `callback` to `source` (an observable, reactive property or subject), filed under the current
    /// stage: made in Initialize it lives until DeInitialize, made in ShowPanel after the base call until the
    /// next HidePanel. Made before Initialize (stage None) it is never freed by the base.
    template <class S, class F>
    void Subscribe(const S& source, F&& callback) {
        m_subscribersContainer.Subscribe(source, std::forward<F>(callback),
                                         Utils::SubscriberKey(m_currentSubscriptionStage));
    }
    /// The same under an explicit key (an absent key is the container's own group).
    template <class S, class F>
    void Subscribe(const S& source, F&& callback, Utils::SubscriberKey subscriptionKey) {
        m_subscribersContainer.Subscribe(source, std::forward<F>(callback), std::move(subscriptionKey));
    }
    /// Frees the subscriptions of the current stage.
    void FreeSubscribers();
    /// Frees the subscriptions filed under `subscriptionKey`.
    void FreeSubscribers(Utils::SubscriberKey subscriptionKey);

    engine::SignalBus* m_signalBus = nullptr;  // injected

private:
    using AnimatorCondition = std::function<bool(const UIPanelAnimator&)>;
    using AnimatorDelay = std::function<float(const UIPanelAnimator&)>;
    using AnimatorAction = std::function<void(UIPanelAnimator&)>;

    void StartAnimation(AnimatorCondition condition, AnimatorDelay delay, AnimatorAction action, PanelState final);
    engine::Routine AnimationRoutine(AnimatorCondition condition, AnimatorDelay delay, AnimatorAction action,
                                     PanelState final);
    void WarnMissingAnimators();

    int m_layerOrder = 1;
    std::vector<UIPanelAnimator> m_animators;
    engine::Handle<UIManager> m_uiManager;  // injected
    engine::RoutineHandle m_animationRoutine;
    std::string m_panelId;
    UIPanelDataPtr m_baseData;
    PanelState m_state = PanelState::Hide;
    engine::Handle<engine::Canvas> m_canvas;
    engine::Handle<engine::CanvasScaler> m_canvasScaler;
    engine::Handle<engine::SceneObject> m_uiCamera;
    SubscriptionStage m_currentSubscriptionStage = SubscriptionStage::None;
    Utils::SubscribersContainer m_subscribersContainer;
    bool m_warnedMissingAnimator = false;
};

namespace detail {
/// Logs the bad data record and throws std::bad_cast (a programming error).
[[noreturn]] void ThrowWrongPanelData(const UIPanel& panel, const UIPanelData& data, const std::type_info& wanted);
}  // namespace detail

/// A panel with a typed data record T (derived from UIPanelData). A null record gives a null Data; a record of
/// another class is a programming error and throws std::bad_cast.
template <class T>
class UiPanel : public UIPanel {
    static_assert(std::is_base_of_v<UIPanelData, T>, "UiPanel<T> needs T derived from UIPanelData");

public:
    /// The current record as a T; null when none.
    const std::shared_ptr<T>& Data() const { return m_data; }

    void Initialize(UIPanelDataPtr data = nullptr) override {
        UIPanel::Initialize(data);
        m_data = CastData(data);
    }
    void UpdatePanel(UIPanelDataPtr data = nullptr) override {
        UIPanel::UpdatePanel(data);
        m_data = CastData(data);
    }
    void DeInitialize() override {
        m_data.reset();
        UIPanel::DeInitialize();
    }

private:
    std::shared_ptr<T> CastData(const UIPanelDataPtr& data) const {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) detail::ThrowWrongPanelData(*this, *data, typeid(T));
        return typed;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace Korvo::Core::UI
