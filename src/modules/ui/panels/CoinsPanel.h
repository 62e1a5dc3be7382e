#pragma once
// The small counter of the player's coins over the menu and result screens. A sender announces a gain with
// CoinsAwaiter and then raises the coins; the panel flies the observed gain in from the announcement's tag,
// each landing coin adding its share to the shown number, and runs the sender's callback at the end.
#include <optional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pools/TransformPool.h"
#include "framework/ui/UIPanel.h"
#include "modules/model/user/User.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/ui/fly/FlyItemLogic.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

/// The panel's data: where its counter sits. Made by the money-profit widget.
class CoinsPanelData : public Korvo::Core::UI::UIPanelData {
public:
    engine::Vec2 AnchorPosition{0.0f, 0.0f};  ///< anchored position of the counter's content rectangle

    static void Describe(engine::TypeBuilder<CoinsPanelData>& t);
};

class CoinsPanel : public Korvo::Core::UI::UiPanel<CoinsPanelData> {
public:
    using CoinsPanelData = Panels::CoinsPanelData;

    /// Where the coins land.
    engine::SceneObject* TargetTag() const { return m_targetTag.Get(); }
    /// The value the counter shows now.
    double ShowedCoins() const { return m_lastCoinsCount; }
    /// Shows `value` (formatted with m_defaultFormat), plays the increase effect when it rose, re-lays the counter.
    void SetShowedCoins(double value);

    /// Without data: a record of the content's current anchored position. Moves the content to AnchorPosition.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Without data: the same default. The content does not move: a shown panel keeps its place.
    void UpdatePanel(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// The counter reads the coin count (no effect); listens to CoinsAwaiter and to the coin count until hidden.
    void ShowPanel(bool showInstant = false) override;
    /// Stops this panel's fly-ins (their senders' callbacks still run) and stops listening.
    void HidePanel(bool hideInstant = false) override;

    /// Authoring check: lowers the coins by 20, announces 20 from the panel itself, raises them by 20.
    void TestValue();

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CoinsPanel>& t);

private:
    void OnCoinsAwait(const Signals::CoinsAwaiter& awaiter);
    void OnCoinsChanged(double value);
    /// Shows a change that flies nothing: the count less what is still flying in, so the counter still ends on
    /// the count; when that would fall below zero the fly-ins stop and the counter shows the count.
    void ShowChange(double value);
    /// Stops this panel's fly-ins (their senders are told) and forgets the coins in flight.
    void StopFlights();
    void OnFlightEnded();
    void RebuildLayout();
    std::shared_ptr<CoinsPanelData> DefaultData() const;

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
