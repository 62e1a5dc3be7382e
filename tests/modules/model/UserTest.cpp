/*
 * Exercises the player's profile through its own operations: coins, owned and equipped items,
 * attempts per level and the timed bonus. The fixture loads a fresh profile before each test, so
 * every case starts from the defaults plus a coins entry. Tests then change the profile and look
 * at three places: the record behind Data(), the events it raises, and the text in the store.
 * Owned items and equipped items are two separate lists tied together by id, and many of the cases
 * check what happens where they disagree.
 */
#include "modules/model/user/User.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/ModulesTestSupport.h"
#include "engine/testing/TestRuntime.h"
#include "modules/model/UserGolden.h"
#include "modules/model/item/currency/CoinsCurrency.h"
#include "modules/model/item/currency/CrystalsCurrency.h"
#include "modules/model/item/shop/ClothItem.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Model::Item::IItem;
using Modules::Core::Modules::Scripts::Model::Item::Item;
using Modules::Core::Modules::Scripts::Model::Item::Currency::AbstractCurrency;
using Modules::Core::Modules::Scripts::Model::Item::Currency::CoinsCurrency;
using Modules::Core::Modules::Scripts::Model::Item::Currency::CrystalsCurrency;
using Modules::Core::Modules::Scripts::Model::User::EquipedItemChange;

// The profile keeps the shared object it is given when the id is new, so a test can hold on to the
// returned pointer and watch its value change after AddItem.
template <class T>
std::shared_ptr<T> MakeItem(const std::string& id, double value = 1.0) {
    auto item = std::make_shared<T>();
    item->SetId(id);
    item->SetValue(value);
    return item;
}

/// Records the profile's equip events as "equip:<id>", "unequip:<id or null>", "changed:<old>-><new>".
class EventLog {
public:
    // The callbacks capture this object's address, so a log must not be copied or moved while
    // subscribed. It records only what happens after its construction, which is why tests create
    // it after their set-up.
    explicit EventLog(UserT& user) {
        m_subscriptions.push_back(user.EventItemEquiped().Subscribe(
            [this](const std::shared_ptr<IItem>& item) { m_lines.push_back("equip:" + Name(item)); }));
        m_subscriptions.push_back(user.EventItemUnequiped().Subscribe(
            [this](const std::shared_ptr<IItem>& item) { m_lines.push_back("unequip:" + Name(item)); }));
        m_subscriptions.push_back(user.EventEquipedItemChanged().Subscribe([this](const EquipedItemChange& change) {
            m_lines.push_back("changed:" + Name(change.oldItem) + "->" + Name(change.newItem));
        }));
    }
    // Without this, an event raised after the log is gone would call into a dead object.
    ~EventLog() {
        for (auto& s : m_subscriptions) s.Dispose();
    }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    // Tells a missing item apart from an item that has no id, since events can carry a null entry.
    static std::string Name(const std::shared_ptr<IItem>& item) {
        return item ? item->Id().value_or("<no id>") : "null";
    }
    std::vector<engine::Disposable> m_subscriptions;
    std::vector<std::string> m_lines;
};

class UserTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so the models are ready here
    // although they are declared further down.
    UserTest() { User().Load(); }
    UserT& User() { return m_models.User(); }

    engine::TestRuntime m_rt;
    TempFolder m_folder;
    Models m_models{m_rt.Rt(), m_folder.Path()};
};

TEST_F(UserTest, SavedProfileMatchesTheGoldenTextAndReloadsMemberByMember) {
    UserT& user = User();
    user.SetCoinsCount(250.0);
    // With both flags set an equipable item is also put on, so girl_1 ends up in both lists. The
    // sword added below is not equipable and stays in the owned list only.
    user.AddItem(MakeItem<PersonSkinItem>("girl_1"), true, true);
    auto sword = MakeItem<WeaponSetItem>("sword");
    sword->SlotIndex = 0;
    user.AddItem(sword, true, true);
    // The index and the shown number are separate members and neither follows from the other:
    // index 4 is stored beside number 5. The index must be set before the attempts are counted, as
    // they are counted against it.
    user.Data()->CurrentLevelIndex().SetValue(4);
    user.Data()->CurrentSubLevel().SetValue(1);
    user.Data()->CurrentLevelNumber = 5;
    user.Data()->VibrationEnabled = false;
    // AttemptsLevel is still -1 and the index is 4, so the first call sets the level to 4 and the
    // count to 1, and the second makes it 2. No Save is called here; these calls bring the edits
    // above into the store.
    user.IncAttemptsCount();  // saves
    user.IncAttemptsCount();

    EXPECT_EQ(m_models.Prefs().GetString(kUserKey), kUserPlayedText);

    // A new run reads it back.
    engine::TestRuntime next;
    // Opens the same folder with a runtime and models of its own, so the values below come from
    // what the first set wrote.
    Models reopened(next.Rt(), m_folder.Path());
    UserT& loaded = reopened.User();
    loaded.Load();
    EXPECT_FALSE(loaded.JustCreate());
    EXPECT_EQ(loaded.CoinsCount(), 250.0);
    EXPECT_EQ(loaded.CoinsCountReactive().Value(), 250.0);
    EXPECT_EQ(loaded.Data()->CurrentLevelIndex().Value(), 4);
    EXPECT_EQ(loaded.Data()->CurrentSubLevel().Value(), 1);
    EXPECT_EQ(loaded.Data()->CurrentLevelNumber, 5);
    EXPECT_EQ(loaded.Data()->AttemptsLevel, 4);
    EXPECT_EQ(loaded.Data()->AttemptsCount, 2);
    EXPECT_FALSE(loaded.Data()->VibrationEnabled);
    ASSERT_NE(loaded.GetItem<WeaponSetItem>(), nullptr);
    EXPECT_EQ(loaded.GetItem<WeaponSetItem>()->SlotIndex, 0);
    // The equipped list holds its own object, matched by Id.
    auto skin = loaded.GetItem<PersonSkinItem>();
    ASSERT_NE(skin, nullptr);
    auto worn = loaded.GetEquippedItem<PersonSkinItem>();
    ASSERT_NE(worn, nullptr);
    // The text spells girl_1 out in full in both lists, so reading it makes two objects. Comparing
    // pointers would therefore say the skin is not worn.
    EXPECT_NE(worn.get(), skin.get());
    EXPECT_TRUE(loaded.IsEquippedItem(skin));
    // Loading a profile that already has its coins entry leaves the stored text unchanged.
    EXPECT_EQ(reopened.Prefs().GetString(kUserKey), kUserPlayedText);
}

TEST_F(UserTest, ReadingCoinsBeforeAnyLoadCreatesTheCoinsEntry) {
    // The fixture has already loaded its own profile, so a second, untouched set is needed to see
    // the state before any load.
    engine::TestRuntime fresh;
    TempFolder folder;
    Models models(fresh.Rt(), folder.Path());
    UserT& user = models.User();

    // This read has a side effect: it makes the coins entry that the look-up on the next line
    // finds, so the order matters.
    EXPECT_EQ(user.CoinsCount(), 0.0);
    ASSERT_NE(user.GetItem<CoinsCurrency>(), nullptr);
    user.SetCoinsCount(12.0);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 12.0);
}

TEST_F(UserTest, CoinsCountReactiveTellsOnlyOfRealChanges) {
    UserT& user = User();
    std::vector<double> seen;
    // Subscribing reports the current value at once, which is where the leading 0.0 comes from.
    // The callback writes to a local, so it is disposed before the test ends.
    auto subscription = user.CoinsCountReactive().Subscribe([&](const double& v) { seen.push_back(v); });

    user.SetCoinsCount(10.0);
    // Same value again, so nothing is reported: 10, 10, 3 arrives as 10, 3.
    user.SetCoinsCount(10.0);
    user.SetCoinsCount(3.0);

    EXPECT_EQ(seen, (std::vector<double>{0.0, 10.0, 3.0}));
    subscription.Dispose();
}

TEST_F(UserTest, AddingAnExistingIdAddsTheValuesAndKeepsTheOlderObject) {
    UserT& user = User();
    auto first = MakeItem<WeaponSetItem>("axe", 1.0);
    user.AddItem(first, true, true);
    // Taken after the first add, so it already counts the coins and the axe; the merges must not
    // raise it.
    const std::size_t size = user.Data()->Items().size();

    user.AddItem(MakeItem<WeaponSetItem>("axe", 2.0), true, true);
    // Any class with the same id merges.
    user.AddItem(MakeItem<ClothItem>("axe", 0.5), true, true);

    EXPECT_EQ(user.Data()->Items().size(), size);
    // The same object, not merely an equal one: the incoming items are dropped, and pointers held
    // elsewhere stay valid.
    EXPECT_EQ(user.GetItem("axe"), first);
    // 1.0 + 2.0 + 0.5. The reactive value checked next has to move along with the plain one.
    EXPECT_EQ(first->Value(), 3.5);
    EXPECT_EQ(first->ReactiveValue().Value(), 3.5);
    EXPECT_TRUE(user.Data()->EquippedItems().empty()) << "weapon sets are not equipable";
}

TEST_F(UserTest, AutoEquipReplacesTheWornEntryOfTheSameClassInEventOrder) {
    UserT& user = User();
    user.AddItem(MakeItem<PersonSkinItem>("girl_0"), true, true);
    user.AddItem(MakeItem<ClothItem>("hat"), true, true);
    // Created after the first two items are worn, so their equip events are not in the list.
    EventLog log(user);

    user.AddItem(MakeItem<PersonSkinItem>("girl_1"), true, true);

    // The old entry goes first, then the new one is put on, and the combined event with both comes
    // last, when the swap is complete.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"unequip:girl_0", "equip:girl_1", "changed:girl_0->girl_1"}));
    // The hat is of another class and stays, so one skin and one cloth item remain.
    ASSERT_EQ(user.Data()->EquippedItems().size(), 2u);
    EXPECT_EQ(user.GetEquippedItem<PersonSkinItem>()->Id(), std::optional<std::string>("girl_1"));
    EXPECT_EQ(user.GetEquippedItem<ClothItem>()->Id(), std::optional<std::string>("hat"));
}

TEST_F(UserTest, EquippingWithoutUnequipSameTypeListsTheEntryTwice) {
    UserT& user = User();
    auto skin = MakeItem<PersonSkinItem>("girl_2");
    // Both flags off: the skin is owned but not worn.
    user.AddItem(skin, false, false);
    EventLog log(user);

    user.EquipItem(skin, false);
    // The overload taking an id finds the owned entry and lists it again. Nothing is replaced, so
    // no "changed" event follows either call.
    user.EquipItem(std::string("girl_2"), false);

    EXPECT_EQ(user.Data()->EquippedItems().size(), 2u);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"equip:girl_2", "equip:girl_2"}));

    user.UnequipItem(skin);
    EXPECT_TRUE(user.Data()->EquippedItems().empty()) << "every entry with the id goes";
    EXPECT_EQ(log.Lines().back(), "unequip:girl_2");
}

TEST_F(UserTest, UnequipOfAnIdNotOwnedReportsANullEntry) {
    UserT& user = User();
    auto stray = MakeItem<ClothItem>("scarf");
    // Equipped without having been added, so the owned list has no entry with this id.
    user.EquipItem(stray, true);
    EventLog log(user);

    user.UnequipItem(std::string("scarf"));

    // The event is still raised, but the id leads to no owned item and the argument is null.
    // Subscribers have to cope with that.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"unequip:null"});
}

class BlankEquipIds : public UserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlankEquipIds, AreIgnored) {
    UserT& user = User();
    // Owns a skin whose id is blank itself, so a look-up could find a match; the id has to be
    // turned away before that.
    user.AddItem(MakeItem<PersonSkinItem>(""), false, false);
    EventLog log(User());

    user.EquipItem(std::string(GetParam()), true);

    EXPECT_TRUE(user.Data()->EquippedItems().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// Spaces, tabs and line breaks count as blank too.
INSTANTIATE_TEST_SUITE_P(User, BlankEquipIds, ::testing::Values("", "   ", "\t\n"));

TEST_F(UserTest, ClassLookUpsMatchTheExactRunTimeClassOnly) {
    UserT& user = User();
    user.AddItem(MakeItem<CrystalsCurrency>("gems", 4.0), false, false);
    user.AddItem(MakeItem<ClothItem>("hat"), false, false);
    user.AddItem(MakeItem<ClothItem>("boots"), false, false);

    // Asking for a base class finds nothing even though crystals are owned, so callers must name
    // the concrete class.
    EXPECT_EQ(user.GetItem<AbstractCurrency>(), nullptr);
    EXPECT_EQ(user.GetItem<Item>(), nullptr);
    ASSERT_NE(user.GetItem<CrystalsCurrency>(), nullptr);
    const auto clothes = user.GetItems<ClothItem>();
    ASSERT_EQ(clothes.size(), 2u);
    // Items of one class come back in the order they were added.
    EXPECT_EQ(clothes[0]->Id(), std::optional<std::string>("hat"));
    EXPECT_EQ(clothes[1]->Id(), std::optional<std::string>("boots"));
    EXPECT_EQ(user.GetItem(std::string("Hat")), nullptr) << "ids compare case-sensitively";
}

TEST_F(UserTest, DecreaseItemLowersTheEntryOfTheSameClassAndIdWithoutBound) {
    UserT& user = User();
    user.AddItem(MakeItem<CrystalsCurrency>("gems", 4.0), false, false);

    // The argument's value is the amount to take: 4 - 6 = -2. There is no stop at zero, so a
    // caller that must not overspend has to check first.
    user.DecreaseItem(*MakeItem<CrystalsCurrency>("gems", 6.0));
    // Unlike adding, which merges on the id alone, lowering needs the class to match as well.
    user.DecreaseItem(*MakeItem<WeaponSetItem>("gems", 1.0));  // another class: nothing

    EXPECT_EQ(user.GetItem("gems")->Value(), -2.0);
}

// The stored attempts before the call, the level index being played, and the stored attempts
// expected after it.
struct AttemptsCase {
    const char* name;
    int attemptsLevel;
    int attemptsCount;
    int levelIndex;
    int expectedLevel;
    int expectedCount;
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const AttemptsCase& c, std::ostream* os) { *os << c.name; }

class IncAttemptsCount : public UserTest, public ::testing::WithParamInterface<AttemptsCase> {};

TEST_P(IncAttemptsCount, CountsPerLevelIndexAndSaves) {
    const AttemptsCase& c = GetParam();
    UserT& user = User();
    user.Data()->AttemptsLevel = c.attemptsLevel;
    user.Data()->AttemptsCount = c.attemptsCount;
    user.Data()->CurrentLevelIndex().SetValue(c.levelIndex);

    user.IncAttemptsCount();

    EXPECT_EQ(user.Data()->AttemptsLevel, c.expectedLevel);
    EXPECT_EQ(user.Data()->AttemptsCount, c.expectedCount);
    // Read from the store rather than the record, which shows that the call saved by itself.
    const std::string stored = m_models.Prefs().GetString(kUserKey);
    EXPECT_NE(stored.find("\"AttemptsCount\": " + std::to_string(c.expectedCount)), std::string::npos) << stored;
}

// SameLevel: 3 equals 3, so 1 becomes 2. NewLevel: 2 differs from 3, so the level becomes 3 and
// the count restarts at 1, dropping the old 5.
INSTANTIATE_TEST_SUITE_P(User, IncAttemptsCount,
                         ::testing::Values(AttemptsCase{"FirstEver", -1, 0, 0, 0, 1},
                                           AttemptsCase{"SameLevel", 3, 1, 3, 3, 2},
                                           AttemptsCase{"NewLevel", 2, 5, 3, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, TwoAttemptsOnANewLevelIndexCountTwoAndSaveEachTime) {
    UserT& user = User();
    user.Data()->AttemptsLevel = 2;
    user.Data()->AttemptsCount = 4;
    user.Data()->CurrentLevelIndex().SetValue(3);

    user.IncAttemptsCount();
    // Taken between the two calls; looking only at the end could not show that the first one saved
    // as well.
    const std::string afterFirst = m_models.Prefs().GetString(kUserKey);
    user.IncAttemptsCount();

    EXPECT_NE(afterFirst.find("\"AttemptsCount\": 1"), std::string::npos);
    EXPECT_EQ(user.Data()->AttemptsLevel, 3);
    EXPECT_EQ(user.Data()->AttemptsCount, 2);
    EXPECT_NE(m_models.Prefs().GetString(kUserKey).find("\"AttemptsCount\": 2"), std::string::npos);
}

// One stored bonus end and what the model should report for it; the last two members are results
// for an input of 10.
struct BonusCase {
    const char* name;
    double secondsFromNow;  // where EndTime lies
    bool active;
    float multiplier;
    float total;  // GetTotalBonusTime(10)
    float bonus;  // GetBonusTime(10)
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class BonusWindow : public UserTest, public ::testing::WithParamInterface<BonusCase> {};

// The bonus window is refreshed after every load; a stored end in the future makes it active.
TEST_P(BonusWindow, IsReadBackAfterALoad) {
    const BonusCase& c = GetParam();
    // The cases lie an hour to either side of now, far more than the test takes to run.
    const auto end = framework::DateTime::UtcNow() + framework::TimeSpan::FromSeconds(c.secondsFromNow);
    std::string text = kUserDefaultsText;
    // Has to match the default text exactly, line break and indent included. Otherwise find
    // returns npos and replace throws.
    const std::string from = "\"AddPercentes\": 0.0,\n    \"EndTime\": 0";
    text.replace(text.find(from), from.size(),
                 "\"AddPercentes\": 50.0,\n    \"EndTime\": " + std::to_string(end.Ticks()));
    // Written straight to the store, behind the profile the fixture already loaded, so only the
    // load below picks it up.
    m_models.Prefs().SetString(kUserKey, text);

    User().Load();

    const auto& model = *User().Data();
    // The stored text still says false here, so true in the Running case can only come from the
    // refresh after the load.
    EXPECT_EQ(model.IsBonusTimeActive().Value(), c.active);
    EXPECT_FLOAT_EQ(model.GetBonusMultiplier(), c.multiplier);
    // Running: 50 percent gives a multiplier of 1.5, so 10 becomes 15, of which 5 is bonus. Over:
    // the multiplier is 0 but the total stays 10, so the total is not simply the input times the
    // multiplier.
    EXPECT_FLOAT_EQ(model.GetTotalBonusTime(10.0f), c.total);
    EXPECT_FLOAT_EQ(model.GetBonusTime(10.0f), c.bonus);
    EXPECT_EQ(model.GetBonusTimeLeft().Ticks() > 0, c.active);
}

INSTANTIATE_TEST_SUITE_P(User, BonusWindow,
                         ::testing::Values(BonusCase{"Running", 3600.0, true, 1.5f, 15.0f, 5.0f},
                                           BonusCase{"Over", -3600.0, false, 0.0f, 10.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
