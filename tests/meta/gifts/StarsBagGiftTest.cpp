// The stars-bag gift's bookkeeping: stars carried over between gifts and levels, the percent, the ends of a
// show (no stars, no gift left, a bar already full) and the grant.
#include <gtest/gtest.h>

#include "engine/testing/TestRuntime.h"
#include "meta/gifts/CurrencyProgressGftModel.h"
#include "meta/shop/ShopTestSupport.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsResources.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace {

namespace Gifts = Korvo::Modules::Gifts;
using Model = Gifts::CurrencyProgressGftModel;
using shop_test::ShopRig;

// Follows collected stars into gift bars, from one gift to the next and from one level to the
// next. A test sets the saved and collected stars and calls `Setup`, which says whether stars
// pour, the gift opens at once or the show ends. Each landed star is then reported to the model.
// An opened gift is granted or declined, then `OnGiftHandled` tells whether another is left, and
// `ContinueAddedCurrency` pours the remainder into it. The player's record and the collected count
// are shared between the model and the tests.
class StarsBagFixture : public ::testing::Test {
protected:
    // Assets are written, indexed and loaded in that order, and the manager is bound only if it
    // loaded. The model is left uninjected, so a test can still change the config.
    StarsBagFixture() {
        const std::string manager = m_rig.write.RewardsManager({m_rig.write.WeaponSet("gA"), m_rig.write.WeaponSet("gB")});
        m_rig.IndexContent();
        auto* rewards = m_rig.Load<Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>(manager);
        m_table = rewards;
        engine::Container& c = m_rig.Container();
        c.BindInstance(&m_config);
        c.BindInstance(&m_icons);
        if (m_table) c.BindInstance(m_table);
        m_config.m_bonusData = {{"gA", 10}, {"gB", 10}};
        m_icons.Configs.push_back({"bg", "fill", "gA", {}});
    }
    // Call this before using the model, and after replacing `m_bonusData` where a test needs other
    // gifts.
    void Inject() { m_rig.Container().Inject(m_model); }
    auto& Data() { return *m_rig.Game().Data(); }
    // Returns a reference, so tests set the count through it and later see the model bring it to
    // 0.
    int& Collected() { return m_rig.Game().CollectedStars; }
    /// Lands stars until the pour ends; returns how many landed.
    int Pour(Model::StarResult& last) {
        // The number is read once before the loop, because landing stars changes the state it
        // comes from. With nothing to pour, `last` keeps the caller's value.
        const int n = m_model.StarsToPour();
        for (int i = 0; i < n; ++i) last = m_model.OnStarArrived();
        return n;
    }

    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    Gifts::CurrencyBonusProgressConfig m_config;
    Gifts::GiftsToIcons m_icons;
    Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_table = nullptr;
    Model m_model;
};

// Gifts of 10 and 10, 12 stars: 10 open the first, 2 go to the second and are saved for it.
TEST_F(StarsBagFixture, StarsLeftOverGoToTheNextGiftAndAreCarriedToTheNextLevel) {
    ASSERT_TRUE(m_table);
    Inject();
    Collected() = 12;
    std::vector<bool> ends;
    // Records how each pour ended: true when the gift opened, false when the stars ran out first.
    m_model.EventCurrencyAnimationComplete.AddListener([&](bool opened) { ends.push_back(opened); });
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    Model::StarResult last{};
    EXPECT_EQ(Pour(last), 10);
    EXPECT_EQ(last, Model::StarResult::GiftOpened);
    EXPECT_EQ(m_model.ProgressPercent().Value(), 100);
    ASSERT_TRUE(m_model.ApplyGift(2));
    EXPECT_EQ(std::dynamic_pointer_cast<WeaponSetItem>(m_rig.User().GetItem("gA"))->SlotIndex, 0);
    // The order is fixed: grant or decline the gift, report it handled, then continue. True means
    // another gift is waiting for the 12 - 10 = 2 stars left.
    ASSERT_TRUE(m_model.OnGiftHandled());
    ASSERT_EQ(m_model.ContinueAddedCurrency(), Model::SetupResult::Pour);
    EXPECT_EQ(m_model.CurrentGift()->GiftId, "gB");
    EXPECT_EQ(Pour(last), 2);
    EXPECT_EQ(last, Model::StarResult::StarsRanOut);
    EXPECT_EQ(m_model.ProgressPercent().Value(), 20);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
    EXPECT_EQ(Data().CurrentCurrencyOnGift, 2);
    EXPECT_EQ(Data().LastCurrencyGiftIdFill, "gB");
    EXPECT_EQ(Collected(), 0);

    // The next level: 2 saved for gB, 5 collected; the bar starts at 20 %.
    m_rig.Game().Load();
    Collected() = 5;
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    EXPECT_EQ(m_model.StartCurrency(), 2);
    EXPECT_EQ(m_model.ProgressPercent().Value(), 20);
    EXPECT_EQ(Pour(last), 5);
    // The 2 saved stars and the 5 new ones add up to 7 of 10.
    EXPECT_EQ(Data().CurrentCurrencyOnGift, 7);
}

// The 3 stars belonged to "gA". Since it is owned by now, the model turns to "gB" and starts its
// bar at 0 instead of moving them over.
TEST_F(StarsBagFixture, StarsSavedForAGiftNowOwnedAreDropped) {
    Inject();
    Data().LastCurrencyGiftIdFill = "gA";
    Data().CurrentCurrencyOnGift = 3;
    auto set = std::make_shared<WeaponSetItem>();
    set->SetId("gA");
    set->SetValue(1.0);
    m_rig.User().AddItem(set, false, false);
    Collected() = 1;
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    EXPECT_EQ(m_model.StartCurrency(), 0);
    EXPECT_EQ(Data().LastCurrencyGiftIdFill, "gB");
}

// 7 of 10 saved, 5 collected: 3 fly and open the gift; after a decline 2 go to the next.
TEST_F(StarsBagFixture, OnlyTheStarsTheBarNeedsFlyAndADeclinedGiftNeverComesBack) {
    Inject();
    Data().LastCurrencyGiftIdFill = "gA";
    Data().CurrentCurrencyOnGift = 7;
    Collected() = 5;
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    EXPECT_EQ(m_model.StarsToPour(), 3);
    Model::StarResult last{};
    Pour(last);
    EXPECT_EQ(last, Model::StarResult::GiftOpened);
    // Declined twice on purpose: the id must be listed once.
    m_model.MarkSkippedCurrentItem();
    m_model.MarkSkippedCurrentItem();
    EXPECT_EQ(Data().CurrencySkippedItems, std::vector<std::string>{"gA"});
    ASSERT_TRUE(m_model.OnGiftHandled());
    ASSERT_EQ(m_model.ContinueAddedCurrency(), Model::SetupResult::Pour);
    EXPECT_EQ(m_model.StarsToPour(), 2);
    EXPECT_EQ(m_model.CurrentGift()->GiftId, "gB");
}

TEST_F(StarsBagFixture, ZeroStarsEndAtOnceAndAFullSavedBarOpensAtOnce) {
    Inject();
    Collected() = 0;
    EXPECT_EQ(m_model.Setup(), Model::SetupResult::NoStars);
    EXPECT_EQ(m_model.StarsToPour(), 0);

    Data().LastCurrencyGiftIdFill = "gA";
    // 12 saved against a need of 10 leaves nothing to pour, and the percent stops at 100 instead
    // of showing 120.
    Data().CurrentCurrencyOnGift = 12;  // the gift needs fewer stars than were saved
    Collected() = 4;
    EXPECT_EQ(m_model.Setup(), Model::SetupResult::OpenAtOnce);
    EXPECT_EQ(m_model.ProgressPercent().Value(), 100);
    EXPECT_EQ(m_model.StarsToPour(), 0);
}

// Declining the last gift sets IsAllOpened; a later show finds no gift and ends as all opened.
TEST_F(StarsBagFixture, DecliningTheLastGiftEndsTheShowsForGood) {
    // A single gift needing 2 of the 3 stars. The third has no gift to go to, yet the collected
    // count is still cleared, and stars collected later can't start another show.
    m_config.m_bonusData = {{"gA", 2}};
    Inject();
    Collected() = 3;
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    Model::StarResult last{};
    Pour(last);
    EXPECT_EQ(last, Model::StarResult::GiftOpened);
    m_model.MarkSkippedCurrentItem();
    EXPECT_FALSE(m_model.OnGiftHandled());
    EXPECT_TRUE(Data().IsAllOpened);
    EXPECT_EQ(Collected(), 0);
    Collected() = 4;
    EXPECT_EQ(m_model.Setup(), Model::SetupResult::AllOpened);
}

TEST_F(StarsBagFixture, AGiftThatIsNoShopItemGrantsNothing) {
    // The bar fills for an id without a shop item; the lookup fails when the gift is applied,
    // which logs an error, returns null and adds nothing.
    m_config.m_bonusData = {{"nothing", 2}};
    Inject();
    Collected() = 2;
    ASSERT_EQ(m_model.Setup(), Model::SetupResult::Pour);
    m_rt.ExpectError("ERROR: CurrencyProgressGftModel -> GetShopItemConfig");
    EXPECT_EQ(m_model.ApplyGift(2), nullptr);
    EXPECT_TRUE(m_rig.User().GetItems<WeaponSetItem>().empty());
}

// 1/8 is 12.5 % and goes down to the even 12, while 3/8 is 37.5 % and goes up to the even 38. A
// need of 0 gives 0 instead of a division by zero.
TEST(StarsBagPercent, RoundsHalvesToEven) {
    EXPECT_EQ(Model::PercentOf(1, 8), 12);
    EXPECT_EQ(Model::PercentOf(3, 8), 38);
    EXPECT_EQ(Model::PercentOf(1, 3), 33);
    EXPECT_EQ(Model::PercentOf(2, 3), 67);
    EXPECT_EQ(Model::PercentOf(10, 10), 100);
    EXPECT_EQ(Model::PercentOf(1, 0), 0);
}

// The expected message carries the gift's id, so a bad entry can be found from the log.
TEST(StarsBagConfig, AGiftNeedingNoStarIsRefusedAtLoad) {
    engine::TestRuntime rt;
    Gifts::CurrencyBonusProgressConfig config;
    config.m_bonusData = {{"free", 0}};
    rt.ExpectError("ERROR: CurrencyBonusProgressConfig -> Init: gift free");
    config.Init();
}

}  // namespace
