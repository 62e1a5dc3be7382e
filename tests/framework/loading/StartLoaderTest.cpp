// The start loader: the waiters' sequence, the sub-loaders' average, the loading screen's bar, the splash and
// the switch from the start scene to the game scene, each driven frame by frame on a manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkTypes.h"
#include "framework/commands/ActionCommand.h"
#include "framework/installers/CoreInstaller.h"
#include "framework/interfaces/IAppSubLoader.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/interfaces/IWaitersController.h"
#include "framework/loading/AppSubLoadersController.h"
#include "framework/loading/CoreLoader.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "framework/loading/LoadingScreenController.h"
#include "framework/loading/SplashScreenController.h"
#include "framework/loading/WaitersController.h"
#include "framework/ui/UIAnimProperties.h"

namespace StartLoaderTests {
namespace {

using Korvo::Core::Platform::Commands::AbstractCommand;
using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Interfaces::IAppSubLoader;
using Korvo::Core::Platform::Interfaces::IWaiter;
using Korvo::Core::Platform::Interfaces::IWaitersController;
using Korvo::Core::Loading::Waiting::WaitersController;
using Korvo::Modules::Core::Loading::AppSubLoadersController;
using Korvo::Modules::Core::Loading::CoreLoader;
using Korvo::Modules::Core::Loading::LoadingScreenController;
using Korvo::Modules::Core::Loading::SplashScreenController;

// The rigs index subfolders of this folder: "common" with the start scene and the loading screen
// template, and beside it whichever variant a test asks for. The build must define
// POSEFIGHT_TEST_DATA as something a std::string can be made from.
const std::string kCatalogue = std::string(POSEFIGHT_TEST_DATA) + "/framework/startup/loader";
constexpr const char* kLoadingScreenTemplate = "57a47000000000000000000000000005";

// ---- Test start-up steps ---------------------------------------------------------------------------------

/// A waiter with a chosen Order. Its command notes its name in `runs` when executed, then completes with
/// `result` at once, or holds until Finish when `hold` is set; with `noCommand` it hands out nothing.
class TestWaiter final : public IWaiter {
public:
    // The waiter keeps a pointer to the caller's list, so several waiters can write to one list
    // and the order of entries shows the order of execution across them.
    TestWaiter(std::string name, int order, std::vector<std::string>& runs)
        : m_name(std::move(name)), m_order(order), m_runs(&runs) {}

    int Order() const override { return m_order; }
    std::unique_ptr<AbstractCommand> GetWaiter() override {
        // Counted before the null check, so a waiter that hands out nothing still shows that it
        // was asked. Building is also kept apart from running: `built` rises here, while the name
        // goes into the list when the command executes.
        ++built;
        if (noCommand) return nullptr;
        // The command captures the waiter by raw pointer, so the waiter has to outlive every
        // command it has handed out.
        return std::make_unique<ActionCommand>([this](ActionCommand::CompletionCallback done) {
            m_runs->push_back(m_name);
            // Without `hold` the callback fires inside Execute, so a chain of such waiters can
            // finish within one call and a test needs no frame step. With `hold` the stored
            // callback is what IsRunning reports on.
            if (hold) m_pending = std::move(done);
            else done(result);
        });
    }

    bool IsRunning() const { return static_cast<bool>(m_pending); }
    void Finish(bool r) {
        // The callback is moved out and the member reset before it is called, because it may start
        // the next step at once and that code must already see this waiter as idle. The explicit
        // reset matters, as a moved-from std::function has an unspecified state. A Finish with
        // nothing pending does nothing.
        auto done = std::move(m_pending);
        m_pending = nullptr;
        if (done) done(r);
    }

    bool result = true;
    bool hold = false;
    bool noCommand = false;
    int built = 0;  ///< GetWaiter calls

private:
    std::string m_name;
    int m_order;
    std::vector<std::string>* m_runs;
    ActionCommand::CompletionCallback m_pending;
};

/// A sub-loader whose progress the test sets. Its command holds until Finish, or runs `work` when given;
/// with `noCommand` it hands out nothing.
class TestSubLoader final : public IAppSubLoader {
public:
    // The test writes to `progress` and the code under test gets a read-only view of the same
    // property, so a SetValue in a test reaches whoever follows that view.
    engine::ReadOnlyReactiveProperty<float> LoadingProgress() const override { return progress.AsReadOnly(); }
    std::shared_ptr<AbstractCommand> GetLoader() override {
        ++asked;
        if (noCommand) return nullptr;
        return std::make_shared<ActionCommand>([this](ActionCommand::CompletionCallback done) {
            // When `work` is set it takes over the callback completely: IsRunning stays false,
            // Finish has no effect, and `work` itself must see that the callback is called, at
            // once or from a later event.
            if (work) work(std::move(done));
            else m_pending = std::move(done);
        });
    }

    bool IsRunning() const { return static_cast<bool>(m_pending); }
    // Does nothing for a sub-loader whose command was not run, so a test can finish the whole list
    // without sorting out the ones that handed out no command.
    void Finish(bool r) {
        auto done = std::move(m_pending);
        m_pending = nullptr;
        if (done) done(r);
    }

    engine::ReactiveProperty<float> progress{0.0f};
    bool noCommand = false;
    std::function<void(ActionCommand::CompletionCallback)> work;
    int asked = 0;  ///< GetLoader calls

private:
    ActionCommand::CompletionCallback m_pending;
};

// Lets a rig state its bindings as a lambda instead of a class of its own. The function is called
// without a check, so it must not be empty.
class BindingsInstaller final : public engine::Installer {
public:
    explicit BindingsInstaller(std::function<void(engine::Container&)> fn) : m_fn(std::move(fn)) {}
    void InstallBindings(engine::Container& container) override { m_fn(container); }

private:
    std::function<void(engine::Container&)> m_fn;
};

// ---- Rigs -----------------------------------------------------------------------------------------------

/// A headless project with the test's waiters and sub-loaders bound in the project container.
struct ProjectRig {
    // Declared first, so it is built before the members that follow and before those of derived
    // rigs, and destroyed after them. StartRig relies on this when it takes a reference to the
    // scene manager in a member initializer.
    engine::TestRuntime rt;
    // The vectors own the start-up steps and the container receives plain pointers to them.
    // Holding them by unique_ptr keeps their addresses fixed while the vector grows, so references
    // returned by AddWaiter and AddSubLoader stay usable after further calls.
    std::vector<std::unique_ptr<TestWaiter>> waiters;
    std::vector<std::unique_ptr<TestSubLoader>> subLoaders;
    std::vector<std::string> runs;  ///< waiter names, in the order their commands ran

    ProjectRig() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Korvo::Core::UI::RegisterUIAnimProperties(rt);
    }

    TestWaiter& AddWaiter(std::string name, int order) {
        waiters.push_back(std::make_unique<TestWaiter>(std::move(name), order, runs));
        return *waiters.back();
    }
    TestSubLoader& AddSubLoader(float progress = 0.0f) {
        subLoaders.push_back(std::make_unique<TestSubLoader>());
        // The value is set before the sub-loader can be bound, so a test can begin with a
        // sub-loader that is already part of the way through.
        subLoaders.back()->progress.SetValue(progress);
        return *subLoaders.back();
    }

    engine::ProjectContext& Project() { return rt.Rt().Get<engine::ProjectContext>(); }
    engine::Container& Container() { return Project().GetContainer(); }

    /// The test's bindings as a code installer, then `extra`.
    void AddTestInstaller(std::function<void(engine::Container&)> extra = {}) {
        // The lambda walks the vectors when the project is installed, not when this method is
        // called. Steps added before Install are therefore bound, and steps added after it are
        // not. `extra` is copied into the lambda because the installer outlives this call.
        Project().CodeInstallers().push_back(std::make_shared<BindingsInstaller>([this, extra](engine::Container& c) {
            for (auto& w : waiters) c.Bind<IWaiter>().FromInstance(w.get());
            for (auto& s : subLoaders) c.Bind<IAppSubLoader>().FromInstance(s.get());
            if (extra) extra(c);
        }));
    }
};

/// The core bindings, the test's, and the two controllers bound by the test itself (`autoStart` set: the
/// bool under "AutoStartWaiters").
struct ControllerRig : ProjectRig {
    // The default of false keeps the controller from building the sequence on creation, so a test
    // decides when the waiters are asked. Waiters and sub-loaders must be added before this call.
    void Install(std::optional<bool> autoStart = false) {
        Project().CodeInstallers().push_back(std::make_shared<Korvo::Core::Installers::CoreInstaller>());
        AddTestInstaller([autoStart](engine::Container& c) {
            c.Bind<IWaitersController>().To<WaitersController>().AsSingle();
            c.Bind<AppSubLoadersController>().AsSingle();
            // This tests whether a value is present, not what it is: an optional holding false
            // still binds false, while nullopt leaves the bool unbound and shows the controller's
            // own default.
            if (autoStart) c.BindInstance<bool>(*autoStart).WithId(WaitersController::kAutoStartId);
        });
        Project().Install();
    }
    // The controller is bound as a single instance, so the first call creates it and later calls
    // return the same one. With auto-start on, that first call is also the moment the waiters are
    // asked for their commands.
    IWaitersController& Waiters() { return *Container().Resolve<IWaitersController>(); }
    AppSubLoadersController& SubLoaders() { return *Container().Resolve<AppSubLoadersController>(); }
};

/// The start-up as the game boots it: the test catalogue's start scene (and, by `variant`, a game scene at
/// build index 1, a broken one, or none), the framework's pre-install hook, then a single load of scene 0.
struct StartRig : ProjectRig {
    engine::SceneManager& scenes = rt.Rt().Get<engine::SceneManager>();
    // Handles rather than raw pointers, since these objects may be destroyed while a test runs.
    // Get then returns null, which is how the tests tell a destroyed object from one that is
    // merely turned off.
    engine::Handle<CoreLoader> loader;
    engine::Handle<LoadingScreenController> screen;
    engine::Handle<SplashScreenController> splash;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SceneObject> camera;
    std::vector<std::string> events;  ///< "loaded <name>" / "unloaded <name>", in order

    // A null variant indexes just the common folder and leaves the build with a single scene. The
    // checks are EXPECT because the ASSERT macros contain a return statement and cannot be used in
    // a constructor.
    explicit StartRig(const char* variant = "game") {
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        EXPECT_TRUE(catalogue.Index(kCatalogue + "/common"));
        if (variant) {
            EXPECT_TRUE(catalogue.Index(kCatalogue + "/" + variant));
        }
        EXPECT_TRUE(catalogue.IndexProblems().empty());
        // Subscribed before any scene is requested, so the start scene's own load is the first
        // entry. The handlers capture the rig by address, so it has to stay where it was built.
        scenes.EventSceneLoaded.Add([this](const std::string& name, int) { events.push_back("loaded " + name); });
        scenes.EventSceneUnloaded.Add([this](const std::string& name) { events.push_back("unloaded " + name); });
    }

    /// Installs the project and steps the frame that loads the start scene: the loader is injected and awake,
    /// and its Start runs in the next frame (set the branded flag before that).
    void LoadStart() {
        // The order matters: the test's bindings and the framework's hook have to be in place
        // before Install, and the scene load comes after it so that the loader can be injected.
        // Waiters and sub-loaders must be added before LoadStart is called.
        AddTestInstaller();
        Korvo::Core::Loading::Installers::CoreLoadingInstaller::ProjectScopeRegistration(rt);
        Project().Install();
        auto load = scenes.LoadSceneAsync(0);
        // The load request completes in a frame step, not in the call itself. Exactly one step is
        // taken, because the next one would already run the loader's Start. A failed ASSERT here
        // leaves this method but not the test that called it.
        rt.Step();
        ASSERT_TRUE(load->Succeeded()) << load->Error();
        engine::SceneObject* root = scenes.GetSceneByBuildIndex(0).GetRootObjects().at(0);
        loader = root->GetComponent<CoreLoader>();
        ASSERT_NE(loader.Get(), nullptr);
        camera = &root->GetTransform().Find("LoadingCamera")->Object();
        // The loading screen is still inactive at this point, so the searches are told to take in
        // inactive objects as well. The handles are fetched now, while the start scene is loaded
        // and its hierarchy can be walked from the root.
        screen = root->GetComponentInChildren<LoadingScreenController>(true);
        splash = root->GetComponentInChildren<SplashScreenController>(true);
        animator = root->GetComponentInChildren<engine::Animator>(true);
        ASSERT_TRUE(camera.Get() && screen.Get() && splash.Get() && animator.Get());
    }

    // False both for a camera that is turned off and for one that no longer exists. A test that
    // cares about the difference has to check the handle too, as the scene switch test does.
    bool CameraOn() const { return camera.Get() && camera.Get()->ActiveSelf(); }
    bool ScreenOn() const { return screen.Get() && screen.Get()->Object().ActiveSelf(); }
    bool StartLoaded() { return scenes.GetSceneByBuildIndex(0).IsLoaded(); }
    bool GameLoaded() { return scenes.GetSceneByBuildIndex(1).IsLoaded(); }
    /// Frames until the loading camera is off; false when it is still on after `maxFrames`.
    bool RunUntilHidden(int maxFrames = 600) {
        // The default limit leaves room for the splash, which runs for at least 2.5 seconds of
        // clock time. Tests without a splash pass a small limit, which also checks that start-up
        // does not linger.
        return rt.StepUntil([this] { return !CameraOn(); }, maxFrames);
    }
};

// ---- WaitersController ----------------------------------------------------------------------------------

TEST(WaitersController, RunsTheWaitersOneAfterAnotherInAscendingOrder) {
    ControllerRig rig;
    // Added out of order and with a negative value, so that neither insertion order nor an assumed
    // start at zero could give the expected a (-5), b (0), c (30), d (31). Holding them makes the
    // test release them one by one.
    for (auto [name, order] : std::vector<std::pair<const char*, int>>{{"c", 30}, {"a", -5}, {"b", 0}, {"d", 31}})
        rig.AddWaiter(name, order).hold = true;
    rig.Install();
    std::shared_ptr<AbstractCommand> sequence = rig.Waiters().GetWaitersLoader();
    ASSERT_NE(sequence, nullptr);
    std::optional<bool> result;
    sequence->AddCompleted([&](ICommand&, bool r) { result = r; });

    sequence->Execute();
    for (const char* next : {"a", "b", "c", "d"}) {
        // No frame is stepped in this loop: Execute starts "a" directly, and each Finish starts
        // the next waiter before it returns.
        ASSERT_EQ(rig.runs.back(), next);
        EXPECT_FALSE(result.has_value());
        // Counting the pending waiters proves that they do not overlap. The order of names alone
        // would also look right if all four had been started together.
        int running = 0;
        TestWaiter* current = nullptr;
        for (auto& w : rig.waiters)
            if (w->IsRunning()) ++running, current = w.get();
        ASSERT_EQ(running, 1);
        current->Finish(true);
    }
    EXPECT_EQ(rig.runs, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(result, true);
}

TEST(WaitersController, LeavesOutAWaiterThatHandsOutNoCommand) {
    ControllerRig rig;
    rig.AddWaiter("first", 0);
    rig.AddWaiter("empty", 1).noCommand = true;
    rig.AddWaiter("last", 2);
    rig.Install();
    std::shared_ptr<AbstractCommand> sequence = rig.Waiters().GetWaitersLoader();
    sequence->Execute();
    // Neither waiter holds, so the sequence is complete by the time Execute returns.
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_EQ(rig.runs, (std::vector<std::string>{"first", "last"}));
    // The waiter was asked once and its null answer was dropped before it got to the sequence,
    // which is why the log has no complaint about a missing command.
    EXPECT_EQ(rig.waiters[1]->built, 1);
    EXPECT_FALSE(rig.rt.Log().Contains(engine::log::Level::Error, "Add was given no command"));
}

TEST(WaitersController, AFailingWaiterStopsTheLaterOnes) {
    ControllerRig rig;
    rig.rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    rig.AddWaiter("first", 0);
    rig.AddWaiter("failing", 1).result = false;
    rig.AddWaiter("never", 2);
    rig.Install();
    std::shared_ptr<AbstractCommand> sequence = rig.Waiters().GetWaitersLoader();
    std::optional<bool> result;
    sequence->AddCompleted([&](ICommand&, bool r) { result = r; });
    sequence->Execute();
    EXPECT_EQ(result, false);
    // The failing waiter is listed because it notes its name before it reports its result. "never"
    // is absent because the sequence stops at the first failure and passes false on to its own
    // completion.
    EXPECT_EQ(rig.runs, (std::vector<std::string>{"first", "failing"}));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "Sequence command failed."));
}

// The bool under "AutoStartWaiters" decides whether the sequence is built as soon as the controller is made;
// either way every call hands out that one command, and a call that finds it built says so.
struct AutoStartCase {
    const char* name;
    std::optional<bool> binding;
    bool builtAtCreation;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case by name.
// Without it a failing case would be shown as raw bytes. The other PrintTo functions below serve
// the same end.
void PrintTo(const AutoStartCase& c, std::ostream* os) { *os << c.name; }

class WaitersAutoStart : public ::testing::TestWithParam<AutoStartCase> {};

TEST_P(WaitersAutoStart, BuildsOnceAndHandsOutTheSameCommand) {
    const AutoStartCase& c = GetParam();
    ControllerRig rig;
    TestWaiter& waiter = rig.AddWaiter("only", 0);
    rig.Install(c.binding);
    // Resolving creates the controller, so `built` read on the next line shows what creation alone
    // did: 1 with auto-start, 0 without.
    IWaitersController& controller = rig.Waiters();
    EXPECT_EQ(waiter.built, c.builtAtCreation ? 1 : 0);
    EXPECT_EQ(dynamic_cast<WaitersController&>(controller).AutoStart, c.builtAtCreation);

    std::shared_ptr<AbstractCommand> first = controller.GetWaitersLoader();
    // The first call finds an existing command just when creation built one. With false bound,
    // this call does the building and so logs nothing about an existing command.
    EXPECT_EQ(rig.rt.Log().Contains(WaitersController::kReturnExisting), c.builtAtCreation);
    // Cleared so that the next check can be met only by the second call, not by a message left
    // over from the first.
    rig.rt.Log().Clear();
    std::shared_ptr<AbstractCommand> second = controller.GetWaitersLoader();
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "Return existing waiter"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(waiter.built, 1);
    EXPECT_TRUE(rig.runs.empty());  // handed out, never executed by the controller
}

INSTANTIATE_TEST_SUITE_P(Bindings, WaitersAutoStart,
                         ::testing::Values(AutoStartCase{"Unbound", std::nullopt, true},
                                           AutoStartCase{"BoundTrue", true, true},
                                           AutoStartCase{"BoundFalse", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- AppSubLoadersController ----------------------------------------------------------------------------

struct AverageCase {
    const char* name;
    std::vector<std::pair<float, bool>> subLoaders;  ///< progress, hands out a command
    float average;
};
void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.name; }

class SubLoadersAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(SubLoadersAverage, IsThePlainMeanOfTheSubLoadersTaken) {
    ControllerRig rig;
    // The structured binding reads "hands out a command", while the sub-loader's flag means the
    // opposite, hence the negation.
    for (auto [progress, hasCommand] : GetParam().subLoaders) rig.AddSubLoader(progress).noCommand = !hasCommand;
    rig.Install();
    AppSubLoadersController& controller = rig.SubLoaders();
    // Zero even though some sub-loaders already have progress: the average is first formed when
    // GetLoader takes them.
    EXPECT_FLOAT_EQ(controller.LoadingProgress.Value(), 0.0f);
    std::shared_ptr<AbstractCommand> loader = controller.GetLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_FLOAT_EQ(controller.LoadingProgress.Value(), GetParam().average);

    // The parallel command holds only the taken sub-loaders: finishing them completes it.
    loader->Execute();
    // Sub-loaders that handed out no command have nothing pending, so Finish passes over them. Had
    // the parallel command counted one of them, it would still be waiting and the check below
    // would fail.
    for (auto& s : rig.subLoaders) s->Finish(true);
    EXPECT_TRUE(loader->IsCompleted());
}

// ThreeUnequal gives (0.25 + 1.0 + 0.1) ÷ 3 = 0.45. The null cases show that a sub-loader without
// a command leaves the divisor too: (1 + 0) ÷ 2 = 0.5 rather than a third, and 0.2 alone rather
// than (0.2 + 1) ÷ 2 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    SubLoaders, SubLoadersAverage,
    ::testing::Values(AverageCase{"OneDoneOneNotStarted", {{1.0f, true}, {0.0f, true}}, 0.5f},
                      AverageCase{"ThreeUnequal", {{0.25f, true}, {1.0f, true}, {0.1f, true}}, 0.45f},
                      AverageCase{"NullCommandLeftOut", {{1.0f, true}, {0.0f, true}, {0.0f, false}}, 0.5f},
                      AverageCase{"NullCommandAtFullLeftOut", {{0.2f, true}, {1.0f, false}}, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppSubLoadersController, FollowsProgressUntilDisposed) {
    ControllerRig rig;
    TestSubLoader& a = rig.AddSubLoader();
    TestSubLoader& b = rig.AddSubLoader();
    rig.Install();
    AppSubLoadersController& controller = rig.SubLoaders();
    std::shared_ptr<AbstractCommand> loader = controller.GetLoader();
    a.progress.SetValue(0.5f);
    // With two sub-loaders, (0.5 + 0) ÷ 2 = 0.25, and after the second reaches 1 it is (0.5 + 1) ÷
    // 2 = 0.75.
    EXPECT_FLOAT_EQ(controller.LoadingProgress.Value(), 0.25f);
    b.progress.SetValue(1.0f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress.Value(), 0.75f);

    controller.Dispose();
    // These values would average 0.5 if the controller were still following them, so an unchanged
    // 0.75 shows that Dispose ended the subscriptions.
    a.progress.SetValue(1.0f);
    b.progress.SetValue(0.0f);
    EXPECT_FLOAT_EQ(controller.LoadingProgress.Value(), 0.75f);
    // The sub-loaders stay listed; only what was taken for the bar is let go.
    EXPECT_EQ(controller.AppSubLoaders.size(), 2u);
}

// ---- LoadingScreenController ----------------------------------------------------------------------------

/// The loading screen template of the test catalogue, made at the root (inactive, as in the start scene).
struct ScreenRig {
    engine::TestRuntime rt;
    // These stay null when the template cannot be made. The constructor reports that as a failure
    // and returns early, since it cannot stop the test by itself.
    LoadingScreenController* screen = nullptr;
    engine::Slider* bar = nullptr;
    engine::Text* percent = nullptr;

    ScreenRig() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Korvo::Core::UI::RegisterUIAnimProperties(rt);
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        EXPECT_TRUE(catalogue.Index(kCatalogue + "/common"));
        const engine::AssetLocation* location = catalogue.Find(kLoadingScreenTemplate);
        // A missing entry, an asset of another type and a failed load each turn into null and fall
        // through to the single failure report below.
        auto* asset = location ? dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location)) : nullptr;
        engine::SceneObject* root = asset ? engine::Instantiate(*asset, nullptr) : nullptr;
        if (!root) {
            ADD_FAILURE() << "the loading screen template did not instantiate";
            return;
        }
        screen = root->GetComponent<LoadingScreenController>();
        bar = root->GetComponentInChildren<engine::Slider>(true);
        // Child looks the name up under `screen`, so `screen` has to be set before this line.
        percent = Child("Percent").GetComponent<engine::Text>();
    }

    engine::SceneObject& Child(const char* name) { return screen->GetTransform().Find(name)->Object(); }
    // Writes the speed through the registered field information instead of a setter. The cast
    // holds as long as m_speed is a float, and the name must match the registered one or the
    // ASSERT reports it.
    void SetSpeed(float speed) {
        const engine::FieldInfo* field = engine::TypeOf<LoadingScreenController>().FindField("m_speed");
        ASSERT_NE(field, nullptr);
        *static_cast<float*>(field->Address(screen)) = speed;
    }
};

class LoadingScreenInitialize : public ::testing::TestWithParam<bool> {};

TEST_P(LoadingScreenInitialize, ShowsZeroAimsAtFullAndShowsTheBrandedPartsByItsArgument) {
    const bool branded = GetParam();
    ScreenRig rig;
    ASSERT_NE(rig.screen, nullptr);
    EXPECT_FALSE(rig.screen->Object().ActiveSelf());

    rig.screen->Initialize(branded);
    EXPECT_TRUE(rig.screen->Object().ActiveSelf());
    EXPECT_TRUE(rig.screen->IsUpdating());
    // Progress is the target, not what the player sees: it is already 1 here, while the text and
    // the bar below still show zero.
    EXPECT_FLOAT_EQ(rig.screen->Progress(), 1.0f);
    EXPECT_EQ(rig.percent->GetText(), "0%");
    EXPECT_FLOAT_EQ(rig.bar->Value(), 0.0f);
    EXPECT_TRUE(rig.Child("Percent").ActiveSelf());  // m_usePercents
    EXPECT_EQ(rig.Child("GameIcon").ActiveSelf(), branded);
    // The icon's sprite is expected in both cases. The argument decides whether the icon is shown,
    // not whether it is filled in.
    EXPECT_EQ(rig.Child("GameIcon").GetComponent<engine::Image>()->Sprite(), "icn-star");
    EXPECT_EQ(rig.Child("PublisherLogo").ActiveSelf(), branded);
    EXPECT_EQ(rig.Child("GameName").ActiveSelf(), branded);
}

INSTANTIATE_TEST_SUITE_P(Branding, LoadingScreenInitialize, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Branded" : "Plain"; });

// The shown value goes 0, then somewhere below 0.25, then straight to 0.25 when 0.55 is set, and
// eases on from there. The jump goes to the earlier target, however far the easing had got.
TEST(LoadingScreenController, ANewTargetFirstJumpsTheShownValueToThePreviousOne) {
    ScreenRig rig;
    rig.screen->Initialize(false);
    rig.screen->ChangeProgress(0.25f);
    EXPECT_FLOAT_EQ(rig.screen->PercentValue(), 0.0f);  // no target before this one: back to 0
    rig.rt.Step(30);
    const float eased = rig.screen->PercentValue();
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, 0.25f);

    rig.screen->ChangeProgress(0.55f);
    EXPECT_FLOAT_EQ(rig.screen->PercentValue(), 0.25f);
    EXPECT_FLOAT_EQ(rig.screen->Progress(), 0.55f);
    rig.rt.Step();
    EXPECT_GT(rig.screen->PercentValue(), 0.25f);
    EXPECT_EQ(rig.percent->GetText(), LoadingScreenController::PercentText(rig.screen->PercentValue()));
    EXPECT_FLOAT_EQ(rig.bar->Value(), rig.screen->PercentValue());
}

// Each frame the shown value closes the gap to the target by clamp(dt × speed, 0, 1).
struct EasingCase {
    const char* name;
    float speed;
    float delta;
    int frames;
    float shown;
};
void PrintTo(const EasingCase& c, std::ostream* os) { *os << c.name; }

class LoadingScreenEasing : public ::testing::TestWithParam<EasingCase> {};

TEST_P(LoadingScreenEasing, ClosesTheGapByDeltaTimesSpeedPerFrame) {
    const EasingCase& c = GetParam();
    ScreenRig rig;
    // The speed is written explicitly even in the case named after the default, so these numbers
    // depend on the table and not on the value stored in the template.
    rig.SetSpeed(c.speed);
    rig.screen->Initialize(false);
    rig.screen->ChangeProgress(0.5f);  // shown back to 0, target 0.5
    rig.rt.StepWith(c.delta, c.frames);
    EXPECT_NEAR(rig.screen->PercentValue(), c.shown, 1e-5f);
    EXPECT_FLOAT_EQ(rig.bar->Value(), rig.screen->PercentValue());
}

// In the first case the factor is 1/60 × 0.5 = 1/120, so one frame shows 0.5 ÷ 120, about 0.0042.
// In the last it is 0.25 × 6 = 1.5. Clamped to 1 it lands on 0.5, while unclamped it would
// overshoot to 0.75.
INSTANTIATE_TEST_SUITE_P(
    Frames, LoadingScreenEasing,
    ::testing::Values(EasingCase{"DefaultSpeedOneFrame", 0.5f, 1.0f / 60.0f, 1, 0.5f / 120.0f},
                      EasingCase{"ThreeTenthsTwice", 3.0f, 0.1f, 2, 0.255f},  // 0.15, then 0.15 + 0.35 × 0.3
                      EasingCase{"FactorClampedToOne", 6.0f, 0.25f, 1, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct PercentCase {
    const char* name;
    float fraction;
    const char* text;
};
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class LoadingScreenPercentText : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadingScreenPercentText, TruncatesToWholePercent) {
    EXPECT_EQ(LoadingScreenController::PercentText(GetParam().fraction), GetParam().text);
}

// The values just under a whole percent show that the text is cut, not rounded: 0.999 gives 99%.
// TwentyNine guards the other side. 0.29f is stored slightly below 0.29, so cutting its exact
// product with 100, about 28.9999992, would give 28, and the text must still read 29%.
INSTANTIATE_TEST_SUITE_P(Fractions, LoadingScreenPercentText,
                         ::testing::Values(PercentCase{"Zero", 0.0f, "0%"}, PercentCase{"AlmostFiftyFive", 0.549f, "54%"},
                                           PercentCase{"FiftyFive", 0.55f, "55%"},
                                           PercentCase{"TwentyNine", 0.29f, "29%"},
                                           PercentCase{"AlmostFull", 0.999f, "99%"}, PercentCase{"Full", 1.0f, "100%"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingScreenController, EndProgressStopsTheEasingAtAFullBar) {
    ScreenRig rig;
    rig.screen->Initialize(true);
    // The target is left at 0.3, well short of full, so the 100% seen after EndProgress cannot
    // come from the easing. If updating went on, the next frames would pull the bar back down.
    rig.screen->ChangeProgress(0.3f);
    rig.rt.Step(5);
    rig.screen->EndProgress();
    EXPECT_FALSE(rig.screen->IsUpdating());
    EXPECT_EQ(rig.percent->GetText(), "100%");
    EXPECT_FLOAT_EQ(rig.bar->Value(), 1.0f);
    rig.rt.Step(5);
    EXPECT_EQ(rig.percent->GetText(), "100%");  // nothing eases it back
    EXPECT_TRUE(rig.screen->Object().ActiveSelf());

    // Filling the bar and hiding the screen are separate steps: EndProgress leaves the object
    // active and DeInitialize turns it off.
    rig.screen->DeInitialize();
    EXPECT_FALSE(rig.screen->Object().ActiveSelf());
}

// ---- CoreLoader: phases and progress --------------------------------------------------------------------

TEST(CoreLoader, TheBarAimsAtAQuarterForTheWaitersThenMapsTheSubLoadersOntoTheRest) {
    StartRig rig;
    TestWaiter& waiter = rig.AddWaiter("wait", 0);
    waiter.hold = true;
    TestSubLoader& subLoader = rig.AddSubLoader();
    rig.LoadStart();
    // The held waiter freezes start-up in its first phase, so the target can be read there and the
    // sub-loaders can be shown to be untouched over several frames.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return waiter.IsRunning(); }, 10));
    EXPECT_FLOAT_EQ(rig.screen->Progress(), 0.25f);
    EXPECT_EQ(subLoader.asked, 0);  // the sub-loaders wait for the waiters
    rig.rt.Step(3);
    EXPECT_EQ(subLoader.asked, 0);

    waiter.Finish(true);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return subLoader.IsRunning(); }, 5));
    // The sub-loaders' average p maps to 0.55 + 0.45 × p: 0 gives 0.55, 0.5 gives 0.55 + 0.225 =
    // 0.775, and 1 gives 1. The target follows as soon as the value is set, with no frame step
    // between.
    for (auto [progress, target] : std::vector<std::pair<float, float>>{{0.0f, 0.55f}, {0.5f, 0.775f}, {1.0f, 1.0f}}) {
        subLoader.progress.SetValue(progress);
        EXPECT_FLOAT_EQ(rig.screen->Progress(), target) << "sub-loader at " << progress;
    }
    subLoader.Finish(true);
    ASSERT_TRUE(rig.RunUntilHidden());
    EXPECT_FLOAT_EQ(rig.screen->Progress(), 1.0f);
}

TEST(CoreLoader, WithNothingToRunBothPhasesPassInTheFrameTheyStart) {
    StartRig rig;
    rig.LoadStart();
    // Stepping stops at the first frame whose log has the waiters' message. The later messages are
    // checked without another step, so they must have been written in that same frame.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.rt.Log().Contains("Start-up: waiters"); }, 10));
    EXPECT_TRUE(rig.rt.Log().Contains("Start-up: sub-loaders"));
    EXPECT_TRUE(rig.rt.Log().Contains("Start-up: loading done"));
    EXPECT_FLOAT_EQ(rig.screen->Progress(), 1.0f);
    EXPECT_FALSE(rig.GameLoaded());  // the switch itself takes frames
    ASSERT_TRUE(rig.RunUntilHidden(10));
    EXPECT_TRUE(rig.GameLoaded());
}

// The loader waits for each phase to finish, not to succeed.
struct FailureCase {
    const char* name;
    bool waiterResult;
    bool subLoaderResult;
    const char* error;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CoreLoaderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CoreLoaderFailures, StillSwitchToTheGameScene) {
    const FailureCase& c = GetParam();
    StartRig rig;
    rig.rt.ExpectError(c.error);
    // A waiter that fails keeps "second" from running, yet the sub-loaders are still asked once
    // and the game scene still loads. When the sub-loader fails instead, both waiters have run by
    // then.
    rig.AddWaiter("first", 0).result = c.waiterResult;
    rig.AddWaiter("second", 1);
    TestSubLoader& subLoader = rig.AddSubLoader();
    subLoader.work = [&](ActionCommand::CompletionCallback done) { done(c.subLoaderResult); };
    rig.LoadStart();
    ASSERT_TRUE(rig.RunUntilHidden(20));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, c.error));
    EXPECT_EQ(rig.runs, c.waiterResult ? (std::vector<std::string>{"first", "second"})
                                       : (std::vector<std::string>{"first"}));
    EXPECT_EQ(subLoader.asked, 1);
    EXPECT_TRUE(rig.GameLoaded());
    EXPECT_FALSE(rig.StartLoaded());
}

INSTANTIATE_TEST_SUITE_P(Phases, CoreLoaderFailures,
                         ::testing::Values(FailureCase{"WaiterFails", false, true, "Sequence command failed."},
                                           FailureCase{"SubLoaderFails", true, false, "Parallel command failed."}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- CoreLoader: completion -----------------------------------------------------------------------------

class CoreLoaderSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(CoreLoaderSwitch, LoadsTheGameBesideTheStartSceneUnloadsItThenTurnsTheCameraOffAFrameLater) {
    const bool branded = GetParam();
    StartRig rig;
    rig.LoadStart();
    // Set between LoadStart and the next step, because the loader reads the flag when its Start
    // runs.
    rig.loader->SetUseTollanLoadings(branded);
    // Left empty until the game scene reports its load, so the later comparison with true fails
    // both when the start scene was already gone and when the game scene never came.
    std::optional<bool> startLoadedAtGameLoad;
    rig.scenes.EventSceneLoaded.Add([&](const std::string& name, int) {
        if (name == "Game") startLoadedAtGameLoad = rig.StartLoaded();
    });
    std::int64_t unloadedAt = -1;
    rig.scenes.EventSceneUnloaded.Add([&](const std::string&) { unloadedAt = rig.rt.Time().FrameCount(); });

    ASSERT_TRUE(rig.RunUntilHidden());
    const std::int64_t hiddenAt = rig.rt.Time().FrameCount();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded Start", "loaded Game", "unloaded Start"}));
    EXPECT_EQ(startLoadedAtGameLoad, true);  // additive: the start scene was still there
    // RunUntilHidden stops in the frame where the camera is first seen off, so the two frame
    // numbers can be compared directly. The unload has to be reported exactly one frame earlier.
    EXPECT_EQ(hiddenAt, unloadedAt + 1);
    EXPECT_TRUE(rig.GameLoaded());
    // One scene is counted although the loader and its camera still exist, so whatever holds them
    // now is not counted as a loaded scene.
    EXPECT_EQ(rig.scenes.SceneCount(), 1);
    EXPECT_TRUE(rig.rt.Log().Contains("Start-up: scene 'Game' loaded"));

    // The loader and its camera outlive the start scene; the screen itself is turned off only when branded.
    EXPECT_NE(rig.loader.Get(), nullptr);
    EXPECT_NE(rig.camera.Get(), nullptr);
    EXPECT_EQ(rig.ScreenOn(), !branded);
    if (branded) {
        EXPECT_EQ(rig.screen->GetTransform().Find("Percent")->Object().GetComponent<engine::Text>()->GetText(), "100%");
        EXPECT_FLOAT_EQ(rig.screen->GetTransform().Find("ProgressBar")->Object().GetComponent<engine::Slider>()->Value(),
                        1.0f);
    }
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Branding, CoreLoaderSwitch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Branded" : "Plain"; });

TEST(CoreLoader, WhenTheStartSceneIsAlreadyGoneOnlyTheCameraIsTurnedOff) {
    StartRig rig;
    TestSubLoader& subLoader = rig.AddSubLoader();
    std::shared_ptr<engine::SceneOperation> unload;
    subLoader.work = [&](ActionCommand::CompletionCallback done) {
        unload = rig.scenes.UnloadSceneAsync(0);
        // The sub-loader reports back once the unload has completed, so when the loader moves on
        // to the switch, the start scene is already gone. The callback is copied into the handler
        // because it has to outlive this call of `work`.
        unload->OnCompleted([done](engine::SceneOperation& op) { done(op.Succeeded()); });
    };
    rig.LoadStart();
    ASSERT_TRUE(rig.RunUntilHidden(20));
    ASSERT_NE(unload, nullptr);
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_EQ(rig.scenes.SceneCount(), 0);
    EXPECT_FALSE(rig.GameLoaded());
    EXPECT_FALSE(rig.rt.Log().Contains("Start-up: scene '"));
    // Extra frames give a late scene load the chance to show up before the check is repeated.
    rig.rt.Step(5);
    EXPECT_FALSE(rig.GameLoaded());
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// Without a usable game scene start-up stops with the loading screen still up.
struct DeadEndCase {
    const char* name;
    const char* variant;  ///< the folder indexed beside the start scene, or none
    const char* error;
    // Defaults to null so that a case with a single message can leave it out. The broken scene
    // logs two: the failed load and the loader's own error.
    const char* alsoLogged = nullptr;  ///< the failed load behind it, when there is one
};
void PrintTo(const DeadEndCase& c, std::ostream* os) { *os << c.name; }

class CoreLoaderDeadEnds : public ::testing::TestWithParam<DeadEndCase> {};

TEST_P(CoreLoaderDeadEnds, LogAnErrorAndHideNothing) {
    StartRig rig(GetParam().variant);
    rig.rt.ExpectError(GetParam().error);
    if (GetParam().alsoLogged) rig.rt.ExpectError(GetParam().alsoLogged);
    rig.LoadStart();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.rt.Log().Contains(engine::log::Level::Error, GetParam().error); },
                                 20));
    // The error has been logged by now. The extra frames would reveal a hide or an unload that was
    // merely delayed.
    rig.rt.Step(10);
    EXPECT_TRUE(rig.CameraOn());
    EXPECT_TRUE(rig.ScreenOn());
    EXPECT_TRUE(rig.StartLoaded());
    EXPECT_FALSE(rig.GameLoaded());
    EXPECT_FALSE(rig.rt.Log().Contains("Start-up: loading screen hidden"));
}

INSTANTIATE_TEST_SUITE_P(
    Builds, CoreLoaderDeadEnds,
    ::testing::Values(DeadEndCase{"SingleScene", nullptr, "the build holds a single scene"},
                      DeadEndCase{"BrokenGameScene", "broken", "the game scene (build index 1) could not be loaded",
                                  "Error on load scene by key build index 1: "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CoreLoader: one per run ----------------------------------------------------------------------------

TEST(CoreLoader, ASecondLoaderDestroysItselfAndTheFirstSurvivesSceneChanges) {
    StartRig rig;
    rig.LoadStart();
    ASSERT_TRUE(rig.RunUntilHidden());
    ASSERT_EQ(CoreLoader::Instance(), rig.loader.Get());

    // Loading the start scene again brings a second loader while the first is still alive. After
    // one step the second exists and can be caught in a handle, and the two steps after that are
    // enough for it to be gone.
    auto again = rig.scenes.LoadSceneAsync(0, engine::LoadSceneMode::Additive);
    rig.rt.Step();
    ASSERT_TRUE(again->Succeeded());
    engine::Handle<CoreLoader> second = rig.scenes.GetSceneByBuildIndex(0).GetRootObjects().at(0)->GetComponent<CoreLoader>();
    ASSERT_NE(second.Get(), nullptr);
    ASSERT_NE(second.Get(), rig.loader.Get());
    rig.rt.Step(2);
    EXPECT_EQ(second.Get(), nullptr);
    // The scene's root list is empty, so the duplicate removed its whole object along with the
    // camera and screens below it, not just its component.
    EXPECT_TRUE(rig.scenes.GetSceneByBuildIndex(0).GetRootObjects().empty());
    EXPECT_EQ(CoreLoader::Instance(), rig.loader.Get());

    // A single-mode load replaces the scenes that are open, which puts the surviving loader
    // through a harder change than the additive switch did.
    auto single = rig.scenes.LoadSceneAsync(1, engine::LoadSceneMode::Single);
    rig.rt.Step(2);
    ASSERT_TRUE(single->Succeeded());
    EXPECT_FALSE(rig.StartLoaded());
    EXPECT_NE(rig.loader.Get(), nullptr);
    EXPECT_EQ(CoreLoader::Instance(), rig.loader.Get());
    // Only the first loader ever ran its start-up.
    int shown = 0;
    // Counts the start-up message over the entire run. A second entry would mean that the
    // duplicate had begun its own start-up before it was destroyed.
    for (const auto& e : rig.rt.Log().Entries()) shown += e.text == "Start-up: loading screen shown" ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// ---- Splash ---------------------------------------------------------------------------------------------

TEST(Splash, WhenBrandedItPlaysFirstAndTheLoadingScreenStartsOnceTheGraphRests) {
    StartRig rig;
    rig.LoadStart();
    rig.loader->SetUseTollanLoadings(true);
    rig.rt.Step();  // the loader starts
    ASSERT_TRUE(rig.splash->IsShow());
    EXPECT_TRUE(rig.splash->Object().ActiveSelf());
    // A screen time of 2.5 seconds gives a speed of 0.4, which stretches the animation over that
    // time. The elapsed time is checked against the same 2.5 seconds further down.
    EXPECT_FLOAT_EQ(rig.animator->Speed(), 1.0f / 2.5f);  // 1 ÷ m_screenTime
    const double splashStart = rig.rt.Time().Time();

    // Observed after each frame: the graph leaves "default" on the trigger, comes back, and only then the
    // loading screen starts.
    bool played = false;
    bool restedBeforeScreen = false;
    ASSERT_TRUE(rig.rt.StepUntil(
        [&] {
            const std::string state = rig.animator->GetCurrentStateName(0);
            // This check comes first, so the flags are not touched in the frame where the screen
            // appears. The return to the default state must therefore have been seen in an earlier
            // frame.
            if (rig.ScreenOn()) return true;
            if (state == "splash") played = true;
            // Needs `played` as well, because the graph also sits in the default state before the
            // trigger, and that must not count as having come back.
            if (played && state == SplashScreenController::kDefaultState) restedBeforeScreen = true;
            return false;
        },
        400));
    EXPECT_TRUE(played);
    EXPECT_TRUE(restedBeforeScreen);
    // The small allowance covers rounding in a clock that is summed up frame by frame.
    EXPECT_GE(rig.rt.Time().Time() - splashStart, 2.5 - 1e-3);
    EXPECT_FALSE(rig.splash->IsShow());
    EXPECT_FALSE(rig.splash->Object().ActiveSelf());
    EXPECT_TRUE(rig.screen->IsUpdating());
    ASSERT_TRUE(rig.RunUntilHidden(20));
}

TEST(Splash, WhenPlainItIsTurnedOffAndNeverPlays) {
    StartRig rig;
    rig.LoadStart();
    rig.rt.Step();  // the loader starts: the loading screen comes up at once
    EXPECT_TRUE(rig.ScreenOn());
    EXPECT_FALSE(rig.splash->IsShow());
    EXPECT_FALSE(rig.splash->Object().ActiveSelf());
    ASSERT_TRUE(rig.RunUntilHidden(20));
    // The speed is still 1 rather than 0.4 and the state name is empty, so the plain path neither
    // set up the animator nor let it run before it was turned off.
    EXPECT_FLOAT_EQ(rig.animator->Speed(), 1.0f);
    EXPECT_TRUE(rig.animator->GetCurrentStateName(0).empty());  // never stepped
    EXPECT_FALSE(rig.rt.Log().Contains("Start-up: splash"));
}

}  // namespace
}  // namespace StartLoaderTests
