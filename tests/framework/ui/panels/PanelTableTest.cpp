#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/ui/panels/PanelTestSupport.h"
#include "framework/ui/panels_table/UIPanels.h"
#include "framework/FrameworkTestSupport.h"

namespace PanelTests {
namespace {

using Korvo::Core::UI::PanelGuidMap;
using Korvo::Core::UI::UIPanelsGuidProviders;

bool IsGuid(const std::string& text) {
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
void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

class UIPanelsSharedTemplates : public ::testing::TestWithParam<SharedCase> {};

TEST_P(UIPanelsSharedTemplates, AFrameworkPanelAndItsOverrideShareOneTemplate) {
    const auto& panels = ::UIPanels::Panels;
    ASSERT_TRUE(panels.contains(GetParam().framework));
    ASSERT_TRUE(panels.contains(GetParam().overriding));
    EXPECT_EQ(panels.at(GetParam().framework), panels.at(GetParam().overriding));
}

INSTANTIATE_TEST_SUITE_P(
    UIPanels, UIPanelsSharedTemplates,
    ::testing::Values(SharedCase{"Menu", "Korvo.GameCore.UI.Panels.MenuPanel", "CustomMenuPanel"},
                      SharedCase{"ProgressGift", "Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftPanel",
                                 "Korvo.Modules.BonusProgressGift.Scripts.CustomBonusProgressGiftPanel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIPanels, OnlyTheSharedTemplatesAreNamedTwice) {
    std::set<std::string> guids;
    for (const auto& [name, guid] : ::UIPanels::Panels) guids.insert(guid);
    EXPECT_EQ(guids.size(), 31u);
}

/// A second table that names a class of the first one with another GUID.
class LaterPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    static inline const PanelGuidMap Panels = {
        {"Tests.Panels.PlainPanel", "7e57000000000000000000000000beef"},
        {"Tests.Panels.UnlistedPanel", kLayerFiveGuid},
    };
};

struct TableCase {
    const char* name;
    std::vector<std::string> tables;  // "TestPanels", "LaterPanels", in order; empty: no marked table
    std::string plainGuid;            // what Tests.Panels.PlainPanel resolves to; empty: not named
    std::size_t size;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class PanelTableMerge : public ::testing::TestWithParam<TableCase> {};

TEST_P(PanelTableMerge, TheFirstTableThatNamesAClassWins) {
    const TableCase& c = GetParam();
    RegisterTestTypes();
    UIPanelsGuidProviders providers;
    providers.Clear();
    for (const auto& t : c.tables) {
        if (t == "TestPanels") providers.Add<TestPanels>(t);
        if (t == "LaterPanels") providers.Add<LaterPanels>(t);
    }
    const PanelGuidMap merged = UIManager::MergePanelTables(providers);
    EXPECT_EQ(merged.size(), c.size);
    auto it = merged.find("Tests.Panels.PlainPanel");
    EXPECT_EQ(it == merged.end() ? std::string() : it->second, c.plainGuid);
    if (c.tables.empty()) {
        EXPECT_EQ(merged, Dizo::UI::UIPanels::Panels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UIManager, PanelTableMerge,
    ::testing::Values(TableCase{"OneTable", {"TestPanels"}, kPlainGuid, 4},
                      TableCase{"EarlierTableFirst", {"TestPanels", "LaterPanels"}, kPlainGuid, 5},
                      TableCase{"LaterTableFirst", {"LaterPanels", "TestPanels"}, "7e57000000000000000000000000beef", 5},
                      TableCase{"NoMarkedTableFallsBackToTheFrameworkTable", {}, "", Dizo::UI::UIPanels::Panels.size()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIManager, ByDefaultTheTableIsACopyOfTheGameTable) {
    engine::TestRuntime rt;
    RegisterTestTypes();
    EXPECT_EQ(UIManager::MergePanelTables(framework_test::Service<UIPanelsGuidProviders>(rt)), ::UIPanels::Panels);
}

}  // namespace
}  // namespace PanelTests
