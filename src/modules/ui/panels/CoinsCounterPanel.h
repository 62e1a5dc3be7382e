#pragma once
// What every coin counter panel shares (the library's CoinsPanel and the game's own counter): the counter
// follows the player's coins; a sender announces a gain with CoinsAwaiter and then raises the coins, and the
// panel flies the gain it observes from the announcement's tag, each landing coin adding its share to the shown
// number, and runs the sender's callback at the end. Not a class of its own for the type registry: each panel
// describes these fields with DescribeCounter.
//
// The counter always ends on the player's real count: a change while coins are in flight shows the count less
// what is still flying in; a second announcement completes the first (with a warning); a hide stops this
// panel's fly-ins (their senders are still told) and the next show reads the count afresh.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/Format.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pools/TransformPool.h"
#include "framework/ui/UIPanel.h"
#include "modules/model/user/User.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/ui/fly/FlyItemData.h"
#include "modules/ui/fly/FlyItemLogic.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

namespace detail {
inline constexpr const char* kAwaiterNotCleared =
    "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback force cellade";
inline void RunCallback(const std::function<void()>& callback) {
    if (callback) callback();
}
}  // namespace detail

/// TData: the panel's data record, with an `engine::Vec2 AnchorPosition` (where the counter sits).
template <class TData>
class CoinsCounterPanel : public Korvo::Core::UI::UiPanel<TData> {
    using Base = Korvo::Core::UI::UiPanel<TData>;

public:
    /// Where the coins land.
    engine::SceneObject* TargetTag() const { return m_targetTag.Get(); }
    /// The value the counter shows now.
    double ShowedCoins() const { return m_lastCoinsCount; }
    /// Shows `value` (formatted with m_defaultFormat), plays the increase effect when it rose, re-lays the counter.
    void SetShowedCoins(double value) {
        if (auto* effect = m_increaseFxParticleSystem.Get(); effect && !effect->IsPlaying() && value > m_lastCoinsCount)
            effect->Play();
        m_lastCoinsCount = value;
        WriteCounter(value);
        RebuildLayout();
    }

    /// Without data: a record of the content's current anchored position. Moves the content to AnchorPosition.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override {
        if (!data) data = DefaultData();
        Base::Initialize(std::move(data));
        if (engine::RectTransform* content = m_contentRectTransform.Get())
            content->SetAnchoredPosition(this->Data()->AnchorPosition);
    }
    /// Without data: the same default. The content does not move: a shown panel keeps its place.
    void UpdatePanel(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override {
        if (!data) data = DefaultData();
        Base::UpdatePanel(std::move(data));
    }
    /// The counter reads the coin count (no effect); listens to CoinsAwaiter and to the coin count until hidden.
    void ShowPanel(bool showInstant = false) override {
        Base::ShowPanel(showInstant);
        if (!m_user) {
            engine::log::Error("ERROR: " + PanelName() + ": ShowPanel: m_user is NULL!");
            return;
        }
        m_lastCoinsCount = m_user->CoinsCount();
        WriteCounter(m_lastCoinsCount);
        if (this->m_signalBus && !m_awaiterToken) {
            m_awaiterToken = this->m_signalBus->template Subscribe<Signals::CoinsAwaiter>(
                this, [this](const Signals::CoinsAwaiter& awaiter) { OnCoinsAwait(awaiter); });
        }
        this->Subscribe(m_user->CoinsCountReactive(), [this](const double& value) { OnCoinsChanged(value); });
    }
    /// Stops this panel's fly-ins (their senders' callbacks still run) and stops listening.
    void HidePanel(bool hideInstant = false) override {
        StopFlights();
        if (m_awaiterToken) {
            if (this->m_signalBus) this->m_signalBus->Unsubscribe(m_awaiterToken);
            m_awaiterToken = {};
        }
        Base::HidePanel(hideInstant);
    }

    /// Authoring check: lowers the coins by 20, announces 20 from the panel itself, raises them by 20, so 20 fly in.
    void TestValue() {
        if (!m_user) return;
        m_user->SetCoinsCount(m_user->CoinsCount() - 20.0);
        if (this->m_signalBus) this->m_signalBus->Fire(Signals::CoinsAwaiter(20.0, &this->Object(), nullptr));
        m_user->SetCoinsCount(m_user->CoinsCount() + 20.0);
    }

    void OnDestroy() override {
        // A panel object never outlives its hide; a sender still waiting on it must not wait for ever.
        if (Fly::FlyItemLogic* fly = m_flyItemLogic.Get()) fly->Stop(this);
        if (m_lastAwaiter) {
            const std::function<void()> callback = m_lastAwaiter->Callback();
            m_lastAwaiter.reset();
            detail::RunCallback(callback);
        }
        Base::OnDestroy();
    }

protected:
    /// The fields and injections of the counter, for the Describe of each panel.
    template <class T>
    static void DescribeCounter(engine::TypeBuilder<T>& t) {
        t.Field("m_defaultFormat", &CoinsCounterPanel::m_defaultFormat);
        t.Field("m_targetTag", &CoinsCounterPanel::m_targetTag);
        t.Field("m_coinsValue", &CoinsCounterPanel::m_coinsValue);
        t.Field("m_coinPool", &CoinsCounterPanel::m_coinPool);
        t.Field("m_contentRectTransform", &CoinsCounterPanel::m_contentRectTransform);
        t.Field("m_contentLayoutGroup", &CoinsCounterPanel::m_contentLayoutGroup);
        t.Field("m_flyItemLogic", &CoinsCounterPanel::m_flyItemLogic);
        t.Field("m_increaseFxParticleSystem", &CoinsCounterPanel::m_increaseFxParticleSystem);
        t.Inject(&CoinsCounterPanel::m_user);
    }

    /// A coin of a fly-in has landed and the counter has moved on by its share. Nothing here.
    virtual void OnCoinLanded(double share) { static_cast<void>(share); }
    /// The coins changed without an announcement: `settled` is where the counter stands once the coins in
    /// flight have landed, `value` the new count; called before the counter shows the change. Nothing here.
    virtual void OnUnannouncedChange(double settled, double value) {
        static_cast<void>(settled);
        static_cast<void>(value);
    }

    /// The class's simple name, for messages.
    std::string PanelName() const {
        const engine::TypeInfo* type = this->Type();
        if (!type) return "CoinsPanel";
        const std::string& full = type->FullName();
        return full.substr(full.rfind('.') + 1);
    }

private:
    void WriteCounter(double value) {
        if (engine::Text* text = m_coinsValue.Get()) text->SetText(engine::Format("{0:" + m_defaultFormat + "}", value));
    }

    void RebuildLayout() {
        if (engine::LayoutGroup* group = m_contentLayoutGroup.Get()) {
            group->SetDirty();
            if (auto* rect = group->Object().template GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        if (engine::RectTransform* content = m_contentRectTransform.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }

    std::shared_ptr<TData> DefaultData() const {
        auto data = std::make_shared<TData>();
        if (const engine::RectTransform* content = m_contentRectTransform.Get())
            data->AnchorPosition = content->AnchoredPosition();
        return data;
    }

    void OnCoinsAwait(const Signals::CoinsAwaiter& awaiter) {
        if (m_lastAwaiter) {
            engine::log::Warning(detail::kAwaiterNotCleared);
            const std::function<void()> callback = m_lastAwaiter->Callback();
            m_lastAwaiter.reset();
            detail::RunCallback(callback);
        }
        m_lastAwaiter = awaiter;
    }

    /// Stops this panel's fly-ins (their senders are told) and forgets the coins in flight.
    void StopFlights() {
        // Cleared first: the stopped fly-ins report their end from inside Stop.
        m_flightsRunning = 0;
        m_coinsInFlight = 0.0;
        if (Fly::FlyItemLogic* fly = m_flyItemLogic.Get()) fly->Stop(this);
    }

    void OnFlightEnded() {
        if (m_flightsRunning == 0 || --m_flightsRunning > 0) return;
        m_coinsInFlight = 0.0;
        // The shares add up to each gain only up to rounding: the last landing shows the count itself.
        if (m_user && m_user->CoinsCount() != m_lastCoinsCount) SetShowedCoins(m_user->CoinsCount());
    }

    /// Shows a change that flies nothing: the count less what is still flying in, so the counter still ends on
    /// the count; when that would fall below zero the fly-ins stop and the counter shows the count.
    void ShowChange(double value) {
        if (m_flightsRunning == 0) {
            SetShowedCoins(value);
            return;
        }
        const double shown = value - m_coinsInFlight;
        if (shown >= 0.0) {
            SetShowedCoins(shown);
            return;
        }
        StopFlights();
        SetShowedCoins(value);
    }

    void OnCoinsChanged(double value) {
        // Measured from where the counter ends once the coins in flight have landed, not from what it shows now.
        const double settled = m_lastCoinsCount + m_coinsInFlight;
        if (!m_lastAwaiter) {
            OnUnannouncedChange(settled, value);
            ShowChange(value);
            return;
        }
        const double diff = value - settled;
        if (diff <= 0.0) {
            ShowChange(value);
            const std::function<void()> callback = m_lastAwaiter->Callback();
            m_lastAwaiter.reset();
            detail::RunCallback(callback);
            return;
        }

        const Signals::CoinsAwaiter awaiter = *m_lastAwaiter;
        m_lastAwaiter.reset();
        Fly::FlyItemLogic* fly = m_flyItemLogic.Get();
        engine::SceneObject* target = m_targetTag.Get();
        engine::SceneObject* start = awaiter.Tag();
        if (!fly || !target) {
            engine::log::Error("ERROR: " + PanelName() + ": OnCoinsChanged: " + (!fly ? "m_flyItemLogic" : "m_targetTag") +
                               " is NULL!");
            ShowChange(value);
            detail::RunCallback(awaiter.Callback());
            return;
        }
        const engine::Vec3 from = start ? start->GetTransform().Position() : target->GetTransform().Position();
        const Fly::FlyItemData data(diff, target->GetTransform().Position(), from, &m_coinPool);
        ++m_flightsRunning;
        m_coinsInFlight += diff;
        // The completion also runs when the fly-in is stopped or this panel dies: the sender is told whatever
        // happens, the panel only while it lives.
        fly->StartFlyItem(
            data,
            [this](double share) {
                m_coinsInFlight -= share;
                SetShowedCoins(m_lastCoinsCount + share);
                OnCoinLanded(share);
            },
            [self = engine::Handle<CoinsCounterPanel>(this), callback = awaiter.Callback()] {
                if (CoinsCounterPanel* panel = self.Get()) panel->OnFlightEnded();
                detail::RunCallback(callback);
            },
            this);
        RebuildLayout();
    }

    std::string m_defaultFormat = "0.00";
    engine::Handle<engine::SceneObject> m_targetTag;
    engine::Handle<engine::Text> m_coinsValue;
    Korvo::Dizo::Core::Pool::TransformPool m_coinPool;
    engine::Handle<engine::RectTransform> m_contentRectTransform;
    engine::Handle<engine::LayoutGroup> m_contentLayoutGroup;
    engine::AssetRef<Fly::FlyItemLogic> m_flyItemLogic;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_increaseFxParticleSystem;

    std::optional<Signals::CoinsAwaiter> m_lastAwaiter;
    double m_lastCoinsCount = 0.0;
    double m_coinsInFlight = 0.0;  // shares of this panel's running fly-ins not landed yet
    int m_flightsRunning = 0;
    engine::SignalToken m_awaiterToken;
    Model::User::User* m_user = nullptr;  // injected
};

}  // namespace Modules::Core::Modules::Scripts::UI::Panels
