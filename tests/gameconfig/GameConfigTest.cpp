/*
 * Checks the configuration object from three sides: the value every listed field has when newly
 * built, the slot count that one getter works out, and the values left after JSON is read over it
 * or an asset is loaded. The first two are table driven, so one short test body serves many rows
 * and each row brings its own name and expected number. The last two go through the engine's type
 * descriptions, which is why they register types before they read, load or write anything. Each
 * test builds its own config, so a value changed in one can't reach another.
 */
#include "gameconfig/GameConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/data/JsonFields.h"
#include "engine/testing/TestRuntime.h"
#include "gameconfig/GameConfigTypes.h"

namespace {

using Configs::GameConfig;
using engine::Ease;

// The getters return numbers, flags, enums and a vector, so each row carries a lambda that turns
// its field into a double. One test body can then compare them all.
struct DefaultCase {
    const char* field;
    std::function<double(const GameConfig&)> read;
    double expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the field's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.field; }

class GameConfigDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(GameConfigDefaultTest, ANewAssetHasTheTuningDefault) {
    // The config is const and untouched between construction and reading. The slot count row
    // therefore reads the stored field directly: WeaponSetSlotsCount() writes to that field and
    // would hide its default.
    const GameConfig config;
    // The comparison narrows both sides to float and allows a few units of rounding. A float 0.1
    // widened to double is not equal to the double 0.1, so an exact comparison would fail on such
    // rows.
    EXPECT_FLOAT_EQ(GetParam().read(config), GetParam().expected);
}

// Puts an easing into the table's double column. Both the read and the expected side pass through
// it, so the rows don't depend on the enum's numeric values.
double E(Ease e) { return static_cast<double>(e); }

// Flags are read as 1 or 0, and the destroy force takes two rows, x expecting 1 and y expecting 2.
// The field text also becomes the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameConfigDefaultTest,
    ::testing::Values(
        DefaultCase{"PersonDestroyForceMin", [](const GameConfig& c) { return c.PersonDestroyForce().x; }, 1},
        DefaultCase{"PersonDestroyForceMax", [](const GameConfig& c) { return c.PersonDestroyForce().y; }, 2},
        DefaultCase{"EnemySetPoseDuration", [](const GameConfig& c) { return c.EnemySetPoseDuration(); }, 2},
        DefaultCase{"RunIKWeightOutDuration", [](const GameConfig& c) { return c.RunIKWeightOutDuration(); }, 0.1},
        DefaultCase{"RunIKWeightInDuration", [](const GameConfig& c) { return c.RunIKWeightInDuration(); }, 0.4},
        DefaultCase{"RunIkWeightOutEase", [](const GameConfig& c) { return E(c.RunIkWeightOutEase()); }, E(Ease::Linear)},
        DefaultCase{"RunIkWeightInEase", [](const GameConfig& c) { return E(c.RunIkWeightInEase()); }, E(Ease::Linear)},
        DefaultCase{"RunAnimMinDistance", [](const GameConfig& c) { return c.RunAnimMinDistance(); }, 4},
        DefaultCase{"FinishCameraDelay", [](const GameConfig& c) { return c.FinishCameraDelay(); }, 1},
        DefaultCase{"FinishDanceDuration", [](const GameConfig& c) { return c.FinishDanceDuration(); }, 3},
        DefaultCase{"FinishIKWeightOutDuration", [](const GameConfig& c) { return c.FinishIKWeightOutDuration(); },
                    0.2},
        DefaultCase{"FinishIkWeightOutEase", [](const GameConfig& c) { return E(c.FinishIkWeightOutEase()); },
                    E(Ease::Linear)},
        DefaultCase{"FinishWeaponCollisionCameraDuration",
                    [](const GameConfig& c) { return c.FinishWeaponCollisionCameraDuration(); }, 0.4},
        DefaultCase{"FinishRotationAngle", [](const GameConfig& c) { return c.FinishRotationAngle(); }, 90},
        DefaultCase{"FinishRotationDuration", [](const GameConfig& c) { return c.FinishRotationDuration(); }, 0.5},
        DefaultCase{"FinishRotationEase", [](const GameConfig& c) { return E(c.FinishRotationEase()); },
                    E(Ease::Linear)},
        DefaultCase{"TransitionSublevelsDuration", [](const GameConfig& c) { return c.TransitionSublevelsDuration(); },
                    2},
        DefaultCase{"WeaponSelectLogic",
                    [](const GameConfig& c) { return static_cast<double>(c.WeaponSelectLogic()); }, 0},
        DefaultCase{"IsAdsReloadSegment", [](const GameConfig& c) { return c.IsAdsReloadSegment() ? 1 : 0; }, 0},
        DefaultCase{"WayChoosingWeapons",
                    [](const GameConfig& c) { return static_cast<double>(c.WayChoosingWeapons()); }, 0},
        DefaultCase{"RvWeaponDestroyDamageObjects",
                    [](const GameConfig& c) { return c.RvWeaponDestroyDamageObjects() ? 1 : 0; }, 1},
        DefaultCase{"DebugConsoleEnabled", [](const GameConfig& c) { return c.DebugConsoleEnabled() ? 1 : 0; }, 0},
        DefaultCase{"StoredWeaponSetSlotsCount", [](const GameConfig& c) { return c.m_weaponSetSlotsCount; }, 2},
        DefaultCase{"NumberCoinsForViewingAds", [](const GameConfig& c) { return c.NumberCoinsForViewingAds(); }, 500},
        DefaultCase{"NumberCoinsForCompletedLevel",
                    [](const GameConfig& c) { return c.NumberCoinsForCompletedLevel(); }, 100},
        DefaultCase{"BonusNumberCoinsForCompletedLevel",
                    [](const GameConfig& c) { return c.BonusNumberCoinsForCompletedLevel(); }, 100},
        DefaultCase{"DelayShowButtonNoThanks", [](const GameConfig& c) { return c.DelayShowButtonNoThanks(); }, 2.5},
        DefaultCase{"RandomSelectingWeapons",
                    [](const GameConfig& c) { return static_cast<double>(c.RandomSelectingWeapons()); }, 0},
        DefaultCase{"TimeRandomSelectionItemRoulette",
                    [](const GameConfig& c) { return c.TimeRandomSelectionItemRoulette(); }, 1.5},
        DefaultCase{"RouletteReturnTime", [](const GameConfig& c) { return c.RouletteReturnTime(); }, 0.7},
        DefaultCase{"RouletteEase", [](const GameConfig& c) { return E(c.RouletteEase()); }, E(Ease::OutSine)},
        DefaultCase{"TimeSelectionRandomItemOneWindow",
                    [](const GameConfig& c) { return c.TimeSelectionRandomItemOneWindow(); }, 0.15},
        DefaultCase{"TimeShowAnnouncer", [](const GameConfig& c) { return c.TimeShowAnnouncer(); }, 2}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.field); });

// Separates the count put in beforehand from the count expected afterwards, so a row can show that
// the stored number has no say in the result.
struct SlotsCase {
    const char* name;
    GameConfig::EWayChoosingWeapons way;
    int stored;
    int expected;
};
void PrintTo(const SlotsCase& c, std::ostream* os) { *os << c.name; }

class WeaponSetSlotsCountTest : public ::testing::TestWithParam<SlotsCase> {};

// The way of choosing decides; the stored count is only written back.
TEST_P(WeaponSetSlotsCountTest, FollowsTheWayOfChoosingAndWritesItBack) {
    GameConfig config;
    config.m_wayChoosingWeapons = GetParam().way;
    config.m_weaponSetSlotsCount = GetParam().stored;
    // The getter has to run before the field is checked, because the call itself replaces the
    // stored count. With Version_A and 2 stored, it returns 1 and leaves 1 behind.
    EXPECT_EQ(config.WeaponSetSlotsCount(), GetParam().expected);
    EXPECT_EQ(config.m_weaponSetSlotsCount, GetParam().expected);
}

// Rows where stored and expected differ prove the overwrite in both directions, 2 to 1 and 1 to 2;
// the third shows that a matching count stays. The value 7, used as an unknown way, gives 2 just
// as Version_B does.
INSTANTIATE_TEST_SUITE_P(
    Ways, WeaponSetSlotsCountTest,
    ::testing::Values(SlotsCase{"VersionAStoredTwo", GameConfig::EWayChoosingWeapons::Version_A, 2, 1},
                      SlotsCase{"VersionBStoredOne", GameConfig::EWayChoosingWeapons::Version_B, 1, 2},
                      SlotsCase{"VersionBStoredTwo", GameConfig::EWayChoosingWeapons::Version_B, 2, 2},
                      SlotsCase{"UnknownWayStoredOne", static_cast<GameConfig::EWayChoosingWeapons>(7), 1, 2}),
    [](const ::testing::TestParamInfo<SlotsCase>& info) { return std::string(info.param.name); });

// Remote keys are only names: an asset whose remote-keyed fields differ from the defaults keeps its values.
TEST(GameConfig, RemoteKeyedFieldsKeepTheAssetsValues) {
    Configs::RegisterGameConfigTypes();
    GameConfig config;
    engine::data::ReadContext ctx;
    ctx.problems = engine::data::ContentProblems("GameConfig");
    // Each value here differs from the default checked above, so a field the read skipped would
    // show up below. Enums are given by name, not by number.
    const auto j = nlohmann::json::parse(R"({"m_weaponSelectLogic": "PreviewsAd", "m_isAdsReloadSegment": true,
        "m_wayChoosingWeapons": "Version_A", "m_rvWeaponDestroyDamageObjects": false, "m_debugConsoleEnabled": true,
        "m_finishRotationEase": "OutSine"})");
    ASSERT_TRUE(engine::data::ReadObject(engine::TypeOf<GameConfig>(), &config, j, ctx)) << ctx.problems.Texts().front();
    EXPECT_EQ(config.WeaponSelectLogic(), GameConfig::EWeaponSelectLogic::PreviewsAd);
    EXPECT_TRUE(config.IsAdsReloadSegment());
    // The JSON doesn't set the slot count, whose default is 2. The 1 comes from Version_A through
    // the getter.
    EXPECT_EQ(config.WeaponSetSlotsCount(), 1);
    EXPECT_FALSE(config.RvWeaponDestroyDamageObjects());
    EXPECT_TRUE(config.DebugConsoleEnabled());
    EXPECT_EQ(config.FinishRotationEase(), Ease::OutSine);
    // The match is exact, including the space before each line break. Enums appear as numbers,
    // flags as words, and the easing read above is not part of this text.
    EXPECT_EQ(config.GetConfigJson(),
              "weapon_select_logic - 1 \nis_ads_reload_segment - true \nway_choosing_weapons - 1 \n"
              "rv_weapon_destroy_damage_objects - false \ndebug_console_enabled - true \n");
}

// The game's asset is a new asset: every field at its default.
TEST(GameConfig, TheShippedAssetHoldsTheDefaults) {
    engine::RegisterEngineTypes();
    Configs::RegisterGameConfigTypes();
    engine::TestRuntime rt;
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    // The index has to be built before the address lookup below can find anything, so a failure
    // here ends the test.
    ASSERT_TRUE(catalogue.Index(POSEFIGHT_TEST_DATA "/../../content/levels"));
    const engine::AssetLocation* location = catalogue.FindByAddress("Configs/GameConfig");
    ASSERT_TRUE(location);
    auto* shipped = engine::AssetTraits<GameConfig>::Cast(catalogue.LoadNow(*location));
    ASSERT_TRUE(shipped);
    const GameConfig fresh;
    // Comparing the written JSON covers every field the type description writes, without a list to
    // maintain here. An asset value that departs from the constructor's default fails, and the
    // message shows both texts.
    EXPECT_EQ(engine::data::WriteObject(engine::TypeOf<GameConfig>(), shipped).dump(),
              engine::data::WriteObject(engine::TypeOf<GameConfig>(), &fresh).dump());
}

}  // namespace
