/*
 * Turns a scripted win or loss into calls on the event's level result, the object that ordinary
 * event levels report to. On a win the arguments for the result panel are stored in the event data
 * model first and the completion is reported second, so whatever reacts to the report finds them
 * in place. A loss stores no arguments.
 */
#include "event/main/ScriptedEventLevelInfo.h"

#include <memory>

#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/states/GameEventInterfaces.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"

namespace Korvo::Modules::GameEvent::Main {

namespace {
constexpr int kMultiplier = 2;
}

void ScriptedEventLevelInfo::Describe(engine::TypeBuilder<ScriptedEventLevelInfo>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.ScriptedEventLevelInfo").Base<Korvo::GameCore::Gameplay::ScriptedLevelInfo>();
    t.Inject(&ScriptedEventLevelInfo::m_eventLevelResult);
    t.InjectOptional(&ScriptedEventLevelInfo::m_gameEventDataModel);
    t.InjectOptional(&ScriptedEventLevelInfo::m_gameConfig);
}

bool ScriptedEventLevelInfo::Report(bool win) {
    if (!m_eventLevelResult) return false;
    // Without the data model a win is still reported below, only with no arguments stored for the
    // panel.
    if (win && m_gameEventDataModel) {
        namespace W = Korvo::ResultScreen::UI::Widgets;
        auto args = std::make_shared<GameEventSessionArgs>();
        args->IsWin = true;
        args->GetOrCreateWidgetArgs<W::ResultTitleWidgetData>()->IsWin = true;
        auto money = args->GetOrCreateWidgetArgs<W::MoneyProfitData>();
        money->IsWin = true;
        money->Multiplier = kMultiplier;
        // Stands in when no config is bound, so the coins are then the count a default-constructed
        // config gives.
        static const ::Configs::GameConfig kNewAsset;
        money->SoftMoneyProfit = (m_gameConfig ? m_gameConfig : &kNewAsset)->NumberCoinsForCompletedLevel();
        const auto* data = m_gameEventDataModel->Data();
        // The index counts from 0 and the shown number from 1: index 4 shows as 5, and a missing
        // record shows as 1.
        args->GetOrCreateWidgetArgs<W::ResultLevelWidgetData>()->LevelNumber = (data ? data->CurrentLevelIndex().Value() : 0) + 1;
        m_gameEventDataModel->GameEventSessionArgs = args;
    }
    if (win) m_eventLevelResult->OnLevelComplete();
    else m_eventLevelResult->OnLevelFail();
    return true;
}

}  // namespace Korvo::Modules::GameEvent::Main
