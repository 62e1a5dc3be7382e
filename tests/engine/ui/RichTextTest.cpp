/*
 * Rich text markup is parsed into a flat list of runs, each holding either text or a sprite along
 * with its resolved colour, size and style. Most tests call the parser directly and compare its
 * runs field by field with expected ones built by small helpers. The last test goes through a Text
 * component instead, checking that the runs it exposes follow its setters and formatted string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
// Alpha 0x80 is 128, so it is written as a fraction of 255 to match the parsed byte.
const Color kHalfRed{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};

// The default colour and size equal those of a default TextStyle, which the parser test uses as
// its base, so a case spells out just what its tags change.
TextRun T(std::string text, Color color = kWhite, float size = 32.0f, bool bold = false, bool italic = false) {
    TextRun r;
    r.text = std::move(text);
    r.color = color;
    r.fontSize = size;
    r.bold = bold;
    r.italic = italic;
    return r;
}

// The text stays empty and the colour keeps the TextRun default. Both are compared too, so a
// sprite run must carry no text and an unchanged base colour.
TextRun SpriteAt(int index, float size = 32.0f) {
    TextRun r;
    r.spriteIndex = index;
    r.fontSize = size;
    return r;
}

TextRun SpriteNamed(std::string name, float size = 32.0f) {
    TextRun r;
    r.spriteName = std::move(name);
    r.fontSize = size;
    return r;
}

struct ParseCase {
    std::string name;
    std::string text;
    std::vector<TextRun> expected;
    bool warns = false;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoRuns) {
    const ParseCase& c = GetParam();
    // The capture has to exist before parsing starts so that warnings logged during the call are
    // counted.
    log::Capture capture;
    const auto runs = ParseRichText(c.text, TextStyle{}, "Label");
    // A wrong count ends the test here, before the loop could index past the end of the expected
    // runs.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.expected[i].text);
        EXPECT_EQ(runs[i].spriteIndex, c.expected[i].spriteIndex);
        EXPECT_EQ(runs[i].spriteName, c.expected[i].spriteName);
        EXPECT_FLOAT_EQ(runs[i].fontSize, c.expected[i].fontSize);
        EXPECT_EQ(runs[i].bold, c.expected[i].bold);
        EXPECT_EQ(runs[i].italic, c.expected[i].italic);
        for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(runs[i].color[ch], c.expected[i].color[ch], 1e-6f);
    }
    // This works in both directions: a missing warning fails a malformed case, and an unexpected
    // one fails a valid case.
    EXPECT_EQ(capture.Count(log::Level::Warning) > 0, c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Text, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "Level 3", {T("Level 3")}},
        ParseCase{"Empty", "", {}},
        ParseCase{"Colour", "a<color=#ff00ff>b</color>c", {T("a"), T("b", kMagenta), T("c")}},
        ParseCase{"ColourWithAlphaQuoted", "<color=\"#FF000080\">x</color>", {T("x", kHalfRed)}},
        ParseCase{"Bold", "<b>Win</b>!", {T("Win", kWhite, 32, true), T("!")}},
        ParseCase{"Nested", "<b><color=#ff00ff>A<i>B</i></color></b>",
                  {T("A", kMagenta, 32, true), T("B", kMagenta, 32, true, true)}},
        ParseCase{"SizeAbsoluteAndPercent", "<size=40>x<size=50%>y</size></size>z",
                  {T("x", kWhite, 40), T("y", kWhite, 20), T("z")}},
        ParseCase{"SpriteByIndex", "{0} <sprite index=0>", {T("{0} "), SpriteAt(0)}},
        ParseCase{"SpriteShortForm", "<sprite=2>x", {SpriteAt(2), T("x")}},
        ParseCase{"SpriteByName", "+5 <sprite name=\"icn-coin\"><sprite name=star>",
                  {T("+5 "), SpriteNamed("icn-coin"), SpriteNamed("star")}},
        ParseCase{"SpriteTakesTheSize", "<size=64><sprite index=1></size>", {SpriteAt(1, 64)}},
        ParseCase{"UnknownTagsStayText", "a <3 <u>b</u>", {T("a <3 <u>b</u>")}},
        ParseCase{"UnmatchedClosingStaysText", "x</b>", {T("x</b>")}},
        ParseCase{"UnclosedTagRunsToTheEnd", "<color=#ff00ff>pink", {T("pink", kMagenta)}},
        ParseCase{"CaseInsensitiveTags", "<B>x</B>", {T("x", kWhite, 32, true)}},
        ParseCase{"LoneBracket", "1 < 2 <b", {T("1 < 2 <b")}},
        ParseCase{"BadColourWarns", "<color=pink>x</color>", {T("<color=pink>x</color>")}, true},
        ParseCase{"BadSpriteIndexWarns", "<sprite index=one>", {T("<sprite index=one>")}, true},
        ParseCase{"BadSizeWarns", "<size=-3>x</size>", {T("<size=-3>x</size>")}, true}),
    [](const auto& info) { return info.param.name; });

// The tag's colour is opaque, so its alpha becomes 1 x 0.5. The sprite lies outside the colour tag
// and takes the base colour whole.
TEST(RichText, BaseAlphaScalesTagColours) {
    TextStyle base;
    base.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    const auto runs = ParseRichText("<color=#ff00ff>a</color><sprite index=0>", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_EQ(runs[1].color, Color(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST(RichText, HexColours) {
    Color c;
    EXPECT_TRUE(ParseHexColor("#2F80ED", c));
    EXPECT_NEAR(c.r, 0x2F / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 0xED / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // These lack the hash, have five digits, end in an extra character or use letters outside the
    // hex range. Six valid digits, as above, imply full alpha.
    for (const char* bad : {"2F80ED", "#2F80E", "#2F80EDX", "#GG0000", ""}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

TEST(TextLabel, RunsFollowTextStyleAndFormat) {
    TestRuntime rt;
    auto* text = rt.Create("Coins")->AddComponent<Text>();
    text->SetFontSize(48.0f);
    text->SetStyle(FontStyle::Bold);
    // Formatting happens before markup is parsed: 12.5 becomes "12.50" in the stored string, and
    // the sprite tag then splits off as a second run.
    text->SetTextFormat("{0:0.00} <sprite index=0>", 12.5f);
    EXPECT_EQ(text->GetText(), "12.50 <sprite index=0>");
    ASSERT_EQ(text->Runs().size(), 2u);
    EXPECT_EQ(text->Runs()[0].text, "12.50 ");
    EXPECT_TRUE(text->Runs()[0].bold);
    EXPECT_FLOAT_EQ(text->Runs()[1].fontSize, 48.0f);
    text->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(text->Runs()[0].color, Color(0.0f, 0.0f, 0.0f, 1.0f));
    // With rich text off the tag is ordinary text, so the whole string forms one run.
    text->SetRichText(false);
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].text, "12.50 <sprite index=0>");
    // Zero is refused with a warning, and the previous 48 stays in force.
    text->SetFontSize(0.0f);
    EXPECT_FLOAT_EQ(text->FontSize(), 48.0f);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "Text: font size of 'Coins' must be a positive number"));
}

}  // namespace
}  // namespace engine
