#include <gtest/gtest.h>

#include <string>

#include "framework/ui/panels/PanelTestSupport.h"
#include "framework/FrameworkTestSupport.h"

namespace PanelTests {
namespace {

using Korvo::Core::UI::PanelGuidMap;
using Korvo::Core::UI::UIPanelsGuidProviders;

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

// The game hands its table over at start-up; until then the project's list is empty and the framework's table
// serves.
TEST(UIManager, ByDefaultTheTableIsACopyOfTheFrameworkTable) {
    engine::TestRuntime rt;
    RegisterTestTypes();
    auto& tables = framework_test::Service<UIPanelsGuidProviders>(rt);
    EXPECT_TRUE(tables.Providers().empty());
    EXPECT_EQ(UIManager::MergePanelTables(tables), Dizo::UI::UIPanels::Panels);
}

}  // namespace
}  // namespace PanelTests
