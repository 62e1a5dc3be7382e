#pragma once
// A headless project with the panel manager installed from the test catalogue tests/data/framework/uikit: the
// loading overlay, the curtain and the popups are shown through the real manager and commands, frame by frame.
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/ui/PanelTypes.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "framework/ui/UiKitTypes.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/FrameworkServices.h"

namespace FrameworkTests::uikit {

/// The test catalogue's panel table.
class UiKitTestPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    static inline const Korvo::Core::UI::PanelGuidMap Panels = {
        {"Dizo.UI.MessageBoards.LoadingPanel", "7e570000000000000000000000000010"},
        {"Korvo.TransactScreen.UI.Panels.TransactPanel", "7e570000000000000000000000000011"},
        {"Korvo.Modules.Core.UI.MessageBoards.ConfirmPopupPanel", "7e570000000000000000000000000013"},
        {"Korvo.Modules.Core.UI.MessageBoards.DialoguePopupPanel", "7e570000000000000000000000000014"},
        {"Korvo.Modules.Core.UI.MessageBoards.NotificationPopupPanel", "7e570000000000000000000000000015"},
    };
};

/// Signal bus first, as the core installer does it.
class BusInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override { engine::SignalBusInstaller::Install(container); }
};

struct UiKitRig {
    /// Frames of 1/64 s: the overlay's and the popups' times fall on exact frame boundaries.
    static constexpr float kFrame = 1.0f / 64.0f;

    /// Where the templates come from: the test catalogue with its own panel table (the default), or a content
    /// folder with the game's table.
    struct Source {
        std::string folder = std::string(POSEFIGHT_TEST_DATA) + "/framework/uikit";
        std::string installer = "7e570000000000000000000000000001";  ///< GUID or address of the UI installer template
        bool testTable = true;
    };

    engine::TestRuntime rt{kFrame};
    Korvo::Core::UI::UIManager* ui = nullptr;
    ::Modules::Core::UI::UILoadingAwaiter* awaiter = nullptr;

    UiKitRig() : UiKitRig(Source{}) {}
    explicit UiKitRig(const Source& source) {
        engine::RegisterEngineTypes();
        Korvo::Core::UI::RegisterPanelTypes();
        Korvo::Core::UI::RegisterUiKitTypes();
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        catalogue.Index(source.folder);
        Korvo::Core::BindFrameworkServices(Container());
        if (source.testTable) {
            auto& tables = *Container().Resolve<Korvo::Core::UI::UIPanelsGuidProviders>();
            tables.Clear();
            tables.Add<UiKitTestPanels>("UiKitTestPanels");
        }

        engine::ProjectContext& project = rt.Rt().Get<engine::ProjectContext>();
        project.CodeInstallers().push_back(std::make_shared<BusInstaller>());
        project.CodeInstallers().push_back(
            std::make_shared<::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller>());
        if (const engine::AssetLocation* location = catalogue.Find(source.installer))
            if (auto* installerTemplate = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location)))
                if (engine::SceneObject* root = engine::Instantiate(*installerTemplate, nullptr))
                    project.TemplateInstallers().push_back(root->GetComponent<Korvo::Core::UI::Main::Installer>());
        project.Install();
        ui = Container().Resolve<Korvo::Core::UI::UIManager>();
        awaiter = Container().Resolve<::Modules::Core::UI::UILoadingAwaiter>();
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }
    /// Game time now, in frames of kFrame since the start.
    double Now() { return rt.Time().Time(); }
};

}  // namespace FrameworkTests::uikit
