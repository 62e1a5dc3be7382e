// The shop's logic: the next-item policies, the weapon-set slot rules, buying, the default items with their
// repair passes, the acquisition order of the grids and the weighted pick of the reels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/AcquisitionOrder.h"
#include "meta/shop/DefaultItemsInstaller.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/random/RandomPicks.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "meta/shop/ShopTestSupport.h"

namespace {

using namespace shop_test;
namespace Shop = Korvo::Modules::Shop;
using Shop::Configs::AlbumItemsConfig;
using Shop::Configs::Items::AbstractShopItemConfig;

// A null entry and an entry without an item config both come back as "", so a case that expects ""
// accepts either one as no pick.
std::string IdOf(const Shop::Configs::Items::AlbumItemConfig* entry) {
    return entry && entry->ShopItemConfig() ? entry->ShopItemConfig()->Id() : "";
}

// ---- next-item policies ----

enum class Policy { Ordered, OrderedRandom, Custom };

// One album entry to write. Several entries may share an openIndex, and then they compete for the
// same turn; free writes the skin with the price type "Free" in place of "Coins".
struct EntryCase {
    std::string id;
    int openIndex;
    bool free = false;
};

// The cases below fill this struct by position, so a field added anywhere but at the end shifts
// the values after it. Fields left off the end keep their defaults.
struct PolicyCase {
    std::string name;
    Policy policy;
    std::vector<EntryCase> entries;
    std::vector<std::string> owned;
    std::vector<std::string> orderSkins, orderWeapons;  // acquisition lists
    std::string wheelSkin, wheelWeapon, bonusGift;      // reservations; empty: not set
    std::vector<int> draws;                             // the scripted integer draws
    std::string expected;                               // "" for none
    int expectedDraws = 0;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure. Without it the parameter would be shown as raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class NextItemPolicyTest : public ::testing::TestWithParam<PolicyCase> {
protected:
    // The rig is built from the runtime, so the runtime must stay declared first: members are
    // constructed in the order of declaration and destroyed in reverse.
    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
};

// Each case writes its assets, builds the index, loads and injects the policy, and only then sets
// up the player and game state the policy is asked about. The album entries and the state come
// from the case, so one body serves all three policies.
TEST_P(NextItemPolicyTest, PicksTheLowestOpenCandidate) {
    const PolicyCase& c = GetParam();
    std::vector<std::string> entries;
    for (const EntryCase& e : c.entries)
        entries.push_back(m_rig.write.AlbumEntry(m_rig.write.Skin(e.id, e.free ? "Free" : "Coins"), e.openIndex));
    const std::string albumGuid = m_rig.write.Album("Album", entries);
    const char* className = c.policy == Policy::Ordered         ? "Korvo.Modules.Shop.Configs.OrderedNextAlbumItemConfig"
                            : c.policy == Policy::OrderedRandom ? "Korvo.Modules.Shop.Configs.OrderedRandomNextAlbumItemConfig"
                                                                : "Korvo.Modules.Shop.Configs.CustomOrderedRandomNextAlbumItemConfig";
    // The policy asset has an empty body. The class name alone decides which implementation the
    // load returns, and the test then works through the common base type.
    const std::string policyGuid = m_rig.write.Config("Policy", className, Json::object());
    m_rig.IndexContent();
    auto* album = m_rig.Load<AlbumItemsConfig>(albumGuid);
    auto* policy = m_rig.Load<Shop::Configs::NextAlbumItemConfig>(policyGuid);
    ASSERT_TRUE(album && policy);
    m_rig.InjectAsset(policyGuid);

    // Owned ids are added as skins whatever the case uses them for, because the album itself is
    // made of skins only.
    for (const std::string& id : c.owned) {
        auto item = std::make_shared<PersonSkinItem>();
        item->SetId(id);
        item->SetValue(1.0);
        m_rig.User().AddItem(item, false, false);
    }
    auto& data = *m_rig.Game().Data();
    data.ShopItemsOrderPersonSkins = c.orderSkins;
    data.ShopItemsOrderWeaponSets = c.orderWeapons;
    // A reservation is written only when the case names one. An empty string means the field keeps
    // the value of fresh game data, which is not the same as storing an empty id.
    if (!c.wheelSkin.empty()) data.CurrentSkinOnFortuneWheel = c.wheelSkin;
    if (!c.wheelWeapon.empty()) data.CurrentWeaponOnFortuneWheel = c.wheelWeapon;
    if (!c.bonusGift.empty()) data.CurrentBonusProgressGiftId = c.bonusGift;
    m_rig.random.ints.assign(c.draws.begin(), c.draws.end());

    EXPECT_EQ(IdOf(policy->GetNextAlbumItem(*album)), c.expected);
    // The count matters as much as the item: with one candidate left, a policy that drew anyway
    // would still return the right entry, and only the number of draws would show it.
    EXPECT_EQ(m_rig.random.draws, c.expectedDraws);
}

// Two entries share the lowest index and one waits behind them. "c" can be picked only when both
// "a" and "b" are out, and a draw is needed only while both are in.
const std::vector<EntryCase> kThree = {{"a", 0}, {"b", 0}, {"c", 1}};

// For example, CustomSkipsListedSkinsAndSets lists "a" as a skin and "b" as a weapon set, so "c"
// is the single candidate and no draw is made. RandomIgnoresTheGamesLists has "a" and "b" listed
// too, yet both stay candidates and the scripted draw of 1 takes "b". The ordered policy looks at
// neither price nor ownership: "b" is free and owned and is still returned for index 0.
INSTANTIATE_TEST_SUITE_P(
    Shop, NextItemPolicyTest,
    ::testing::Values(
        PolicyCase{"RandomSingleCandidateWithoutADraw", Policy::OrderedRandom, {{"a", 0}, {"b", 1}}, {"a"}, {}, {},
                   "", "", "", {}, "b", 0},
        PolicyCase{"RandomSharedLowestIndexFirstDraw", Policy::OrderedRandom, kThree, {}, {}, {}, "", "", "", {0},
                   "a", 1},
        PolicyCase{"RandomSharedLowestIndexSecondDraw", Policy::OrderedRandom, kThree, {}, {}, {}, "", "", "", {1},
                   "b", 1},
        PolicyCase{"RandomFreeAndOwnedAreSkipped", Policy::OrderedRandom, {{"a", 0, true}, {"b", 0}, {"c", 1}},
                   {"b"}, {}, {}, "", "", "", {}, "c", 0},
        PolicyCase{"RandomEverythingOwnedOrFreeGivesNone", Policy::OrderedRandom, {{"a", 0, true}, {"b", 1}}, {"b"},
                   {}, {}, "", "", "", {}, "", 0},
        PolicyCase{"RandomIgnoresTheGamesLists", Policy::OrderedRandom, kThree, {}, {"a", "b"}, {}, "", "", "", {1},
                   "b", 1},
        PolicyCase{"CustomSkipsListedSkinsAndSets", Policy::Custom, kThree, {}, {"a"}, {"b"}, "", "", "", {}, "c", 0},
        PolicyCase{"CustomSkipsTheWheelsSkin", Policy::Custom, kThree, {}, {}, {}, "a", "", "", {}, "b", 0},
        PolicyCase{"CustomSkipsTheWheelsWeapon", Policy::Custom, kThree, {}, {}, {}, "", "b", "", {}, "a", 0},
        PolicyCase{"CustomSkipsTheBonusGift", Policy::Custom, {{"a", 0}, {"b", 1}}, {}, {}, {}, "", "", "a", {}, "b",
                   0},
        PolicyCase{"CustomEverythingExcludedGivesNone", Policy::Custom, kThree, {"c"}, {"a"}, {}, "", "b", "", {},
                   "", 0},
        PolicyCase{"CustomOtherReservationsExcludeNothing", Policy::Custom, kThree, {}, {}, {}, "x", "y", "z", {1},
                   "b", 1},
        PolicyCase{"OrderedTakesIndexZeroWhateverIsOwned", Policy::Ordered, {{"a", 1}, {"b", 0, true}}, {"b"}, {},
                   {}, "", "", "", {}, "b", 0}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

class OrderedPolicyTest : public ::testing::Test {
protected:
    // The open indexes 0, 1 and 3 leave a gap at 2, while the album has three entries. That makes
    // the gap and the end of the album two separate steps of the walk. The members declared below
    // are already initialised when this body runs, so the pointers set here are not reset to null
    // afterwards.
    OrderedPolicyTest() {
        std::vector<std::string> entries = {m_rig.write.AlbumEntry(m_rig.write.Skin("a"), 0),
                                            m_rig.write.AlbumEntry(m_rig.write.Skin("b"), 1),
                                            m_rig.write.AlbumEntry(m_rig.write.Skin("c"), 3)};
        const std::string albumGuid = m_rig.write.Album("Album", entries);
        const std::string policyGuid =
            m_rig.write.Config("Ordered", "Korvo.Modules.Shop.Configs.OrderedNextAlbumItemConfig", Json::object());
        m_rig.IndexContent();
        m_album = m_rig.Load<AlbumItemsConfig>(albumGuid);
        m_policy = m_rig.Load<Shop::Configs::NextAlbumItemConfig>(policyGuid);
        m_rig.InjectAsset(policyGuid);
    }
    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    AlbumItemsConfig* m_album = nullptr;
    Shop::Configs::NextAlbumItemConfig* m_policy = nullptr;
};

// The index moves on with every free grant and is saved each time; an index no entry carries answers none, and
// so does the end of the album, while the index still grows.
TEST_F(OrderedPolicyTest, WalksTheSavedIndexAndAnswersNoneForAGapAndTheEnd) {
    ASSERT_TRUE(m_album && m_policy);
    // Asking does not move the index: the next line asks again and must get the same entry to
    // apply. Only ApplyAlbumItem moves on, here from 0 to 1.
    EXPECT_EQ(IdOf(m_policy->GetNextAlbumItem(*m_album)), "a");
    m_policy->ApplyAlbumItem(m_policy->GetNextAlbumItem(*m_album));
    EXPECT_EQ(IdOf(m_policy->GetNextAlbumItem(*m_album)), "b");
    // Applying null still counts as a step, so the index goes from 1 to 2 here and from 2 to 3 at
    // the next such call. A gap therefore cannot hold the walk in place.
    m_policy->ApplyAlbumItem(nullptr);
    EXPECT_EQ(m_policy->GetNextAlbumItem(*m_album), nullptr) << "no entry carries open index 2";
    // The lookup goes by open index and not by position in the list; position 2 would have found
    // "c".
    EXPECT_EQ(m_album->GetConfig(2), nullptr);
    m_policy->ApplyAlbumItem(nullptr);
    // "c" does carry open index 3, but the index is checked against the entry count first, and 3
    // is not below 3. The gap thus makes the last entry unreachable for this policy.
    EXPECT_EQ(m_policy->GetNextAlbumItem(*m_album), nullptr) << "index 3 is not below the entry count";
    EXPECT_EQ(m_rig.ShopData().Data()->AlbumIndex, 3);
    // The test never calls a save itself, so the stored text shows that applying an item writes
    // the record. The whole record is compared, so a new saved field would have to be added here.
    const std::string stored = m_rig.Prefs().GetString("Korvo.Modules.Shop.Model.DataModel");
    EXPECT_EQ(Json::parse(stored), Json({{"AlbumIndex", 3}})) << stored;
    EXPECT_EQ(m_album->GetAvailableConfigs(1).size(), 2u);
}

// ---- weapon-set slots ----

struct SlotCase {
    std::string name;
    Shop::WeaponSetGrantPath path;
    std::vector<int> owned;  // the slots of the sets the player already has, in inventory order
    int slotsCount;
    // A slot of -1 means that the set is owned but sits in no slot.
    int expected;                // the new set's slot
    std::vector<int> ownedAfter;  // the others' slots afterwards
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class WeaponSetSlotsTest : public ::testing::TestWithParam<SlotCase> {
protected:
    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
};

// The other sets are added first and the granted one last, then Place runs once. Both its answer
// and the slots of the other sets are compared, since a path may push an earlier set out to make
// room.
TEST_P(WeaponSetSlotsTest, PlacesTheSetByItsPathsRule) {
    const SlotCase& c = GetParam();
    auto& user = m_rig.User();
    std::vector<std::shared_ptr<WeaponSetItem>> others;
    for (std::size_t i = 0; i < c.owned.size(); ++i) {
        auto set = std::make_shared<WeaponSetItem>();
        set->SetId("set" + std::to_string(i));
        set->SetValue(1.0);
        set->SlotIndex = c.owned[i];
        user.AddItem(set, false, false);
        // The pointer is taken back from the inventory, so the slots read after Place are those of
        // the objects the player really holds. This relies on a new item being the last of its
        // type.
        others.push_back(user.GetItems<WeaponSetItem>().back());
    }
    auto granted = std::make_shared<WeaponSetItem>();
    granted->SetId("new");
    granted->SetValue(1.0);
    // The granted set has to be in the inventory before Place is called, because Place is given
    // only its id and answers nothing for a set the player does not own.
    user.AddItem(granted, false, false);

    const auto slot = Shop::WeaponSetSlots::Place(user, "new", c.path, c.slotsCount);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(*slot, c.expected);
    std::vector<int> after;
    for (const auto& set : others) after.push_back(set->SlotIndex);
    EXPECT_EQ(after, c.ownedAfter);
}

using P = Shop::WeaponSetGrantPath;
// The default path hands out the count of sets already in a slot: {-1, 0, -1} has one, so the new
// set gets 1, and {0, 1} with two slots is full and gives -1. For {0, 1, 0} a shop grant empties
// slot 0 completely, while a shop choice moves only the first set found there. The bonus and stars
// bag gifts take the next slot while one is left, and otherwise replace the set in slot 0.
INSTANTIATE_TEST_SUITE_P(
    Shop, WeaponSetSlotsTest,
    ::testing::Values(
        SlotCase{"DefaultsFirstTakesZero", P::DefaultItems, {}, 2, 0, {}},
        SlotCase{"DefaultsSecondTakesOne", P::DefaultItems, {0}, 2, 1, {0}},
        SlotCase{"DefaultsThirdGetsNone", P::DefaultItems, {0, 1}, 2, -1, {0, 1}},
        SlotCase{"DefaultsOneSlotSecondGetsNone", P::DefaultItems, {0}, 1, -1, {0}},
        SlotCase{"DefaultsCountOnlySetsInASlot", P::DefaultItems, {-1, 0, -1}, 2, 1, {-1, 0, -1}},
        SlotCase{"ShopGrantEmptiesSlotZero", P::ShopGrant, {0, 1, 0}, 2, 0, {-1, 1, -1}},
        SlotCase{"ShopGrantWithNoOtherSets", P::ShopGrant, {}, 1, 0, {}},
        SlotCase{"ShopChoiceMovesTheFirstOnly", P::ShopChoice, {0, 1, 0}, 2, 0, {-1, 1, 0}},
        SlotCase{"WheelPrizeMovesTheFirstOnly", P::WheelPrize, {1, 0, 0}, 2, 0, {1, -1, 0}},
        SlotCase{"EventGiftMovesTheFirstOnly", P::EventGift, {0}, 1, 0, {-1}},
        SlotCase{"BonusGiftTakesTheNextSlot", P::BonusGift, {0}, 2, 1, {0}},
        SlotCase{"BonusGiftFirstTakesZero", P::BonusGift, {-1}, 2, 0, {-1}},
        SlotCase{"BonusGiftAllTakenReplacesZero", P::BonusGift, {0, 1}, 2, 0, {-1, 1}},
        SlotCase{"StarsBagOneSlotReplacesZero", P::StarsBagGift, {0}, 1, 0, {-1}},
        SlotCase{"StarsBagTakesTheNextSlot", P::StarsBagGift, {-1, 0}, 2, 1, {-1, 0}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.name; });

// No set is added here, so the id cannot be found and the answer is nullopt. That is different
// from -1, which is a valid result for an owned set that gets no slot.
TEST(WeaponSetSlots, AnUnownedSetMovesNothing) {
    engine::TestRuntime rt;
    ShopRig rig{rt.Rt()};
    EXPECT_EQ(Shop::WeaponSetSlots::Place(rig.User(), "nope", P::ShopGrant, 2), std::nullopt);
    EXPECT_EQ(Shop::ToString(P::StarsBagGift), "StarsBagGift");
}

// ---- buying ----

class ShopModuleTest : public ::testing::Test {
protected:
    // The controller must be bound before the module is injected, since injection takes the
    // module's dependencies from this container. The prices of 300, 100 and 250 are the base of
    // the coin sums in the tests below.
    ShopModuleTest() {
        m_skinGuid = m_rig.write.Skin("girl_3", "Coins", false, 300.0);
        m_otherSkinGuid = m_rig.write.Skin("girl_4", "Coins", false, 100.0);
        m_setGuid = m_rig.write.WeaponSet("blades", "Coins", false, 250.0);
        m_rig.IndexContent();
        m_rig.Container().BindInstance<Modules::Core::Modules::Scripts::Controller::ModulesController>(&m_controller);
        m_module = m_rt.Create("Shop")->AddComponent<Shop::ShopModule>();
        m_rig.Container().Inject(*m_module);
    }
    // The load result is dereferenced at once, so the guid must belong to a config written in the
    // constructor.
    const AbstractShopItemConfig& Config(const std::string& guid) { return *m_rig.Load<AbstractShopItemConfig>(guid); }
    // This reads the saved text and not the live user, so a match proves that a save took place
    // after the change.
    std::string StoredUser() { return m_rig.Prefs().GetString(modules_test::kUserKey); }

    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    Modules::Core::Modules::Scripts::Controller::ModulesController m_controller;
    Shop::ShopModule* m_module = nullptr;
    std::string m_skinGuid, m_otherSkinGuid, m_setGuid;
};

// Enough coins: the price goes, the skin is owned and worn, the weapon set owned and in no slot; all saved.
TEST_F(ShopModuleTest, BuyingWithEnoughCoinsPaysWearsAndSaves) {
    auto& user = m_rig.User();
    // The sum is chosen to pay for both buys: 600 less 300 for the skin leaves 300, and less 250
    // for the weapon set leaves 50.
    user.SetCoinsCount(600.0);
    ASSERT_TRUE(m_module->CanBuyItem(Config(m_skinGuid)));
    EXPECT_TRUE(m_module->BuyItem(Config(m_skinGuid)));
    EXPECT_EQ(user.CoinsCount(), 300.0);
    ASSERT_TRUE(user.GetEquippedItem<PersonSkinItem>());
    EXPECT_EQ(*user.GetEquippedItem<PersonSkinItem>()->Id(), "girl_3");

    // Nothing random happens in this call: the caller passes the chosen config, and the price is
    // taken just as in BuyItem.
    EXPECT_TRUE(m_module->BuyRandomItem(Config(m_setGuid)));
    EXPECT_EQ(user.CoinsCount(), 50.0);
    ASSERT_TRUE(user.GetItem("blades"));
    EXPECT_FALSE(user.IsEquippedItem(user.GetItem("blades")));
    EXPECT_NE(StoredUser().find("blades"), std::string::npos);
    // The match depends on how the number is written, with a space after the colon and one
    // decimal. It has to change along with the prices or the starting coins.
    EXPECT_NE(StoredUser().find("\"Value\": 50.0"), std::string::npos) << StoredUser();
}

// Too few coins: both buys refuse and change nothing, so the coins never go below 0.
TEST_F(ShopModuleTest, BuyingWithTooFewCoinsIsRefusedAndChangesNothing) {
    auto& user = m_rig.User();
    // One coin below the price of 300, the closest whole amount that must still be refused.
    user.SetCoinsCount(299.0);
    EXPECT_FALSE(m_module->CanBuyItem(Config(m_skinGuid)));
    EXPECT_FALSE(m_module->BuyItem(Config(m_skinGuid)));
    EXPECT_FALSE(m_module->BuyRandomItem(Config(m_skinGuid)));
    EXPECT_EQ(user.CoinsCount(), 299.0);
    EXPECT_EQ(user.GetItem("girl_3"), nullptr);
    EXPECT_EQ(StoredUser().find("girl_3"), std::string::npos) << "nothing saved";
}

// Buying an owned skin raises its count and wears it again; a grant costs nothing; equip and unequip save.
TEST_F(ShopModuleTest, OwnedSkinsGrowAndAreWornAgainAndGrantsCostNothing) {
    auto& user = m_rig.User();
    user.SetCoinsCount(1000.0);
    // 1000 less 300 leaves 700. The grant that follows must leave that sum alone although its
    // config has a price of 100, and it also puts the granted skin on in place of the bought one.
    m_module->BuyItem(Config(m_skinGuid));
    m_module->GetRewardItem(Config(m_otherSkinGuid));
    EXPECT_EQ(user.CoinsCount(), 700.0);
    EXPECT_EQ(*user.GetEquippedItem<PersonSkinItem>()->Id(), "girl_4");
    m_module->BuyItem(Config(m_skinGuid));
    EXPECT_EQ(user.GetItem("girl_3")->Value(), 2.0);
    EXPECT_EQ(*user.GetEquippedItem<PersonSkinItem>()->Id(), "girl_3");
    // Taking the worn skin off leaves no skin on at all; the one worn before it does not come
    // back. The other skin can then be worn without a purchase, as the grant made it owned.
    m_module->UnequipItem(Config(m_skinGuid));
    EXPECT_EQ(user.GetEquippedItem<PersonSkinItem>(), nullptr);
    m_module->EquipItem(Config(m_otherSkinGuid));
    EXPECT_EQ(*user.GetEquippedItem<PersonSkinItem>()->Id(), "girl_4");
}

// ---- default items ----

class DefaultItemsTest : public ::testing::Test {
protected:
    // Prepares the installer but does not run it, so a test can still set up the player before
    // calling Initialize. The config guids are kept in the order given, which is the registration
    // order the installer follows. Every slot count other than 1 selects Version_B, which behaves
    // as two slots.
    void Install(const std::vector<std::string>& configs, int slots) {
        const std::string managerGuid = m_rig.write.RewardsManager(configs);
        m_rig.IndexContent();
        m_manager = m_rig.Load<Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>(managerGuid);
        // A failed assertion here leaves only this helper, and the calling test would carry on.
        ASSERT_TRUE(m_manager);
        m_gameConfig.m_wayChoosingWeapons = slots == 1 ? ::Configs::GameConfig::EWayChoosingWeapons::Version_A
                                                       : ::Configs::GameConfig::EWayChoosingWeapons::Version_B;
        engine::Container& c = m_rig.Container();
        c.BindInstance<Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>(m_manager);
        c.BindInstance<::Configs::GameConfig>(&m_gameConfig);
        c.Inject(m_installer);
    }
    // The item must derive from Item for the static cast to be valid. It is added with value 1 and
    // nothing is saved; tests that need a stored profile save it themselves.
    void Own(const std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem>& item, const std::string& id) {
        auto& typed = static_cast<Modules::Core::Modules::Scripts::Model::Item::Item&>(*item);
        typed.SetId(id);
        typed.SetValue(1.0);
        m_rig.User().AddItem(item, false, false);
    }
    // The id must name a weapon set the player owns, because the result of the cast is used
    // without a check.
    int SlotOf(const std::string& id) {
        return std::dynamic_pointer_cast<WeaponSetItem>(m_rig.User().GetItem(id))->SlotIndex;
    }

    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
    Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_manager = nullptr;
    ::Configs::GameConfig m_gameConfig;
    Shop::CustomDefaultItemsInstaller m_installer;
};

// A new player: the default sets take slots 0 and 1 in registration order and a third none; the first default
// skin is worn; non-default items are not given; both lists hold what was given, and both records are saved.
TEST_F(DefaultItemsTest, ANewPlayerGetsTheDefaultsPlacedWornAndListed) {
    Install({m_rig.write.WeaponSet("set_a", "Free", true), m_rig.write.Skin("skin_a", "Free", true),
             m_rig.write.WeaponSet("set_b", "Free", true), m_rig.write.WeaponSet("set_c", "Free", true),
             m_rig.write.Skin("skin_b", "Free", true), m_rig.write.WeaponSet("set_shop")},
            2);
    m_installer.Initialize();
    // Skins registered between the sets do not use up slots: set_b is the third config but the
    // second set, so it gets slot 1. With both slots taken, set_c is still owned and listed, only
    // without a slot.
    EXPECT_EQ(SlotOf("set_a"), 0);
    EXPECT_EQ(SlotOf("set_b"), 1);
    EXPECT_EQ(SlotOf("set_c"), -1);
    EXPECT_EQ(m_rig.User().GetItem("set_shop"), nullptr);
    ASSERT_TRUE(m_rig.User().GetItem("skin_b"));
    EXPECT_EQ(*m_rig.User().GetEquippedItem<PersonSkinItem>()->Id(), "skin_a");
    const auto& data = *m_rig.Game().Data();
    EXPECT_EQ(data.ShopItemsOrderWeaponSets, (std::vector<std::string>{"set_a", "set_b", "set_c"}));
    EXPECT_EQ(data.ShopItemsOrderPersonSkins, (std::vector<std::string>{"skin_a", "skin_b"}));
    // These ids belong to the last set and the last skin given, so finding them shows that the
    // records were saved after the final item was added, not partway through.
    EXPECT_NE(m_rig.Prefs().GetString(modules_test::kUserKey).find("set_c"), std::string::npos);
    EXPECT_NE(m_rig.Prefs().GetString(modules_test::kGameDataKey).find("skin_b"), std::string::npos);
}

TEST_F(DefaultItemsTest, WithOneSlotTheSecondDefaultSetGetsNone) {
    // One slot selects Version_A. The first set fills it, so the count of 1 already equals the
    // number of slots when set_b arrives.
    Install({m_rig.write.WeaponSet("set_a", "Free", true), m_rig.write.WeaponSet("set_b", "Free", true)}, 1);
    m_installer.Initialize();
    EXPECT_EQ(SlotOf("set_a"), 0);
    EXPECT_EQ(SlotOf("set_b"), -1);
}

// A profile that owns everything, some of it unlisted, with another skin worn: nothing is added or worn, the
// repair passes list the owned skins and sets once each, and both records are saved.
TEST_F(DefaultItemsTest, RepairPassesListOwnedButUnlistedItemsAndAddNothing) {
    // skin_unowned is registered but neither default nor owned. It must stay out of the lists,
    // which shows that the repair follows the inventory and not the registered configs alone.
    const std::vector<std::string> configs = {
        m_rig.write.WeaponSet("set_a", "Free", true), m_rig.write.Skin("skin_a", "Free", true),
        m_rig.write.WeaponSet("set_won"), m_rig.write.Skin("skin_won"), m_rig.write.Skin("skin_unowned")};
    Install(configs, 2);
    Own(std::make_shared<WeaponSetItem>(), "set_a");
    Own(std::make_shared<PersonSkinItem>(), "skin_a");
    Own(std::make_shared<WeaponSetItem>(), "set_won");
    Own(std::make_shared<PersonSkinItem>(), "skin_won");
    m_rig.User().EquipItem(std::string("skin_won"), true);
    // The skin list starts partly filled and the weapon list empty, so the repair is tried on
    // both. skin_a must not be listed again, and skin_won goes behind it.
    m_rig.Game().Data()->ShopItemsOrderPersonSkins = {"skin_a"};
    m_rig.User().Save();
    m_rig.Game().Save();

    m_installer.Initialize();
    const auto& data = *m_rig.Game().Data();
    EXPECT_EQ(data.ShopItemsOrderPersonSkins, (std::vector<std::string>{"skin_a", "skin_won"}));
    EXPECT_EQ(data.ShopItemsOrderWeaponSets, (std::vector<std::string>{"set_a", "set_won"}));
    EXPECT_EQ(*m_rig.User().GetEquippedItem<PersonSkinItem>()->Id(), "skin_won");
    // A second grant would have raised the count to 2, as buying an owned item does.
    EXPECT_EQ(m_rig.User().GetItem("set_a")->Value(), 1.0);
    EXPECT_EQ(SlotOf("set_a"), -1) << "an owned set is not placed again";
    // The record saved before Initialize had no weapon sets in its list, so this id can only come
    // from a save made by the installer.
    EXPECT_NE(m_rig.Prefs().GetString(modules_test::kGameDataKey).find("set_won"), std::string::npos);

    m_installer.Initialize();
    EXPECT_EQ(m_rig.Game().Data()->ShopItemsOrderWeaponSets.size(), 2u) << "a second start lists nothing twice";
}

// A default skin while another skin is worn: owned, not worn.
TEST_F(DefaultItemsTest, ADefaultSkinIsNotWornOverAWornSkin) {
    // The worn skin "mine" has no registered config. It still counts as worn, so the default skin
    // is added but not put on.
    Install({m_rig.write.Skin("skin_a", "Free", true)}, 2);
    Own(std::make_shared<PersonSkinItem>(), "mine");
    m_rig.User().EquipItem(std::string("mine"), true);
    m_rig.User().Save();
    m_installer.Initialize();
    ASSERT_TRUE(m_rig.User().GetItem("skin_a"));
    EXPECT_EQ(*m_rig.User().GetEquippedItem<PersonSkinItem>()->Id(), "mine");
}

// ---- acquisition order ----

struct OrderCase {
    std::string name;
    std::vector<std::string> order;
    std::vector<std::string> items;     // "" stands for an empty slot
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class AcquisitionOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    engine::TestRuntime m_rt;
    ShopRig m_rig{m_rt.Rt()};
};

// An id that occurs twice gets one asset, so both places in the list refer to the same config. An
// empty id becomes a null pointer, which the comparison and the sort must accept. The comparison
// is checked over all pairs before sorting, because a sort with an inconsistent comparison has
// undefined results.
TEST_P(AcquisitionOrderTest, ListedFirstInOrderObtainedThenTheRestInTheirOwnOrder) {
    const OrderCase& c = GetParam();
    std::map<std::string, std::string> guids;
    for (const std::string& id : c.items)
        if (!id.empty() && !guids.count(id)) guids[id] = m_rig.write.Skin(id);
    m_rig.IndexContent();
    std::vector<const AbstractShopItemConfig*> configs;
    for (const std::string& id : c.items) configs.push_back(id.empty() ? nullptr : m_rig.Load<AbstractShopItemConfig>(guids[id]));

    // A strict weak ordering: irreflexive, antisymmetric, and unlisted entries all equivalent.
    for (const auto* a : configs) {
        EXPECT_EQ(Shop::CompareByAcquisition(c.order, a, a), 0);
        for (const auto* b : configs)
            EXPECT_EQ(Shop::CompareByAcquisition(c.order, a, b), -Shop::CompareByAcquisition(c.order, b, a));
    }
    Shop::SortByAcquisition(configs, c.order);
    std::vector<std::string> got;
    for (const auto* config : configs) got.push_back(config ? config->Id() : "");
    EXPECT_EQ(got, c.expected);
}

// With the list {"b", "a", "b"} the first "b" counts, so "b" has place 0 and "a" place 1. An empty
// slot compares as equal to an unlisted item, so in {"", "a", "b"} it stays ahead of "a" once "b"
// has moved to the front. Keeping that order needs a stable sort.
INSTANTIATE_TEST_SUITE_P(
    Shop, AcquisitionOrderTest,
    ::testing::Values(
        OrderCase{"ListedInOrderObtained", {"c", "a"}, {"a", "b", "c"}, {"c", "a", "b"}},
        OrderCase{"UnlistedKeepTheirOrder", {}, {"d", "b", "a", "c"}, {"d", "b", "a", "c"}},
        OrderCase{"DuplicatesInTheListCountTheirFirstPlace", {"b", "a", "b"}, {"a", "b"}, {"b", "a"}},
        OrderCase{"UnknownListedIdsAreIgnored", {"x", "c", "y"}, {"a", "c", "b"}, {"c", "a", "b"}},
        OrderCase{"DuplicateItemsStayTogether", {"b"}, {"a", "b", "a", "b"}, {"b", "b", "a", "a"}},
        OrderCase{"EmptySlotsGoWithTheUnlisted", {"b"}, {"", "a", "b"}, {"b", "", "a"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// ---- the reels' draws ----

struct WeightCase {
    std::string name;
    std::vector<float> weights;
    float r;
    int expected;
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class WeightedPickTest : public ::testing::TestWithParam<WeightCase> {};

// The draw is scaled by the sum of the weights, and the running sum must be strictly greater to
// win. For {1, 1, 1} and 0.5 the target is 1.5, the sums are 1 and 2, and index 1 is taken.
TEST_P(WeightedPickTest, TakesTheFirstEntryWhoseRunningSumPassesTheDraw) {
    const WeightCase& c = GetParam();
    EXPECT_EQ(Shop::Random::PickByWeight(c.weights, c.r), c.expected);
}

// With {0.2, 1, 1} the total is 2.2: a draw of 0.1 gives 0.22 and misses the first entry, while
// 0.09 gives 0.198 and still hits it. For {1, 0, 1} the target is exactly 1, which neither of the
// first two sums exceeds, so index 2 wins. A draw of 1 is passed by no sum and falls back to the
// last positive weight, or to the last entry when all are zero.
INSTANTIATE_TEST_SUITE_P(
    Shop, WeightedPickTest,
    ::testing::Values(WeightCase{"DrawZeroTakesTheFirst", {1, 1, 1}, 0.0f, 0},
                      WeightCase{"DrawInTheMiddle", {1, 1, 1}, 0.5f, 1},
                      WeightCase{"JustBelowABoundary", {1, 1, 1}, 0.66f, 1},
                      WeightCase{"PenaltyShrinksTheFirst", {0.2f, 1, 1}, 0.1f, 1},
                      WeightCase{"PenaltyStillReachable", {0.2f, 1, 1}, 0.09f, 0},
                      WeightCase{"ZeroWeightIsNeverTaken", {1, 0, 1}, 0.5f, 2},
                      WeightCase{"DrawOfOneTakesTheLastPositive", {1, 1, 0}, 1.0f, 1},
                      WeightCase{"AllZeroTakesTheLast", {0, 0, 0}, 0.3f, 2},
                      WeightCase{"NegativeCountsAsZero", {-5, 1}, 0.0f, 1},
                      WeightCase{"EmptyListGivesNone", {}, 0.5f, -1}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return info.param.name; });

TEST(ReelDraws, RedrawUntilDifferentIsGuardedAndTheSpritePoolRefills) {
    ScriptedRandom random;
    // No candidates give -1. A single candidate gives 0 even when it was also the previous index,
    // since there is nothing else to show.
    EXPECT_EQ(Shop::Random::DrawOtherIndex(random, 0, -1), -1);
    EXPECT_EQ(Shop::Random::DrawOtherIndex(random, 1, 0), 0);
    EXPECT_EQ(random.draws, 0) << "fewer than two candidates draw nothing";
    // The previous index is 2, so the first two draws are thrown away and the third, 1, is
    // accepted.
    random.ints = {2, 2, 1};
    EXPECT_EQ(Shop::Random::DrawOtherIndex(random, 3, 2), 1);
    // A source stuck on the previous index cannot hang the reel.
    EXPECT_EQ(Shop::Random::DrawOtherIndex(random, 3, 0), 1);

    Shop::Random::SpritePool pool;
    pool.SetSource({"a", "b", "c"});
    // Each draw removes its sprite, so an index counts within what is left: 1 takes "b" from a, b,
    // c, then 1 takes "c" from a, c, and 0 takes "a".
    random.ints = {1, 1, 0};
    EXPECT_EQ(pool.Draw(random, "Test"), "b");
    EXPECT_EQ(pool.Draw(random, "Test"), "c");
    EXPECT_EQ(pool.Draw(random, "Test"), "a");
    // The pool is left empty after its last sprite and is filled again only by the next draw.
    EXPECT_TRUE(pool.Pool().empty());
    random.ints = {2};
    EXPECT_EQ(pool.Draw(random, "Test"), "c") << "refilled from the source once empty";
    EXPECT_EQ(pool.Pool().size(), 2u);
}

TEST(ReelDraws, AnEmptySpriteSourceGivesNoSpriteWithAnError) {
    engine::TestRuntime rt;
    // The expected error is registered before the draw that logs it. "Reel" in the text is the
    // name passed to Draw, so the two must match.
    rt.ExpectError("ERROR: Reel: SelectRandomSprite: the sprite source is empty!");
    ScriptedRandom random;
    Shop::Random::SpritePool pool;
    EXPECT_EQ(pool.Draw(random, "Reel"), "");
}

// ---- show args and tabs ----

TEST(ShopConfig, ATabIndexOutsideTheListGivesNoTabAndAShowWithoutArgsGetsDefaults) {
    // The config is built directly and not loaded from an asset, so its tab list is empty and even
    // index 0 is out of range. The speed and loop values are the ones a new config starts with.
    Shop::Configs::ShopConfig config;
    EXPECT_EQ(config.m_randomSpeed, 0.25f);
    EXPECT_EQ(config.m_randomLoop, 5);
    EXPECT_EQ(config.GetTabConfig(-1), nullptr);
    EXPECT_EQ(config.GetTabConfig(0), nullptr);
    Shop::ShopModuleShowArgs args;
    EXPECT_EQ(args.StartTab, 0);
    EXPECT_EQ(args.ActiveTabIndexes, nullptr);
}

}  // namespace
