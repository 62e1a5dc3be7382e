// The bonus progress gift: the bar per level over the game's and the framework's marks, configs that are
// refused, the target gift walked by the saved index, and the offer's grant and skip.
#include <gtest/gtest.h>

#include "engine/testing/TestRuntime.h"
#include "meta/gifts/BonusLevelsController.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "meta/gifts/CurrencyBonusProgressConfig.h"
#include "meta/shop/ShopTestSupport.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "support/RecordingAnalytics.h"

namespace {

namespace Gifts = Korvo::Modules::Gifts;
using Gifts::CustomBonusProgressGiftConfigs;
using shop_test::ShopRig;

// Tests how a bonus gift is chosen, how its progress bar fills over the levels, and how it is
// granted or skipped. A config built from marks and gift ids goes into the controller through
// `Use`; the tests then ask for a level's progress and read both the answer and the player's saved
// record. That record is the shared state: its index and current gift id carry the target from one
// call to the next, and owned items shrink the list the index counts in. Later tests cover the
// framework's own calculator, the shipped configs and the validator that gates the gift screen.
CustomBonusProgressGiftConfigs MarksConfig(std::vector<std::pair<int, bool>> marks, int delta,
                                           std::vector<std::string> gifts) {
    CustomBonusProgressGiftConfigs config;
    config.DefaultDeltaLevels = delta;
    for (const auto& [level, isAd] : marks) config.BonusLevelNumbers.push_back({level, isAd});
    for (const std::string& id : gifts) config.BonusGiftIds.push_back({id});
    return config;
}

/// The game's controller over a config of its own, on the shop rig's player records.
class BonusGiftFixture : public ::testing::Test {
protected:
    // Points the controller at fixture members. A second call replaces the config's contents at
    // the same address, which is how a test overrides what its fixture's constructor set. `Init`
    // is not called here; tests of loading call it themselves.
    void Use(CustomBonusProgressGiftConfigs config) {
        m_config = std::move(config);
        m_controller.BonusLevelConfig = &m_config;
        m_controller.GiftsToIconsConfig = &m_icons;
        m_controller.UserModel = &m_rig.User();
        m_controller.GameData = &m_rig.Game();
    }
    // Gives the player a weapon set directly, without the grant path. `slot` is 0 or 1 for a set
    // in use and -1 for one that is owned but in no slot.
    void OwnSet(const std::string& id, int slot) {
        auto set = std::make_shared<WeaponSetItem>();
        set->SetId(id);
        set->SetValue(1.0);
        set->SlotIndex = slot;
        m_rig.User().AddItem(set, false, false);
    }
    void OwnSkin(const std::string& id) {
        auto skin = std::make_shared<PersonSkinItem>();
        skin->SetId(id);
        skin->SetValue(1.0);
        m_rig.User().AddItem(skin, false, false);
    }
    // The id must name a weapon set the player owns, since the result of the cast is dereferenced
    // unchecked.
    int SlotOf(const std::string& id) { return std::dynamic_pointer_cast<WeaponSetItem>(m_rig.User().GetItem(id))->SlotIndex; }
    auto& Data() { return *m_rig.Game().Data(); }

    // The order of these members matters: the rig is built from the runtime, and the config and
    // icons the controller points to are declared before it, so they outlive it.
    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    CustomBonusProgressGiftConfigs m_config;
    Gifts::GiftsToIcons m_icons;
    Gifts::CustomBonusLevelsController m_controller;
};

// ---- the bar per completed level ----

struct ProgressCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters gtest accepts there.
    const char* name;
    int level;
    // Number of levels in the fill this level belongs to; the controller reports it as `Level`,
    // which is not the level asked about.
    int fillLength;
    // Share of the bar before the level counts; `next` is the share after it, so the two differ by
    // 1 / fillLength.
    float current;
    float next;
    bool full;
    // Flag of the mark this fill leads up to. Past the last mark that mark's flag stays in force.
    bool isAd;
};
// gtest finds this overload by argument-dependent lookup and prints the case's name in messages in
// place of the struct's raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class BonusProgressTable : public BonusGiftFixture, public ::testing::WithParamInterface<ProgressCase> {};

// Marks 4 (free) and 8 (video), three levels per fill after the last mark.
TEST_P(BonusProgressTable, FillsFromBeforeToAfterTheLevel) {
    const ProgressCase& c = GetParam();
    // A mark's own level opens the next fill, so these marks give fills of levels 1-3, 4-7, 8-10,
    // 11-13 and so on. Level 6 is 2 levels into a fill of 8 - 4 = 4, so the bar runs from 2/4 to
    // 3/4. Level 13 lies 5 past the last mark, and 5 % 3 = 2, so it runs from 2/3 to full.
    Use(MarksConfig({{4, false}, {8, true}}, 3, {"a"}));
    const auto progress = m_controller.GetBonusLevelProgress(c.level);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Level, c.fillLength);
    EXPECT_FLOAT_EQ(progress->CurrentProgress, c.current);
    EXPECT_FLOAT_EQ(progress->NextProgress, c.next);
    EXPECT_EQ(progress->IsFull(), c.full);
    EXPECT_EQ(progress->IsAd, c.isAd);
}

// The rows sit on both sides of each change of fill: 3 and 4, 7 and 8, 10 and 11. An error of one
// level in the arithmetic would show there first.
INSTANTIATE_TEST_SUITE_P(
    Gifts, BonusProgressTable,
    ::testing::Values(ProgressCase{"FirstLevel", 1, 3, 0.0f, 1.0f / 3, false, false},
                      ProgressCase{"BeforeTheFirstMark", 2, 3, 1.0f / 3, 2.0f / 3, false, false},
                      ProgressCase{"FullBeforeTheFirstMark", 3, 3, 2.0f / 3, 1.0f, true, false},
                      ProgressCase{"OnTheFirstMarkStartsTheNextFill", 4, 4, 0.0f, 0.25f, false, true},
                      ProgressCase{"BetweenMarks", 6, 4, 0.5f, 0.75f, false, true},
                      ProgressCase{"FullBeforeTheLastMark", 7, 4, 0.75f, 1.0f, true, true},
                      ProgressCase{"OnTheLastMarkTheDefaultDelta", 8, 3, 0.0f, 1.0f / 3, false, true},
                      ProgressCase{"PastTheLastMarkFull", 10, 3, 2.0f / 3, 1.0f, true, true},
                      ProgressCase{"PastTheLastMarkAgain", 11, 3, 0.0f, 1.0f / 3, false, true},
                      ProgressCase{"EveryThirdLevel", 13, 3, 2.0f / 3, 1.0f, true, true}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// The lowest first mark that is accepted. Its fill has 2 - 1 = 1 level, so level 1 alone takes the
// bar from 0 to full.
TEST_F(BonusGiftFixture, AFirstMarkAtTwoOffersOnTheFirstLevel) {
    Use(MarksConfig({{2, false}}, 3, {"a"}));
    const auto progress = m_controller.GetBonusLevelProgress(1);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Level, 1);
    EXPECT_TRUE(progress->IsFull());
    EXPECT_FLOAT_EQ(progress->NextProgress, 1.0f);
}

// ---- configs that are refused ----

struct BadConfigCase {
    const char* name;
    // Pairs of level number and video flag, in the order in which `MarksConfig` stores them.
    std::vector<std::pair<int, bool>> marks;
    int delta;
};
void PrintTo(const BadConfigCase& c, std::ostream* os) { *os << c.name; }

class RefusedConfig : public BonusGiftFixture, public ::testing::WithParamInterface<BadConfigCase> {};

// Each would divide (or take a remainder) by zero or walk marks backwards: an error at load, then no gift.
TEST_P(RefusedConfig, LogsAtLoadAndOffersNoGift) {
    const BadConfigCase& c = GetParam();
    Use(MarksConfig(c.marks, c.delta, {"a"}));
    ASSERT_TRUE(m_config.Problem());
    // Declared before `Init`, so that the error is already expected when it is logged.
    m_rt.ExpectError("ERROR: CustomBonusProgressGiftConfigs -> Init");
    m_config.Init();
    // The levels reach below, between and beyond the marks, so each bad config meets the
    // arithmetic it would break. With a delta of 0, for example, level 20 past mark 4 would need
    // 16 % 0.
    for (int level : {0, 1, 2, 5, 9, 20}) EXPECT_EQ(m_controller.GetBonusLevelProgress(level), nullptr) << level;
}

// Fill lengths show why these are refused: a first mark of 1 gives 1 - 1 = 0 levels, two marks at
// 4 give 4 - 4 = 0, and 8 followed by 4 gives -4.
INSTANTIATE_TEST_SUITE_P(Gifts, RefusedConfig,
                         ::testing::Values(BadConfigCase{"NoMarks", {}, 3}, BadConfigCase{"MarkZero", {{0, true}, {4, true}}, 3},
                                           BadConfigCase{"FirstMarkOne", {{1, true}}, 3},
                                           BadConfigCase{"Unsorted", {{8, true}, {4, true}}, 3},
                                           BadConfigCase{"Duplicate", {{4, true}, {4, false}}, 3},
                                           BadConfigCase{"DeltaZero", {{4, true}}, 0},
                                           BadConfigCase{"DeltaNegative", {{4, true}}, -2}),
                         [](const ::testing::TestParamInfo<BadConfigCase>& info) { return info.param.name; });

// Both limits at their smallest accepted value: a first mark of 2 and a delta of 1. One less on
// either is among the refused cases.
TEST_F(BonusGiftFixture, AUsableConfigLoadsQuietly) {
    Use(MarksConfig({{2, true}, {5, true}}, 1, {"a"}));
    EXPECT_FALSE(m_config.Problem());
    m_config.Init();
}

// ---- the target gift ----

TEST_F(BonusGiftFixture, TheIndexCountsOnlyGiftsNotOwnedAndWrapsWhenPastThem) {
    Use(MarksConfig({{4, true}}, 3, {"a", "b", "c", "d"}));
    OwnSkin("a");  // a skin counts as owned here
    Data().BonusProgressGiftIndex = 5;
    auto progress = m_controller.GetBonusLevelProgress(2);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Config.GiftId, "b");
    EXPECT_EQ(Data().BonusProgressGiftIndex, 0);
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "b");
    Data().BonusProgressGiftIndex = 2;
    EXPECT_EQ(m_controller.GetBonusLevelProgress(2)->Config.GiftId, "d");
    EXPECT_EQ(m_controller.GetBonusLevelProgress(2)->Config.GiftId, "d");  // the same again
    // What was saved is what the record in memory says.
    m_rig.Game().Load();
    // The test makes no save call of its own, so an id that is still there after the reload was
    // saved by the progress query.
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "d");
}

// One gift is owned as a set and the other as a skin, and both count. The query returns before it
// touches the record, so the current id stays without a value.
TEST_F(BonusGiftFixture, EveryGiftOwnedMeansNoProgressAndNothingWritten) {
    Use(MarksConfig({{4, true}}, 3, {"a", "b"}));
    OwnSet("a", 0);
    OwnSkin("b");
    EXPECT_EQ(m_controller.GetBonusLevelProgress(3), nullptr);
    EXPECT_FALSE(Data().CurrentBonusProgressGiftId.has_value());
}

// A gift without an icon entry of its own takes the first entry's bar sprites but no model.
TEST_F(BonusGiftFixture, AGiftWithoutItsOwnIconsHasNoModelButKeepsItsId) {
    Use(MarksConfig({{4, true}}, 3, {"plain", "iconic"}));
    // The one entry belongs to "iconic". Being the first, it also lends its sprites to "plain".
    m_icons.Configs.push_back({"bg-iconic", "fill-iconic", "iconic", {}});
    const auto progress = m_controller.GetBonusLevelProgress(1);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Config.GiftId, "plain");
    ASSERT_TRUE(progress->ConfigIcons);
    EXPECT_EQ(progress->ConfigIcons->ProgressFillSprite, "fill-iconic");
    EXPECT_EQ(progress->OwnIcons, nullptr);
    // Index 1 selects "iconic". `OwnIcons` then points at the entry inside `m_icons` itself, not
    // at a copy.
    Data().BonusProgressGiftIndex = 1;
    EXPECT_EQ(m_controller.GetBonusLevelProgress(1)->OwnIcons, &m_icons.Configs[0]);
}

// ---- grant and skip ----

class BonusGiftGrant : public BonusGiftFixture {
protected:
    // The reward assets have to be written before the content is indexed, and indexed before the
    // manager that lists them can be loaded by id. The gifts mix sets and a skin, so one walk
    // through the list covers both kinds.
    BonusGiftGrant() {
        const std::string manager =
            m_rig.write.RewardsManager({m_rig.write.WeaponSet("sword"), m_rig.write.WeaponSet("axe"), m_rig.write.Skin("girl")});
        m_rig.IndexContent();
        m_rewards = m_rig.Load<Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>(manager);
        Use(MarksConfig({{4, true}}, 3, {"sword", "girl", "axe"}));
    }
    // Stays null if the manager could not be loaded, so check it before dereferencing.
    Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewards = nullptr;
    test_support::RecordingAnalytics m_analytics;
};

// Both slots taken: the new set takes slot 0 and the set there leaves (-1); listed, sent and saved once.
TEST_F(BonusGiftGrant, AClaimedSetReplacesSlotZeroWhenEverySlotIsTaken) {
    ASSERT_TRUE(m_rewards);
    OwnSet("old0", 0);
    OwnSet("old1", 1);
    // This query makes "sword" the current target, which `MarkOffered` then records. The repeated
    // call must leave a single entry in the passed list.
    m_controller.GetBonusLevelProgress(3);
    m_controller.MarkOffered();
    m_controller.MarkOffered();
    EXPECT_EQ(Data().PassedBonusProgressGiftIds, std::vector<std::string>{"sword"});

    // The last number matches the two slots, 0 and 1. Claiming also takes "sword" off the passed
    // list and moves the target on to "girl".
    ASSERT_TRUE(m_controller.ApplyGift(3, *m_rewards, 2, &m_analytics));
    EXPECT_EQ(SlotOf("sword"), 0);
    EXPECT_EQ(SlotOf("old0"), -1);
    EXPECT_EQ(SlotOf("old1"), 1);
    EXPECT_EQ(Data().ShopItemsOrderWeaponSets, std::vector<std::string>{"sword"});
    EXPECT_TRUE(Data().PassedBonusProgressGiftIds.empty());
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "girl");
    ASSERT_EQ(m_analytics.events.size(), 1u);
    const auto sent = m_analytics.Named("game_get_item");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("item_type"), "WeaponSetItem");
    EXPECT_EQ(sent[0].Param("item_id"), "sword");
    EXPECT_EQ(sent[0].Param("currency_type"), "rewarded");
    EXPECT_EQ(sent[0].Param("placement"), "level");
    // The displaced set is still owned: old0, old1 and sword make three, with old0 merely out of
    // its slot.
    EXPECT_EQ(m_rig.User().GetItems<WeaponSetItem>().size(), 3u);
    // The claimed gift left the list: the same index now names the next one.
    EXPECT_EQ(m_controller.GetBonusLevelProgress(4)->Config.GiftId, "girl");
}

// Slot 1 is free, so nothing is displaced. The second `ApplyGift` follows without a progress query
// between, which shows that a grant picks the next target itself. Passing null for the analytics
// is allowed.
TEST_F(BonusGiftGrant, WithOneSlotTakenTheSetTakesTheNextAndASkinIsListedApart) {
    OwnSet("old0", 0);
    ASSERT_TRUE(m_controller.ApplyGift(3, *m_rewards, 2, nullptr));
    EXPECT_EQ(SlotOf("sword"), 1);
    EXPECT_EQ(SlotOf("old0"), 0);
    ASSERT_TRUE(m_controller.ApplyGift(3, *m_rewards, 2, nullptr));  // now "girl"
    EXPECT_EQ(Data().ShopItemsOrderPersonSkins, std::vector<std::string>{"girl"});
    EXPECT_EQ(Data().ShopItemsOrderWeaponSets, std::vector<std::string>{"sword"});
}

// This `Use` replaces the constructor's config, and the loaded rewards hold no "ghost". The claim
// returns null, sends no event and adds no item. As "ghost" can't become owned this way, it
// remains the target at index 0.
TEST_F(BonusGiftGrant, AGiftWithoutARewardConfigGrantsNothingAndMovesOn) {
    Use(MarksConfig({{4, true}}, 3, {"ghost", "sword"}));
    EXPECT_EQ(m_controller.ApplyGift(3, *m_rewards, 2, &m_analytics), nullptr);
    EXPECT_TRUE(m_analytics.events.empty());
    EXPECT_TRUE(m_rig.User().GetItems<WeaponSetItem>().empty());
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "ghost");  // still the first not owned
}

// Three skips go round the list of three: index 1 is "girl", 2 is "axe", and 3 is past the end, so
// it returns to 0 and "sword".
TEST_F(BonusGiftGrant, SkippingMovesTheIndexAndTheLastSkipLeavesAnEmptyTarget) {
    m_controller.GetBonusLevelProgress(3);
    m_controller.SkipGift();
    EXPECT_EQ(Data().BonusProgressGiftIndex, 1);
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "girl");
    m_controller.SkipGift();
    m_controller.SkipGift();
    EXPECT_EQ(Data().BonusProgressGiftIndex, 0);
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "sword");

    // Slot -1 still counts as owned, so sets that are not in use also drop out of the choice.
    OwnSet("sword", -1);
    OwnSet("girl", -1);  // skins are not looked at when the next target is picked, sets are
    OwnSet("axe", -1);
    m_controller.SkipGift();
    EXPECT_EQ(Data().CurrentBonusProgressGiftId, "");
}

// ---- the framework's calculator ----

TEST(FrameworkBonusLevels, OffersOnTheMarksOwnLevelAndRemembersTheLastAnswer) {
    engine::TestRuntime rt;
    engine::Container container;
    Gifts::BonusProgressGiftConfigs config;
    config.BonusLevels = {{3, "a"}, {6, "b"}};
    Gifts::GiftsToIcons icons;
    container.BindInstance(&config);
    container.BindInstance(&icons);
    Gifts::BonusLevelsController controller;
    container.Inject(controller);

    const auto third = controller.GetBonusLevelProgress(3);
    ASSERT_TRUE(third);
    EXPECT_FLOAT_EQ(third->CurrentProgress, 2.0f / 3);
    EXPECT_TRUE(third->IsFull());
    EXPECT_EQ(controller.GetBonusLevelProgress(3), third);  // the very same record
    const auto fourth = controller.GetBonusLevelProgress(4);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->Config.GiftId, "b");
    EXPECT_FLOAT_EQ(fourth->CurrentProgress, 0.0f);
    EXPECT_FLOAT_EQ(fourth->NextProgress, 1.0f / 3);
    EXPECT_EQ(controller.GetBonusLevelProgress(7), nullptr);
    // Asked twice because the last answer is remembered: a remembered null must come back as null,
    // not as the record of level 4.
    EXPECT_EQ(controller.GetBonusLevelProgress(7), nullptr);
}

}  // namespace

namespace {

// The shipped configs load, their marks are usable and every gift names a shop item that is not a default item.
TEST(GiftContent, TheShippedGiftConfigsAreUsableAndNameShopItems) {
    engine::TestRuntime rt;
    ShopRig rig(rt.Rt());
    const std::filesystem::path content = std::filesystem::path(POSEFIGHT_TEST_DATA) / ".." / ".." / "content" / "meta";
    // The three loads below look assets up by id, so the content folder has to be indexed first.
    rt.Rt().Get<engine::AssetCatalogue>().Index(content);
    auto* bonus = rig.Load<CustomBonusProgressGiftConfigs>("4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a01");
    auto* stars = rig.Load<Gifts::CurrencyBonusProgressConfig>("4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a03");
    auto* icons = rig.Load<Gifts::GiftsToIcons>("4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a02");
    ASSERT_TRUE(bonus && stars && icons);
    EXPECT_FALSE(bonus->Problem());
    std::vector<std::string> ids;
    for (const auto& gift : bonus->BonusGiftIds) ids.push_back(gift.GiftId);
    for (const auto& gift : stars->BonusData()) {
        ids.push_back(gift.GiftId);
        // A gift needing 0 stars is reported as an error when its config loads.
        EXPECT_GE(gift.StarsCount, 1) << gift.GiftId;
    }
    for (const std::string& id : ids) {
        // Requires an icon entry under the gift's own id; the fallback to the first entry would
        // show no model.
        EXPECT_TRUE(icons->Find(id)) << id;
        // A shop item is found by file name here, so the gift id must equal the asset's name in
        // one of the two folders.
        const bool set = std::filesystem::exists(content / "shop" / "weaponsets" / (id + ".asset.json"));
        const bool skin = std::filesystem::exists(content / "shop" / "skins" / (id + ".asset.json"));
        EXPECT_TRUE(set || skin) << id;
    }
}

}  // namespace

namespace {

/// The level provider of a validator: the level the result screens are about.
class FixedLevel final : public Gifts::IBonusProgressGiftLevelProvider {
public:
    int CurrentLevelNumber() const override { return level; }
    // Public, so a test can move the level without a setter.
    int level = 1;
};

// Without arguments the validator asks for the provider's level; it refuses once every gift is owned, so the
// result-screen sequence moves on without the gift screen.
TEST_F(BonusGiftFixture, TheValidatorShowsTheGiftWhileOneIsLeft) {
    Use(MarksConfig({{4, true}}, 3, {"a"}));
    FixedLevel level;
    engine::Container& c = m_rig.Container();
    c.BindInstance<Gifts::CustomBonusLevelsController>(&m_controller);
    c.BindInstance<Gifts::IBonusProgressGiftLevelProvider>(&level);
    Gifts::CustomValidator validator;
    // Injection comes after both bindings, since the validator takes its controller and level
    // provider from the container.
    c.Inject(validator);
    EXPECT_TRUE(validator.CanShowArgs(nullptr));
    auto args = std::make_shared<Gifts::CustomBonusProgressGiftModuleShowArgs>();
    // Level 20 is 16 past the mark, and 16 % 3 = 1, so its bar only goes from 1/3 to 2/3. The
    // validator still agrees: it asks whether a gift is left, not whether the bar is full.
    args->CompletedLevel = 20;
    EXPECT_TRUE(validator.CanShowArgs(args));
    // The same validator now refuses, so it looks at ownership on each call and keeps no earlier
    // answer.
    OwnSet("a", 0);
    EXPECT_FALSE(validator.CanShowArgs(nullptr));
    EXPECT_FALSE(validator.CanShowArgs(args));
}

}  // namespace
