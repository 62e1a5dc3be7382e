#pragma once
// A headless panel system for the panel tests: the test catalogue and the game's UI content indexed, the project
// container installed with the UI installer, and a few recording panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/ui/PanelTypes.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "framework/ui/signals/PanelSignals.h"
#include "framework/FrameworkTestSupport.h"

namespace PanelTests {

using Korvo::Core::SubscriptionStage;
using Korvo::Core::UI::PanelLayer;
using Korvo::Core::UI::UIManager;
using Korvo::Core::UI::UIPanel;
using Korvo::Core::UI::UIPanelData;
using Korvo::Core::UI::UIPanelDataPtr;
using Korvo::Core::UI::UiPanel;
using PanelState = Korvo::Core::UI::UIPanel::PanelState;
namespace Commands = Korvo::Modules::Core::Ui::Scripts::Commands;
namespace Signals = Korvo::Modules::Core::Ui::Scripts::Signals;

// Template GUIDs of tests/data/framework/panels.
inline const std::string kPlainGuid = "7e570000000000000000000000000001";
inline const std::string kAnimatedGuid = "7e570000000000000000000000000002";
inline const std::string kLayerFiveGuid = "7e570000000000000000000000000003";
inline const std::string kMissingAnimatorGuid = "7e570000000000000000000000000004";
inline const std::string kTypedGuid = "7e570000000000000000000000000005";
inline const std::string kSecondLayerFiveGuid = "7e570000000000000000000000000006";
inline const std::string kNoPanelGuid = "7e570000000000000000000000000007";
inline const std::string kSpeedZeroGuid = "7e570000000000000000000000000008";
inline const std::string kSlowHideGuid = "7e570000000000000000000000000009";
inline const std::string kStartPanelsManagerGuid = "7e57000000000000000000000000000a";
inline const std::string kUnknownGuid = "7e57000000000000000000000000dead";
// The UI installer template of the game's content.
inline const std::string kUIInstallerGuid = "5b0e7c2a91d84f3e8a6c1d2b3e4f5a65";

/// Records what the panel manager and the commands do to it.
class PlainPanel : public UIPanel {
public:
    static void Describe(engine::TypeBuilder<PlainPanel>& t) { t.Name("Tests.Panels.PlainPanel").Base<UIPanel>(); }

    void Initialize(UIPanelDataPtr data = nullptr) override {
        UIPanel::Initialize(data);
        ++initializes;
    }
    void UpdatePanel(UIPanelDataPtr data = nullptr) override {
        UIPanel::UpdatePanel(data);
        updates.push_back(data);
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        ++deinitializes;
    }
    void Tick() override { ++ticks; }
    const UIPanelDataPtr& Data() const { return BaseData(); }

    int initializes = 0;
    int deinitializes = 0;
    int ticks = 0;
    std::vector<UIPanelDataPtr> updates;
};

/// Another class on the plain template's GUID, for class look-ups that share one registry entry.
class DerivedPanel final : public PlainPanel {
public:
    static void Describe(engine::TypeBuilder<DerivedPanel>& t) { t.Name("Tests.Panels.DerivedPanel").Base<PlainPanel>(); }
};

/// The panel of the animated, layer-five and missing-animator templates.
class AnimatedPanel final : public UIPanel {
public:
    static void Describe(engine::TypeBuilder<AnimatedPanel>& t) { t.Name("Tests.Panels.AnimatedPanel").Base<UIPanel>(); }

    void Tick() override { ++ticks; }
    /// Subscribes to `source` under the current stage (as a panel does inside its overrides).
    void SubscribeNow(engine::Subject<int>& source, std::vector<int>& seen) {
        Subscribe(source, [&seen](int v) { seen.push_back(v); });
    }
    int ticks = 0;
};

class CountData : public UIPanelData {
public:
    explicit CountData(int c = 0) : count(c) {}
    int count;
};
class OtherData : public UIPanelData {};

class TypedPanel final : public UiPanel<CountData> {
public:
    static void Describe(engine::TypeBuilder<TypedPanel>& t) { t.Name("Tests.Panels.TypedPanel").Base<UIPanel>(); }
};

/// A class the test tables do not name.
class UnlistedPanel final : public UIPanel {
public:
    static void Describe(engine::TypeBuilder<UnlistedPanel>& t) { t.Name("Tests.Panels.UnlistedPanel").Base<UIPanel>(); }
};

/// A panel class without a registered name.
class NamelessPanel final : public UIPanel {};

/// The panel table of the tests.
class TestPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    static inline const Korvo::Core::UI::PanelGuidMap Panels = {
        {"Tests.Panels.PlainPanel", kPlainGuid},
        {"Tests.Panels.DerivedPanel", kPlainGuid},
        {"Tests.Panels.AnimatedPanel", kAnimatedGuid},
        {"Tests.Panels.TypedPanel", kTypedGuid},
    };
};

inline void RegisterTestTypes() {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Korvo::Core::UI::RegisterPanelTypes();
    engine::TypeOf<PlainPanel>();
    engine::TypeOf<DerivedPanel>();
    engine::TypeOf<AnimatedPanel>();
    engine::TypeOf<TypedPanel>();
    engine::TypeOf<UnlistedPanel>();
}

inline std::filesystem::path TestData(const std::string& sub) {
    return std::filesystem::path(POSEFIGHT_TEST_DATA) / sub;
}
inline std::filesystem::path GameContent(const std::string& sub) {
    return (std::filesystem::path(POSEFIGHT_TEST_DATA) / "../../content" / sub).lexically_normal();
}

/// Records the Completed raises of a command.
struct Completions {
    std::vector<bool> results;
    void Attach(Korvo::Core::Platform::Commands::ICommand& command) {
        command.AddCompleted([this](auto&, bool result) { results.push_back(result); });
    }
    int Count() const { return static_cast<int>(results.size()); }
};

/// A runtime with the panel system installed; the manager is made on first Manager() call, with the test table.
class PanelRuntime {
public:
    PanelRuntime() {
        RegisterTestTypes();
        Catalogue().Index(TestData("framework/panels"));
        Catalogue().Index(GameContent("framework/ui"));
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        auto& providers = framework_test::Service<Korvo::Core::UI::UIPanelsGuidProviders>(rt);
        providers.Clear();
        providers.Add<TestPanels>("TestPanels");

        engine::Container& c = Container();
        engine::SignalBusInstaller::Install(c);
        Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller().InstallBindings(c);
        const engine::AssetLocation* location = Catalogue().FindByGuid(kUIInstallerGuid);
        auto* installerTemplate = location ? dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*location)) : nullptr;
        EXPECT_NE(installerTemplate, nullptr);
        if (installerTemplate) {
            engine::SceneObject* object = engine::Instantiate(*installerTemplate, nullptr, nullptr);
            if (auto* installer = object->GetComponent<Korvo::Core::UI::Main::Installer>()) installer->InstallBindings(c);
        }
        c.Start();
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }
    UIManager& Manager() { return *Container().Resolve<UIManager>(); }
    /// Live objects named `name` anywhere in the world.
    int CountObjects(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* root : rt.World().Roots()) n += CountIn(*root, name);
        return n;
    }

    engine::TestRuntime rt;

private:
    static int CountIn(engine::SceneObject& o, const std::string& name) {
        int n = (o.IsAlive() && o.Name() == name) ? 1 : 0;
        for (engine::Transform* child : o.GetTransform().Children()) n += CountIn(child->Object(), name);
        return n;
    }
};

}  // namespace PanelTests
