// The game's panel table against the game: every panel class that is built finds its template by class, and the
// template carries that class; a class of the table that is not built yet has no template, and showing it fails.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "framework/commands/ICommand.h"
#include "framework/ui/UIManager.h"
#include "game/UIPanels.h"
#include "screens/ScreensTestSupport.h"
#include "screens/game/GamePanel.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/panels/OfferWatchAdPanel.h"
#include "screens/panels/StarsBagPanel.h"
#include "screens/settings/SettingsPanel.h"

namespace screens_test {
namespace {

/// The class on the root of the template of that GUID; empty when there is no such template.
std::string RootPanelClass(ScreensRig& rig, const std::string& guid) {
    const engine::AssetLocation* location = rig.Catalogue().FindByGuid(guid);
    if (!location) return {};
    auto* asset = dynamic_cast<engine::TemplateAsset*>(rig.Catalogue().LoadNow(*location));
    if (!asset) return {};
    engine::SceneObject* holder = rig.rt.Create("Holder");
    holder->SetActive(false);  // built, not woken
    engine::SceneObject* root = engine::Instantiate(*asset, &holder->GetTransform());
    const auto* panel = root ? root->GetComponent<Korvo::Core::UI::UIPanel>() : nullptr;
    std::string name = panel && panel->Type() ? panel->Type()->FullName() : std::string();
    engine::Destroy(holder);
    return name;
}

template <class T>
void ExpectResolved(ScreensRig& rig) {
    const std::string fullName = engine::TypeOf<T>().FullName();
    SCOPED_TRACE(fullName);
    const std::string guid = rig.Ui().GetGuidByPanelType<T>();
    EXPECT_EQ(guid, ::UIPanels::Panels.at(fullName));
    EXPECT_EQ(RootPanelClass(rig, guid), fullName);
}

TEST(GamePanelTable, EveryBuiltPanelIsFoundByItsClassAndItsTemplateCarriesIt) {
    ScreensRig rig;
    rig.Start();
    ExpectResolved<CustomMenuPanel>(rig);
    ExpectResolved<::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel>(rig);
    ExpectResolved<ProjectAssets::Scripts::UI::Panels::OfferWatchAdPanel>(rig);
    ExpectResolved<UI::Panels::StarsBagPanel>(rig);
    ExpectResolved<UI::Panels::GamePanel>(rig);
    ExpectResolved<Korvo::Modules::SettingsPanel::UI::Panels::SettingsPanel>(rig);
    // The framework's menu panel shares the game menu's template, which carries the game's class.
    EXPECT_EQ(rig.Ui().PanelGuids().at("Korvo.GameCore.UI.Panels.MenuPanel"), rig.Ui().GetGuidByPanelType<CustomMenuPanel>());
}

TEST(GamePanelTable, EveryEntryWithARegisteredClassHasATemplateOfThatClass) {
    ScreensRig rig;
    rig.Start();
    for (const auto& [fullName, guid] : ::UIPanels::Panels) {
        if (!engine::TypeRegistry::Instance().Find(fullName)) continue;
        const std::string root = RootPanelClass(rig, guid);
        EXPECT_FALSE(root.empty()) << fullName << " has no template " << guid;
        // The framework's menu panel shares its template with the game's override, which the template carries.
        const std::string expected = fullName == "Korvo.GameCore.UI.Panels.MenuPanel" ? "CustomMenuPanel" : fullName;
        const engine::TypeInfo* rootType = engine::TypeRegistry::Instance().Find(root);
        EXPECT_TRUE(rootType && rootType->IsA(*engine::TypeRegistry::Instance().Find(expected))) << fullName << " -> " << root;
    }
}

TEST(GamePanelTable, APanelWhoseClassIsNotBuiltYetCannotBeShown) {
    ScreensRig rig;
    rig.Start();
    // The first entry of the table whose class is not built yet.
    std::string guid;
    for (const auto& [fullName, entry] : ::UIPanels::Panels)
        if (!engine::TypeRegistry::Instance().Find(fullName)) {
            guid = entry;
            break;
        }
    if (guid.empty()) GTEST_SKIP() << "every panel of the table is built";
    rig.rt.ExpectError(guid);
    auto command = rig.Ui().ShowPanel(guid);
    ASSERT_NE(command, nullptr);
    bool done = false, shown = true;
    command->AddCompleted([&](Korvo::Core::Platform::Commands::ICommand&, bool result) {
        done = true;
        shown = result;
    });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return done; }, 60));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(rig.Ui().IsShow(guid));
}

}  // namespace
}  // namespace screens_test
