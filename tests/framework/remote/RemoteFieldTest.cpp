/*
 * Checks the text parsers for remote values one type at a time, without a config object. Each
 * parser gets a text and an output value, returns whether the text was accepted, and fills in the
 * value. What a refusal leaves behind differs: the bool, int and float parsers still set a value
 * of their kind, while the enum and JSON parsers leave it empty. The tables of cases pin which
 * spellings are accepted, so a looser or stricter parser fails by the exact text.
 */
#include "framework/remote/RemoteField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"

namespace remote_field_test {
enum class Logic : std::int32_t { FlagIsAd = 0, PreviewsAd = 1 };
// Has no EnumNames specialization on purpose; a test below shows that its member cannot then be
// parsed.
enum class Unnamed : std::int32_t { A = 0 };
}  // namespace remote_field_test

template <>
struct engine::EnumNames<remote_field_test::Logic> {
    static std::span<const engine::EnumName> Get() {
        // Static, since the returned span refers to this array after the function has ended.
        static constexpr engine::EnumName kNames[] = {{0, "FlagIsAd"}, {1, "PreviewsAd"}};
        return kNames;
    }
};

namespace remote_field_test {
namespace {

using Korvo::Core::RemoteConfigs::Attributes::RemoteBoolField;
using Korvo::Core::RemoteConfigs::Attributes::RemoteEnumField;
using Korvo::Core::RemoteConfigs::Attributes::RemoteFloatField;
using Korvo::Core::RemoteConfigs::Attributes::RemoteIntField;
using Korvo::Core::RemoteConfigs::Attributes::RemoteJSONField;
using Korvo::Core::RemoteConfigs::Attributes::RemoteValue;

// ---- bool ----

struct BoolCase {
    const char* text;
    bool ok;
    // Also checked for refused texts, which must give false.
    bool value;
};
// The quotes make empty texts and surrounding spaces visible in the test output.
std::ostream& operator<<(std::ostream& os, const BoolCase& c) { return os << '"' << c.text << '"'; }

class BoolParser : public ::testing::TestWithParam<BoolCase> {};

TEST_P(BoolParser, TakesTrueOrFalseInAnyCase) {
    RemoteValue converted;
    EXPECT_EQ(RemoteBoolField("key").TryParse(GetParam().text, converted), GetParam().ok);
    // Asserted even after a refusal: the output is still a bool value, so it can be read in the
    // next line.
    ASSERT_EQ(converted.GetKind(), RemoteValue::Kind::Bool);
    EXPECT_EQ(converted.AsBool(), GetParam().value);
}

// Spaces, tabs and newlines around the word are ignored and case does not matter, but "1" and
// "yes" do not count as true.
INSTANTIATE_TEST_SUITE_P(Texts, BoolParser,
                         ::testing::Values(BoolCase{"true", true, true}, BoolCase{"TRUE", true, true},
                                           BoolCase{" False ", true, false}, BoolCase{"\ttrue\n", true, true},
                                           BoolCase{"yes", false, false}, BoolCase{"1", false, false},
                                           BoolCase{"tru", false, false}, BoolCase{"", false, false}));

// ---- int ----

struct IntCase {
    const char* text;
    bool ok;
    int value;
};
std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << '"' << c.text << '"'; }

class IntParser : public ::testing::TestWithParam<IntCase> {};

// As with the bool, a refused text still yields a value of the right kind, here 0, so the return
// value alone tells a refusal from a real zero.
TEST_P(IntParser, TakesADecimalIntegerWithSign) {
    RemoteValue converted;
    EXPECT_EQ(RemoteIntField("key").TryParse(GetParam().text, converted), GetParam().ok);
    ASSERT_EQ(converted.GetKind(), RemoteValue::Kind::Int);
    EXPECT_EQ(converted.AsInt(), GetParam().value);
}

// 2147483647 is the largest 32-bit int and is accepted; one more is refused instead of wrapping to
// a negative number. Commas are refused here, although the float parser takes them.
INSTANTIATE_TEST_SUITE_P(Texts, IntParser,
                         ::testing::Values(IntCase{"12", true, 12}, IntCase{" -5 ", true, -5}, IntCase{"+7", true, 7},
                                           IntCase{"2147483647", true, 2147483647}, IntCase{"12.5", false, 0},
                                           IntCase{"2147483648", false, 0}, IntCase{"1,000", false, 0},
                                           IntCase{"true", false, 0}, IntCase{"abc", false, 0},
                                           IntCase{"", false, 0}));

// ---- float ----

struct FloatCase {
    const char* text;
    bool ok;
    float value;  // NaN: expect NaN
};
std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << '"' << c.text << '"'; }

class FloatParser : public ::testing::TestWithParam<FloatCase> {};

// Runs the static conversion and the parser on the same text, and both must agree on whether it is
// accepted.
TEST_P(FloatParser, TakesAnyNumberStyleInTheInvariantCulture) {
    const auto [ok, value] = RemoteFloatField::ConvertToFloat(GetParam().text);
    EXPECT_EQ(ok, GetParam().ok);
    // NaN equals nothing, itself included, so an ordinary comparison would fail even for the right
    // result.
    if (std::isnan(GetParam().value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        EXPECT_FLOAT_EQ(value, GetParam().value);
    }
    RemoteValue converted;
    EXPECT_EQ(RemoteFloatField("key").TryParse(GetParam().text, converted), GetParam().ok);
    // A refused text still leaves a float value here, as in the bool and int parsers.
    EXPECT_EQ(converted.GetKind(), RemoteValue::Kind::Float);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Commas are simply dropped once a digit has come and before the decimal point: "1,2,3" gives 123
// and "1,5" gives 15, while ",5" and "1.5,0" are refused. Brackets or a trailing minus negate, so
// "(3.5)" gives -3.5, but brackets together with a sign are refused. A number too small for a
// float becomes 0 and is accepted; 1e39 lies above the float range and is refused. The literal
// before 4.25 is split because a hex escape would otherwise swallow the digit 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatParser,
    ::testing::Values(FloatCase{"1.5", true, 1.5f}, FloatCase{"1,234.5", true, 1234.5f},
                      FloatCase{"1,2,3", true, 123.0f}, FloatCase{"  -2.5e3 ", true, -2500.0f},
                      FloatCase{"2.5E-1", true, 0.25f}, FloatCase{"(3.5)", true, -3.5f},
                      FloatCase{"\xC2\xA4" "4.25", true, 4.25f}, FloatCase{"4.25 \xC2\xA4", true, 4.25f},
                      FloatCase{"5-", true, -5.0f}, FloatCase{"+.5", true, 0.5f}, FloatCase{"5.", true, 5.0f},
                      FloatCase{"NaN", true, kNaN}, FloatCase{"-Infinity", true, -kInf},
                      FloatCase{"1e-50", true, 0.0f}, FloatCase{"1e39", false, 0.0f},
                      FloatCase{"1e400", false, 0.0f}, FloatCase{"1e", false, 0.0f}, FloatCase{",5", false, 0.0f},
                      FloatCase{"1.2.3", false, 0.0f}, FloatCase{"1.5,0", false, 0.0f},
                      FloatCase{"(5", false, 0.0f}, FloatCase{"-(5)", false, 0.0f}, FloatCase{"12 34", false, 0.0f},
                      FloatCase{"1,5", true, 15.0f}, FloatCase{".", false, 0.0f}, FloatCase{"", false, 0.0f},
                      FloatCase{"abc", false, 0.0f}));

// ---- enum ----

struct EnumCase {
    // There is no expected number, because the only accepted text in the table is PreviewsAd,
    // whose value is 1.
    const char* text;
    bool ok;
};
std::ostream& operator<<(std::ostream& os, const EnumCase& c) { return os << '"' << c.text << '"'; }

class EnumParser : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumParser, TakesExactlyAMemberName) {
    const RemoteEnumField field("key", engine::FieldTypeOf<Logic>());
    RemoteValue converted;
    EXPECT_EQ(field.TryParse(GetParam().text, converted), GetParam().ok);
    // Unlike the number parsers, a refusal leaves no value at all.
    EXPECT_EQ(converted.HasValue(), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(converted.AsEnum(), 1);
        // The value carries its enum type, which the store step can compare with the type of the
        // field.
        EXPECT_EQ(converted.Type(), &engine::FieldTypeOf<Logic>());
    }
}

// The match is exact: other case, the member's number and even a leading space are refused, so
// this parser does not trim.
INSTANTIATE_TEST_SUITE_P(Texts, EnumParser,
                         ::testing::Values(EnumCase{"PreviewsAd", true}, EnumCase{"previewsad", false},
                                           EnumCase{"1", false}, EnumCase{" PreviewsAd", false},
                                           EnumCase{"", false}));

TEST(RemoteEnumField, AnEnumWithoutNamesParsesNothing) {
    RemoteValue converted;
    // "A" is the member's name in the source, but the parser knows only names supplied through
    // EnumNames.
    EXPECT_FALSE(RemoteEnumField("key", engine::FieldTypeOf<Unnamed>()).TryParse("A", converted));
    EXPECT_FALSE(converted.HasValue());
}

// ---- JSON ----

struct Zone {
    // Element type for the JSON parser, which judges a text by whether it reads as a list of
    // these.
    int m_level = 0;
    std::string m_name;
    static void Describe(engine::TypeBuilder<Zone>& t) {
        t.Name("Tests.RemoteField.Zone");
        t.Field("m_level", &Zone::m_level);
        t.Field("m_name", &Zone::m_name);
    }
};

struct JsonCase {
    const char* text;
    bool ok;
};
std::ostream& operator<<(std::ostream& os, const JsonCase& c) { return os << '"' << c.text << '"'; }

class JsonParser : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonParser, TakesTextThatReadsAsTheObjectType) {
    // The target is the whole list type, not the element, so a single object is not enough.
    const RemoteJSONField field("key", engine::FieldTypeOf<std::vector<Zone>>());
    RemoteValue converted;
    EXPECT_EQ(field.TryParse(GetParam().text, converted), GetParam().ok);
    EXPECT_EQ(converted.HasValue(), GetParam().ok);
    if (GetParam().ok) {
        // The value keeps the text exactly as it came, spaces included, instead of a rewritten
        // form.
        EXPECT_EQ(converted.AsJson(), GetParam().text);
    }
}

// Unknown members and a bare null are accepted, but a member of the wrong type spoils the whole
// text. "{}" and "true" are valid JSON and still refused, since neither is a list, and blank text
// is refused as well.
INSTANTIATE_TEST_SUITE_P(Texts, JsonParser,
                         ::testing::Values(JsonCase{R"([{"m_level": 3, "m_name": "a"}])", true},
                                           JsonCase{R"([{"unknown": true}])", true}, JsonCase{"[]", true},
                                           JsonCase{"null", true}, JsonCase{R"([{"m_level": "x"}])", false},
                                           JsonCase{"{}", false}, JsonCase{"true", false}, JsonCase{"[", false},
                                           JsonCase{"   ", false}, JsonCase{"", false}));

TEST(RemoteField, NameCanBeChanged) {
    RemoteIntField field("first");
    EXPECT_EQ(field.Name(), "first");
    field.SetName("second");
    EXPECT_EQ(field.Name(), "second");
}

}  // namespace
}  // namespace remote_field_test
