/*
 * Checks the country record by itself, with no engine, container or network involved. The direct
 * tests set a country and read back the flags and the text form, while a parameterised suite hands
 * answer bodies to the static Parse and compares its return value, the record and the problem text
 * together. One rule joins them: the country code alone decides the two flags, and Parse fills in
 * the code but leaves the inited mark to its caller.
 */
#include "framework/loading/ipapi/GeoData.h"

#include <gtest/gtest.h>

#include <string>

namespace IpApiTesting {
namespace {

using Modules::Core::IpApi::Data::GeoData;

TEST(GeoData, StartsUninitedWithNoCountry) {
    const GeoData data;
    EXPECT_FALSE(data.IsInited());
    // The placeholder is ordinary text, and Parse stores the same text for an answer that carries
    // no code. So the country alone cannot tell a finished look-up from one that never ran;
    // IsInited does that.
    EXPECT_EQ(data.Country(), "none");
    EXPECT_FALSE(data.InEu());
    EXPECT_FALSE(data.InCn());
    EXPECT_EQ(data.ToString(), "[PrivacyPoliceGeoData IsInited=False InEu=False InCn=False Country=none");
}

TEST(GeoData, TheEuropeanListHasItsTwentyEightCodesInOrder) {
    // This has to be an ASSERT: on a shorter list the reads of front(), index 10 and back() below
    // would be undefined behaviour.
    ASSERT_EQ(GeoData::EUROPEAN_CONTRIES.size(), 28u);
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES.front(), "AT");
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES[10], "DE");
    EXPECT_EQ(GeoData::EUROPEAN_CONTRIES.back(), "GB");
}

struct FlagCase {
    const char* country;
    bool inEu;
    bool inCn;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlagCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "country '" << c.country << "'"; }

class GeoFlags : public ::testing::TestWithParam<FlagCase> {};

// The code is matched whole and with its case: "DE" sets InEu, while "de" sets neither flag, and
// "CN" sets InCn but not InEu.
TEST_P(GeoFlags, FollowTheCountryExactly) {
    GeoData data;
    data.SetCountry(GetParam().country);
    EXPECT_EQ(data.InEu(), GetParam().inEu);
    EXPECT_EQ(data.InCn(), GetParam().inCn);
}

INSTANTIATE_TEST_SUITE_P(Countries, GeoFlags,
                         ::testing::Values(FlagCase{"DE", true, false}, FlagCase{"GB", true, false},
                                           FlagCase{"AT", true, false}, FlagCase{"SE", true, false},
                                           FlagCase{"de", false, false}, FlagCase{"CN", false, true},
                                           FlagCase{"cn", false, false}, FlagCase{"US", false, false},
                                           FlagCase{"none", false, false}, FlagCase{"", false, false}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             // GoogleTest refuses an empty parameter name, so the case with no
                             // country needs a word of its own. The other codes serve as their own
                             // names, and "DE" and "de" stay distinct.
                             const std::string c = info.param.country;
                             return c.empty() ? std::string("Empty") : c;
                         });

TEST(GeoData, ToStringNamesTheFourValues) {
    GeoData data;
    data.SetIsInited(true);
    data.SetCountry("DE");
    EXPECT_EQ(data.ToString(), "[PrivacyPoliceGeoData IsInited=True InEu=True InCn=False Country=DE");
}

// Answers of the country service: what is read, and which answers are refused without quoting them.
struct ParseCase {
    const char* name;
    std::string body;
    bool ok;
    const char* country;  // when ok
    const char* problem;  // when not
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class GeoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GeoParse, ReadsOnlyAWellFormedAnswer) {
    const ParseCase& c = GetParam();
    GeoData out;
    // A marker that is neither the default nor the country of a case below, so a refused answer
    // that reset the record to "none" would be noticed as well as one that overwrote it.
    out.SetCountry("XX");
    std::string problem;
    ASSERT_EQ(GeoData::Parse(c.body, out, problem), c.ok) << problem;
    if (c.ok) {
        EXPECT_EQ(out.Country(), c.country);
        EXPECT_TRUE(problem.empty());
    } else {
        EXPECT_EQ(out.Country(), "XX") << "a refused answer leaves the record alone";
        EXPECT_EQ(problem, c.problem);
    }
    EXPECT_FALSE(out.IsInited()) << "the request marks the record, not the reader";
}

// A missing "cc" is accepted and gives "none", but a "cc" that is present and null is refused. The
// TooLong body is valid JSON with a valid code, so its length alone can refuse it: 65536 padding
// characters plus 20 around them make 65556 bytes.
INSTANTIATE_TEST_SUITE_P(
    Answers, GeoParse,
    ::testing::Values(
        ParseCase{"Code", R"({"cc":"DE"})", true, "DE", ""},
        ParseCase{"CodeAmongOthers", R"({"ip":"203.0.113.9","cc":"CN","city":{"name":"x"}})", true, "CN", ""},
        ParseCase{"NoCode", R"({"ip":"203.0.113.9"})", true, "none", ""},
        ParseCase{"NotJson", "<html>busy</html>", false, "", "the answer is not valid JSON"},
        ParseCase{"Truncated", R"({"cc":"DE")", false, "", "the answer is not valid JSON"},
        ParseCase{"Empty", "", false, "", "the answer is not valid JSON"},
        ParseCase{"Array", R"(["DE"])", false, "", "the answer is not a JSON object"},
        ParseCase{"LowerCaseCode", R"({"cc":"de"})", false, "", "the member \"cc\" is not a two-letter country code"},
        ParseCase{"ThreeLetters", R"({"cc":"DEU"})", false, "", "the member \"cc\" is not a two-letter country code"},
        ParseCase{"Number", R"({"cc":49})", false, "", "the member \"cc\" is not a two-letter country code"},
        ParseCase{"Null", R"({"cc":null})", false, "", "the member \"cc\" is not a two-letter country code"},
        ParseCase{"Markup", R"({"cc":"<b"})", false, "", "the member \"cc\" is not a two-letter country code"},
        ParseCase{"TooLong", R"({"cc":"DE","pad":")" + std::string(GeoData::kMaxAnswerBytes, 'x') + R"("})", false, "",
                  "the answer is longer than 65536 bytes"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace IpApiTesting
