// The game's panel table, and its hand-over to the framework's list of panel tables at start-up.
#include "game/UIPanels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkServices.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "game/GameStartup.h"

namespace GameTests {
namespace {

using Korvo::Core::UI::PanelGuidMap;
using Korvo::Core::UI::UIManager;
using Korvo::Core::UI::UIPanelsGuidProviders;

// Checks the game's static table of panel names and template ids, then the start-up step that
// hands it to the framework. The table tests read it directly, while the manager tests each build
// a fresh runtime and either run the start-up hooks or call the hand-over function themselves. The
// two sizes checked belong together: 33 names over 32 distinct ids, as one pair shares a template.
bool IsGuid(const std::string& text) {
    // A dashed or upper-case id fails. The length test is what refuses an empty text, in which
    // find_first_not_of finds nothing wrong.
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(UIPanels, HoldsEveryGamePanelWithItsTemplateGuid) {
    EXPECT_EQ(::UIPanels::Panels.size(), 33u);
    for (const auto& [name, guid] : ::UIPanels::Panels) EXPECT_TRUE(IsGuid(guid)) << name << " -> " << guid;
    EXPECT_EQ(::UIPanels::Panels.at("UI.Panels.GamePanel"), "d57116520a1b74982b6e6f20b9474047");
    EXPECT_EQ(::UIPanels::Panels.at("Korvo.TransactScreen.UI.Panels.TransactPanel"), "c49b849c140271949aa3f1bf38ee7b9f");
    EXPECT_EQ(::UIPanels::Panels.at("Dizo.UI.MessageBoards.LoadingPanel"), "6047015e28a30406eb835efa486bfb5d");
}

struct SharedCase {
    const char* name;
    const char* framework;
    const char* overriding;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SharedCase.
void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

class UIPanelsSharedTemplates : public ::testing::TestWithParam<SharedCase> {};

TEST_P(UIPanelsSharedTemplates, AFrameworkPanelAndItsOverrideShareOneTemplate) {
    const auto& panels = ::UIPanels::Panels;
    // These assertions stop the test before at() could throw on a missing name.
    ASSERT_TRUE(panels.contains(GetParam().framework));
    ASSERT_TRUE(panels.contains(GetParam().overriding));
    EXPECT_EQ(panels.at(GetParam().framework), panels.at(GetParam().overriding));
}

// The last argument turns the case's name into the test's suffix, here "Menu", so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    UIPanels, UIPanelsSharedTemplates,
    ::testing::Values(SharedCase{"Menu", "Korvo.GameCore.UI.Panels.MenuPanel", "CustomMenuPanel"}),
    [](const auto& info) { return std::string(info.param.name); });

// The framework's gift panel has a template of its own: the game panel's template carries the game panel.
TEST(UIPanels, TheFrameworkGiftPanelHasATemplateOfItsOwn) {
    const auto& panels = ::UIPanels::Panels;
    EXPECT_NE(panels.at("Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftPanel"),
              panels.at("Korvo.Modules.BonusProgressGift.Scripts.CustomBonusProgressGiftPanel"));
    EXPECT_EQ(panels.at("Korvo.Modules.BonusProgressGift.Scripts.CustomBonusProgressGiftPanel"),
              "4b2a6d868f9cf4312880843119589477");
}

TEST(UIPanels, OnlyTheSharedTemplatesAreNamedTwice) {
    std::set<std::string> guids;
    for (const auto& [name, guid] : ::UIPanels::Panels) guids.insert(guid);
    // The set drops repeats: 33 names less the one shared pair leave 32. A second shared pair
    // would give 31.
    EXPECT_EQ(guids.size(), 32u);
}

engine::Container& Project(engine::TestRuntime& rt) { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }

// What the executable does: the start-up hook runs before the project installs, once per run.
TEST(UIManager, AfterTheGamesStartUpTheTableIsACopyOfTheGameTable) {
    engine::TestRuntime rt;
    // The services come before the hooks run, because the table is added only where the
    // framework's bindings exist.
    Korvo::Core::BindFrameworkServices(Project(rt));
    Game::RegisterGameStartupHooks(rt.Rt());
    rt.Rt().Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
    auto& tables = *Project(rt).Resolve<UIPanelsGuidProviders>();
    ASSERT_EQ(tables.Providers().size(), 1u);
    EXPECT_EQ(tables.Providers().front().name, "UIPanels");
    // With a single provider the merge has nothing else to mix in, so it must equal the game's
    // table entry for entry.
    EXPECT_EQ(UIManager::MergePanelTables(tables), ::UIPanels::Panels);
}

TEST(UIManager, TheGameTableIsHandedOverOnce) {
    engine::TestRuntime rt;
    Korvo::Core::BindFrameworkServices(Project(rt));
    Game::AddGamePanelTable(Project(rt));
    // The repeated call is the point: it must leave one provider, not two.
    Game::AddGamePanelTable(Project(rt));
    EXPECT_EQ(Project(rt).Resolve<UIPanelsGuidProviders>()->Providers().size(), 1u);
}

TEST(UIManager, WithoutTheFrameworksServicesTheGameTableIsNotHandedOver) {
    engine::TestRuntime rt;
    rt.ExpectError("Game start-up: the framework's services are not bound; the game's panel table is not added.");
    Game::AddGamePanelTable(Project(rt));
    // The hand-over must not create the missing binding itself.
    EXPECT_FALSE(Project(rt).HasBinding<UIPanelsGuidProviders>());
}

}  // namespace
}  // namespace GameTests
