#include "framework/storage/RecordJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/StorageFieldTypes.h"
#include "framework/storage/StorageTestModels.h"
#include "framework/storage/TimeSpan.h"

namespace record_json_test {
enum class Stance : std::uint8_t { Idle = 0, Guard = 1, Attack = 5 };
}  // namespace record_json_test

template <>
struct engine::EnumNames<record_json_test::Stance> {
    static std::span<const engine::EnumName> Get() {
        static constexpr engine::EnumName kNames[] = {{0, "Idle"}, {1, "Guard"}, {5, "Attack"}};
        return kNames;
    }
};

namespace record_json_test {
namespace {

using engine::FieldTypeOf;
using engine::TypeOf;
using Korvo::Storage::JsonReadError;
using Korvo::Storage::JsonReadSettings;
using Korvo::Storage::JsonWriteSettings;
using Korvo::Storage::RecordJson;
using storage_test::CoinsEntry;
using storage_test::Entry;

constexpr JsonWriteSettings kCompact{false, true, true};

template <class V>
std::string Compact(const V& value) {
    return RecordJson::WriteValue(FieldTypeOf<V>(), &value, kCompact);
}

// ---- Value forms ----

struct FormCase {
    const char* name;
    std::function<std::string()> write;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const FormCase& c) { return os << c.name; }

class ValueForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(ValueForms, WriteTheSavedText) { EXPECT_EQ(GetParam().write(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Values, ValueForms,
    ::testing::Values(
        FormCase{"Int", [] { return Compact(42); }, "42"}, FormCase{"NegativeInt", [] { return Compact(-7); }, "-7"},
        FormCase{"Int64Min", [] { return Compact(std::numeric_limits<std::int64_t>::min()); }, "-9223372036854775808"},
        FormCase{"UInt64Max", [] { return Compact(std::numeric_limits<std::uint64_t>::max()); }, "18446744073709551615"},
        FormCase{"UInt8", [] { return Compact(std::uint8_t{255}); }, "255"},
        FormCase{"Bool", [] { return Compact(true); }, "true"},
        FormCase{"FloatAtItsOwnPrecision", [] { return Compact(0.1f); }, "0.1"},
        FormCase{"WholeFloatKeepsAPoint", [] { return Compact(1.0f); }, "1.0"},
        FormCase{"LargeFloat", [] { return Compact(1e20f); }, "1e+20"},
        FormCase{"Double", [] { return Compact(123456789.125); }, "123456789.125"},
        FormCase{"SmallDouble", [] { return Compact(1e-7); }, "1e-07"},
        FormCase{"NaN", [] { return Compact(std::numeric_limits<double>::quiet_NaN()); }, "\"NaN\""},
        FormCase{"Infinity", [] { return Compact(std::numeric_limits<float>::infinity()); }, "\"Infinity\""},
        FormCase{"MinusInfinity", [] { return Compact(-std::numeric_limits<double>::infinity()); }, "\"-Infinity\""},
        FormCase{"StringEscapes", [] { return Compact(std::string("a\"b\\c\n\t\x01/")); },
                 "\"a\\\"b\\\\c\\n\\t\\u0001/\""},
        FormCase{"Utf8IsKept", [] { return Compact(std::string("caf\xC3\xA9")); }, "\"caf\xC3\xA9\""},
        FormCase{"InvalidUtf8Becomes0xFFFD", [] { return Compact(std::string("a\xFF\xC3")); },
                 "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        FormCase{"EnumAsNumber", [] { return Compact(Stance::Attack); }, "5"},
        FormCase{"Vector", [] { return Compact(engine::Vec3(1.0f, 2.5f, -3.0f)); }, R"({"x":1.0,"y":2.5,"z":-3.0})"},
        FormCase{"EmptyOptional", [] { return Compact(std::optional<int>()); }, "null"},
        FormCase{"Optional", [] { return Compact(std::optional<int>(3)); }, "3"},
        FormCase{"ZeroDate", [] { return Compact(framework::DateTime()); }, "\"0001-01-01T00:00:00\""},
        FormCase{"Span", [] { return Compact(-framework::TimeSpan::FromSeconds(1.5)); }, "\"-00:00:01.5000000\""},
        FormCase{"Dictionary", [] { return Compact(std::map<std::string, int>{{"b", 2}, {"a", 1}}); },
                 R"({"a":1,"b":2})"},
        FormCase{"Set", [] { return Compact(std::set<std::string>{"b", "a"}); }, R"(["a","b"])"},
        FormCase{"Reactive", [] { return Compact(engine::BoolReactiveProperty(true)); },
                 R"({"Value":true,"HasValue":true})"},
        FormCase{"ReactiveWithoutValueStillSaysHasValue", [] { return Compact(engine::IntReactiveProperty()); },
                 R"({"Value":0,"HasValue":true})"},
        FormCase{"Rows", [] { return Compact(std::vector<std::vector<int>>{{1, 2}, {}}); }, "[[1,2],[]]"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Layout ----

struct Layout {
    std::vector<int> Empty;
    std::map<std::string, int> NoEntries;
    std::vector<std::optional<int>> Gaps{std::nullopt, 1};
    std::map<std::string, std::optional<int>> Holes{{"none", std::nullopt}};
    std::optional<int> Missing;

    static void Describe(engine::TypeBuilder<Layout>& t) {
        t.Name("Tests.RecordJson.Layout");
        t.Field("Empty", &Layout::Empty);
        t.Field("NoEntries", &Layout::NoEntries);
        t.Field("Gaps", &Layout::Gaps);
        t.Field("Holes", &Layout::Holes);
        t.Field("Missing", &Layout::Missing);
    }
};

TEST(RecordJson, IndentsTwoBlanksKeepsNullEntriesAndLeavesNullMembersOut) {
    Layout layout;
    EXPECT_EQ(RecordJson::Write(TypeOf<Layout>(), &layout), R"({
  "Empty": [],
  "NoEntries": {},
  "Gaps": [
    null,
    1
  ],
  "Holes": {
    "none": null
  }
})");
}

TEST(RecordJson, PlainSettingsWriteNullsAndNoTypeNames) {
    storage_test::ProfileRecord record;
    record.Items.push_back(std::make_unique<CoinsEntry>());
    const std::string text = RecordJson::Write(TypeOf<storage_test::ProfileRecord>(), &record, {false, false, false});
    EXPECT_NE(text.find(R"("Id":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("Favourite":null)"), std::string::npos);
    EXPECT_EQ(text.find("$type"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// ---- Reading values ----

struct ReadCase {
    const char* name;
    std::function<bool(std::string_view)> read;  // reads the text into a value and checks it
    const char* text;
    bool accepted;
};
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

template <class V>
std::function<bool(std::string_view)> Reads(V expected) {
    return [expected](std::string_view text) {
        V value{};
        if (!RecordJson::ReadValue(text, FieldTypeOf<V>(), &value)) return false;
        if constexpr (std::is_floating_point_v<V>) {
            if (std::isnan(expected)) return std::isnan(value);
        }
        EXPECT_EQ(value, expected);
        return true;
    };
}

class ValueReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValueReading, AcceptsOnlyValuesOfTheMembersType) {
    engine::log::Capture log;
    EXPECT_EQ(GetParam().read(GetParam().text), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueReading,
    ::testing::Values(
        ReadCase{"IntFromWholeNumber", Reads(1), "1.0", true}, ReadCase{"IntFromFraction", Reads(1), "1.5", false},
        ReadCase{"IntOutOfRange", Reads(0), "2147483648", false},
        ReadCase{"UInt8Negative", Reads(std::uint8_t{0}), "-1", false},
        ReadCase{"UInt8TooLarge", Reads(std::uint8_t{0}), "256", false},
        ReadCase{"UInt64Max", Reads(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615", true},
        ReadCase{"IntFromString", Reads(0), "\"12\"", false}, ReadCase{"IntFromNull", Reads(0), "null", false},
        ReadCase{"EnumByNumber", Reads(Stance::Attack), "5", true},
        ReadCase{"EnumByNameInAnyCase", Reads(Stance::Guard), "\"guard\"", true},
        ReadCase{"EnumUnknownName", Reads(Stance::Idle), "\"Nope\"", false},
        ReadCase{"FloatFromInteger", Reads(3.0f), "3", true},
        ReadCase{"FloatInfinity", Reads(std::numeric_limits<float>::infinity()), "\"Infinity\"", true},
        ReadCase{"FloatBeyondRangeIsInfinite", Reads(std::numeric_limits<float>::infinity()), "1e39", true},
        ReadCase{"DoubleNaN", Reads(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"", true},
        ReadCase{"FloatFromWord", Reads(0.0f), "\"abc\"", false},
        ReadCase{"BoolFromNumber", Reads(false), "1", false},
        ReadCase{"StringFromNullIsEmpty", Reads(std::string()), "null", true},
        ReadCase{"StringFromNumber", Reads(std::string()), "5", false},
        ReadCase{"VectorFromObject", Reads(engine::Vec2(1.0f, 2.0f)), R"({"x": 1, "y": 2})", true},
        ReadCase{"VectorFromArray", Reads(engine::Vec2()), "[1, 2]", false},
        ReadCase{"VectorComponentsAsTheWriterPutsThem",
                 Reads(engine::Vec2(std::numeric_limits<float>::infinity(), 0.5f)), R"({"x": "Infinity", "y": 0.5})",
                 true},
        ReadCase{"OptionalFromNull", Reads(std::optional<int>()), "null", true},
        ReadCase{"SetFromArray", Reads(std::set<int>{1, 2}), "[2, 1, 2]", true},
        ReadCase{"DictionaryFromArray", Reads(std::map<std::string, int>()), "[1]", false},
        ReadCase{"SpanFromNumber", Reads(framework::TimeSpan()), "5", false},
        ReadCase{"TrailingGarbage", Reads(1), "1 2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- JSON syntax ----

INSTANTIATE_TEST_SUITE_P(
    Syntax, ValueReading,
    ::testing::Values(
        ReadCase{"WhiteSpaceAround", Reads(5), " \t\r\n5 \n", true},
        ReadCase{"EscapesDecode", Reads(std::string("a\"\\/\b\f\n\r\t\xC3\xA9")), R"("a\"\\\/\b\f\n\r\t\u00e9")", true},
        ReadCase{"SurrogatePair", Reads(std::string("\xF0\x9F\x98\x80")), R"("\ud83d\ude00")", true},
        ReadCase{"LoneHighSurrogate", Reads(std::string()), R"("\ud83d")", false},
        ReadCase{"LoneLowSurrogate", Reads(std::string()), R"("\ude00x")", false},
        ReadCase{"BadEscape", Reads(std::string()), R"("\x41")", false},
        ReadCase{"ControlCharacter", Reads(std::string()), "\"a\x01\"", false},
        ReadCase{"InvalidUtf8", Reads(std::string()), "\"\xFF\"", false},
        ReadCase{"OverlongUtf8", Reads(std::string()), "\"\xC0\xAF\"", false},
        ReadCase{"UnclosedString", Reads(std::string()), "\"abc", false},
        ReadCase{"TrailingCommaInArray", Reads(std::vector<int>()), "[1,]", false},
        ReadCase{"TrailingCommaInObject", Reads(std::map<std::string, int>()), R"({"a":1,})", false},
        ReadCase{"MissingColon", Reads(std::map<std::string, int>()), R"({"a" 1})", false},
        ReadCase{"UnquotedName", Reads(std::map<std::string, int>()), "{a:1}", false},
        ReadCase{"LeadingZero", Reads(1), "01", false}, ReadCase{"PointWithoutDigits", Reads(1.0), "1.", false},
        ReadCase{"NoIntegerPart", Reads(0.5), ".5", false}, ReadCase{"LoneMinus", Reads(0), "-", false},
        ReadCase{"ExponentWithoutDigits", Reads(1.0), "1e", false}, ReadCase{"Plus", Reads(1), "+1", false},
        ReadCase{"HugeExponent", Reads(0.0), "1e400", false}, ReadCase{"TinyExponent", Reads(0.0), "1e-400", true},
        ReadCase{"BeyondUInt64AsDouble", Reads(18446744073709551616.0), "18446744073709551616", true},
        ReadCase{"NegativeZero", Reads(0), "-0", true}, ReadCase{"ShortLiteral", Reads(false), "fals", false},
        ReadCase{"Comment", Reads(1), "/* c */ 1", false}, ReadCase{"Empty", Reads(1), "", false},
        ReadCase{"TwoValues", Reads(std::vector<int>()), "[] []", false},
        ReadCase{"LaterDuplicateWins", Reads(std::map<std::string, int>{{"a", 2}}), R"({"a": 1, "a": 2})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordJson, NestingBeyondTheParserLimitIsAParseError) {
    const std::string text = std::string(600, '[') + std::string(600, ']');
    std::vector<int> value;
    JsonReadError error;
    EXPECT_FALSE(RecordJson::ReadValue(text, FieldTypeOf<std::vector<int>>(), &value, &error));
    EXPECT_NE(error.message.find("parse error at line 1, column 513: nesting deeper than 512 levels"),
              std::string::npos)
        << error.message;
}

TEST(RecordJson, ParseErrorsGiveLineAndColumn) {
    JsonReadError error;
    int value = 0;
    EXPECT_FALSE(RecordJson::ReadValue("\n\n   x", FieldTypeOf<int>(), &value, &error));
    EXPECT_EQ(error.message, "parse error at line 3, column 4: unexpected character");
    EXPECT_EQ(error.path, "");
}

// ---- Filling in place ----

TEST(RecordJson, FillsReactiveValuesInPlaceAndIgnoresHasValue) {
    storage_test::ProfileRecord record;
    std::vector<int> seen;
    engine::Disposable subscription = record.CurrentLevelIndex.Subscribe([&](const int& v) { seen.push_back(v); });
    ASSERT_TRUE(RecordJson::Read(R"({"CurrentLevelIndex": {"Value": 9, "HasValue": false}})",
                                 TypeOf<storage_test::ProfileRecord>(), &record));
    EXPECT_EQ(seen, (std::vector<int>{0, 9}));
    EXPECT_TRUE(record.CurrentLevelIndex.HasValue());
    subscription.Dispose();
}

TEST(RecordJson, FillsAnExistingPointeeUnlessTheTextNamesAnotherClass) {
    storage_test::ProfileRecord record;
    record.Favourite = std::make_unique<Entry>();
    record.Favourite->m_value = 5.0;
    const Entry* before = record.Favourite.get();

    ASSERT_TRUE(RecordJson::Read(R"({"Favourite": {"Id": "axe"}})", TypeOf<storage_test::ProfileRecord>(), &record));
    EXPECT_EQ(record.Favourite.get(), before);
    EXPECT_EQ(record.Favourite->m_id, "axe");
    EXPECT_DOUBLE_EQ(record.Favourite->m_value, 5.0);

    storage_test::RegisterClasses();
    ASSERT_TRUE(RecordJson::Read(R"({"Favourite": {"$type": "Tests.Storage.Currency.CoinsEntry, Tests.Core"}})",
                                 TypeOf<storage_test::ProfileRecord>(), &record));
    EXPECT_NE(dynamic_cast<CoinsEntry*>(record.Favourite.get()), nullptr);
    EXPECT_EQ(record.Favourite->m_id, "Coins");  // a new object, with its constructor's values
}

TEST(RecordJson, CollectionsKeepTheirIdentityAndTakeTheTextsEntries) {
    storage_test::ProfileRecord record;
    record.PassedIds = {"a", "b", "c"};
    std::vector<std::string>* list = &record.PassedIds;
    ASSERT_TRUE(RecordJson::Read(R"({"PassedIds": ["z"]})", TypeOf<storage_test::ProfileRecord>(), &record));
    EXPECT_EQ(&record.PassedIds, list);
    EXPECT_EQ(record.PassedIds, (std::vector<std::string>{"z"}));

    std::map<std::string, int> map{{"old", 1}};
    ASSERT_TRUE(RecordJson::ReadValue(R"({"new": 2})", FieldTypeOf<std::map<std::string, int>>(), &map));
    EXPECT_EQ(map, (std::map<std::string, int>{{"new", 2}}));
}

TEST(RecordJson, WithoutTypeNamesAStoredTypeIsAnOrdinaryMember) {
    std::unique_ptr<Entry> entry;
    storage_test::RegisterClasses();
    ASSERT_TRUE(RecordJson::ReadValue(R"({"$type": "Tests.Storage.Currency.CoinsEntry, Tests.Core", "Value": 2})",
                                      FieldTypeOf<std::unique_ptr<Entry>>(), &entry, nullptr, JsonReadSettings{false}));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(typeid(*entry), typeid(Entry));
    EXPECT_DOUBLE_EQ(entry->m_value, 2.0);
}

TEST(RecordJson, ATypeNameOnTheRootIsIgnored) {
    storage_test::ProfileRecord record;
    ASSERT_TRUE(RecordJson::Read(R"({"$type": "Some.Other.Class, Anywhere", "CurrentLevelNumber": 6})",
                                 TypeOf<storage_test::ProfileRecord>(), &record));
    EXPECT_EQ(record.CurrentLevelNumber, 6);
}

TEST(RecordJson, CheckValueChangesNothing) {
    storage_test::RegisterClasses();
    JsonReadError error;
    EXPECT_TRUE(RecordJson::CheckValue(R"([{"$type": "Tests.Storage.Entry", "Id": "x"}])",
                                       FieldTypeOf<std::vector<std::unique_ptr<storage_test::IEntry>>>(), &error));
    EXPECT_FALSE(RecordJson::CheckValue(R"([{"Id": "x"}])",
                                        FieldTypeOf<std::vector<std::unique_ptr<storage_test::IEntry>>>(), &error));
    EXPECT_EQ(error.path, "[0]");
}

// ---- Limits ----

/// A class that may hold itself, so text can nest without end.
struct Node {
    std::vector<Node> Children;
    static void Describe(engine::TypeBuilder<Node>& t) {
        t.Name("Tests.RecordJson.Node");
        t.Field("Children", &Node::Children);
    }
};

TEST(RecordJson, DeepNestingFailsInsteadOfOverflowingTheStack) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += R"({"Children":[)";
    for (int i = 0; i < 5000; ++i) text += "]}";
    text = R"({"Children":[)" + text + "]}";
    Node root;
    JsonReadError error;
    EXPECT_FALSE(RecordJson::Read(text, TypeOf<Node>(), &root, &error));
    EXPECT_NE(error.message.find("nesting deeper than"), std::string::npos);
}

TEST(RecordJson, DeepObjectsAreWrittenAsNullPastTheLimit) {
    engine::log::Capture log;
    Node root;
    Node* at = &root;
    for (int i = 0; i < RecordJson::kMaxWriteDepth + 10; ++i) {
        at->Children.emplace_back();
        at = &at->Children.back();
    }
    const std::string text = RecordJson::Write(TypeOf<Node>(), &root, kCompact);
    EXPECT_NE(text.find("null"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "nested deeper than"));
}

/// Derives a registered class but is not registered itself.
class Unregistered final : public Entry {};

TEST(RecordJson, AnUnregisteredRunTimeClassIsWrittenAsTheDeclaredOne) {
    engine::log::Capture log;
    std::unique_ptr<Entry> entry = std::make_unique<Unregistered>();
    entry->m_value = 3.0;
    const std::string text = RecordJson::WriteValue(FieldTypeOf<std::unique_ptr<Entry>>(), &entry, kCompact);
    EXPECT_EQ(text, R"({"IsEquipable":false,"ReactiveValue":{"Value":0.0,"HasValue":true},"Value":3.0})");
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "is not registered"));
}

}  // namespace
}  // namespace record_json_test
