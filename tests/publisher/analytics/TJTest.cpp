// Publisher analytics: the level reports and custom events of TJ reach the host's journal with their
// parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher/PublisherTestSupport.h"
#include "publisher/analytics/TJ.h"

namespace publisher_test {
namespace {

using engine::HostArg;
using engine::HostMap;
using Publisher::TJ;
using Args = std::vector<HostArg>;

// Each test gets a new runtime with empty preferences, so the level and the counters of TJ begin
// at their defaults.
struct Analytics : ::testing::Test {
    Rig rig;
    /// Every call of the host, "method" then its arguments.
    std::vector<std::pair<std::string, Args>> Sent() {
        std::vector<std::pair<std::string, Args>> out;
        for (const auto& e : rig.bridge.Journal().Entries()) out.emplace_back(e.call.method, e.call.args);
        return out;
    }
};

TEST_F(Analytics, AStartIsReportedOncePerLevelUntilAFail) {
    TJ::StartLevel(rig.Rt());  // a fresh install: level 1
    // The next two starts are both for level 3 and only the first is sent. The fail clears that
    // memory, so the start after it is sent again, which gives 1, 3, 3.
    rig.Prefs().SetInt("CurrentLevelIndex_L", 3);
    TJ::StartLevel(rig.Rt());
    TJ::StartLevel(rig.Rt());
    TJ::FailLevel(rig.Rt());
    TJ::StartLevel(rig.Rt());
    const auto sent = Sent();
    std::vector<std::string> starts;
    // The fail report is in the journal too, so the starts are picked out by method name.
    for (const auto& [method, args] : sent)
        if (method == "startLevel") starts.push_back(std::get<std::string>(args[0]));
    EXPECT_EQ(starts, (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(TJ::Get(rig.Rt()).localLevel, 3);
}

TEST_F(Analytics, AFinishSendsItsReportThenTheInGameEventWithTheCounters) {
    rig.Prefs().SetInt("CurrentLevelIndex_L", 5);
    // The counters are kept per runtime and read when the level finishes. Level 5 with levelPt 2
    // becomes the label 5_2, and weaponPt 3 becomes the weapon attribute. The complete attribute
    // is 1 without the test setting it.
    TJ::Get(rig.Rt()).levelPt = 2;
    TJ::Get(rig.Rt()).weaponPt = 3;
    TJ::FinishLevel(rig.Rt());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Args>{"finishLevel", {std::string("5"), std::string()}}));
    EXPECT_EQ(sent[1], (std::pair<std::string, Args>{
                           "TJCustomEvent",
                           {std::string("self_inGame"), HostMap{{"level", "5_2"}, {"complete", "1"}, {"weapon", "3"}}}}));
    EXPECT_TRUE(rig.rt.Log().Contains("<color=yellow>关卡id：5_2---完成：1---武器类型：3</color>"));
}

TEST_F(Analytics, TheCustomEventsCarryTheirAttributesOrNone) {
    TJ::Self_store_weapon(rig.Rt(), "");
    TJ::Self_store_skin(rig.Rt(), "skin_7");
    TJ::Get(rig.Rt()).xsLevel = 4;
    TJ::Get(rig.Rt()).complete = 1;
    // The event takes its attributes from the shared state. The hint counter was not touched and
    // is sent as 0 instead of being left out.
    TJ::Self_event(rig.Rt());
    TJ::App_home_show(rig.Rt());
    TJ::App_loading_show(rig.Rt());
    TJ::App_loading_finish(rig.Rt());
    const auto sent = Sent();
    // Six reports are called but only five reach the host, because App_loading_finish sends
    // nothing.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].second, (Args{std::string("self_store"), HostMap{{"weapon", ""}}}));
    EXPECT_EQ(sent[1].second, (Args{std::string("self_store"), HostMap{{"skin", "skin_7"}}}));
    EXPECT_EQ(sent[2].second,
              (Args{std::string("self_event"), HostMap{{"level", "4"}, {"complete", "1"}, {"hint", "0"}}}));
    // An event without attributes has its name as the only argument; no empty map is added.
    EXPECT_EQ(sent[3].second, (Args{std::string("app_home_show")}));
    EXPECT_EQ(sent[4].second, (Args{std::string("app_loading_show")}));
    // Every report is a static call of the bridge class.
    for (const auto& e : rig.bridge.Journal().Entries()) EXPECT_EQ(e.call.route, engine::HostRoute::Static);
}

}  // namespace
}  // namespace publisher_test
