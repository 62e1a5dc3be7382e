/*
 * Completes a level's result arguments whenever SessionArgs is signalled. Init ties the handler to
 * the bus, and the handler reads the level number and the decline count from the models, turns
 * both into a coin multiplier and writes the widget records. Absent models fall back to level 1,
 * try 0 and multiplier 1.
 */
#include "gamecore/results/ResultScreenSessionFiller.h"

#include "gamecore/results/LevelMultipliersConfig.h"
#include "gamecore/results/ResultScreenData.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "modules/model/user/User.h"

namespace Korvo::ResultScreen {

using Korvo::GameCore::Gameplay::SessionArgsPtr;
namespace Widgets = UI::Widgets;

void ResultScreenSessionFiller::Describe(engine::TypeBuilder<ResultScreenSessionFiller>& t) {
    t.Name("Korvo.ResultScreen.ResultScreenSessionFiller");
    t.Inject(&ResultScreenSessionFiller::User);
    t.Inject(&ResultScreenSessionFiller::Signals);
    t.Inject(&ResultScreenSessionFiller::ResultScreenData);
    t.Inject(&ResultScreenSessionFiller::LevelMultipliersConfig);
    t.Init(&ResultScreenSessionFiller::Init);
}

void ResultScreenSessionFiller::Init() {
    if (!Signals) return;
    // Drops the earlier subscription first, so that a repeated Init does not fill the same
    // arguments twice.
    Signals->Unsubscribe(m_subscription);
    m_subscription = Signals->Subscribe<SessionArgsPtr>(this, [this](const SessionArgsPtr& args) { OnSessionArgsFill(args); });
}

void ResultScreenSessionFiller::OnSessionArgsFill(const SessionArgsPtr& args) {
    if (!args) return;
    const auto* profile = User ? User->Data() : nullptr;
    const int levelNumber = profile ? profile->CurrentLevelNumber : 1;
    // Looks before creating, so a title the level has already set keeps its own value.
    if (!args->GetWidgetArgs<Widgets::ResultTitleWidgetData>())
        args->GetOrCreateWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin = args->IsWin;
    if (!args->GetWidgetArgs<Widgets::ResultLevelWidgetData>())
        args->GetOrCreateWidgetArgs<Widgets::ResultLevelWidgetData>()->LevelNumber = levelNumber;
    const int tryIndex =
        ResultScreenData && ResultScreenData->Data() ? ResultScreenData->Data()->ProfitMultiplierTryIndex : 0;
    // The table is indexed from 0: level 1 with no declined offers asks for entry (0, 0).
    const int multiplier = LevelMultipliersConfig ? LevelMultipliersConfig->GetLevelMultiplier(levelNumber - 1, tryIndex) : 1;
    // Unlike the two records above, this one is updated even if it exists; just these two fields
    // change.
    const std::shared_ptr<Widgets::MoneyProfitData> money = args->GetOrCreateWidgetArgs<Widgets::MoneyProfitData>();
    money->IsWin = args->IsWin;
    money->Multiplier = multiplier;
}

}  // namespace Korvo::ResultScreen
