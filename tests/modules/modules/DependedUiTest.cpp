// Module UIs: the start panel loaded with the module, shown and hidden with it, injected from the module's own
// container and handed the module (and its current arguments) through its data; a UI without a start panel,
// and a start panel that fails to load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/reactive/Observable.h"
#include "modules/modules/ModuleRig.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Scripts::UI::DependedUiBase;

bool PanelGone(ModuleRig& rig, const std::string& guid) {
    return rig.Ui().TryGetPanel(guid) == nullptr && rig.Ui().CommandsInProgress().empty();
}

TEST(ModuleUi, TheStartPanelLoadsWithTheModuleAndShowsAndHidesWithIt) {
    ModuleRig rig({Guid::kUiConfig});
    bool uiLoadingAtShow = false, panelUpAtShow = true;
    rig.Controller().OnModuleShowEvent.AddListener([&](Module* module) {
        DependedUiBase* ui = rig.Registry().GetContainer(*module).Ui;
        uiLoadingAtShow = ui && ui->LoadingAssets().Value();
        panelUpAtShow = rig.Ui().TryGetPanel(Guid::kModulePanel) != nullptr;
    });
    Outcome shown;
    shown.Attach(*rig.Controller().TryShowModule("UiModule"));
    rig.rt.Step();

    // Loaded and asked for its assets: it waits for its UI, whose panel load starts on the next frame.
    auto* module = rig.Registered<UiModule>();
    ASSERT_NE(module, nullptr);
    auto* ui = dynamic_cast<TestModuleUi*>(rig.Registry().GetContainer(*module).Ui);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(module->Dependent);
    EXPECT_TRUE(ui->LoadingAssets().Value());
    EXPECT_FALSE(module->IsShowed().Value());
    EXPECT_FALSE(shown.Done());
    ASSERT_TRUE(rig.Wait(shown));
    EXPECT_TRUE(shown.Result());
    EXPECT_TRUE(uiLoadingAtShow);
    EXPECT_FALSE(panelUpAtShow);  // the show of the panel follows the module's
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(Guid::kModulePanel); }, 120));
    auto* panel = rig.Ui().TryGetPanel<ModulePanel>(Guid::kModulePanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Module(), module);
    EXPECT_EQ(panel->injected, module);  // instantiated through the module's own container
    EXPECT_TRUE(ui->IsShowed().Value());

    Outcome hidden;
    hidden.Attach(*rig.Controller().HideModule("UiModule"));
    ASSERT_TRUE(rig.Wait(hidden));
    EXPECT_TRUE(rig.rt.StepUntil([&] { return PanelGone(rig, Guid::kModulePanel); }, 120));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
}

TEST(ModuleUiWithArgs, PanelDataGivesTheArgumentsOfTheCurrentShowAndNullAfterTheHide) {
    ModuleRig rig({Guid::kArgsUiConfig});
    Outcome first;
    rig.ShowAndWait("ArgsUiModule", std::make_shared<TestArgs>(5), &first);
    EXPECT_TRUE(first.Result());
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(Guid::kArgsPanel); }, 120));
    auto* module = rig.Registered<ArgsUiModule>();
    auto* ui = dynamic_cast<ArgsModuleUi*>(rig.Registry().GetContainer(*module).Ui);
    ASSERT_NE(ui, nullptr);
    auto data = rig.Ui().TryGetPanel<ArgsPanel>(Guid::kArgsPanel)->Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Module(), module);
    ASSERT_NE(data->Args(), nullptr);
    EXPECT_EQ(data->Args()->value, 5);
    EXPECT_EQ(ui->Args(), module->Args());

    engine::Subject<int> source;
    int heard = 0;
    ui->Subscribe(source, [&](int) { ++heard; });  // made while shown
    Outcome hidden;
    hidden.Attach(*rig.Controller().HideModule("ArgsUiModule"));
    ASSERT_TRUE(rig.Wait(hidden));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return PanelGone(rig, Guid::kArgsPanel); }, 120));
    source.OnNext(1);

    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(ui->IsShowed().Value());
    EXPECT_EQ(data->Module(), module);  // the module stays loaded
    EXPECT_EQ(data->Args(), nullptr);

    // The UI still follows the module: a second show of the loaded module brings the panel back.
    Outcome second;
    rig.ShowAndWait("ArgsUiModule", std::make_shared<TestArgs>(6), &second);
    EXPECT_TRUE(second.Result());
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(Guid::kArgsPanel); }, 120));
    EXPECT_TRUE(ui->IsShowed().Value());
    EXPECT_EQ(rig.Ui().TryGetPanel<ArgsPanel>(Guid::kArgsPanel)->Args()->value, 6);
}

/// UiModule made in code (registered before any show, so the show does not load its template) with a UI whose
/// start panel reference is `startPanel` (none when empty).
class CodeUiTest : public ::testing::Test {
protected:
    void Install(const std::string& startPanel) {
        engine::SceneObject* root = rig.rt.Create("UiModule");
        module = root->AddComponent<UiModule>();
        ui = rig.rt.Create("Ui", &root->GetTransform())->AddComponent<TestModuleUi>();
        if (!startPanel.empty()) {
            const engine::FieldInfo* field = engine::TypeOf<DependedUiBase>().FindField("m_startPanelRef");
            ASSERT_NE(field, nullptr);
            static_cast<const engine::AssetRefFieldType&>(field->Type()).Set(field->Address(ui), startPanel, nullptr);
        }
        container = rig.InstallModule(*root);
        ASSERT_EQ(rig.Registered<UiModule>(), module);
    }

    ModuleRig rig{{Guid::kUiConfig}};
    UiModule* module = nullptr;
    TestModuleUi* ui = nullptr;
    std::unique_ptr<engine::Container> container;
};

TEST_F(CodeUiTest, WithoutAStartPanelTheModuleLoadsAndShowsAtOnce) {
    Install("");
    auto operation = rig.Controller().TryShowModule("UiModule");
    Outcome shown;
    shown.Attach(*operation);
    rig.rt.Step();

    EXPECT_TRUE(shown.Result());
    EXPECT_TRUE(module->IsShowed().Value());
    EXPECT_TRUE(ui->IsShowed().Value());
    rig.rt.Step(30);
    EXPECT_TRUE(rig.Ui().RegisteredGuids().empty());
    EXPECT_TRUE(rig.Ui().CommandsInProgress().empty());
}

TEST_F(CodeUiTest, AStartPanelThatFailsToLoadCompletesTheShowFalse) {
    rig.rt.ExpectError("Error on load template by key 'a0d1e00000000000000000000000dead': no asset has this");
    rig.rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    Install("a0d1e00000000000000000000000dead");
    Outcome shown;
    rig.ShowAndWait("UiModule", nullptr, &shown);

    EXPECT_EQ(shown.results, (std::vector<bool>{false}));
    EXPECT_FALSE(module->IsShowed().Value());
    EXPECT_FALSE(ui->IsShowed().Value());
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

// The module stays loaded after the failed show: the next show must not report success over a screen that never
// comes. It loads the start panel again, and fails again.
TEST_F(CodeUiTest, AShowAfterAFailedStartPanelLoadsItAgainAndFailsAgain) {
    rig.rt.ExpectError("Error on load template by key 'a0d1e00000000000000000000000dead': no asset has this");
    rig.rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    const std::string dead = "a0d1e00000000000000000000000dead";
    Install(dead);
    auto loadErrors = [&] {
        std::size_t n = 0;
        for (const auto& entry : rig.rt.Log().Entries())
            if (entry.text.find("by key '" + dead + "'") != std::string::npos) ++n;
        return n;
    };
    Outcome first, second;
    rig.ShowAndWait("UiModule", nullptr, &first);
    ASSERT_EQ(loadErrors(), 1u);

    rig.ShowAndWait("UiModule", nullptr, &second);

    EXPECT_EQ(second.results, (std::vector<bool>{false}));
    EXPECT_EQ(loadErrors(), 2u) << "the start panel was not loaded again";
    EXPECT_FALSE(module->IsShowed().Value());
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

}  // namespace
}  // namespace ModulesTests::ModuleFramework
