#pragma once
// The module framework installed as the game installs it, for the module tests: the project container gets the
// catalogue provider, the core installer (signal bus, command factories, storage), a LoaderConfigs made here from
// the chosen test configs of tests/data/modules/modules, and the game's UI installer; then it starts. Also the
// test module classes that content names, and small helpers to follow commands and the loading overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/commands/ICommand.h"
#include "framework/installers/CoreInstaller.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "modules/ModulesTestSupport.h"
#include "modules/ModulesTypes.h"
#include "modules/base/BaseModule.h"
#include "modules/base/Module.h"
#include "modules/controller/ModulesContainer.h"
#include "modules/controller/ModulesController.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/loading/LoadingModuleConfig.h"
#include "modules/loading/ModuleBindings.h"
#include "modules/controller/Operations.h"
#include "modules/ui/depended/DependedUi.h"
#include "framework/FrameworkServices.h"
#include "modules/ModulesServices.h"

namespace ModulesTests::ModuleFramework {

namespace Scripts = ::Modules::Core::Modules::Scripts;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::UI::UIManager;
using Korvo::Core::UI::UIPanel;
using Korvo::Core::UI::UIPanelData;
using Korvo::Core::UI::UIPanelDataPtr;
using LoadingPanel = Dizo::UI::MessageBoards::LoadingPanel;
using Scripts::Base::BaseModule;
using Scripts::Base::Module;
using Scripts::Base::ModuleBinding;
using Scripts::Loading::LoaderConfigs;
using Scripts::Loading::LoadingModuleConfig;

// ---- Content of tests/data/modules/modules ----

namespace Guid {
inline const std::string kPlainTemplate = "a0d1e000000000000000000000000001";
inline const std::string kArgsTemplate = "a0d1e000000000000000000000000002";
inline const std::string kUiTemplate = "a0d1e000000000000000000000000003";
inline const std::string kArgsUiTemplate = "a0d1e000000000000000000000000004";
inline const std::string kOrderTemplate = "a0d1e000000000000000000000000005";
inline const std::string kHeldTemplate = "a0d1e000000000000000000000000006";
inline const std::string kNoInstallerTemplate = "a0d1e000000000000000000000000007";
inline const std::string kModulePanel = "a0d1e000000000000000000000000010";
inline const std::string kArgsPanel = "a0d1e000000000000000000000000011";
inline const std::string kChainedPanel = "a0d1e000000000000000000000000012";
// Module configs (LoadingModuleConfig assets), by the module name they carry and what they load.
inline const std::string kPlainConfig = "a0d1e000000000000000000000000030";       ///< PlainModule, template, unload on hide
inline const std::string kArgsConfig = "a0d1e000000000000000000000000031";        ///< ArgsModule, validator, stays loaded
inline const std::string kUiConfig = "a0d1e000000000000000000000000032";          ///< UiModule, unload on hide
inline const std::string kArgsUiConfig = "a0d1e000000000000000000000000033";      ///< ArgsUiModule, stays loaded
inline const std::string kOrderConfig = "a0d1e000000000000000000000000034";       ///< OrderModule
inline const std::string kHeldConfig = "a0d1e000000000000000000000000035";        ///< HeldModule
inline const std::string kBrokenConfig = "a0d1e000000000000000000000000036";      ///< template without installer
inline const std::string kSceneConfig = "a0d1e000000000000000000000000037";       ///< SceneModule, one scene, at start
inline const std::string kTwoScenesConfig = "a0d1e000000000000000000000000038";   ///< SceneModule, two scenes
inline const std::string kPlainWithScenesConfig = "a0d1e000000000000000000000000039";  ///< PlainModule, both
inline const std::string kEmptyConfig = "a0d1e00000000000000000000000003a";       ///< EmptyModule, nothing to load
inline const std::string kMissingSceneConfig = "a0d1e00000000000000000000000003b";  ///< an unknown scene
inline const std::string kNoModuleSceneConfig = "a0d1e00000000000000000000000003c";  ///< a scene with no module
inline const std::string kPlainKeptConfig = "a0d1e00000000000000000000000003d";   ///< PlainModule, stays loaded
}  // namespace Guid

inline constexpr const char* kModuleScene = "ModulesTestModuleScene";
inline constexpr const char* kSecondScene = "ModulesTestSecondScene";

/// Lines the test classes write: "<TypeName> <hook> showed=<0|1>", "<TypeName> installed".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(BaseModule& component, const char* hook) {
    Journal().push_back(component.TypeName() + " " + hook + " showed=" + (component.IsShowed().Value() ? "1" : "0"));
}

// ---- Test classes ----

struct TestArgs : BaseModule::AbstractArgs {
    TestArgs() = default;
    explicit TestArgs(int v, bool a = true) : value(v), allowed(a) {}
    int value = 0;
    bool allowed = true;  ///< what ArgsValidator answers for these arguments
    static void Describe(engine::TypeBuilder<TestArgs>& t) {
        t.Name("ModulesTests.ModuleFramework.TestArgs").Base<BaseModule::AbstractArgs>();
    }
};

struct OtherArgs : BaseModule::AbstractArgs {
    static void Describe(engine::TypeBuilder<OtherArgs>& t) {
        t.Name("ModulesTests.ModuleFramework.OtherArgs").Base<BaseModule::AbstractArgs>();
    }
};

class ITestFeature {
public:
    virtual ~ITestFeature() = default;
    virtual int Feature() const = 0;
    static void Describe(engine::TypeBuilder<ITestFeature>& t) { t.Name("ModulesTests.ModuleFramework.ITestFeature"); }
};

/// A plain module that journals its hooks.
class PlainModule final : public Module, public ITestFeature {
public:
    int Feature() const override { return 1; }
    static void Describe(engine::TypeBuilder<PlainModule>& t) {
        t.Name("ModulesTests.ModuleFramework.PlainModule").Base<Module>().Interface<ITestFeature>();
    }

protected:
    void OnInit() override {
        Module::OnInit();
        Note(*this, "OnInit");
    }
    void OnDeInit() override { Note(*this, "OnDeInit"); }
    void OnShow() override {
        Module::OnShow();
        Note(*this, "OnShow");
    }
    void OnHide() override {
        Module::OnHide();
        Note(*this, "OnHide");
    }
};

/// An abstract class between a module and Module: it gets no binding of its own.
class MiddleModule : public Module {
public:
    virtual int Depth() const = 0;
    static void Describe(engine::TypeBuilder<MiddleModule>& t) {
        t.Name("ModulesTests.ModuleFramework.MiddleModule").Base<Module>();
    }
};

class LeafModule final : public MiddleModule {
public:
    int Depth() const override { return 2; }
    static void Describe(engine::TypeBuilder<LeafModule>& t) {
        t.Name("ModulesTests.ModuleFramework.LeafModule").Base<MiddleModule>();
    }
};

/// A module with arguments; `defaults`, when set, is the value of the arguments it makes for a show without any.
class ArgsModule final : public Scripts::Base::ModuleWithArgs<TestArgs> {
public:
    std::optional<int> defaults;
    static void Describe(engine::TypeBuilder<ArgsModule>& t) {
        t.Name("ModulesTests.ModuleFramework.ArgsModule").Base<Scripts::Base::ModuleWithArgs<TestArgs>>();
    }

protected:
    std::shared_ptr<TestArgs> CreateDefaultModuleArgs() override {
        return defaults ? std::make_shared<TestArgs>(*defaults) : nullptr;
    }
};

/// Answers with the arguments' `allowed` (or `allowWithoutArgs` for none) unless `answer` is set; counts the asks.
class ArgsValidator final : public Scripts::Base::ModuleShowValidatorArgs<TestArgs> {
public:
    bool CanShowArgs(const std::shared_ptr<TestArgs>& args) override {
        ++asked;
        seen.push_back(args);
        if (answer) return answer(args);
        return args ? args->allowed : allowWithoutArgs;
    }
    bool allowWithoutArgs = true;
    std::function<bool(const std::shared_ptr<TestArgs>&)> answer;
    int asked = 0;
    std::vector<std::shared_ptr<TestArgs>> seen;

    static void Describe(engine::TypeBuilder<ArgsValidator>& t) {
        t.Name("ModulesTests.ModuleFramework.ArgsValidator").Base<Scripts::Base::ModuleShowValidatorArgs<TestArgs>>();
    }
};

class TestView final : public Scripts::UI::ModuleView<PlainModule> {
public:
    static void Describe(engine::TypeBuilder<TestView>& t) {
        t.Name("ModulesTests.ModuleFramework.TestView").Base<Scripts::UI::ModuleView<PlainModule>>();
    }
};

/// The module of UiModule.template.json: its UI loads ModulePanel.
class UiModule final : public Module {
public:
    static void Describe(engine::TypeBuilder<UiModule>& t) { t.Name("ModulesTests.ModuleFramework.UiModule").Base<Module>(); }
};

class TestModuleUi final : public Scripts::UI::ModuleUi<UiModule> {
public:
    static void Describe(engine::TypeBuilder<TestModuleUi>& t) {
        t.Name("ModulesTests.ModuleFramework.TestModuleUi").Base<Scripts::UI::ModuleUi<UiModule>>();
    }
};

/// The start panel of UiModule; `injected` is the module as the panel's container resolves it.
class ModulePanel final : public Scripts::UI::ModuleUiPanelOf<UiModule> {
public:
    UiModule* injected = nullptr;
    static void Describe(engine::TypeBuilder<ModulePanel>& t) {
        t.Name("ModulesTests.ModuleFramework.ModulePanel").Base<UIPanel>();
        t.InjectOptional(&ModulePanel::injected);
    }
};

class ArgsUiModule final : public Scripts::Base::ModuleWithArgs<TestArgs> {
public:
    static void Describe(engine::TypeBuilder<ArgsUiModule>& t) {
        t.Name("ModulesTests.ModuleFramework.ArgsUiModule").Base<Scripts::Base::ModuleWithArgs<TestArgs>>();
    }
};

class ArgsModuleUi final : public Scripts::UI::ModuleUiWithArgs<ArgsUiModule, TestArgs> {
public:
    static void Describe(engine::TypeBuilder<ArgsModuleUi>& t) {
        t.Name("ModulesTests.ModuleFramework.ArgsModuleUi").Base<Scripts::UI::ModuleUiWithArgs<ArgsUiModule, TestArgs>>();
    }
};

class ArgsPanel final : public Scripts::UI::UiPanelWithArgsOf<ArgsUiModule, TestArgs> {
public:
    static void Describe(engine::TypeBuilder<ArgsPanel>& t) {
        t.Name("ModulesTests.ModuleFramework.ArgsPanel").Base<UIPanel>();
    }
};

/// The parts of OrderModule.template.json; each journals "<TypeName> installed" when it is bound.
class OrderModule final : public Module {
public:
    static void Describe(engine::TypeBuilder<OrderModule>& t) {
        t.Name("ModulesTests.ModuleFramework.OrderModule").Base<Module>();
    }

protected:
    void OnBindingBase(const ModuleBinding& binding) override {
        Journal().push_back(TypeName() + " installed");
        Module::OnBindingBase(binding);
    }
};

class OrderView final : public Scripts::UI::ModuleView<OrderModule> {
public:
    static void Describe(engine::TypeBuilder<OrderView>& t) {
        t.Name("ModulesTests.ModuleFramework.OrderView").Base<Scripts::UI::ModuleView<OrderModule>>();
    }

protected:
    void OnBindingBase(const ModuleBinding& binding) override {
        Journal().push_back(TypeName() + " installed");
        ModuleView::OnBindingBase(binding);
    }
};

class OrderUi final : public Scripts::UI::ModuleUi<OrderModule> {
public:
    static void Describe(engine::TypeBuilder<OrderUi>& t) {
        t.Name("ModulesTests.ModuleFramework.OrderUi").Base<Scripts::UI::ModuleUi<OrderModule>>();
    }

protected:
    void OnBindingBase(const ModuleBinding& binding) override {
        Journal().push_back(TypeName() + " installed");
        ModuleUi::OnBindingBase(binding);
    }
};

/// A component derived from BaseModule that is neither a module, a view nor a UI.
class StrayComponent final : public BaseModule {
public:
    const engine::TypeInfo& BaseClass() const override { return engine::TypeOf<StrayComponent>(); }
    static void Describe(engine::TypeBuilder<StrayComponent>& t) {
        t.Name("ModulesTests.ModuleFramework.StrayComponent").Base<BaseModule>();
    }

protected:
    void OnBindingBase(const ModuleBinding& binding) override {
        Journal().push_back(TypeName() + " installed");
        BaseModule::OnBindingBase(binding);
    }
    void OnBindingInherited(const ModuleBinding&) override {}
};

/// While `s_hold` is set a load request waits until Answer() (as a dependent module waits for its UI).
class HeldModule final : public Module {
public:
    static inline bool s_hold = false;
    bool Pending() const { return m_pending; }
    void Answer(bool result) {
        m_pending = false;
        OnAssetsLoaded(result);
    }
    static void Describe(engine::TypeBuilder<HeldModule>& t) {
        t.Name("ModulesTests.ModuleFramework.HeldModule").Base<Module>();
    }

protected:
    void OnLoadAssets() override {
        if (!s_hold) return Module::OnLoadAssets();
        m_pending = true;
    }

private:
    bool m_pending = false;
};

/// The module of ModuleScene.scene.json.
class SceneModule final : public Module {
public:
    static void Describe(engine::TypeBuilder<SceneModule>& t) {
        t.Name("ModulesTests.ModuleFramework.SceneModule").Base<Module>();
    }
};

class NoteData final : public UIPanelData {
public:
    explicit NoteData(int n = 0) : note(n) {}
    int note;
};

/// A panel the tests show by class (AndShowPanel); records the data it is handed.
class ChainedPanel final : public Korvo::Core::UI::UiPanel<NoteData> {
public:
    std::vector<std::shared_ptr<NoteData>> updates;
    void UpdatePanel(UIPanelDataPtr data = nullptr) override {
        UiPanel::UpdatePanel(data);
        updates.push_back(Data());
    }
    static void Describe(engine::TypeBuilder<ChainedPanel>& t) {
        t.Name("ModulesTests.ModuleFramework.ChainedPanel").Base<UIPanel>();
    }
};

class ITestBehaviour {
public:
    virtual ~ITestBehaviour() = default;
    static void Describe(engine::TypeBuilder<ITestBehaviour>& t) { t.Name("ModulesTests.ModuleFramework.ITestBehaviour"); }
};

/// A state behaviour of a module's animator.
class TestBehaviour final : public engine::StateMachineBehaviour, public ITestBehaviour {
public:
    static void Describe(engine::TypeBuilder<TestBehaviour>& t) {
        t.Name("ModulesTests.ModuleFramework.TestBehaviour").Base<engine::StateMachineBehaviour>().Interface<ITestBehaviour>();
    }
};

/// The panel table of the tests, beside the game's (which names the loading overlay).
class ModuleTestPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    static inline const Korvo::Core::UI::PanelGuidMap Panels = {
        {"ModulesTests.ModuleFramework.ChainedPanel", Guid::kChainedPanel},
    };
};

/// Registers the engine, framework and module classes and every test class above. Idempotent.
inline void RegisterModuleTestTypes() {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    ::Modules::Core::RegisterModulesTypes();
    using engine::TypeOf;
    TypeOf<TestArgs>();
    TypeOf<OtherArgs>();
    TypeOf<ITestFeature>();
    TypeOf<PlainModule>();
    TypeOf<MiddleModule>();
    TypeOf<LeafModule>();
    TypeOf<Scripts::Base::ModuleWithArgs<TestArgs>>();
    TypeOf<ArgsModule>();
    TypeOf<Scripts::Base::ModuleShowValidatorArgs<TestArgs>>();
    TypeOf<ArgsValidator>();
    TypeOf<Scripts::UI::ModuleView<PlainModule>>();
    TypeOf<TestView>();
    TypeOf<UiModule>();
    TypeOf<Scripts::UI::DependedUi<UiModule, Module>>();
    TypeOf<Scripts::UI::ModuleUi<UiModule>>();
    TypeOf<TestModuleUi>();
    TypeOf<ModulePanel>();
    TypeOf<ArgsUiModule>();
    TypeOf<Scripts::UI::DependedUi<ArgsUiModule, Module>>();
    TypeOf<Scripts::UI::ModuleUi<ArgsUiModule>>();
    TypeOf<Scripts::UI::ModuleUiWithArgs<ArgsUiModule, TestArgs>>();
    TypeOf<ArgsModuleUi>();
    TypeOf<ArgsPanel>();
    TypeOf<OrderModule>();
    TypeOf<Scripts::UI::ModuleView<OrderModule>>();
    TypeOf<OrderView>();
    TypeOf<Scripts::UI::DependedUi<OrderModule, Module>>();
    TypeOf<Scripts::UI::ModuleUi<OrderModule>>();
    TypeOf<OrderUi>();
    TypeOf<StrayComponent>();
    TypeOf<HeldModule>();
    TypeOf<SceneModule>();
    TypeOf<ChainedPanel>();
    TypeOf<ITestBehaviour>();
    TypeOf<TestBehaviour>();
}

inline std::filesystem::path ModuleTestData() { return std::filesystem::path(POSEFIGHT_TEST_DATA) / "modules/modules"; }
inline std::filesystem::path GameContent(const std::string& sub) {
    return (std::filesystem::path(POSEFIGHT_TEST_DATA) / "../../content" / sub).lexically_normal();
}

/// Records the Completed raises of a command.
struct Outcome {
    std::vector<bool> results;
    void Attach(ICommand& command) {
        command.AddCompleted([this](ICommand&, bool result) { results.push_back(result); });
    }
    bool Done() const { return !results.empty(); }
    /// The first result; false while not completed.
    bool Result() const { return !results.empty() && results.front(); }
};

// ---- The rig ----

class ModuleRig {
    // Declared before the runtime: its project container holds the config list, and its preferences live in
    // the folder, so both outlive it.
    modules_test::TempFolder m_folder;
    std::unique_ptr<LoaderConfigs> m_loaderConfigs;

public:
    /// The project installed with a LoaderConfigs listing `configGuids` (module config assets, in that order) and
    /// `mainConfigGuid` as the main module (none when empty).
    explicit ModuleRig(const std::vector<std::string>& configGuids, const std::string& mainConfigGuid = {}) {
        RegisterModuleTestTypes();
        Journal().clear();
        HeldModule::s_hold = false;
        rt.Rt().Get<engine::PreferencesService>().Open(m_folder.Path());
        EXPECT_TRUE(Catalogue().Index(GameContent("framework/ui")));
        EXPECT_TRUE(Catalogue().Index(ModuleTestData()));
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        Korvo::Core::BindFrameworkServices(Project());
        ::Modules::Core::BindModulesServices(Project());
        Project().Resolve<Korvo::Core::UI::UIPanelsGuidProviders>()->Add<ModuleTestPanels>("ModuleTestPanels");

        m_loaderConfigs = std::make_unique<LoaderConfigs>();
        for (const std::string& guid : configGuids) m_loaderConfigs->m_configs.push_back(ConfigRef(guid));
        if (!mainConfigGuid.empty()) m_loaderConfigs->SetMainModuleConfig(ConfigRef(mainConfigGuid));

        engine::ProjectContext& project = rt.Rt().Get<engine::ProjectContext>();
        project.CodeInstallers().push_back(
            std::make_shared<::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller>());
        project.CodeInstallers().push_back(std::make_shared<Korvo::Core::Installers::CoreInstaller>());
        project.ConfigInstallers().push_back(m_loaderConfigs.get());
        if (auto* installer = UiInstaller()) project.TemplateInstallers().push_back(installer);
        project.Install();

        m_controller = Project().Resolve<Scripts::Controller::ModulesController>();
        m_ui = Project().Resolve<UIManager>();
        m_awaiter = Project().Resolve<::Modules::Core::UI::UILoadingAwaiter>();
        EXPECT_NE(m_controller, nullptr);
        EXPECT_NE(m_ui, nullptr);
        EXPECT_NE(m_awaiter, nullptr);
        if (m_controller) WatchController();
    }
    ModuleRig(const ModuleRig&) = delete;
    ModuleRig& operator=(const ModuleRig&) = delete;

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Project().Resolve<engine::SignalBus>(); }
    Scripts::Controller::ModulesController& Controller() { return *m_controller; }
    Scripts::Controller::ModulesContainer& Registry() { return m_controller->Container(); }
    UIManager& Ui() { return *m_ui; }
    ::Modules::Core::UI::UILoadingAwaiter& Awaiter() { return *m_awaiter; }

    /// The config asset of that GUID (loaded for the run).
    LoadingModuleConfig* Config(const std::string& guid) { return ConfigRef(guid).Get(); }
    /// The validator of ArgsModule's config.
    ArgsValidator& Validator() { return *dynamic_cast<ArgsValidator*>(Config(Guid::kArgsConfig)->Validator()); }

    /// The registered module of class T; null when none.
    template <class T>
    T* Registered() {
        return dynamic_cast<T*>(Registry().TryGetModule(BaseModule::SimpleName(engine::TypeOf<T>())));
    }

    /// Shows the module by name and steps until the operation completed; null when the request was refused.
    std::shared_ptr<Scripts::Operations::ShowModuleOperation> ShowAndWait(const std::string& name,
                                                                         BaseModule::ArgsPtr args = nullptr,
                                                                         Outcome* outcome = nullptr) {
        auto operation = m_controller->TryShowModule(name, std::move(args));
        if (!operation) return nullptr;
        Outcome local;
        Outcome& out = outcome ? *outcome : local;
        out.Attach(*operation);
        EXPECT_TRUE(rt.StepUntil([&] { return out.Done(); }, 600)) << "show of " << name << " did not complete";
        return operation;
    }
    /// A module container made in code for the parts under `root`, installed as a module scene's are and
    /// started (so its module registers); disposing it removes the module.
    std::unique_ptr<engine::Container> InstallModule(engine::SceneObject& root) {
        std::unique_ptr<engine::Container> container = Project().CreateSubContainer();
        Scripts::Loading::ExtraBindingsFromRootObjects(*container, {&root});
        container->InjectTree(root);
        container->Start();
        return container;
    }

    /// Steps until `outcome` holds a result; false when it still has none after `maxFrames`.
    bool Wait(const Outcome& outcome, int maxFrames = 600) {
        return rt.StepUntil([&] { return outcome.Done(); }, maxFrames);
    }

    std::string OverlayGuid() { return m_ui->GetGuidByPanelType<LoadingPanel>(); }
    /// True while the loading overlay is registered with the panel manager or a show of it is in progress.
    bool OverlayUp() {
        if (m_ui->TryGetPanel<LoadingPanel>()) return true;
        const std::string guid = OverlayGuid();
        for (const auto& command : m_ui->CommandsInProgress())
            if (command->PanelId() == guid) return true;
        return false;
    }
    /// Steps until no overlay is up or on its way, and no panel command is left in progress.
    bool StepUntilOverlayGone(int maxFrames = 300) {
        return rt.StepUntil([&] { return !OverlayUp() && m_ui->CommandsInProgress().empty(); }, maxFrames);
    }

    /// The controller's events as "added X", "removed X", "shown X", "hidden X", in order.
    std::vector<std::string> events;

    engine::TestRuntime rt;

private:
    /// A reference to a config asset, resolved as content reading resolves one.
    engine::AssetRef<LoadingModuleConfig> ConfigRef(const std::string& guid) {
        engine::AssetRef<LoadingModuleConfig> ref;
        const engine::AssetLocation* location = Catalogue().FindByGuid(guid);
        EXPECT_NE(location, nullptr) << guid;
        engine::Asset* asset = location ? Catalogue().LoadNow(*location) : nullptr;
        const auto& type = static_cast<const engine::AssetRefFieldType&>(
            engine::FieldTypeTrait<engine::AssetRef<LoadingModuleConfig>>::Get());
        type.Set(&ref, guid, asset);
        EXPECT_NE(ref.Get(), nullptr) << guid;
        return ref;
    }

    /// The installer component of a kept instance of the game's UI installer template.
    Korvo::Core::UI::Main::Installer* UiInstaller() {
        const engine::AssetLocation* location = Catalogue().FindByAddress("UI/UIInstaller");
        auto* tmpl = location ? dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*location)) : nullptr;
        EXPECT_NE(tmpl, nullptr);
        if (!tmpl) return nullptr;
        engine::SceneObject* root = engine::Instantiate(*tmpl, nullptr);
        root->World().DontDestroyOnLoad(root);
        return root->GetComponent<Korvo::Core::UI::Main::Installer>();
    }

    void WatchController() {
        auto note = [this](const char* what) {
            return [this, what](Module* module) { events.push_back(std::string(what) + " " + module->TypeName()); };
        };
        m_controller->ModuleAddedEvent.AddListener(note("added"));
        m_controller->ModuleRemoveEvent.AddListener(note("removed"));
        m_controller->OnModuleShowEvent.AddListener(note("shown"));
        m_controller->OnModuleHideEvent.AddListener(note("hidden"));
    }

    Scripts::Controller::ModulesController* m_controller = nullptr;
    UIManager* m_ui = nullptr;
    ::Modules::Core::UI::UILoadingAwaiter* m_awaiter = nullptr;
};

}  // namespace ModulesTests::ModuleFramework
