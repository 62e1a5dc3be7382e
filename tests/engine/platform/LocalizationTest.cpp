/*
 * Checks how terms are looked up, how languages are matched, how labels are filled and how the
 * chosen language is kept. Source names are added first and are read by UpdateSources; after a
 * language is set, GetTranslation goes through the sources in the order they were added, behind
 * any text set in code. The tests on the fixture share its setup, an indexed folder of test data
 * and the runtime's Localization. The device language tests change the process environment
 * instead, and the last test runs two runtimes in turn over one preferences folder.
 */
#include "engine/platform/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/platform/LocalizedText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sources are found by name in the catalogue, so the folder must be indexed before
        // UpdateSources. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(std::string(POSEFIGHT_TEST_DATA) + "/localisation"));
    }
    TestRuntime rt;
    Localization& loc = rt.Rt().Get<Localization>();
};

TEST_F(LocalizationTest, TermsComeFromTheSourcesInOrderInTheCurrentLanguage) {
    // Announced before UpdateSources logs it.
    rt.ExpectError("Localization: 'MoreTerms' has a language without a name and a code; skipped");
    loc.AddGlobalSource("Terms");
    loc.AddGlobalSource("MoreTerms");
    loc.AddGlobalSource("Terms");  // listed once
    EXPECT_EQ(loc.GlobalSources().size(), 2u);
    loc.UpdateSources();

    ASSERT_EQ(loc.SupportedLanguages().size(), 3u);  // English, German, Russian; the nameless entry is skipped
    EXPECT_EQ(loc.SupportedLanguages()[2].name, "Russian");
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "has a language without a name and a code"));

    loc.SetLanguageAndCode("English", "en", false);
    EXPECT_EQ(loc.GetTranslation("play"), "Play");  // the first source wins
    EXPECT_EQ(loc.GetTranslation("only_english"), "Shop");
    loc.SetLanguageAndCode("Russian", "ru", false);
    EXPECT_EQ(loc.GetTranslation("play"), "Играть");  // the first source has no Russian text
    EXPECT_EQ(loc.GetTranslation("quit"), "Выход");
    // There is no falling back to another language: the English text "Shop" exists, yet Russian
    // gets nullopt, the same as for an unknown term.
    EXPECT_EQ(loc.GetTranslation("only_english"), std::nullopt);
    EXPECT_EQ(loc.GetTranslation("missing"), std::nullopt);

    loc.SetTranslation("quit", "Leave");  // made in code: wins in every language
    EXPECT_EQ(loc.GetTranslation("quit"), "Leave");
    // An empty text takes the override away, so the sources answer again; it is not returned as an
    // empty translation.
    loc.SetTranslation("quit", "");
    EXPECT_EQ(loc.GetTranslation("quit"), "Выход");
}

TEST_F(LocalizationTest, AMissingOrMalformedSourceIsAnErrorAndSkipped) {
    rt.ExpectError("Localization: the term source 'Nowhere' cannot be read");
    rt.ExpectError("Localization: the term source 'Broken' needs a \"languages\" list and a \"terms\" map");
    // The two bad sources stand before the good one, so the test shows that reading goes on after
    // an error.
    loc.AddGlobalSource("Nowhere");
    loc.AddGlobalSource("Broken");
    loc.AddGlobalSource("Terms");
    loc.UpdateSources();
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "the term source 'Nowhere' cannot be read"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "'Broken' needs a \"languages\" list"));
    loc.SetLanguageAndCode("German", "de", false);
    EXPECT_EQ(loc.GetTranslation("play"), "Spielen");
}

TEST_F(LocalizationTest, SupportedLanguagesMatchByCodeWhateverTheCase) {
    loc.AddGlobalSource("Terms");
    loc.UpdateSources();
    EXPECT_EQ(loc.GetSupportedLanguage("DE"), "German");
    // An unknown code or name gives an empty string, not an error.
    EXPECT_EQ(loc.GetSupportedLanguage("fr"), "");
    EXPECT_EQ(loc.GetLanguageCode("German"), "de");
    EXPECT_EQ(loc.GetLanguageCode("French"), "");
}

struct EnvCase {
    // Null stands for a variable that is not set.
    const char* lcAll;
    const char* lang;
    const char* code;
};
// GoogleTest finds this by argument-dependent lookup. The null checks matter, since streaming a
// null char pointer is undefined.
void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
}

class DeviceLanguage : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DeviceLanguage, ComesFromTheEnvironment) {
    // Copies the value, because the pointer from getenv may go stale once the variable is changed.
    // Nullopt keeps "not set" apart from "set but empty".
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The environment belongs to the whole process, so all three variables are kept and put back
    // for the tests that follow.
    const auto oldAll = keep("LC_ALL"), oldMessages = keep("LC_MESSAGES"), oldLang = keep("LANG");
    auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    set("LC_ALL", GetParam().lcAll);
    set("LC_MESSAGES", nullptr);
    set("LANG", GetParam().lang);
    // EXPECT and not ASSERT: a mismatch must not return before the variables are restored.
    // LC_MESSAGES is cleared above so that a value from the machine cannot affect the result.
    EXPECT_EQ(Localization::DeviceLanguageCode(), GetParam().code);
    set("LC_ALL", oldAll ? oldAll->c_str() : nullptr);
    set("LC_MESSAGES", oldMessages ? oldMessages->c_str() : nullptr);
    set("LANG", oldLang ? oldLang->c_str() : nullptr);
}

// The code ends at '_', '.' or '@': "de_DE.UTF-8" gives "de" and "pt@euro" gives "pt". LC_ALL goes
// before LANG, so "ru_RU" beats "de_DE". The "C" locale and an empty environment both give "en".
INSTANTIATE_TEST_SUITE_P(Cases, DeviceLanguage,
                         ::testing::Values(EnvCase{nullptr, "de_DE.UTF-8", "de"}, EnvCase{"ru_RU", "de_DE", "ru"},
                                           EnvCase{nullptr, "pt@euro", "pt"}, EnvCase{nullptr, "C.UTF-8", "en"},
                                           EnvCase{nullptr, nullptr, "en"}));

TEST_F(LocalizationTest, ALocalizedLabelFillsItsParametersAndKeepsItsOwnTextWhileTheTermHasNone) {
    loc.AddGlobalSource("Terms");
    loc.UpdateSources();
    loc.SetLanguageAndCode("English", "en", false);
    loc.SetTranslation("result_level", "Level {level_number} of {level_number}");

    SceneObject* label = rt.Create("Label");
    Text* text = label->AddComponent<Text>();
    // Must be set before LocalizedText is added, because the label's text at wake-up is what it
    // later falls back to.
    text->SetText("Level");
    auto* localized = label->AddComponent<LocalizedText>();
    localized->SetTerm("result_level");
    EXPECT_EQ(text->GetText(), "Level {level_number} of {level_number}") << "no value yet: the name stays";
    localized->SetParameterValue("level_number", "12");
    EXPECT_EQ(text->GetText(), "Level 12 of 12") << "every occurrence is filled";
    // With false the value is stored but the label is not rewritten.
    localized->SetParameterValue("level_number", "3", false);
    EXPECT_EQ(text->GetText(), "Level 12 of 12") << "written again only when asked";
    EXPECT_EQ(localized->ParameterValue("level_number"), "3");
    // Fills the term's text afresh. The shown "Level 12 of 12" has no placeholder left, so working
    // from that could not give "Level 3 of 3".
    localized->OnLocalize();
    EXPECT_EQ(text->GetText(), "Level 3 of 3");

    localized->SetTerm("no_such_term");
    EXPECT_EQ(text->GetText(), "Level") << "the label's text at wake-up";
    // A second pass over the same missing term, to show that the warning is not repeated.
    localized->OnLocalize();
    std::size_t warnings = 0;
    for (const log::Entry& e : rt.Log().Entries())
        warnings += e.level == log::Level::Warning && e.text.find("no translation of 'no_such_term'") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "warned once";
}

TEST(LocalizationMemory, TheChosenLanguageIsRememberedForTheNextRun) {
    const fs::path folder = fs::temp_directory_path() / ("posefight-loc-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        // The block ends this runtime before the next one starts, so the language can pass between
        // them through the folder alone.
        TestRuntime rt;
        rt.Rt().Get<PreferencesService>().Open(folder);
        // The third argument is left at its default here, where the other tests pass false.
        rt.Rt().Get<Localization>().SetLanguageAndCode("German", "de");
    }
    {
        TestRuntime rt;
        rt.Rt().Get<PreferencesService>().Open(folder);
        // Fetched after the preferences are open, and no language is set in this run: both values
        // come from the folder.
        auto& loc = rt.Rt().Get<Localization>();
        EXPECT_EQ(loc.CurrentLanguage(), "German");
        EXPECT_EQ(loc.CurrentLanguageCode(), "de");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
