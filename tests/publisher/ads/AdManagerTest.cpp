// The placement manager: game placement strings, readiness remembered, the level gate, the host's ad-debug
// mode, and the bonus coins of a video.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/ProjectContext.h"
#include "engine/ui/Text.h"
#include "modules/ModulesTestSupport.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/ads/AdManager.h"
#include "publisher/host/ZoRideInject.h"
#include "publisher/tool/ZvUIManager.h"

namespace publisher_test {
namespace {

using ZORIDE::ADNAME;
using ZORIDE::AdManager;

// One row of the placement table: the string a game screen passes and the publisher placement it
// must map to.
struct NameCase {
    std::string placement;
    ADNAME expected;
};
// GoogleTest finds this overload by argument-dependent lookup. The quotes keep the empty placement
// visible in a failure message.
void PrintTo(const NameCase& c, std::ostream* os) { *os << "'" << c.placement << "'"; }

class GameSlotNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GameSlotNames, MapToTheirPublisherPlacement) {
    Rig rig;
    EXPECT_EQ(AdManager::Instance(rig.Rt()).GetAdName(GetParam().placement), GetParam().expected);
}

// The mapping is not one to one: event_map_get_item and event_result_get_item both lead to
// dj_mfzs. It is also case-sensitive, so Not_Enough_Money gives NONE while not_enough_money gives
// coin_mfzs. Unknown and empty strings give NONE as well.
INSTANTIATE_TEST_SUITE_P(
    AdManager, GameSlotNames,
    ::testing::Values(NameCase{"get_uberweapon", ADNAME::upgrade_dj_mfzs}, NameCase{"spin_final", ADNAME::skin},
                      NameCase{"after_result_screen", ADNAME::double_mfzs}, NameCase{"shop_get_coins", ADNAME::shop_mfzs},
                      NameCase{"shop_get_item", ADNAME::skin_mfzs}, NameCase{"event_revive", ADNAME::level_fail_mfzs},
                      NameCase{"event_get_hint", ADNAME::level_up_mfzs}, NameCase{"event_map_get_item", ADNAME::dj_mfzs},
                      NameCase{"event_result_get_item", ADNAME::dj_mfzs}, NameCase{"progress_get_item", ADNAME::box_mfzs},
                      NameCase{"task_level_premium_skin", ADNAME::gift_mfzs},
                      NameCase{"not_enough_money", ADNAME::coin_mfzs}, NameCase{"Not_Enough_Money", ADNAME::NONE},
                      NameCase{"", ADNAME::NONE}, NameCase{"after_shop", ADNAME::NONE}),
    [](const auto& info) {
        // GoogleTest needs a non-empty, unique name for each case, so the empty placement gets a
        // word of its own. A new row must not become equal to another one after the replacement
        // below.
        std::string name = info.param.placement.empty() ? "Empty" : info.param.placement;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The manager belongs to the runtime inside the rig, so the rig has to be declared before the
// reference that is taken from it.
struct Placements : ::testing::Test {
    Rig rig;
    AdManager& ads = AdManager::Instance(rig.Rt());
    std::vector<bool> results;
    // The callback holds a pointer to the fixture and appends each answer in order, so the length
    // of results shows how many requests were answered and not only what they were told.
    AdManager::ResultCallback Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(Placements, ReadinessIsRememberedOnceReportedAndEveryTrueAnswerSendsItsEvent) {
    EXPECT_FALSE(ads.IsAdReady(ADNAME::skin));
    rig.ready["skin"] = true;
    EXPECT_TRUE(ads.IsAdReady(ADNAME::skin));
    // The host now says no, but the placement was reported ready before. The third query is
    // answered from memory, which leaves the host with two questions in all.
    rig.ready["skin"] = false;
    EXPECT_TRUE(ads.IsAdReady(ADNAME::skin));
    EXPECT_EQ(rig.Calls("isAdReady"), 2u);
    const auto events = rig.bridge.Journal().Calls("TJCustomEvent");
    ASSERT_EQ(events.size(), 2u);
    // The second event belongs to the remembered answer: a true result is reported even when the
    // host was not asked.
    EXPECT_EQ(events[1]->call.args,
              (std::vector<engine::HostArg>{std::string("ad_video_ready"), engine::HostMap{{"ad_pos", "skin"}}}));
    EXPECT_TRUE(rig.rt.Log().Contains("准备广告：skin---广告状态：False"));
}

TEST_F(Placements, TheLevelGateAsksTheHostForTheInterstitialsOnlyAtTheStoredLevel) {
    rig.ready["game_win"] = rig.ready["banner"] = rig.ready["skin"] = true;
    // The gate is closed for all three placements, yet only game_win is held back. Banner and skin
    // are opened without a gate question, so their entries here prove that the gate is not
    // consulted for them.
    rig.closedGate["game_win"] = rig.closedGate["banner"] = rig.closedGate["skin"] = true;
    ads.OpenAd(ADNAME::game_win);
    ads.OpenAd(ADNAME::banner);
    ads.OpenAd(ADNAME::game_win, Record());
    ads.OpenAd(ADNAME::skin, Record());
    // Only the refused game_win with a callback has been answered. The first game_win had no
    // callback, and skin is still waiting for its video.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    const auto gates = rig.bridge.Journal().Calls("isAdBeOpenInLevel");
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0]->call.args, (std::vector<engine::HostArg>{std::string("game_win"), 0}));  // level unset: 0
    const auto opened = rig.bridge.Journal().Calls("openAd");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->call.args[0], engine::HostArg(std::string("banner")));
    EXPECT_EQ(opened[1]->call.args[0], engine::HostArg(std::string("skin")));
    EXPECT_TRUE(rig.rt.Log().Contains("IsAdBeOpenInLevel---返回false"));

    // The level is read from the preferences at each request, so the next gate question carries 4
    // instead of 0. With the gate open, the request adds a third openAd to those of banner and
    // skin.
    rig.Prefs().SetInt("CurrentLevelIndex_L", 4);
    rig.closedGate.clear();
    ads.OpenAd(ADNAME::game_win);
    EXPECT_EQ(rig.bridge.Journal().Calls("isAdBeOpenInLevel").back()->call.args[1], engine::HostArg(4));
    EXPECT_EQ(rig.Calls("openAd"), 3u);
}

TEST_F(Placements, AdDebugModeGrantsVideosAtOnceAndOpensNothing) {
    rig.host.SetAnswer("IsPingCe", true);
    // No frame is stepped and no host answer is posted, so the grant has to come from inside
    // OpenAd.
    ads.OpenAd(ADNAME::skin_mfzs, Record());
    EXPECT_EQ(results, (std::vector<bool>{true}));
    ads.OpenAd(ADNAME::game_win);
    ads.OpenAd(ADNAME::banner);
    // The rig has no entry for box_mfzs and the host would answer false. Debug mode answers true
    // before the host is asked, as the zero count of isAdReady calls confirms.
    EXPECT_TRUE(ads.IsAdReady(ADNAME::box_mfzs));
    EXPECT_EQ(rig.Calls("openAd"), 0u);
    EXPECT_EQ(rig.Calls("isAdReady"), 0u);
    EXPECT_TRUE(rig.rt.Log().Contains("debugOpen:skin_mfzs"));

    // The debug menu alone grants nothing; with the stored switch it does.
    rig.host.SetAnswer("IsPingCe", false);
    rig.host.SetAnswer("ISDEBGMENU", true);
    ads.OpenAd(ADNAME::skin_mfzs, Record());
    // Without the stored switch the request takes the normal path, where skin_mfzs is not ready
    // and the callback gets false at once.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    rig.Prefs().SetInt("DEBUGVIDEO", 1);
    ads.OpenAd(ADNAME::skin_mfzs, Record());
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

// The bonus path needs the tool's coin hook (with the player's profile) and its UI root with the award panel.
struct Bonus : Placements {
    // The player's profile lives in the rig's temporary folder. The rig is in the base class and
    // so is built before the models and destroyed after them.
    modules_test::Models models{rig.Rt(), rig.folder.Path() / "models"};
    Publisher::ZoRideInject* inject = nullptr;

    // The order matters: the coin hook is injected with the player's models before any video can
    // pay, and the publisher content is indexed before StartZoRide sets up the UI root from it.
    void AddToolObjects() {
        inject = rig.rt.Create("ZoRideInject")->AddComponent<Publisher::ZoRideInject>();
        models.Container().Inject(*inject);
        rig.Index("publisher");
        Publisher::LoadingUIPanel::StartZoRide(rig.Rt());
    }
    // Runs one whole video: marks the placement ready, opens it and posts the host's answer with
    // adResult 0, which means success. Without the ready entry OpenAd would answer false at once
    // and the posted message would find nobody waiting.
    void Watch(ADNAME placement, int isPlayAgain) {
        rig.ready[ZORIDE::ADNAMEName(placement)] = true;
        ads.OpenAd(placement, Record());
        rig.AnswerVideo(ZORIDE::ADNAMEName(placement), 0, isPlayAgain);
    }
};

TEST_F(Bonus, ASuccessfulVideoWithPlayAgainZeroGrantsItsTableEntryAndStillReportsTrue) {
    AddToolObjects();
    // With isPlayAgain 1 the video succeeds but pays nothing. The same placement with 0 then
    // brings the balance from 0 to 100.
    Watch(ADNAME::double_mfzs, 1);
    EXPECT_EQ(models.User().CoinsCount(), 0.0);
    Watch(ADNAME::double_mfzs, 0);
    EXPECT_EQ(models.User().CoinsCount(), 100.0);
    Watch(ADNAME::skin, 0);  // no entry: nothing
    EXPECT_EQ(models.User().CoinsCount(), 100.0);
    // The caller's answer does not depend on the bonus: it is true with no bonus due, with coins
    // paid and with no table entry.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    auto* panel = ZORIDE::ZvUIManager::Inst(rig.Rt())->Panel<ZORIDE::CoinAwardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsEnable());
    engine::Transform* award = panel->GetTransform().Find("AwardWindow/AwardText");
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->Object().GetComponent<engine::Text>()->GetText(), "100");
    EXPECT_NE(rig.Prefs().GetString(modules_test::kUserKey).find("100"), std::string::npos) << "saved at once";
}

TEST_F(Bonus, MissingToolObjectsAreErrorsAndTheCallerIsStillAnswered) {
    // Only the content is indexed, so the award of 100 is known, while neither the UI root nor the
    // coin hook exists. Each missing object is logged on its own, and neither keeps the callback
    // from running.
    rig.Index("publisher");
    Watch(ADNAME::double_mfzs, 0);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error,
                                      "ERROR: AdManager: SetADCoin: ZvUIManager is NULL! The award of 100 coins is not shown."));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error,
                                      "ERROR: AdManager: SetADCoin: ZoRideInject is NULL! 100 coins are not added."));
}

TEST_F(Placements, AnAnswerAfterItsCallerIsGoneChangesNothing) {
    rig.ready["double_mfzs"] = true;
    engine::SceneObject* caller = rig.rt.Create("ResultPanel");
    // The caller is passed as the owner of the request. Once it is destroyed the callback may no
    // longer run, because it could reach into an object that is gone.
    ads.OpenAd(ADNAME::double_mfzs, Record(), caller);
    engine::Destroy(caller);
    // This answer would pay the bonus if the caller were alive: success with isPlayAgain 0.
    rig.AnswerVideo("double_mfzs", 0, 0);
    EXPECT_TRUE(results.empty());
    // The pause taken for the video is released even though the answer itself is dropped;
    // otherwise the game would stay silent.
    EXPECT_FALSE(rig.Audio().ListenerPause());
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "AdManager: the video of 'double_mfzs' was answered after its caller was destroyed"));
}

}  // namespace
}  // namespace publisher_test
