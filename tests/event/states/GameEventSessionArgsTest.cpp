// The event level's result record: the game core's record as panel data.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "event/levels/GameEventSessionArgs.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"

namespace event_states_test {
namespace {

using Korvo::Modules::GameEvent::Main::GameEventSessionArgs;
namespace Widgets = Korvo::ResultScreen::UI::Widgets;

TEST(GameEventSessionArgs, OneRecordPerClassFoundByItsClassOrABaseAndClearedWithTheRest) {
    // Run for its effect alone, as the result is dropped: the class is described before a record
    // of it is asked for.
    engine::TypeOf<Widgets::MoneyProfitData>();
    GameEventSessionArgs args;
    auto money = args.GetOrCreateWidgetArgs<Widgets::MoneyProfitData>();
    EXPECT_EQ(args.GetOrCreateWidgetArgs<Widgets::MoneyProfitData>(), money);
    EXPECT_EQ(args.WidgetArgs().size(), 1u);
    // With a single record stored, a query by base class has just one possible answer.
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<Korvo::Core::UI::UIPanelData>()), money) << "asked by a base class";
    // A plain lookup of a class without a record gives null, where GetOrCreateWidgetArgs would
    // make one.
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<Widgets::ResultTitleWidgetData>()), nullptr);
    // Both fields are moved off their cleared values first, so the checks below can tell that
    // Clear reset them.
    args.IsWin = true;
    args.RestartsCount = 1;
    args.Clear();
    EXPECT_FALSE(args.IsWin);
    EXPECT_EQ(args.RestartsCount, 0);
    EXPECT_TRUE(args.WidgetArgs().empty());
}

}  // namespace
}  // namespace event_states_test
