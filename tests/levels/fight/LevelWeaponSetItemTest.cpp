// The weapon slots of a fight level: which set each slot offers under both ways of choosing, the random slot's
// draw with its exclusions, and the move of a set in no slot into the slot that asks for it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestRuntime.h"
#include "gameconfig/GameConfig.h"
#include "levels/fight/LevelWeaponSetItem.h"
#include "meta/shop/ShopTestSupport.h"
#include "modules/rewards/RewardsTestSupport.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace {

using shop_test::ShopRig;
using Mono::CustomLevels::LevelWeaponSetItem;
using Way = Configs::GameConfig::EWayChoosingWeapons;
using RewardsManager = Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;

struct OwnedSet {
    std::string id;
    int slot;
};

struct SlotCase {
    std::string name;
    Way way;
    std::vector<OwnedSet> owned;
    int slotIndex;
    bool specific = false;
    std::vector<std::string> excludedBefore = {};
    std::string lastRandom = {};
    std::string expected = {};                   // empty: the slot offers none
    std::vector<std::string> excludedAfter = {};  // the exclusion list afterwards
    int expectedSlotOfExpected = -2;              // -2: not checked
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

/// Four weapon sets "a" to "d" in the rewards table and the album; the specific slot offers "d".
class LevelWeaponSetItemTest : public ::testing::TestWithParam<SlotCase> {
protected:
    LevelWeaponSetItemTest() {
        std::vector<std::string> sets, entries;
        for (const char* id : {"a", "b", "c", "d"}) {
            sets.push_back(m_rig.write.WeaponSet(id));
            entries.push_back(m_rig.write.AlbumEntry(sets.back(), 0));
        }
        const std::string album = m_rig.write.Album("Album", entries);
        const std::string manager = m_rig.write.RewardsManager(sets);
        m_rig.IndexContent();
        m_album = m_rig.Load<Korvo::Modules::Shop::Configs::AlbumItemsConfig>(album);
        m_rewards = m_rig.Load<RewardsManager>(manager);
        m_specific = m_rig.Load<WeaponSetShopItemConfig>(sets[3]);
        m_specificRef = modules_test::RefTo<WeaponSetShopItemConfig>(m_rt.Rt().Get<engine::AssetCatalogue>(), sets[3]);
    }

    void Own(const std::string& id, int slot) {
        auto item = std::make_shared<WeaponSetItem>();
        item->SetId(id);
        item->SetValue(1.0);
        item->SlotIndex = slot;
        m_rig.User().AddItem(item, false, false);
    }

    std::shared_ptr<WeaponSetItem> Owned(const std::string& id) {
        for (auto& set : m_rig.User().GetItems<WeaponSetItem>())
            if (set->Id() == id) return set;
        return nullptr;
    }

    WeaponSetShopItemConfig* Offer(LevelWeaponSetItem& slot, bool draw = true) {
        return slot.GetConfig(&m_rig.User(), m_rewards, m_album, &m_config, draw, &m_rig.Game(), m_random);
    }

    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    Korvo::Modules::Shop::Configs::AlbumItemsConfig* m_album = nullptr;
    RewardsManager* m_rewards = nullptr;
    WeaponSetShopItemConfig* m_specific = nullptr;
    engine::AssetRef<WeaponSetShopItemConfig> m_specificRef;
    Configs::GameConfig m_config;
    engine::Random m_random{7};
};

TEST_P(LevelWeaponSetItemTest, OffersTheSlotsSet) {
    const SlotCase& c = GetParam();
    ASSERT_TRUE(m_album && m_rewards && m_specific);
    m_config.m_wayChoosingWeapons = c.way;
    for (const OwnedSet& set : c.owned) Own(set.id, set.slot);
    auto& data = *m_rig.Game().Data();
    data.ExceptionInRandomItemId = c.excludedBefore;
    if (!c.lastRandom.empty()) data.LastRandomItem = c.lastRandom;

    LevelWeaponSetItem slot;
    slot.WeaponSlotIndex = c.slotIndex;
    slot.IsSpecific = c.specific;
    if (c.specific) slot.WeaponSetShopItemConfig = m_specificRef;

    WeaponSetShopItemConfig* offered = Offer(slot);
    EXPECT_EQ(offered ? offered->Id() : std::string(), c.expected);
    EXPECT_EQ(data.ExceptionInRandomItemId, c.excludedAfter);
    if (c.expectedSlotOfExpected != -2) {
        auto set = Owned(c.expected);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->SlotIndex, c.expectedSlotOfExpected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWeaponSetItemTest,
    ::testing::Values(
        SlotCase{"SpecificOffersItsOwnSetAndExcludesNothing", Way::Version_B, {{"a", 0}}, 0, true, {}, "", "d", {}},
        SlotCase{"VersionBSlotZero", Way::Version_B, {{"a", 0}, {"b", 1}}, 0, false, {}, "", "a", {"a"}},
        SlotCase{"VersionBSlotOne", Way::Version_B, {{"a", 0}, {"b", 1}}, 1, false, {}, "", "b", {"b"}},
        SlotCase{"VersionBSlotTwoIsBeyondTheOwnedSets", Way::Version_B, {{"a", 0}, {"b", 1}}, 2, false, {}, "", "", {}},
        SlotCase{"VersionBSlottedSetIsNotMoved", Way::Version_B, {{"c", -1}, {"a", 0}, {"b", 1}}, 1, false, {}, "", "b",
                 {"b"}, 1},
        SlotCase{"VersionASetInNoSlotMovesIntoSlotZero", Way::Version_A, {{"c", -1}, {"b", -1}}, 0, false, {}, "", "c",
                 {"c"}, 0},
        SlotCase{"VersionBOnlyUnslottedSetsOfferNone", Way::Version_B, {{"c", -1}}, 0, false, {}, "", "", {}},
        SlotCase{"VersionARandomSlotSkipsOfferedAndLastDrawn", Way::Version_A, {{"a", 0}}, 1, false, {"a", "b"}, "c",
                 "d", {"a", "b", "c", "d"}},
        SlotCase{"VersionARandomSlotWithEverythingExcludedOffersNone", Way::Version_A, {{"a", 0}}, 1, false,
                 {"a", "b", "d"}, "c", "", {"a", "b", "d", "c"}},
        SlotCase{"VersionASlotTwoIsBeyondTheLimit", Way::Version_A, {{"a", 0}}, 2, false, {}, "", "", {}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.name; });

// A set in no slot is moved into the slot that asks for it, and the profile is saved with it: a fresh load of the
// profile finds it there.
TEST_F(LevelWeaponSetItemTest, AMovedSetIsSavedInItsSlot) {
    m_config.m_wayChoosingWeapons = Way::Version_A;
    Own("c", -1);
    LevelWeaponSetItem slot;
    slot.WeaponSlotIndex = 0;
    WeaponSetShopItemConfig* offered = Offer(slot);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->Id(), "c");
    m_rt.Step(3);
    m_rig.User().Load();
    m_rt.Step(3);
    auto saved = Owned("c");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SlotIndex, 0);
}

// The random slot draws when the buttons are laid out and hands the same set back when the choice is equipped;
// the next level object's draw never repeats the set drawn last.
TEST_F(LevelWeaponSetItemTest, RandomSlotKeepsItsDrawAndTheNextDrawDiffers) {
    m_config.m_wayChoosingWeapons = Way::Version_A;
    Own("a", 0);
    for (int round = 0; round < 6; ++round) {
        m_rig.Game().Data()->ExceptionInRandomItemId.clear();  // each level object starts its list afresh
        const auto last = m_rig.Game().Data()->LastRandomItem;
        LevelWeaponSetItem offered;
        offered.WeaponSlotIndex = 0;
        ASSERT_TRUE(Offer(offered));
        LevelWeaponSetItem random;
        random.WeaponSlotIndex = 1;
        WeaponSetShopItemConfig* drawn = Offer(random, true);
        ASSERT_TRUE(drawn) << "round " << round;
        EXPECT_NE(drawn->Id(), "a");
        if (last) {
            EXPECT_NE(drawn->Id(), *last) << "round " << round;
        }
        EXPECT_EQ(Offer(random, false), drawn);
        EXPECT_EQ(m_rig.Game().Data()->LastRandomItem, drawn->Id());
    }
}

}  // namespace
