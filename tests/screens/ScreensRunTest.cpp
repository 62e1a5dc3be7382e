// The executable on the shipped content, driven by scripts, from a saved profile past the first level (on a new
// profile the first level starts at once and the menu comes from the second level on): headless, the menu,
// the settings and their switches and the offer's video through the stand-in host, then a second run that reads
// the coins and the switches back; in the window, the screens' pictures at both window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/data/Preferences.h"
#include "engine/testing/ChildProcess.h"
#include "modules/ModulesTestSupport.h"
#include "screens/ScreensTestSupport.h"
#define STB_IMAGE_IMPLEMENTATION  // the one definition in the screen tests
#include "support/Screenshot.h"

namespace screens_test {
namespace {

using engine::testing::ChildResult;
using test_support::Picture;
using test_support::Rgb;

constexpr const char* kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

/// A data folder whose saved profile stands at the second level (the rest of the profile as a new one).
void SeedSecondLevel(const fs::path& dir) {
    auto prefs = engine::Preferences::Open(dir / "preferences.sqlite");
    prefs->SetString(kUserKey, R"({"CurrentLevelIndex": {"Value": 1, "HasValue": true}})");
}

nlohmann::json SavedUser(const fs::path& dir) {
    auto prefs = engine::Preferences::Open(dir / "preferences.sqlite");
    return nlohmann::json::parse(prefs->GetString(kUserKey), nullptr, false);
}

/// The coins of a saved profile: the Value of its inventory entry "Coins"; -1 when there is none.
double SavedCoins(const nlohmann::json& user) {
    for (const auto& item : user.value("Items", nlohmann::json::array()))
        if (item.value("Id", "") == "Coins") return item.value("Value", -1.0);
    return -1.0;
}

/// The game headless on the shipped content and the saved data in `dir`, driven by the screens' script `script`.
ChildResult RunHeadless(const fs::path& exe, const fs::path& dir, const std::string& script) {
    return engine::testing::RunChild(exe,
                                     {"--headless", "--content", Content().string(), "--data-dir", dir.string(), "--script",
                                      TestData("scripts/" + script).string()},
                                     dir / (script + ".log"));
}

::testing::AssertionResult RanToTheEnd(const ChildResult& run, const std::string& done) {
    if (!run.started) return ::testing::AssertionFailure() << "the game did not start";
    if (run.timedOut) return ::testing::AssertionFailure() << "the run timed out:\n" << run.output;
    if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit code " << run.exitCode << ":\n" << run.output;
    if (run.output.find("[error]") != std::string::npos) return ::testing::AssertionFailure() << run.output;
    if (run.output.find("Script: " + done) == std::string::npos) return ::testing::AssertionFailure() << run.output;
    return ::testing::AssertionSuccess();
}

TEST(ScreensRun, TheMenuSettingsAndOfferPlayHeadlessAndASecondRunReadsTheCoinsAndSwitchesBack) {
    modules_test::TempFolder data;
    const fs::path exe = engine::testing::GameExecutable();
    ASSERT_TRUE(fs::exists(exe)) << exe;
    SeedSecondLevel(data.Path());
    auto run = [&](const std::string& script) { return RunHeadless(exe, data.Path(), script); };

    const ChildResult first = run("menu_settings_offer.script");
    ASSERT_TRUE(RanToTheEnd(first, "menu, settings and offer done"));
    // The offer's video went through the stand-in host: its coins placement was opened and answered once.
    EXPECT_NE(first.output.find("ADManger OpenAd : coin_mfzs"), std::string::npos) << first.output;
    nlohmann::json user = SavedUser(data.Path());
    ASSERT_TRUE(user.is_object());
    EXPECT_EQ(user["SoundEnabled"], false);
    EXPECT_EQ(user["VibrationEnabled"], false);
    EXPECT_EQ(SavedCoins(user), 500.0);
    {
        auto prefs = engine::Preferences::Open(data.Path() / "preferences.sqlite");
        EXPECT_EQ(prefs->GetInt("BGM", -1), 1);
        EXPECT_EQ(prefs->GetInt("CurrentLevelIndex_L", -1), 2);
        EXPECT_EQ(prefs->GetString("Korvo.Modules.SettingsPanel.Model.DataModel", "missing"), "{}");
    }

    const ChildResult second = run("saved_settings.script");
    ASSERT_TRUE(RanToTheEnd(second, "saved coins and switches done"));
    user = SavedUser(data.Path());
    EXPECT_EQ(SavedCoins(user), 500.0) << "nothing paid twice";
}

// The fortune wheel from the menu's button: a free spin, a wait run out on the wheel clock and a second free
// spin, a wait skipped by the stand-in host's video and a third spin; every prize in the saved profile; a second
// run finds the wait still counting down.
TEST(ScreensRun, TheWheelSpinsFreeWaitsSkipsByVideoAndKeepsItsPrizesAndWaitAcrossARestart) {
    modules_test::TempFolder data;
    const fs::path exe = engine::testing::GameExecutable();
    ASSERT_TRUE(fs::exists(exe)) << exe;
    SeedSecondLevel(data.Path());
    auto run = [&](const std::string& script) { return RunHeadless(exe, data.Path(), script); };
    const ChildResult first = run("wheel_run.script");
    ASSERT_TRUE(RanToTheEnd(first, "wheel spun"));
    EXPECT_NE(first.output.find("3 won sector(s) in the profile"), std::string::npos) << first.output;
    nlohmann::json game;
    {
        auto prefs = engine::Preferences::Open(data.Path() / "preferences.sqlite");
        game = nlohmann::json::parse(prefs->GetString("Modules.Core.Modules.Scripts.Model.GameData.GameDataModel"), nullptr,
                                     false);
        EXPECT_EQ(prefs->GetString("Korvo.Modules.FortuneWheel.DataModel", "missing"), "{\n  \"CurrentConfigIndex\": 0\n}");
    }
    ASSERT_TRUE(game.is_object());
    EXPECT_EQ(game.value("CurrentSpinsCount", 0), 1);
    // The third spin started a full wait, saved as the wheel closed a few seconds later.
    const std::string wait = game.value("LastCurrentTime", "");
    EXPECT_EQ(wait.substr(0, 5), "07:59") << wait;
    // The first spin's weapon set was won: listed once beside the default sets, and no longer reserved.
    EXPECT_TRUE(game.value("CurrentWeaponOnFortuneWheel", nlohmann::json()).is_null());

    const ChildResult second = run("wheel_saved.script");
    ASSERT_TRUE(RanToTheEnd(second, "wheel wait kept"));
}

constexpr Rgb kGreen{0x27, 0xAE, 0x60};
constexpr Rgb kBlue{0x2F, 0x80, 0xED};
constexpr Rgb kYellow{0xF2, 0xC9, 0x4C};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBag{0xB7, 0x79, 0x3F};

class WindowedScreens : public ::testing::TestWithParam<std::pair<int, int>> {};

// Each screen whole inside the window and in the palette's colours, at the portrait size and in a landscape
// window.
TEST_P(WindowedScreens, ShowWholeInThePalettesColours) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const auto [w, h] = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("posefight-screens-" + std::to_string(getpid()) + "-" + std::to_string(w));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    SeedSecondLevel(dir / "data");
    const ChildResult run = test_support::RunWindowedGame(
        {"--content", Content().string(), "--data-dir", (dir / "data").string(), "--window-size",
         std::to_string(w) + "x" + std::to_string(h), "--script", TestData("scripts/screens_window.script").string()},
        dir);
    ASSERT_TRUE(RanToTheEnd(run, "screens shot"));
    Picture menu(dir / "menu.png"), settings(dir / "settings.png"), offer(dir / "offer.png"), coins(dir / "coins.png"),
        bag(dir / "bag.png");
    ASSERT_TRUE(menu.Loaded() && settings.Loaded() && offer.Loaded() && coins.Loaded() && bag.Loaded()) << run.output;
    ASSERT_EQ(menu.Width(), w);
    // The portrait layout keeps its size in a landscape window (the height rules): measure against its column.
    const int area = std::min(w, h * 9 / 16) * h;

    // Menu: the green start button in the bottom half, clear of the window's edges; the blue settings button in
    // the top-left corner.
    EXPECT_GT(menu.Count(kGreen, 14, 0, h / 2, w, h), area / 40);
    EXPECT_LT(menu.Count(kGreen, 14, 0, h - h / 40, w, h), w / 50) << "the start button is not cut at the bottom";
    EXPECT_GT(menu.Count(kBlue, 14, 0, 0, w / 4, h / 8), area / 400);

    // Settings and offer: a white window in the middle that stays clear of every edge.
    for (const Picture* popup : {&settings, &offer}) {
        EXPECT_GT(popup->Count(kWhite, 8, w / 3, h / 3, 2 * w / 3, 2 * h / 3), area / 20);
        EXPECT_LT(popup->Count(kWhite, 8, 0, 0, w, h / 40), w / 20) << "nothing white at the top edge";
        EXPECT_LT(popup->Count(kWhite, 8, 0, 0, w / 40, h), h / 20) << "nothing white at the left edge";
        EXPECT_LT(popup->Count(kWhite, 8, w - w / 40, 0, w, h), h / 20) << "nothing white at the right edge";
    }
    // Settings: the three green switches; the offer: the yellow watch button.
    EXPECT_GT(settings.Count(kGreen, 14, w / 3, h / 4, w, 3 * h / 4), area / 200);
    EXPECT_GT(offer.Count(kYellow, 14, w / 4, h / 3, 3 * w / 4, 3 * h / 4), area / 100);
    // Coins mid-flight: more gold on screen than the offer itself holds (its button and coin icon, the counter's
    // coin).
    EXPECT_GT(coins.Count(kYellow, 16), offer.Count(kYellow, 16) + area / 500);
    // The stars bag near the top centre.
    EXPECT_GT(bag.Count(kBag, 20, w / 3, 0, 2 * w / 3, h / 2), area / 400);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowedScreens, ::testing::Values(std::pair{540, 960}, std::pair{1280, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace screens_test
