// The show and hide operations: their start at the end of the frame, the loading overlay over them, showing a
// loaded module again, the failures that complete a show false, hiding with and without unloading, chaining a
// module or a panel into a hide, and taking the overlay down on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "modules/modules/ModuleRig.h"
#include "modules/signals/ModuleSignals.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Lines = std::vector<std::string>;
using Scripts::Operations::HideLoadingOperation;
using Scripts::Operations::HideModuleOperation;
using Scripts::Signals::HideModuleSignal;
using Scripts::Signals::ShowModuleSignal;

// ---- Show ----

TEST(ShowModuleOperation, StartsAtTheEndOfTheFrameAndTakesTheOverlayDownAfterTheShow) {
    ModuleRig rig({Guid::kPlainConfig});
    auto operation = rig.Controller().TryShowModule("PlainModule");
    ASSERT_NE(operation, nullptr);
    Outcome outcome;
    // The operation starts only at the end of the frame, so an outcome attached after the request,
    // but before the first step, still sees the completion.
    outcome.Attach(*operation);

    // Nothing happens inside the request: no overlay asked for, nothing loaded.
    EXPECT_FALSE(rig.OverlayUp());
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);

    // The show completes first and the overlay goes down after it, so the two are waited for one
    // after the other.
    ASSERT_TRUE(rig.Wait(outcome));
    EXPECT_TRUE(outcome.Result());
    EXPECT_TRUE(rig.Registered<PlainModule>()->IsShowed().Value());
    ASSERT_TRUE(rig.StepUntilOverlayGone());
    // Sixty more frames give a late second completion or a returning overlay time to appear; the
    // two checks below would catch either.
    rig.rt.Step(60);
    EXPECT_FALSE(rig.OverlayUp());
    EXPECT_EQ(outcome.results.size(), 1u);
}

TEST(ShowModuleOperation, DontHideLoadingLeavesTheOverlayUpUntilHideLoading) {
    ModuleRig rig({Guid::kPlainConfig});
    auto operation = rig.Controller().TryShowModule("PlainModule");
    // Set between the request and the first step. This is early enough because the operation has
    // not started yet.
    operation->DontHideLoading();
    Outcome shown;
    shown.Attach(*operation);
    ASSERT_TRUE(rig.Wait(shown));
    EXPECT_TRUE(shown.Result());
    // Long enough that a takedown which is merely delayed would have happened by now, so the
    // overlay still being there means nobody asked for it to go.
    rig.rt.Step(120);
    EXPECT_NE(rig.Ui().TryGetPanel<LoadingPanel>(), nullptr);

    auto* factory = rig.Project().Resolve<HideLoadingOperation::Factory>();
    // Create only builds the operation. Unlike the one from TryShowModule, it has to be started by
    // hand with Execute, and the outcome is attached in between.
    std::shared_ptr<HideLoadingOperation> hide = factory->Create();
    Outcome hidden;
    hidden.Attach(*hide);
    hide->Execute();
    EXPECT_FALSE(hidden.Done());  // also this one starts at the end of the frame
    ASSERT_TRUE(rig.Wait(hidden));
    EXPECT_TRUE(hidden.Result());
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

TEST(HideLoadingOperation, WithoutAnOverlayCompletesAtTheEndOfTheFrame) {
    ModuleRig rig({});
    std::shared_ptr<HideLoadingOperation> hide = rig.Project().Resolve<HideLoadingOperation::Factory>()->Create();
    Outcome hidden;
    hidden.Attach(*hide);
    hide->Execute();
    // A single step has to be enough: with no overlay there is nothing to wait for, so the
    // operation completes at the end of the very frame in which it was executed.
    rig.rt.Step();
    EXPECT_TRUE(hidden.Result());
}

TEST(ShowModuleOperation, ALoadedModuleIsShownAgainWithTheNewArguments) {
    ModuleRig rig({Guid::kArgsConfig});
    // The first show carries 1 and the second 2, so the value read at the end tells new arguments
    // from ones left over.
    rig.ShowAndWait("ArgsModule", std::make_shared<TestArgs>(1));
    auto* module = rig.Registered<ArgsModule>();
    ASSERT_NE(module, nullptr);

    auto again = rig.Controller().TryShowModule("ArgsModule", std::make_shared<TestArgs>(2));
    Outcome outcome;
    outcome.Attach(*again);
    rig.rt.Step();  // nothing to load: the whole show runs at the end of this frame

    EXPECT_TRUE(outcome.Result());
    // The same address means the second show reused the loaded instance and did not create
    // another.
    EXPECT_EQ(rig.Registered<ArgsModule>(), module);
    EXPECT_TRUE(module->IsShowed().Value());
    ASSERT_NE(module->Args(), nullptr);
    EXPECT_EQ(module->Args()->value, 2);
    EXPECT_EQ(rig.events, (Lines{"added ArgsModule", "shown ArgsModule"}));  // the flag never changed
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

TEST(ShowModuleOperation, AValidatorThatRefusesAtShowTimeLeavesTheModuleLoadedAndHidden) {
    ModuleRig rig({Guid::kArgsConfig});
    // Announced before the show is requested, because the refusal is logged while the show runs.
    rig.rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    ArgsValidator& validator = rig.Validator();
    // The count already includes the current question when the answer is computed: the request
    // sees 1 < 2 and passes, the check before the show sees 2 < 2 and refuses. This lets one
    // validator accept the request and fail the show.
    validator.answer = [&](const std::shared_ptr<TestArgs>&) { return validator.asked < 2; };
    auto args = std::make_shared<TestArgs>(4);
    Outcome outcome;
    rig.ShowAndWait("ArgsModule", args, &outcome);

    EXPECT_FALSE(outcome.Result());
    EXPECT_EQ(validator.asked, 2);  // at the request and again before the show
    auto* module = rig.Registered<ArgsModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->IsShowed().Value());
    // The refused show still leaves its arguments on the module. The comparison is by pointer, so
    // it is the very object that was passed in.
    EXPECT_EQ(module->BaseArgs(), args);
    EXPECT_TRUE(module->LoadingAssets().Value());
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

/// A module config of the test content and the module it names.
struct ModuleCase {
    // Becomes the last part of the googletest name, so it has to be unique within a suite and made
    // of letters, digits and underscores.
    std::string name;
    std::string config;
    // The name given to the controller and expected in the event lines; it has to be the module
    // that `config` describes, or the request finds nothing to show.
    std::string module;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

class DoubleTap : public ::testing::TestWithParam<ModuleCase> {};

// Two requests in one frame for a module that is not loaded yet: one module, both shows complete with the same
// result, and the overlay goes.
TEST_P(DoubleTap, BothShowsCompleteWithOneModule) {
    ModuleRig rig({GetParam().config});
    Outcome first, second;
    // No frame is stepped between the two requests, so the second one is made while the first has
    // loaded nothing. The test keeps no pointer to either operation and follows them through the
    // outcomes alone.
    first.Attach(*rig.Controller().TryShowModule(GetParam().module));
    second.Attach(*rig.Controller().TryShowModule(GetParam().module));

    // The two shows need not complete in the same frame, so the wait is for both. On a timeout the
    // message tells which one is still open.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return first.Done() && second.Done(); }, 600))
        << "first done: " << first.Done() << ", second done: " << second.Done();
    // Comparing the whole list checks the count as well as the value: an operation that completed
    // twice would give {true, true} and fail.
    EXPECT_EQ(first.results, (std::vector<bool>{true}));
    EXPECT_EQ(second.results, (std::vector<bool>{true}));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 1u);
    EXPECT_EQ(std::count(rig.events.begin(), rig.events.end(), "added " + GetParam().module), 1);
    EXPECT_TRUE(rig.Registry().TryGetModule(GetParam().module)->IsShowed().Value());
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u) << "the module was loaded once";
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

// The case name ends the full test name, for example
// Operations/DoubleTap.BothShowsCompleteWithOneModule/Scene, which is what a test filter has to
// match.
INSTANTIATE_TEST_SUITE_P(Operations, DoubleTap,
                         ::testing::Values(ModuleCase{"Template", Guid::kPlainConfig, "PlainModule"},
                                           ModuleCase{"Scene", Guid::kSceneConfig, "SceneModule"},
                                           ModuleCase{"DependentModule", Guid::kUiConfig, "UiModule"}),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.name; });

// A config whose load fails and the errors special to that failure. Errors common to all the cases
// are in the test body, so `logged` may be empty, as it is for EmptyModule.
struct FailedLoadCase {
    std::string name;
    std::string config;
    std::string module;
    Lines logged;  ///< error lines expected, each as a part of one line
};
void PrintTo(const FailedLoadCase& c, std::ostream* os) { *os << c.name; }

class FailedLoad : public ::testing::TestWithParam<FailedLoadCase> {};

TEST_P(FailedLoad, CompletesTheShowFalseAndTakesTheOverlayDown) {
    ModuleRig rig({GetParam().config});
    // Every case ends in these two errors, whatever made the load fail; the lines in `logged` come
    // on top of them.
    rig.rt.ExpectError("Sequence command failed.");
    rig.rt.ExpectError("Modules.Core.Modules.Scripts.Base.Module '" + GetParam().module + "' not found");
    for (const std::string& line : GetParam().logged) rig.rt.ExpectError(line);
    Outcome outcome;
    // A non-null operation shows that the request itself was accepted, so the false result below
    // comes from the load and not from a refusal up front.
    ASSERT_NE(rig.ShowAndWait(GetParam().module, nullptr, &outcome), nullptr);

    EXPECT_EQ(outcome.results, (std::vector<bool>{false}));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
    EXPECT_TRUE(rig.StepUntilOverlayGone());
    // Looks the errors up in the log after the fact, so that a case cannot pass by failing for
    // some other reason than the one it names.
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error,
                                      "Modules.Core.Modules.Scripts.Base.Module '" + GetParam().module + "' not found"));
    for (const std::string& line : GetParam().logged)
        EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, line)) << line;
}

// The cases fail at different points: a config with nothing to load, a scene that does not exist,
// a scene that registers no module, and a template without an installer. All of them have to end
// in the same false result with an empty registry.
INSTANTIATE_TEST_SUITE_P(
    Operations, FailedLoad,
    ::testing::Values(
        FailedLoadCase{"NothingToLoad", Guid::kEmptyConfig, "EmptyModule", {}},
        FailedLoadCase{"UnknownScene", Guid::kMissingSceneConfig, "MissingSceneModule", {"ModulesTestNoSuchScene"}},
        FailedLoadCase{"SceneWithoutModule", Guid::kNoModuleSceneConfig, "NoModuleSceneModule",
                       {"Registrator: the module was not registered"}},
        FailedLoadCase{"TemplateWithoutInstaller", Guid::kBrokenConfig, "BrokenModule",
                       {"LoadModuleTemplateCommand: the module template '" + Guid::kNoInstallerTemplate + "'"}}),
    [](const ::testing::TestParamInfo<FailedLoadCase>& info) { return info.param.name; });

// ---- Hide ----

TEST(HideModuleOperation, UnloadOnHideDestroysTheInstanceAndTheModuleLeavesTheRegistry) {
    ModuleRig rig({Guid::kPlainConfig});
    rig.ShowAndWait("PlainModule");
    // A handle and not a raw pointer, because the instance is destroyed during the test: the
    // handle then gives null, where a raw pointer would dangle.
    engine::Handle<PlainModule> module(rig.Registered<PlainModule>());
    Outcome outcome;
    auto hide = rig.Controller().HideModule("PlainModule");
    outcome.Attach(*hide);
    EXPECT_TRUE(module.Get()->IsShowed().Value());  // the hide too starts at the end of the frame

    ASSERT_TRUE(rig.Wait(outcome));
    EXPECT_TRUE(outcome.Result());
    // The registry may empty some frames after the hide has completed, so this has its own wait of
    // at most ten frames.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Registry().ModuleContainersCount() == 0; }, 10));
    EXPECT_EQ(module.Get(), nullptr);
    // The last journal entry also shows the order: the module was no longer showed when OnDeInit
    // ran.
    EXPECT_EQ(Journal().back(), "PlainModule OnDeInit showed=0");
}

// Shares ModuleCase with DoubleTap but is a class of its own, since googletest names the suite
// after the class and each suite gets its own list of cases.
class UnloadEvents : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(UnloadEvents, TheRemoveEventFollowsTheHideWhenTheModuleLeavesTheRegistry) {
    ModuleRig rig({GetParam().config});
    rig.ShowAndWait(GetParam().module);
    Outcome hidden;
    hidden.Attach(*rig.Controller().HideModule(GetParam().module));
    ASSERT_TRUE(rig.Wait(hidden));
    // Completion of the hide is not enough here: the "removed" event belongs to the module leaving
    // the registry, so the events are compared only after that.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Registry().ModuleContainersCount() == 0; }, 10));

    const std::string& m = GetParam().module;
    EXPECT_EQ(rig.events, (Lines{"added " + m, "shown " + m, "hidden " + m, "removed " + m}));
}

INSTANTIATE_TEST_SUITE_P(Operations, UnloadEvents,
                         ::testing::Values(ModuleCase{"Template", Guid::kPlainConfig, "PlainModule"},
                                           ModuleCase{"Scene", Guid::kSceneConfig, "SceneModule"}),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.name; });

TEST(HideModuleOperation, WithoutUnloadOnHideTheModuleStaysAndIsReusedByTheNextShow) {
    ModuleRig rig({Guid::kPlainKeptConfig});
    rig.ShowAndWait("PlainModule");
    auto* module = rig.Registered<PlainModule>();
    Outcome first, second;
    first.Attach(*rig.Controller().HideModule(*module));
    second.Attach(*rig.Controller().HideModule(*module));  // hiding twice is harmless
    ASSERT_TRUE(rig.Wait(second));
    // A few extra frames give an unload the chance to happen, so that finding the same instance
    // below means it was really kept.
    rig.rt.Step(3);

    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
    EXPECT_EQ(rig.Registered<PlainModule>(), module);
    EXPECT_FALSE(module->IsShowed().Value());
    // Both hides complete true, yet OnHide ran once: the second one found nothing left to do.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "PlainModule OnHide showed=0"), 1);

    rig.ShowAndWait("PlainModule");
    EXPECT_EQ(rig.Registered<PlainModule>(), module);
    EXPECT_TRUE(module->IsShowed().Value());
    // The second show adds no new "added" event, so the kept instance was shown without another
    // load.
    EXPECT_EQ(std::count(rig.events.begin(), rig.events.end(), "added PlainModule"), 1);
}

// ---- Chaining into a hide ----

/// A rig with PlainModule shown and every HideModuleSignal handed to `onHide` before the frame ends.
class ChainTest : public ::testing::Test {
protected:
    // PlainModule uses the config that keeps it loaded after a hide. The tests read `plain` after
    // the hide, which would be a dangling pointer with the unloading config. The other two configs
    // are for the modules that get chained.
    explicit ChainTest(std::vector<std::string> configs = {Guid::kPlainKeptConfig, Guid::kArgsConfig,
                                                           Guid::kHeldConfig})
        : rig(configs) {
        // Shown before the subscriptions and before the events are cleared, so `showSignals` and
        // `rig.events` hold only what happens from the hide on.
        rig.ShowAndWait("PlainModule");
        plain = rig.Registered<PlainModule>();
        rig.Bus().Subscribe<HideModuleSignal>([this](const HideModuleSignal& s) {
            // A test that sets no `onHide` gets a plain hide; calling an empty std::function would
            // throw.
            if (onHide) onHide(*s.Operation);
        });
        rig.Bus().Subscribe<ShowModuleSignal>([this](const ShowModuleSignal&) { ++showSignals; });
        rig.events.clear();
    }

    /// Requests the hide of PlainModule and steps until it completed.
    void HideAndWait(int maxFrames = 600) {
        // `onHide` has to be set before this call, since the signal arrives before the hide starts
        // and chaining is refused afterwards.
        hide = rig.Controller().HideModule(*plain);
        outcome.Attach(*hide);
        // A failed ASSERT leaves only this helper, so after a timeout the test body still runs its
        // own checks.
        ASSERT_TRUE(rig.Wait(outcome, maxFrames));
    }

    ModuleRig rig;
    PlainModule* plain = nullptr;
    std::function<void(HideModuleOperation&)> onHide;
    // Kept as a member so that a test can still call the operation after its start.
    std::shared_ptr<HideModuleOperation> hide;
    Outcome outcome;
    int showSignals = 0;
};

TEST_F(ChainTest, ARefusedModuleKeepsThePlainHide) {
    // Both start as true, so they can only become false if the handler really ran and both chains
    // were refused.
    bool chainedRefused = true, chainedUnknown = true;
    onHide = [&](HideModuleOperation& op) {
        chainedRefused = op.AndShowModule("ArgsModule", std::make_shared<TestArgs>(1, false));
        chainedUnknown = op.AndShowModule("GiftsModule", nullptr);
    };
    HideAndWait();

    EXPECT_FALSE(chainedRefused);
    EXPECT_FALSE(chainedUnknown);
    EXPECT_TRUE(outcome.Result());
    EXPECT_FALSE(plain->IsShowed().Value());
    EXPECT_EQ(rig.Registered<ArgsModule>(), nullptr);
    // A refused chain leaves no trace: nothing was added or shown, and the hide ran as if nobody
    // had asked for more.
    EXPECT_EQ(rig.events, (Lines{"hidden PlainModule"}));
}

TEST_F(ChainTest, AFastChainedShowComesBeforeTheHideAndFiresNoSignal) {
    onHide = [](HideModuleOperation& op) { EXPECT_TRUE(op.AndShowModule("ArgsModule", std::make_shared<TestArgs>(3))); };
    HideAndWait();

    EXPECT_TRUE(outcome.Result());
    // The new module is shown before the old one is hidden, so there is no moment with neither of
    // them on the screen.
    EXPECT_EQ(rig.events, (Lines{"added ArgsModule", "shown ArgsModule", "hidden PlainModule"}));
    EXPECT_EQ(rig.Registered<ArgsModule>()->Args()->value, 3);
    // The chained show belongs to the hide operation and raises no ShowModuleSignal, so
    // subscribers of that signal do not hear of it.
    EXPECT_EQ(showSignals, 0);
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

TEST_F(ChainTest, ChainingAfterTheStartIsRefused) {
    rig.rt.ExpectError("HideModuleOperation: AndShowModule('ArgsModule') after the hide started; ignored");
    hide = rig.Controller().HideModule(*plain);
    outcome.Attach(*hide);
    // One step takes the operation past its start, which is the point after which AndShowModule
    // logs an error and returns false. The hide itself goes on unaffected.
    rig.rt.Step();

    EXPECT_FALSE(hide->AndShowModule("ArgsModule", nullptr));
    ASSERT_TRUE(rig.Wait(outcome));
    EXPECT_EQ(rig.Registered<ArgsModule>(), nullptr);
    EXPECT_FALSE(plain->IsShowed().Value());
}

TEST_F(ChainTest, ASlowChainedShowHidesTheOldModuleWhenTheOverlaysVisualComesUp) {
    // A static flag, because the instance does not exist yet; it has to be set before the chained
    // show loads the module.
    HeldModule::s_hold = true;
    onHide = [](HideModuleOperation& op) { EXPECT_TRUE(op.AndShowModule("HeldModule", nullptr)); };
    hide = rig.Controller().HideModule(*plain);
    outcome.Attach(*hide);
    // Subscribed after the operation, which listens from its construction: this sees the visual after it.
    bool plainShownAtVisual = true;
    int visuals = 0;
    engine::Disposable watch = rig.Awaiter().LoadingVisualShow().Subscribe([&](const engine::Unit&) {
        ++visuals;
        plainShownAtVisual = plain->IsShowed().Value();
    });

    ASSERT_TRUE(rig.rt.StepUntil([&] { return visuals > 0; }, 120));
    EXPECT_FALSE(plainShownAtVisual);  // hidden by the visual, inside its event
    auto* held = rig.Registered<HeldModule>();
    ASSERT_NE(held, nullptr);
    // The new module is loaded but its show still waits for an answer. The old one is already
    // hidden, and the operation stays open until the chained show is through.
    ASSERT_TRUE(held->Pending());
    EXPECT_FALSE(outcome.Done());

    held->Answer(true);
    ASSERT_TRUE(rig.Wait(outcome));
    watch.Dispose();
    EXPECT_TRUE(outcome.Result());
    EXPECT_TRUE(held->IsShowed().Value());
    // Compare the fast chain, where "hidden" comes last: here the old module goes between the
    // loading and the showing of the new one.
    EXPECT_EQ(rig.events, (Lines{"added HeldModule", "hidden PlainModule", "shown HeldModule"}));
    EXPECT_TRUE(rig.StepUntilOverlayGone());
}

TEST_F(ChainTest, APanelStillLoadingHidesTheModuleWhenItsTemplateHasLoaded) {
    onHide = [](HideModuleOperation& op) {
        op.AndShowPanel<ChainedPanel>(std::make_shared<NoteData>(1), nullptr, nullptr, false);
    };
    // Starts as true so that a false can only come from the listener, which samples the panel at
    // the moment of the hide.
    bool panelUpAtHide = true;
    rig.Controller().OnModuleHideEvent.AddListener(
        [&](Module*) { panelUpAtHide = rig.Ui().TryGetPanel(Guid::kChainedPanel) != nullptr; });
    HideAndWait();

    EXPECT_TRUE(outcome.Result());
    EXPECT_FALSE(plain->IsShowed().Value());
    EXPECT_FALSE(panelUpAtHide);
    EXPECT_EQ(rig.Ui().TryGetPanel(Guid::kChainedPanel), nullptr);  // the operation ends before the panel shows
    // The panel goes on loading by itself after the operation has ended, so it needs a wait of its
    // own before its data can be read.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(Guid::kChainedPanel); }, 120));
    EXPECT_EQ(rig.Ui().TryGetPanel<ChainedPanel>()->Data()->note, 1);
}

TEST_F(ChainTest, AShownPanelIsUpdatedBeforeTheModuleHides) {
    rig.Ui().ShowPanel<ChainedPanel>(std::make_shared<NoteData>(1));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(Guid::kChainedPanel); }, 120));
    auto* panel = rig.Ui().TryGetPanel<ChainedPanel>();
    onHide = [](HideModuleOperation& op) {
        op.AndShowPanel<ChainedPanel>(std::make_shared<NoteData>(2), nullptr, nullptr, false);
    };
    int noteAtHide = 0;
    // The three possible wrong values tell failures apart: 0 means the listener never ran, -1 that
    // the panel had no data, and 1 that the old note was still there.
    rig.Controller().OnModuleHideEvent.AddListener([&](Module*) { noteAtHide = panel->Data() ? panel->Data()->note : -1; });
    HideAndWait();

    EXPECT_TRUE(outcome.Result());
    EXPECT_FALSE(plain->IsShowed().Value());
    EXPECT_EQ(noteAtHide, 2);
    // The shown panel took the new data in place; no second instance was made.
    EXPECT_EQ(rig.Ui().TryGetPanel<ChainedPanel>(), panel);
}

}  // namespace
}  // namespace ModulesTests::ModuleFramework
