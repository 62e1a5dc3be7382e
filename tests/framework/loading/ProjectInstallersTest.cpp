// The project container's start-up installers: the pre-install hooks that put the framework's installers into
// the project lists, what those installers bind, the debug console switch, template bindings and the
// process-wide start-up hooks. Fixtures: tests/data/framework/startup/installers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkTypes.h"
#include "framework/ads/IAds.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/analytics/KorvoAnalitycsDummy.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/commands/MacroCommandsFactory.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/installers/CoreInstaller.h"
#include "framework/installers/TemplateInstaller.h"
#include "framework/interfaces/IAppSubLoader.h"
#include "framework/interfaces/IOrder.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/interfaces/IWaitersController.h"
#include "framework/loading/AppSubLoadersController.h"
#include "framework/loading/CoreLoaderConfigs.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "framework/loading/WaitersController.h"
#include "framework/storage/Storage.h"
#include "framework/interfaces/OrderExtension.h"

namespace FrameworkTests::startup {
namespace {

using Korvo::Core::Installers::CoreInstaller;
using Korvo::Core::Installers::TemplateInstaller;
using Korvo::Core::Loading::Installers::CoreLoadingInstaller;
using Korvo::Core::Loading::Waiting::WaitersController;
using Korvo::Core::Platform::Commands::MacroCommandsFactory;
using Korvo::Core::Platform::Commands::MacroCommandType;
using Korvo::Core::Platform::Commands::SequenceCommand;
using Korvo::Core::Platform::Interfaces::IAds;
using Korvo::Core::Platform::Interfaces::IAnalytics;
using Korvo::Core::Platform::Interfaces::IAppSubLoader;
using Korvo::Core::Platform::Interfaces::IOrder;
using Korvo::Core::Platform::Interfaces::IWaiter;
using Korvo::Core::Platform::Interfaces::IWaitersController;
using Korvo::Modules::Core::Catalogue::Assets::AssetsProvider;
using Korvo::Modules::Core::Loading::AppSubLoadersController;
using Korvo::Modules::Core::Loading::CoreLoaderConfigs;
using ::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller;

using Events = std::vector<std::string>;
using Configs = std::vector<engine::ConfigInstaller*>;

// `folder` is relative to the installers' fixture root; the result goes to AssetCatalogue::Index.
std::string Fixture(const std::string& folder) {
    return std::string(POSEFIGHT_TEST_DATA) + "/framework/startup/installers/" + folder;
}

// Which of the framework's installers have run by now, told by one binding each makes.
std::string Seen(engine::Container& c) {
    // The words are added in this fixed order whatever order the installers ran in, so the text
    // tells which bindings exist and not which came first. HasBinding only asks about a binding;
    // nothing is resolved here for the sake of the label.
    std::string seen = " after";
    if (c.HasBinding<engine::SignalBus>()) seen += " core";
    if (c.HasBinding<IWaitersController>()) seen += " loading";
    if (c.HasBinding<AssetsProvider>()) seen += " assets";
    if (c.HasBinding<CoreLoaderConfigs>()) seen += " configs";
    return seen;
}

// Lets a test put a lambda into the project's code installers. Whatever the lambda captures by
// reference must still be alive when the project installs.
class FnInstaller final : public engine::Installer {
public:
    explicit FnInstaller(std::function<void(engine::Container&)> fn) : m_fn(std::move(fn)) {}
    void InstallBindings(engine::Container& c) override { m_fn(c); }

private:
    std::function<void(engine::Container&)> m_fn;
};

// Without IOrder: sorts as 0.
class RecordingConfig : public engine::ConfigInstaller {
public:
    RecordingConfig(Events& events, std::string name) : m_events(&events), m_name(std::move(name)) {}
    // The label is built at the moment of installing, so it freezes the bindings that exist at
    // this config's turn.
    void InstallBindings(engine::Container& c) override { m_events->push_back("config " + m_name + Seen(c)); }

private:
    Events* m_events;
    std::string m_name;
};

// IOrder is a second base beside the config, so a sorter handed a ConfigInstaller pointer has to
// look at the object itself to find the order.
class OrderedRecordingConfig final : public RecordingConfig, public IOrder {
public:
    OrderedRecordingConfig(Events& events, std::string name, int order)
        : RecordingConfig(events, std::move(name)), m_order(order) {}
    int Order() const override { return m_order; }

private:
    int m_order;
};

// On the fixture templates (m_name and m_order from content) and made in code for a listed one.
class RecordingTemplateInstaller final : public engine::InstallerComponent, public IOrder {
public:
    std::string m_name;
    // Stays 0 unless content or code sets it; ListRecorders relies on that for its "listed"
    // installer.
    int m_order = 0;
    Events* m_events = nullptr;  // injected from the project container just before it installs

    int Order() const override { return m_order; }
    void InstallBindings(engine::Container& c) override {
        // Without an injected event list the installer does nothing, so no test can see that it
        // ran.
        if (m_events) m_events->push_back("template " + m_name + Seen(c));
    }
    // Makes the class usable from fixture content: the two fields are registered under the names
    // the content uses, and IOrder is declared as an interface of the type as well as being a C++
    // base.
    static void Describe(engine::TypeBuilder<RecordingTemplateInstaller>& t) {
        t.Name("FrameworkTests.Startup.RecordingTemplateInstaller")
            .Base<engine::InstallerComponent>()
            .Interface<IOrder>();
        t.Field("m_name", &RecordingTemplateInstaller::m_name);
        t.Field("m_order", &RecordingTemplateInstaller::m_order);
        // Filled from the Events instance that StartupRig binds in the project container.
        t.Inject(&RecordingTemplateInstaller::m_events);
    }
};

// Names the hooks so that a test case can hold them as data and register them in any sequence.
enum class Hook { Loading, Assets, Module };

// A project on the runtime's container; the catalogue holds the given fixture folders.
struct StartupRig {
    // Declared first because the initialisers of both configs below take its address. Members are
    // destroyed in reverse order, so it also outlives the runtime, whose container is given a
    // pointer to it.
    Events events;
    engine::TestRuntime rt;
    RecordingConfig listedConfig{events, "listed"};
    // -50 sorts before listedConfig, which has no order and counts as 0, although the hook appends
    // this one at the end of the list.
    OrderedRecordingConfig moduleConfig{events, "module", -50};

    // Types are registered before any folder is indexed, and the event list is bound before a test
    // can call Install. The constructor itself registers no hook and installs nothing, so each
    // test decides what the lists hold.
    explicit StartupRig(const std::vector<std::string>& folders = {}) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        // Called for its effect, with the result dropped: the test's own installer type gets
        // described along with the engine's and the framework's.
        engine::TypeOf<RecordingTemplateInstaller>();
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor. A failure prints the folder that did not index.
        for (const std::string& folder : folders) EXPECT_TRUE(Catalogue().Index(Fixture(folder))) << folder;
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        // The source for RecordingTemplateInstaller::m_events; without this binding the template
        // installers would have no list to write to.
        Container().BindInstance(&events);
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::ProjectContext& Project() { return rt.Rt().Get<engine::ProjectContext>(); }
    engine::Container& Container() { return Project().GetContainer(); }

    /// One recording installer already in each list before the hooks run (order 0 each).
    void ListRecorders() {
        // Seen runs inside the lambda, at install time. Computed while listing, it would show the
        // container before any framework installer had run.
        Project().CodeInstallers().push_back(
            std::make_shared<FnInstaller>([this](engine::Container& c) { events.push_back("code listed" + Seen(c)); }));
        Project().ConfigInstallers().push_back(&listedConfig);
        // Made in code and not from a fixture, so only the name needs setting; the list gets a
        // plain pointer to the component on the scene object.
        auto* listed = rt.Create("ListedInstaller")->AddComponent<RecordingTemplateInstaller>();
        listed->m_name = "listed";
        Project().TemplateInstallers().push_back(listed);
    }

    // Only registers the hook. The lists change when Project().Install() runs the hooks, so this
    // has to be called before Install, and the sequence of calls is the sequence under test.
    void Register(Hook hook) {
        switch (hook) {
            case Hook::Loading: CoreLoadingInstaller::ProjectScopeRegistration(rt.Rt()); break;
            case Hook::Assets: CoreAssetsInstaller::ProjectScopeRegistration(rt.Rt()); break;
            case Hook::Module:
                // Stands for the module framework's hook. Like every hook that edits the config list, it sorts
                // after adding, so the final order does not depend on which hook ran last.
                Project().AddPreInstallHook([this](engine::ProjectContext& p) {
                    // A reference, because the hook edits the project's own list; a copy would
                    // lose both the new entry and the sort.
                    auto& configs = p.ConfigInstallers();
                    configs.push_back(&moduleConfig);
                    // The stable sort keeps configs of equal order in the sequence they already
                    // had. With listedConfig (0) in the list and moduleConfig (-50) appended, the
                    // result is module, listed.
                    std::stable_sort(configs.begin(), configs.end(), [](const auto* a, const auto* b) {
                        return Korvo::Core::Utils::OrderExtension::Sorter(a, b) < 0;
                    });
                });
                break;
        }
    }

    // Turns the code installers into short names in list order, so that a mismatch prints
    // readably. Anything that is none of the three framework classes is called "listed", which
    // covers the FnInstaller from ListRecorders.
    std::vector<std::string> CodeLabels() {
        std::vector<std::string> labels;
        for (const auto& installer : Project().CodeInstallers()) {
            if (dynamic_cast<CoreInstaller*>(installer.get())) labels.push_back("core");
            else if (dynamic_cast<CoreLoadingInstaller*>(installer.get())) labels.push_back("loading");
            else if (dynamic_cast<CoreAssetsInstaller*>(installer.get())) labels.push_back("assets");
            else labels.push_back("listed");
        }
        return labels;
    }
    // The return type is written out because this method's name hides the Configs alias inside the
    // struct.
    std::vector<engine::ConfigInstaller*>& Configs() { return Project().ConfigInstallers(); }
};

// ---- Install order ----

struct HookOrderCase {
    const char* name;
    // In registration order.
    std::array<Hook, 3> hooks;
    std::vector<std::string> code;  ///< the code installers as run
};

// Without this, googletest would print the bytes of the struct for a failing case.
void PrintTo(const HookOrderCase& c, std::ostream* os) { *os << c.name; }

class ProjectInstallOrder : public ::testing::TestWithParam<HookOrderCase> {};

// Fills each list with a recorder, registers the three hooks in the order of the case, installs
// once and then reads the event log. The code installer order may differ between cases, but the
// config and template events must be the same for all of them.
TEST_P(ProjectInstallOrder, CoreFirstThenConfigsByOrderThenTemplatesByOrder) {
    StartupRig rig({"loader"});
    rig.ListRecorders();
    // Comes after ListRecorders, so each hook meets lists that already hold an entry and has to
    // place its own installers relative to it.
    for (Hook hook : GetParam().hooks) rig.Register(hook);
    rig.Project().Install();

    // The listed code installer runs after all three framework ones, which keep the list order.
    EXPECT_EQ(rig.CodeLabels(), GetParam().code);
    // The resolved object is itself an entry of the config list, so it has to be fetched before
    // the expected list can be written. ASSERT stops here on null, which would make that
    // comparison meaningless.
    auto* loaderConfigs = rig.Container().Resolve<CoreLoaderConfigs>();
    ASSERT_NE(loaderConfigs, nullptr);
    EXPECT_EQ(rig.Configs(), (Configs{loaderConfigs, &rig.moduleConfig, &rig.listedConfig}));
    // The fixture lists the late template (5) before the early one (-5); the listed template installer is 0.
    EXPECT_EQ(rig.events, (Events{
                              "code listed after core loading assets",
                              "config module after core loading assets configs",
                              "config listed after core loading assets configs",
                              "template early after core loading assets configs",
                              "template listed after core loading assets configs",
                              "template late after core loading assets configs",
                          }));
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
    EXPECT_TRUE(rig.Container().IsStarted());
}

// The assets hook inserting at the head after the loading hook puts CoreAssetsInstaller before CoreInstaller;
// inserting before it leaves CoreAssetsInstaller right after CoreLoadingInstaller.
const std::vector<std::string> kAssetsFirst{"assets", "core", "loading", "listed"};
// Starting from {listed}, the assets hook gives {assets, listed}; the loading hook then places its
// pair in front, giving {core, loading, assets, listed}.
const std::vector<std::string> kAssetsThird{"core", "loading", "assets", "listed"};

// The rows are the six permutations of the three hooks. The module hook touches only the config
// list, so the expected code order depends solely on whether Loading or Assets was registered
// first. The last argument names each test after its case; such names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    HookOrders, ProjectInstallOrder,
    ::testing::Values(HookOrderCase{"LoadingAssetsModule", {Hook::Loading, Hook::Assets, Hook::Module}, kAssetsFirst},
                      HookOrderCase{"LoadingModuleAssets", {Hook::Loading, Hook::Module, Hook::Assets}, kAssetsFirst},
                      HookOrderCase{"AssetsLoadingModule", {Hook::Assets, Hook::Loading, Hook::Module}, kAssetsThird},
                      HookOrderCase{"AssetsModuleLoading", {Hook::Assets, Hook::Module, Hook::Loading}, kAssetsThird},
                      HookOrderCase{"ModuleLoadingAssets", {Hook::Module, Hook::Loading, Hook::Assets}, kAssetsFirst},
                      HookOrderCase{"ModuleAssetsLoading", {Hook::Module, Hook::Assets, Hook::Loading}, kAssetsThird}),
    [](const ::testing::TestParamInfo<HookOrderCase>& info) { return std::string(info.param.name); });

// The rig gets no fixture folder, so the lookup of CoreLoaderConfigs fails. Start-up must still
// finish: the container starts, the listed recorders run and the framework's code installers bind
// their services.
TEST(ProjectInstallers, WithoutCoreLoaderConfigsTheCodeInstallersStillRunAndTheListsGetNothing) {
    StartupRig rig;
    // Both messages come from the one missing resource, first from the lookup and then from the
    // installer that needed it. They are announced before Install, which logs them.
    rig.rt.ExpectError("Resources: no resource at path 'CoreLoaderConfigs' (no content file has the address");
    rig.rt.ExpectError("CoreLoadingInstaller: the built-in resource \"CoreLoaderConfigs\" is missing; start-up");
    rig.ListRecorders();
    rig.Register(Hook::Loading);
    rig.Register(Hook::Assets);
    // Taken before Install, so the later check compares the template list with what it held before
    // the hooks ran.
    engine::InstallerComponent* listedTemplate = rig.Project().TemplateInstallers().front();
    rig.Project().Install();

    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "\"CoreLoaderConfigs\" is missing"));
    EXPECT_TRUE(rig.Container().IsStarted());
    EXPECT_EQ(rig.Configs(), (Configs{&rig.listedConfig}));
    EXPECT_EQ(rig.Project().TemplateInstallers(), std::vector<engine::InstallerComponent*>{listedTemplate});
    EXPECT_FALSE(rig.Container().HasBinding<CoreLoaderConfigs>());
    // No label ends in "configs", because CoreLoaderConfigs was never bound. There is no module
    // entry either, as this test does not register that hook.
    EXPECT_EQ(rig.events, (Events{
                              "code listed after core loading assets",
                              "config listed after core loading assets",
                              "template listed after core loading assets",
                          }));
    // The loading services do not depend on the missing resource and can still be resolved.
    EXPECT_NE(rig.Container().Resolve<IWaitersController>(), nullptr);
}

// ---- What the framework's installers bind ----

// Counts how often the container makes one; the controllers take every binding of these when they are made.
struct StubWaiter final : IWaiter {
    int Order() const override { return 0; }
    // A null command is enough, since the test looks only at how many waiters were made and taken.
    std::unique_ptr<Korvo::Core::Platform::Commands::AbstractCommand> GetWaiter() override { return nullptr; }
};
struct StubSubLoader final : IAppSubLoader {
    engine::ReadOnlyReactiveProperty<float> LoadingProgress() const override { return {}; }
    std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> GetLoader() override { return nullptr; }
};

// Each service is requested by its interface and then cast to the concrete class, so the test
// fails if another default is bound, even one that works.
TEST(ProjectInstallers, BindTheDefaultServicesAndMakeNewSequencesForKindZero) {
    StartupRig rig({"loader"});
    rig.Register(Hook::Loading);
    rig.Register(Hook::Assets);
    rig.Project().Install();
    engine::Container& c = rig.Container();

    EXPECT_NE(dynamic_cast<::Modules::Core::Scripts::KorvoAdsSimulator*>(c.Resolve<IAds>()), nullptr);
    EXPECT_NE(dynamic_cast<::Modules::Core::Scripts::KorvoAnalitycsDummy*>(c.Resolve<IAnalytics>()), nullptr);
    EXPECT_NE(dynamic_cast<Korvo::Storage::Storage*>(c.Resolve<Korvo::Storage::IStorage>()), nullptr);

    auto* factory = c.Resolve<MacroCommandsFactory>();
    ASSERT_NE(factory, nullptr);
    // The cast pins the number 0 itself, so renumbering the enumerators would show up here.
    auto first = factory->Create(static_cast<MacroCommandType>(0));
    auto second = factory->Create(static_cast<MacroCommandType>(0));
    EXPECT_NE(dynamic_cast<SequenceCommand*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<SequenceCommand*>(second.get()), nullptr);
    // Both commands are still held, so different addresses prove two objects; a freed one could
    // have had its address reused.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// Counts how often the factories run, first right after Install and again after resolving. The
// first count shows that the controllers are created without being asked for, the second that
// resolving returns the existing ones.
TEST(ProjectInstallers, TheStartUpControllersAreMadeAtInstallWithAutoStartOff) {
    StartupRig rig({"loader"});
    int waitersMade = 0, subLoadersMade = 0;
    // As the install order test shows, a listed code installer runs after the framework's. The
    // controllers still receive these bindings, so they must be created after the code installers
    // have finished and not while their own installer runs.
    rig.Project().CodeInstallers().push_back(std::make_shared<FnInstaller>([&](engine::Container& c) {
        c.Bind<IWaiter>().FromMethod([&](engine::Container&) {
            ++waitersMade;
            return std::make_unique<StubWaiter>();
        });
        c.Bind<IAppSubLoader>().FromMethod([&](engine::Container&) {
            ++subLoadersMade;
            return std::make_unique<StubSubLoader>();
        });
    }));
    rig.Register(Hook::Loading);
    rig.Register(Hook::Assets);
    rig.Project().Install();

    // Nobody has resolved either controller yet, but each already took its list.
    EXPECT_EQ(waitersMade, 1);
    // Zero would mean that the controller is created only on first use; more than one, that its
    // list was built repeatedly.
    EXPECT_EQ(subLoadersMade, 1);

    engine::Container& c = rig.Container();
    // The interface is cast to the concrete class to reach Waiters and AutoStart.
    auto* waiters = dynamic_cast<WaitersController*>(c.Resolve<IWaitersController>());
    ASSERT_NE(waiters, nullptr);
    EXPECT_EQ(waiters->Waiters.size(), 1u);
    EXPECT_FALSE(waiters->AutoStart);
    // The same pointer on a second resolve shows that one shared controller is bound.
    EXPECT_EQ(c.Resolve<IWaitersController>(), waiters);
    auto* subLoaders = c.Resolve<AppSubLoadersController>();
    ASSERT_NE(subLoaders, nullptr);
    EXPECT_EQ(subLoaders->AppSubLoaders.size(), 1u);
    EXPECT_EQ(c.Resolve<AppSubLoadersController>(), subLoaders);
    // Still 1 after four resolves, so none of them built another controller or list.
    EXPECT_EQ(waitersMade, 1);
    EXPECT_EQ(subLoadersMade, 1);

    // The flag is a bool bound under an id, and Resolve gives a pointer to it. Pointer and value
    // are checked separately: testing the pointer alone would be true even for a stored false.
    bool* autoStart = c.Resolve<bool>(WaitersController::kAutoStartId);
    ASSERT_NE(autoStart, nullptr);
    EXPECT_FALSE(*autoStart);
}

// ---- Debug console ----

struct ConsoleCase {
    const char* name;
    const char* folder;  ///< fixture folder with the DebugConsoleConfig resource; nullptr for none
    bool started;
    // Text that the Info log must contain.
    const char* line;
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class DebugConsoleSwitch : public ::testing::TestWithParam<ConsoleCase> {};

// Runs only the loading hook and checks the console's state together with the line logged about
// it, so a switch that is obeyed but not reported, or the reverse, fails.
TEST_P(DebugConsoleSwitch, FollowsTheResourceSwitchWithoutErrors) {
    const ConsoleCase& param = GetParam();
    // The "loader" folder is in each case because without CoreLoaderConfigs the loading hook logs
    // errors, and the last check allows none.
    std::vector<std::string> folders{"loader"};
    if (param.folder) folders.push_back(param.folder);
    StartupRig rig(folders);
    rig.Register(Hook::Loading);
    rig.Project().Install();

    EXPECT_EQ(rig.rt.Rt().Get<engine::DebugConsole>().IsStarted(), param.started);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, param.line));
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// SwitchOff and NoResource expect the same state and the same line: a project without the resource
// behaves as if the switch were off, and that is no error.
INSTANTIATE_TEST_SUITE_P(
    Resources, DebugConsoleSwitch,
    ::testing::Values(ConsoleCase{"SwitchOn", "console_on", true, "Debug console started."},
                      ConsoleCase{"SwitchOff", "console_off", false, "Debug console: off"},
                      ConsoleCase{"NoResource", nullptr, false, "Debug console: off"}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

// ---- Template bindings ----

class ITemplateService {
public:
    virtual ~ITemplateService() = default;
    static void Describe(engine::TypeBuilder<ITemplateService>& t) { t.Name("FrameworkTests.Startup.ITemplateService"); }
};

// Both a component that a template can carry and an implementation of the interface, so one object
// can be resolved under either type.
class TemplateService final : public engine::Component, public ITemplateService {
public:
    // Shared by the whole process, so a test that reads it sets it to 0 first.
    static inline int s_made = 0;
    TemplateService() { ++s_made; }
    static void Describe(engine::TypeBuilder<TemplateService>& t) {
        t.Name("FrameworkTests.Startup.TemplateService").Base<engine::Component>().Interface<ITemplateService>();
    }
};

// A reference resolved as content reading resolves one.
engine::AssetRef<engine::TemplateAsset> RefTo(engine::AssetCatalogue& catalogue, const std::string& guid) {
    // Looks the guid up, loads the asset at once and stores both through the field type's Set. An
    // unknown guid skips the load and stores the guid with a null asset.
    engine::AssetRef<engine::TemplateAsset> ref;
    const engine::AssetLocation* location = catalogue.FindByGuid(guid);
    engine::Asset* asset = location ? catalogue.LoadNow(*location) : nullptr;
    // The static_cast relies on the field type of an AssetRef being an AssetRefFieldType; nothing
    // checks that at run time.
    static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeOf<engine::AssetRef<engine::TemplateAsset>>())
        .Set(&ref, guid, asset);
    return ref;
}

// Follows one binding through its stages: nothing is made when binding, one component is made when
// the container starts, and later resolves return that same component.
TEST(TemplateInstallerBinding, MakesOneComponentAtStartBoundUnderItsClassAndInterface) {
    StartupRig rig({"service"});
    // The component type is described before RefTo loads the template that carries it.
    engine::TypeOf<TemplateService>();
    TemplateService::s_made = 0;
    // A container of its own, so that the test controls when it starts; the project's container is
    // not installed here.
    engine::Container container;
    TemplateInstaller<>::BindTemplate<TemplateService>(container,
                                                       RefTo(rig.Catalogue(), "5a7e0000000000000000000000000020"));
    // Neither loading the template asset nor binding it has created a component yet.
    EXPECT_EQ(TemplateService::s_made, 0);

    container.Start();
    EXPECT_EQ(TemplateService::s_made, 1);  // before anyone resolved it
    std::vector<TemplateService*> live = rig.rt.World().FindObjectsOfType<TemplateService>();
    // ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(live.size(), 1u);

    EXPECT_EQ(container.Resolve<TemplateService>(), live.front());
    // ITemplateService is the second base, so its address within the object can differ from the
    // component's; the static_cast makes the expected pointer the interface one.
    EXPECT_EQ(container.Resolve<ITemplateService>(), static_cast<ITemplateService*>(live.front()));
    EXPECT_EQ(container.Resolve<TemplateService>(), live.front());
    EXPECT_EQ(TemplateService::s_made, 1);
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// Binding a reference that leads to no asset is silent, and the failure appears only at Start. Two
// errors are expected, one from the installer's factory and one from the container that called it.
TEST(TemplateInstallerBinding, AMissingTemplateIsAnErrorWhenTheContainerStarts) {
    StartupRig rig;
    rig.rt.ExpectError("TemplateInstaller: the template 'Nowhere' is missing");
    rig.rt.ExpectError("DI: the component factory bound for 'FrameworkTests.Startup.TemplateService' returned");
    engine::TypeOf<TemplateService>();
    engine::Container container;
    TemplateInstaller<>::BindTemplate<TemplateService>(container, engine::AssetRef<engine::TemplateAsset>("Nowhere"));
    // Checked before Start to show that the binding alone reports nothing.
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);

    container.Start();
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "the template 'Nowhere' is missing"));
    // The interface is checked too: a failed factory leaves nothing to resolve under it.
    EXPECT_EQ(container.TryResolve<ITemplateService>(), nullptr);
}

// ---- Start-up hooks ----

TEST(StartupHooksTest, OneNamePerStageRunsOnceInRegistrationOrderWithTheRuntime) {
    using engine::StartupStage;
    engine::TestRuntime rt;
    auto& hooks = rt.Rt().Get<engine::StartupHooks>();
    std::vector<std::string> ran;
    std::vector<engine::Runtime*> runtimes;
    // The label is captured by copy because the parameter is gone once the outer lambda returns;
    // the two vectors live in the test and are captured by reference.
    auto hook = [&](std::string label) {
        return [&, label](engine::Runtime& r) {
            ran.push_back(label);
            runtimes.push_back(&r);
        };
    };
    // B goes before A so that running in registration order can be told from running by name. The
    // second "B" in the same stage is dropped in favour of the first, while the "B" in the other
    // stage counts as a separate hook.
    hooks.Add(StartupStage::BeforeSceneLoad, "B", hook("B"));
    hooks.Add(StartupStage::BeforeSceneLoad, "A", hook("A"));
    hooks.Add(StartupStage::BeforeSceneLoad, "B", hook("B again"));
    hooks.Add(StartupStage::AfterSceneLoad, "B", hook("B after"));

    hooks.Run(StartupStage::BeforeSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));
    // One entry per hook run, each with the runtime that owns the hooks.
    EXPECT_EQ(runtimes, (std::vector<engine::Runtime*>{&rt.Rt(), &rt.Rt()}));

    // Cleared so that the next check sees only what the second stage ran.
    ran.clear();
    hooks.Run(StartupStage::AfterSceneLoad);
    EXPECT_EQ(ran, (std::vector<std::string>{"B after"}));
}

// Goes through the real registration and not StartupRig::Register, from start-up hooks to
// pre-install hooks to the installer lists.
TEST(StartupHooksTest, TheFrameworkHooksRegisterOnceAndPutTheCoreInstallersFirst) {
    StartupRig rig({"loader"});
    Korvo::Core::RegisterFrameworkStartupHooks(rig.rt);
    // The repeated call must add nothing; the names below would otherwise appear twice.
    Korvo::Core::RegisterFrameworkStartupHooks(rig.rt);
    auto& hooks = rig.rt.Rt().Get<engine::StartupHooks>();
    EXPECT_EQ(hooks.Names(engine::StartupStage::BeforeSceneLoad),
              (std::vector<std::string>{"Korvo.Core.Loading.Installers.CoreLoadingInstaller",
                                        "Modules.Core.Catalogue.Scripts.Installers.CoreAssetsInstaller"}));

    // Running the stage is what registers the pre-install hooks, so it has to come before Install.
    hooks.Run(engine::StartupStage::BeforeSceneLoad);
    rig.Project().Install();
    // Loading is registered before assets, so assets ends up at the head, as in kAssetsFirst;
    // "listed" is absent because ListRecorders was not called.
    EXPECT_EQ(rig.CodeLabels(), (std::vector<std::string>{"assets", "core", "loading"}));
    EXPECT_TRUE(rig.Container().HasBinding<CoreLoaderConfigs>());
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace FrameworkTests::startup
