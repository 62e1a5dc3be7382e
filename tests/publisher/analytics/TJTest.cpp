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
    rig.Service<TJ>().StartLevel();  // a fresh install: level 1
    rig.Prefs().SetInt("CurrentLevelIndex_L", 3);
    rig.Service<TJ>().StartLevel();
    rig.Service<TJ>().StartLevel();
    rig.Service<TJ>().FailLevel();
    rig.Service<TJ>().StartLevel();
    const auto sent = Sent();
    std::vector<std::string> starts;
    for (const auto& [method, args] : sent)
        if (method == "startLevel") starts.push_back(std::get<std::string>(args[0]));
    EXPECT_EQ(starts, (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(rig.Service<TJ>().Get().localLevel, 3);
}

TEST_F(Analytics, AFinishSendsItsReportThenTheInGameEventWithTheCounters) {
    rig.Prefs().SetInt("CurrentLevelIndex_L", 5);
    rig.Service<TJ>().Get().levelPt = 2;
    rig.Service<TJ>().Get().weaponPt = 3;
    rig.Service<TJ>().FinishLevel();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Args>{"finishLevel", {std::string("5"), std::string()}}));
    EXPECT_EQ(sent[1], (std::pair<std::string, Args>{
                           "TJCustomEvent",
                           {std::string("self_inGame"), HostMap{{"level", "5_2"}, {"complete", "1"}, {"weapon", "3"}}}}));
    EXPECT_TRUE(rig.rt.Log().Contains("<color=yellow>关卡id：5_2---完成：1---武器类型：3</color>"));
}

TEST_F(Analytics, TheCustomEventsCarryTheirAttributesOrNone) {
    rig.Service<TJ>().Self_store_weapon("");
    rig.Service<TJ>().Self_store_skin("skin_7");
    rig.Service<TJ>().Get().xsLevel = 4;
    rig.Service<TJ>().Get().complete = 1;
    rig.Service<TJ>().Self_event();
    rig.Service<TJ>().App_home_show();
    rig.Service<TJ>().App_loading_show();
    rig.Service<TJ>().App_loading_finish();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].second, (Args{std::string("self_store"), HostMap{{"weapon", ""}}}));
    EXPECT_EQ(sent[1].second, (Args{std::string("self_store"), HostMap{{"skin", "skin_7"}}}));
    EXPECT_EQ(sent[2].second,
              (Args{std::string("self_event"), HostMap{{"level", "4"}, {"complete", "1"}, {"hint", "0"}}}));
    EXPECT_EQ(sent[3].second, (Args{std::string("app_home_show")}));
    EXPECT_EQ(sent[4].second, (Args{std::string("app_loading_show")}));
    // Every report is a static call of the bridge class.
    for (const auto& e : rig.bridge.Journal().Entries()) EXPECT_EQ(e.call.route, engine::HostRoute::Static);
}

}  // namespace
}  // namespace publisher_test
