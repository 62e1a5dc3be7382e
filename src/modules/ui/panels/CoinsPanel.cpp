#include "modules/ui/panels/CoinsPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "modules/ui/fly/FlyItemData.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

namespace {
constexpr const char* kAwaiterNotCleared =
    "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback force cellade";

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}
}  // namespace

void CoinsPanelData::Describe(engine::TypeBuilder<CoinsPanelData>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel.CoinsPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void CoinsPanel::Describe(engine::TypeBuilder<CoinsPanel>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_defaultFormat", &CoinsPanel::m_defaultFormat);
    t.Field("m_targetTag", &CoinsPanel::m_targetTag);
    t.Field("m_coinsValue", &CoinsPanel::m_coinsValue);
    t.Field("m_coinPool", &CoinsPanel::m_coinPool);
    t.Field("m_contentRectTransform", &CoinsPanel::m_contentRectTransform);
    t.Field("m_contentLayoutGroup", &CoinsPanel::m_contentLayoutGroup);
    t.Field("m_flyItemLogic", &CoinsPanel::m_flyItemLogic);
    t.Field("m_increaseFxParticleSystem", &CoinsPanel::m_increaseFxParticleSystem);
    t.Inject(&CoinsPanel::m_user);
}

std::shared_ptr<CoinsPanelData> CoinsPanel::DefaultData() const {
    auto data = std::make_shared<CoinsPanelData>();
    if (const engine::RectTransform* content = m_contentRectTransform.Get())
        data->AnchorPosition = content->AnchoredPosition();
    return data;
}

void CoinsPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    if (!data) data = DefaultData();
    UiPanel::Initialize(std::move(data));
    if (engine::RectTransform* content = m_contentRectTransform.Get()) content->SetAnchoredPosition(Data()->AnchorPosition);
}

void CoinsPanel::UpdatePanel(Korvo::Core::UI::UIPanelDataPtr data) {
    if (!data) data = DefaultData();
    UiPanel::UpdatePanel(std::move(data));
}

void CoinsPanel::ShowPanel(bool showInstant) {
    UiPanel::ShowPanel(showInstant);
    if (!m_user) {
        engine::log::Error("ERROR: CoinsPanel: ShowPanel: m_user is NULL!");
        return;
    }
    m_lastCoinsCount = m_user->CoinsCount();
    if (engine::Text* text = m_coinsValue.Get()) text->SetText(engine::Format("{0:" + m_defaultFormat + "}", m_lastCoinsCount));
    if (m_signalBus && !m_awaiterToken) {
        m_awaiterToken = m_signalBus->Subscribe<Signals::CoinsAwaiter>(
            this, [this](const Signals::CoinsAwaiter& awaiter) { OnCoinsAwait(awaiter); });
    }
    Subscribe(m_user->CoinsCountReactive(), [this](const double& value) { OnCoinsChanged(value); });
}

void CoinsPanel::HidePanel(bool hideInstant) {
    StopFlights();
    if (m_awaiterToken) {
        if (m_signalBus) m_signalBus->Unsubscribe(m_awaiterToken);
        m_awaiterToken = {};
    }
    UiPanel::HidePanel(hideInstant);
}

void CoinsPanel::OnDestroy() {
    // A panel object never outlives its hide; a sender still waiting on it must not wait for ever.
    if (Fly::FlyItemLogic* fly = m_flyItemLogic.Get()) fly->Stop(this);
    if (m_lastAwaiter) {
        const std::function<void()> callback = m_lastAwaiter->Callback();
        m_lastAwaiter.reset();
        Run(callback);
    }
    UiPanel::OnDestroy();
}

void CoinsPanel::SetShowedCoins(double value) {
    if (auto* effect = m_increaseFxParticleSystem.Get(); effect && !effect->IsPlaying() && value > m_lastCoinsCount)
        effect->Play();
    m_lastCoinsCount = value;
    if (engine::Text* text = m_coinsValue.Get()) text->SetText(engine::Format("{0:" + m_defaultFormat + "}", value));
    RebuildLayout();
}

void CoinsPanel::RebuildLayout() {
    if (engine::LayoutGroup* group = m_contentLayoutGroup.Get()) {
        group->SetDirty();
        if (auto* rect = group->Object().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    if (engine::RectTransform* content = m_contentRectTransform.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void CoinsPanel::OnCoinsAwait(const Signals::CoinsAwaiter& awaiter) {
    if (m_lastAwaiter) {
        engine::log::Warning(kAwaiterNotCleared);
        const std::function<void()> callback = m_lastAwaiter->Callback();
        m_lastAwaiter.reset();
        Run(callback);
    }
    m_lastAwaiter = awaiter;
}

void CoinsPanel::StopFlights() {
    // Cleared first: the stopped fly-ins report their end from inside Stop.
    m_flightsRunning = 0;
    m_coinsInFlight = 0.0;
    if (Fly::FlyItemLogic* fly = m_flyItemLogic.Get()) fly->Stop(this);
}

void CoinsPanel::OnFlightEnded() {
    if (m_flightsRunning == 0 || --m_flightsRunning > 0) return;
    m_coinsInFlight = 0.0;
    // The shares add up to each gain only up to rounding: the last landing shows the count itself.
    if (m_user && m_user->CoinsCount() != m_lastCoinsCount) SetShowedCoins(m_user->CoinsCount());
}

void CoinsPanel::ShowChange(double value) {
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

void CoinsPanel::OnCoinsChanged(double value) {
    if (!m_lastAwaiter) {
        ShowChange(value);
        return;
    }
    // Measured from where the counter ends once the coins in flight have landed, not from what it shows now.
    const double diff = value - (m_lastCoinsCount + m_coinsInFlight);
    if (diff <= 0.0) {
        ShowChange(value);
        const std::function<void()> callback = m_lastAwaiter->Callback();
        m_lastAwaiter.reset();
        Run(callback);
        return;
    }

    const Signals::CoinsAwaiter awaiter = *m_lastAwaiter;
    m_lastAwaiter.reset();
    Fly::FlyItemLogic* fly = m_flyItemLogic.Get();
    engine::SceneObject* target = m_targetTag.Get();
    engine::SceneObject* start = awaiter.Tag();
    if (!fly || !target) {
        engine::log::Error(std::string("ERROR: CoinsPanel: OnCoinsChanged: ") +
                           (!fly ? "m_flyItemLogic" : "m_targetTag") + " is NULL!");
        ShowChange(value);
        Run(awaiter.Callback());
        return;
    }
    const engine::Vec3 from = start ? start->GetTransform().Position() : target->GetTransform().Position();
    const Fly::FlyItemData data(diff, target->GetTransform().Position(), from, &m_coinPool);
    ++m_flightsRunning;
    m_coinsInFlight += diff;
    // The completion also runs when the fly-in is stopped or this panel dies: the sender is told whatever happens,
    // the panel only while it lives.
    fly->StartFlyItem(
        data,
        [this](double share) {
            m_coinsInFlight -= share;
            SetShowedCoins(m_lastCoinsCount + share);
        },
        [self = engine::Handle<CoinsPanel>(this), callback = awaiter.Callback()] {
            if (CoinsPanel* panel = self.Get()) panel->OnFlightEnded();
            Run(callback);
        },
        this);
    RebuildLayout();
}

void CoinsPanel::TestValue() {
    if (!m_user) return;
    m_user->SetCoinsCount(m_user->CoinsCount() - 20.0);
    if (m_signalBus) m_signalBus->Fire(Signals::CoinsAwaiter(20.0, &Object(), nullptr));
    m_user->SetCoinsCount(m_user->CoinsCount() + 20.0);
}

}  // namespace Modules::Core::Modules::Scripts::UI::Panels
