/*
 * Checks how remote text values reach the fields of a config object and how a config is listed
 * back as text. Test configs describe their fields to the type registry, some with a remote key;
 * the extensions walk those descriptions, pick a parser to suit the field's type, parse the text
 * and store the result. A value that cannot be parsed or does not fit leaves the field as it was
 * and logs a warning. The tests follow that path in stages: listing, setting by key, choosing the
 * parser, and the store step alone with values of the wrong kind.
 */
#include "framework/remote/RemoteConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestRuntime.h"
#include "framework/remote/RemoteConfigExtensions.h"
#include "framework/remote/RemoteField.h"

namespace remote_config_test {
// The numbers matter as well as the names: the listing writes the enum as its number, while
// setting accepts only the name.
enum class WeaponSelectLogic : std::int32_t { FlagIsAd = 0, PreviewsAd = 1 };
}  // namespace remote_config_test

// The specialization sits outside the test namespace because it belongs to an engine template, and
// it has to be seen before anything asks for this enum's names.
template <>
struct engine::EnumNames<remote_config_test::WeaponSelectLogic> {
    static std::span<const engine::EnumName> Get() {
        // The array must be static because the returned span only points at it and would dangle
        // once a local array went out of scope.
        static constexpr engine::EnumName kNames[] = {{0, "FlagIsAd"}, {1, "PreviewsAd"}};
        return kNames;
    }
};

namespace remote_config_test {
namespace {

using Korvo::Core::RemoteConfigs::RemoteConfig;
using Korvo::Core::RemoteConfigs::Attributes::RemoteValue;
using Korvo::Core::RemoteConfigs::Extensions::RemoteConfigExtensions;

/// Two remote fields (a bool, then an int) and one without a key.
class EdgeConfig final : public RemoteConfig {
public:
    bool m_a = true;
    float m_local = 2.0f;
    int m_b = 3;

    static void Describe(engine::TypeBuilder<EdgeConfig>& t) {
        t.Name("Tests.RemoteConfig.EdgeConfig").Base<RemoteConfig>();
        t.Field("m_a", &EdgeConfig::m_a).RemoteKey("edge_a");
        // Carries no remote key, so the listing skips it and no parser is made for it. It stands
        // between the two keyed fields to show that a gap does not disturb their order.
        t.Field("m_local", &EdgeConfig::m_local);
        t.Field("m_b", &EdgeConfig::m_b).RemoteKey("edge_b");
    }
};

// Element type of the JSON list field. Its described names are the member names used in the JSON
// text.
struct ZoneItem {
    int m_level = 0;
    std::string m_name;
    static void Describe(engine::TypeBuilder<ZoneItem>& t) {
        t.Name("Tests.RemoteConfig.ZoneItem");
        t.Field("m_level", &ZoneItem::m_level);
        t.Field("m_name", &ZoneItem::m_name);
    }
};

/// The keys whose declared parsers did not fit their fields, beside one key of every other parser.
class GameConfigs final : public RemoteConfig {
public:
    // The initial values here are the ones Unchanged compares with, so a change to a default must
    // be made in both places.
    int m_secondFreeSpin = 30;
    std::vector<ZoneItem> m_zoneItems{ZoneItem{1, "first"}};
    float m_interstitialTimeout = 15.0f;
    WeaponSelectLogic m_weaponSelectLogic = WeaponSelectLogic::FlagIsAd;
    bool m_isAdsReloadSegment = false;
    // Deliberately narrower than int: it holds 0 to 255, so a number can parse correctly and still
    // not fit.
    std::uint8_t m_smallCount = 4;

    static void Describe(engine::TypeBuilder<GameConfigs>& t) {
        t.Name("Tests.RemoteConfig.GameConfigs").Base<RemoteConfig>();
        t.Field("m_secondFreeSpin", &GameConfigs::m_secondFreeSpin).RemoteKey("second_for_free_spin_fortune_wheel");
        t.Field("m_zoneItems", &GameConfigs::m_zoneItems).RemoteKey("group_of_levels");
        t.Field("m_interstitialTimeout", &GameConfigs::m_interstitialTimeout).RemoteKey("interstitial_timeout");
        t.Field("m_weaponSelectLogic", &GameConfigs::m_weaponSelectLogic).RemoteKey("weapon_select_logic");
        t.Field("m_isAdsReloadSegment", &GameConfigs::m_isAdsReloadSegment).RemoteKey("is_ads_reload_segment");
        t.Field("m_smallCount", &GameConfigs::m_smallCount).RemoteKey("small_count");
    }
};

// Both fields share one key. Listing such a config fails as a whole, whereas setting the key
// writes both fields.
class DuplicateConfig final : public RemoteConfig {
public:
    int m_first = 1;
    int m_second = 2;
    static void Describe(engine::TypeBuilder<DuplicateConfig>& t) {
        t.Name("Tests.RemoteConfig.DuplicateConfig").Base<RemoteConfig>();
        t.Field("m_first", &DuplicateConfig::m_first).RemoteKey("same_key");
        t.Field("m_second", &DuplicateConfig::m_second).RemoteKey("same_key");
    }
};

/// Configs are made through the registry (as the asset loader does), so their classes are registered.
template <class C>
std::unique_ptr<C> Make() {
    // The registry creates the object from the type info of C itself, so the cast back to C
    // matches; the unique_ptr then takes ownership.
    return std::unique_ptr<C>(static_cast<C*>(engine::TypeOf<C>().Create()));
}

TEST(RemoteConfig, GetConfigJsonListsKeyDashValueLinesInFieldOrder) {
    auto config = Make<EdgeConfig>();
    // Every line ends in a space before its newline, and the field without a key is missing
    // between the two.
    EXPECT_EQ(config->GetConfigJson(), "edge_a - true \nedge_b - 3 \n");
}

TEST(RemoteConfig, RemappedDataHoldsCompactJsonOfEachRemoteField) {
    auto config = Make<GameConfigs>();
    const RemoteConfigExtensions::RemappedData data = RemoteConfigExtensions::GetRemappedData(*config);
    // All six fields of GameConfigs have a key. The entries come in the order of the Describe
    // calls, which the indexes below rely on.
    ASSERT_EQ(data.size(), 6u);
    EXPECT_EQ(data[0], (std::pair<std::string, std::string>{"second_for_free_spin_fortune_wheel", "30"}));
    EXPECT_EQ(data[1].second, R"([{"m_level":1,"m_name":"first"}])");
    // A whole float keeps its decimal part, so 15 is written as 15.0 and can be told from an int.
    EXPECT_EQ(data[2].second, "15.0");
    EXPECT_EQ(data[3].second, "0");  // enums as numbers
}

TEST(RemoteConfig, TwoFieldsWithOneKeyFailTheListing) {
    engine::TestRuntime rt;
    // Only the start of the message is given here; the rest, with the key in it, is checked at the
    // end of the test.
    rt.ExpectError("RemoteConfigExtensions: GetRemappedData(Tests.RemoteConfig.DuplicateConfig): two");
    auto config = Make<DuplicateConfig>();
    // A repeated key empties the whole result instead of dropping just the second field, and
    // GetConfigJson then gives an empty string too.
    EXPECT_TRUE(RemoteConfigExtensions::GetRemappedData(*config).empty());
    EXPECT_EQ(config->GetConfigJson(), "");
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "two fields have the remote key 'same_key'"));
}

// ---- SetJson ----

struct SetCase {
    const char* name;
    const char* key;
    const char* value;
    // Runs on the config after the set. Refused cases pass Unchanged, which also proves that no
    // other field was touched.
    std::function<void(const GameConfigs&)> check;
    bool refused;  // a warning is expected
};
// Lets the test framework print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const SetCase& c) { return os << c.name; }

// Compares the fields with the defaults of GameConfigs. The size is asserted before the element is
// read, so an emptied list ends the check instead of being indexed out of range.
void Unchanged(const GameConfigs& c) {
    EXPECT_EQ(c.m_secondFreeSpin, 30);
    ASSERT_EQ(c.m_zoneItems.size(), 1u);
    EXPECT_EQ(c.m_zoneItems[0].m_name, "first");
    EXPECT_FLOAT_EQ(c.m_interstitialTimeout, 15.0f);
    EXPECT_EQ(c.m_weaponSelectLogic, WeaponSelectLogic::FlagIsAd);
    EXPECT_FALSE(c.m_isAdsReloadSegment);
    EXPECT_EQ(c.m_smallCount, 4);
}

class RemoteSetJson : public ::testing::TestWithParam<SetCase> {};

TEST_P(RemoteSetJson, StoresParsedValuesAndRefusesTheRest) {
    // Created before the set so that its log holds the messages counted at the end.
    engine::TestRuntime rt;
    const SetCase& c = GetParam();
    auto config = Make<GameConfigs>();
    config->SetJsonToConfig(c.key, c.value);
    c.check(*config);
    // Compares two truth values: a refusal needs at least one warning, and an accepted value or
    // unknown key must give none.
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Warning) > 0, c.refused);
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 0u);
}

// The int 300 parses but exceeds the 255 that m_smallCount can hold; it is refused, not cut down
// to 44. The enum refuses "1" although that is the number of PreviewsAd, and it minds case,
// whereas the bool ignores case and surrounding spaces. An unknown key changes nothing and is not
// a refusal, so it expects no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSetJson,
    ::testing::Values(
        SetCase{"FreeSpinSecondsTakeAnInt", "second_for_free_spin_fortune_wheel", "12",
                [](const GameConfigs& c) { EXPECT_EQ(c.m_secondFreeSpin, 12); }, false},
        SetCase{"FreeSpinSecondsRefuseAFraction", "second_for_free_spin_fortune_wheel", "12.5", Unchanged, true},
        SetCase{"FreeSpinSecondsRefuseABool", "second_for_free_spin_fortune_wheel", "true", Unchanged, true},
        SetCase{"GroupOfLevelsTakesJson", "group_of_levels", R"([{"m_level": 3, "m_name": "a"}, {"m_level": 7}])",
                [](const GameConfigs& c) {
                    // The new list replaces the old one instead of adding to it: one default
                    // element before, two parsed ones after.
                    ASSERT_EQ(c.m_zoneItems.size(), 2u);
                    EXPECT_EQ(c.m_zoneItems[0].m_level, 3);
                    EXPECT_EQ(c.m_zoneItems[0].m_name, "a");
                    EXPECT_EQ(c.m_zoneItems[1].m_level, 7);
                    // The second object leaves the name out, so it gets the empty default of
                    // ZoneItem.
                    EXPECT_EQ(c.m_zoneItems[1].m_name, "");
                },
                false},
        SetCase{"GroupOfLevelsRefusesABool", "group_of_levels", "true", Unchanged, true},
        SetCase{"GroupOfLevelsRefusesWrongMembers", "group_of_levels", R"([{"m_level": "three"}])", Unchanged, true},
        SetCase{"FloatWithThousandsSeparators", "interstitial_timeout", "1,234.5",
                [](const GameConfigs& c) { EXPECT_FLOAT_EQ(c.m_interstitialTimeout, 1234.5f); }, false},
        SetCase{"EnumExactName", "weapon_select_logic", "PreviewsAd",
                [](const GameConfigs& c) { EXPECT_EQ(c.m_weaponSelectLogic, WeaponSelectLogic::PreviewsAd); }, false},
        SetCase{"EnumOtherCase", "weapon_select_logic", "previewsad", Unchanged, true},
        SetCase{"EnumNumber", "weapon_select_logic", "1", Unchanged, true},
        SetCase{"Bool", "is_ads_reload_segment", " TRUE ",
                [](const GameConfigs& c) { EXPECT_TRUE(c.m_isAdsReloadSegment); }, false},
        SetCase{"IntBeyondANarrowField", "small_count", "300", Unchanged, true},
        SetCase{"UnknownKeyChangesNothing", "no_such_key", "12", Unchanged, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfig, SetJsonWritesEveryFieldThatCarriesTheKey) {
    auto config = Make<DuplicateConfig>();
    RemoteConfigExtensions::SetJson(*config, "same_key", "9");
    // A repeated key, which makes the listing fail, is no obstacle here: the set does not stop at
    // the first match.
    EXPECT_EQ(config->m_first, 9);
    EXPECT_EQ(config->m_second, 9);
}

// ---- Parsers and the store step ----

TEST(RemoteConfig, EachFieldGetsTheParserItsTypeNeeds) {
    const engine::TypeInfo& type = engine::TypeOf<GameConfigs>();
    using namespace Korvo::Core::RemoteConfigs::Attributes;
    struct Case {
        const char* field;
        // Tests the parser's dynamic type, since GetRemoteField returns just the common base.
        std::function<bool(const RemoteField&)> isExpected;
    };
    const Case cases[] = {
        {"m_secondFreeSpin", [](const RemoteField& f) { return dynamic_cast<const RemoteIntField*>(&f) != nullptr; }},
        {"m_zoneItems", [](const RemoteField& f) { return dynamic_cast<const RemoteJSONField*>(&f) != nullptr; }},
        {"m_interstitialTimeout",
         [](const RemoteField& f) { return dynamic_cast<const RemoteFloatField*>(&f) != nullptr; }},
        {"m_weaponSelectLogic",
         [](const RemoteField& f) {
             const auto* e = dynamic_cast<const RemoteEnumField*>(&f);
             // The parser must also carry this very enum type, because it needs that enum's names
             // to read the text.
             return e && &e->EnumType() == &engine::FieldTypeOf<WeaponSelectLogic>();
         }},
        {"m_isAdsReloadSegment",
         [](const RemoteField& f) { return dynamic_cast<const RemoteBoolField*>(&f) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const engine::FieldInfo* field = type.FindField(c.field);
        ASSERT_NE(field, nullptr);
        // The caller owns the parser, which is made for this one field.
        const std::unique_ptr<RemoteField> parser = RemoteConfigExtensions::GetRemoteField(*field);
        ASSERT_NE(parser, nullptr);
        // The parser is named after the remote key, not after the member.
        EXPECT_EQ(parser->Name(), field->RemoteKey());
        EXPECT_TRUE(c.isExpected(*parser));
    }
    // Without a remote key there is nothing to parse for, and the result is null, not an error.
    EXPECT_EQ(RemoteConfigExtensions::GetRemoteField(*engine::TypeOf<EdgeConfig>().FindField("m_local")), nullptr);
}

TEST(RemoteConfig, AValueOfTheWrongKindIsRefusedWithAWarning) {
    engine::TestRuntime rt;
    auto config = Make<GameConfigs>();
    const engine::TypeInfo& type = engine::TypeOf<GameConfigs>();
    struct Case {
        const char* field;
        RemoteValue value;
    };
    // The match is strict: the float field refuses an int and the bool field refuses 1, with no
    // conversion. Two cases have the right kind but the wrong type: an enum value typed as int,
    // and JSON meant for a list of ints offered to the list of ZoneItem. The last case is a value
    // that holds nothing.
    const Case cases[] = {
        {"m_secondFreeSpin", RemoteValue::FromBool(true)},
        {"m_zoneItems", RemoteValue::FromBool(false)},
        {"m_isAdsReloadSegment", RemoteValue::FromInt(1)},
        {"m_interstitialTimeout", RemoteValue::FromInt(3)},
        {"m_weaponSelectLogic", RemoteValue::FromEnum(engine::FieldTypeOf<int>(), 1)},
        {"m_zoneItems", RemoteValue::FromJson(engine::FieldTypeOf<std::vector<int>>(), "[1]")},
        {"m_secondFreeSpin", RemoteValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Cleared for each case, or the warning of an earlier one would satisfy the check for a
        // later one.
        rt.Log().Clear();
        // Calls the store step directly, because text parsed by the field's own parser would not
        // produce these mismatched values.
        EXPECT_FALSE(RemoteConfigExtensions::StoreValue(*type.FindField(c.field), config.get(), c.value,
                                                        type.FullName()));
        EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "refused"));
    }
    // One config goes through all seven cases, so a single wrong store shows up here.
    Unchanged(*config);
}

}  // namespace
}  // namespace remote_config_test
