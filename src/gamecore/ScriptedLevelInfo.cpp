/*
 * Plays the part of a level whose outcome a script decides. Initialize arms it and subscribes to
 * the session args signal; Win or Lose then stores the outcome and reports it through
 * m_levelResult. When the session args are sent round, OnSessionArgsFill writes the stored
 * outcome, coins and stars into the result widgets' data. DeInitialize ends the subscription and
 * makes Win and Lose refuse again.
 */
#include "gamecore/ScriptedLevelInfo.h"

#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanelExtension.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "gamecore/results/widgets/StarsWidget.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Korvo::GameCore::Gameplay {

namespace Widgets = Korvo::ResultScreen::UI::Widgets;

void ScriptedLevelInfo::Describe(engine::TypeBuilder<ScriptedLevelInfo>& t) {
    t.Name("Korvo.GameCore.Gameplay.ScriptedLevelInfo").Base<LevelInfo>();
    t.Field("m_coins", &ScriptedLevelInfo::m_coins);
    t.Field("m_allStars", &ScriptedLevelInfo::m_allStars);
    t.Field("m_activeStars", &ScriptedLevelInfo::m_activeStars);
    t.Inject(&ScriptedLevelInfo::m_levelResult);
    t.InjectOptional(&ScriptedLevelInfo::m_signals);
    t.InjectOptional(&ScriptedLevelInfo::m_uiManager);
    t.InjectOptional(&ScriptedLevelInfo::m_gameData);
}

void ScriptedLevelInfo::Initialize(LevelConfig* config) {
    LevelInfo::Initialize(config);
    m_initialized = true;
    m_isWin = false;
    // The token check keeps a repeated Initialize from subscribing twice, which would fill the
    // args twice.
    if (m_signals && !m_sessionArgsToken)
        m_sessionArgsToken = m_signals->Subscribe<SessionArgsPtr>(this, [this](const SessionArgsPtr& a) { OnSessionArgsFill(a); });
    // Shown when no screen has shown the curtain yet, so the result screens have one to close.
    if (m_uiManager) Korvo::TransactScreen::UI::Panels::TransactPanelExtension::SetTransactPanelOpen(*m_uiManager.Get(), true);
}

void ScriptedLevelInfo::DeInitialize() {
    m_initialized = false;
    if (m_signals) m_signals->Unsubscribe(m_sessionArgsToken);
    // Cleared so that the next Initialize subscribes again.
    m_sessionArgsToken = {};
    LevelInfo::DeInitialize();
}

bool ScriptedLevelInfo::Win() {
    if (!m_initialized) return false;
    // Stored ahead of the report, so session args filled as a result of it already see this
    // outcome.
    m_isWin = true;
    return Report(true);
}

bool ScriptedLevelInfo::Lose() {
    if (!m_initialized) return false;
    m_isWin = false;
    return Report(false);
}

bool ScriptedLevelInfo::Report(bool win) {
    // Virtual, so a derived level can report elsewhere; this version needs the injected hub.
    if (!m_levelResult) return false;
    if (win) m_levelResult->OnLevelComplete();
    else m_levelResult->OnLevelFail();
    return true;
}

void ScriptedLevelInfo::OnSessionArgsFill(const SessionArgsPtr& args) {
    if (!args) return;
    args->GetOrCreateWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin = m_isWin;
    const double coins = m_isWin ? m_coins : 0.0;
    auto money = args->GetOrCreateWidgetArgs<Widgets::MoneyProfitData>();
    money->IsWin = m_isWin;
    money->SoftMoneyProfit = coins;
    // The cast drops the fraction: a win worth 12.7 stores 12 here, while the money widget gets
    // 12.7. A loss stores 0 in both.
    if (m_gameData) m_gameData->EarnedCoins = static_cast<int>(coins);
    if (m_allStars > 0) {
        auto stars = args->GetOrCreateWidgetArgs<Widgets::StarsWidgetData>();
        stars->AllStarsCount = m_allStars;
        // With 3 stars of which 2 are active, a win lights 2 of 3 and a loss 0 of 3.
        stars->ActiveStarsCount = m_isWin ? m_activeStars : 0;
        stars->IsAnimate = true;
    }
}

}  // namespace Korvo::GameCore::Gameplay
