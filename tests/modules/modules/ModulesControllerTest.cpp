// The modules controller and its registry: registration from a module container (its record, its events, the
// failures Registrator logs), name look-ups and their not-found errors, the active module, the show and hide
// requests with their signals, and the start-up loader of every configured module.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/modules/ModuleRig.h"
#include "modules/signals/ModuleSignals.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Lines = std::vector<std::string>;
using Scripts::Controller::ModuleNotFound;
using Scripts::Signals::HideModuleSignal;
using Scripts::Signals::ShowModuleSignal;

/// Modules made in code, each in a module container of its own (no template, no overlay).
class RegistryTest : public ::testing::Test {
protected:
    // The config list is empty, so no module can be loaded by name here; the registry holds only
    // what Add or a test installs itself.
    RegistryTest() : rig({}) {}

    // Builds a scene object carrying one T and installs it through the rig, which injects the tree
    // and starts the container, so the registration attempt is over when this returns. The module
    // pointer comes back even when the registry refused the module. Containers are appended in
    // call order, so containers[0] belongs to the first Add.
    template <class T>
    T* Add(const std::string& name) {
        engine::SceneObject* root = rig.rt.Create(name);
        T* module = root->AddComponent<T>();
        containers.push_back(rig.InstallModule(*root));
        return module;
    }

    ModuleRig rig;
    // Declared after the rig so that they are destroyed before it: each was created as a
    // sub-container of the rig's project container.
    std::vector<std::unique_ptr<engine::Container>> containers;
};

// ---- Registration ----

TEST(ModulesController, RegistersAShownTemplateModuleWithItsView) {
    ModuleRig rig({Guid::kPlainConfig});
    rig.ShowAndWait("PlainModule");

    auto* module = rig.Registered<PlainModule>();
    ASSERT_NE(module, nullptr);
    const auto& record = rig.Registry().GetContainer(*module);
    EXPECT_EQ(record.Module, module);
    EXPECT_NE(dynamic_cast<TestView*>(record.View), nullptr);
    EXPECT_EQ(record.Ui, nullptr);
    EXPECT_EQ(dynamic_cast<TestView*>(record.View)->Module(), module);
    // The reverse look-up: from the container the module was installed in back to the module.
    EXPECT_EQ(&rig.Registry().GetModule(*module->Container()), module);
    // Registered while hidden: the first event after the addition is the show.
    EXPECT_EQ(rig.events, (Lines{"added PlainModule", "shown PlainModule"}));
}

TEST_F(RegistryTest, RegistrationSkipsTheShowFlagOfTheMomentAndFollowsLaterChanges) {
    engine::SceneObject* root = rig.rt.Create("Shown");
    auto* module = root->AddComponent<PlainModule>();
    // Initialised and shown before the container exists, so the module already counts as shown
    // when it is registered. Only "added" may appear then; a "shown" event here would mean that
    // registration replays the current state.
    module->Init();
    module->Show(nullptr);
    containers.push_back(rig.InstallModule(*root));
    EXPECT_EQ(rig.events, (Lines{"added PlainModule"}));

    // From registration on, each change is reported, in the order it happens.
    module->Hide();
    module->Show(nullptr);
    EXPECT_EQ(rig.events, (Lines{"added PlainModule", "hidden PlainModule", "shown PlainModule"}));
}

TEST_F(RegistryTest, ARemovedModuleRaisesNoMoreShowEvents) {
    auto* module = Add<PlainModule>("Module");
    // Ends the registration only. The component still lives on its scene object, so the test can
    // show it again and prove that the registry no longer listens.
    containers.back()->Dispose();

    module->Show(nullptr);
    EXPECT_EQ(rig.events, (Lines{"added PlainModule", "removed PlainModule"}));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
    EXPECT_EQ(rig.Registry().TryGetModule("PlainModule"), nullptr);
}

TEST_F(RegistryTest, ASecondModuleOfARegisteredClassIsLoggedAndItsRemovalLeavesTheFirst) {
    // Stated before the second Add, which is the call that logs the error. The class name is the
    // registry key, so the scene object names "First" and "Second" do not keep the two apart.
    rig.rt.ExpectError("Registrator: the module was not registered: An item with the same key has already been");
    auto* first = Add<PlainModule>("First");
    Add<PlainModule>("Second");

    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "Registrator: the module was not registered"));
    EXPECT_TRUE(rig.rt.Log().Contains("Key: PlainModule"));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 1u);

    // Disposes the refused container first. Both modules share the key PlainModule, so a removal
    // by name alone would drop the first module's record here.
    containers[1]->Dispose();
    EXPECT_EQ(rig.Registry().TryGetModule("PlainModule"), first);
    containers[0]->Dispose();
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
    // Two modules were made, but only one pair of events is raised: the refused one is neither
    // added nor removed.
    EXPECT_EQ(rig.events, (Lines{"added PlainModule", "removed PlainModule"}));
}

TEST_F(RegistryTest, AContainerWithoutModuleIsLoggedAndNotRegistered) {
    rig.rt.ExpectError("Registrator: the module was not registered: Sequence contains no elements");
    containers.push_back(rig.InstallModule(*rig.rt.Create("Empty")));

    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "Registrator: the module was not registered"));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
    // A container that registered nothing must also leave quietly, without a "removed" event.
    containers.back()->Dispose();
    EXPECT_TRUE(rig.events.empty());
}

TEST_F(RegistryTest, OfSeveralModulesInOneContainerTheFirstIsRegistered) {
    rig.rt.ExpectError("Found many modules for ");
    engine::SceneObject* root = rig.rt.Create("Twice");
    auto* first = root->AddComponent<PlainModule>();
    // Parented under the root, so the container's object tree holds two modules. The one on the
    // root is found first and wins; the child's LeafModule gets no record under its own name
    // either.
    rig.rt.Create("Child", &root->GetTransform())->AddComponent<LeafModule>();
    containers.push_back(rig.InstallModule(*root));

    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "Found many modules for "));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 1u);
    EXPECT_EQ(rig.Registry().TryGetModule("PlainModule"), first);
    EXPECT_EQ(rig.Registry().TryGetModule("LeafModule"), nullptr);
}

// ---- Look-ups ----

TEST_F(RegistryTest, TheActiveModuleIsTheEarliestRegisteredShownOne) {
    auto* plain = Add<PlainModule>("Plain");
    auto* leaf = Add<LeafModule>("Leaf");
    EXPECT_EQ(rig.Registry().GetActiveModule(), nullptr);

    // Only leaf is shown, so it is active although plain was registered earlier. Once plain is
    // shown too, plain takes over, because registration order decides and not the order of
    // showing. Hiding plain hands the role back to leaf.
    leaf->Show(nullptr);
    EXPECT_EQ(rig.Registry().GetActiveModule(), leaf);
    plain->Show(nullptr);
    EXPECT_EQ(rig.Registry().GetActiveModule(), plain);
    plain->Hide();
    EXPECT_EQ(rig.Registry().GetActiveModule(), leaf);

    // The look-up filters by type and keeps registration order. Module matches both, while the
    // abstract MiddleModule matches only LeafModule, which derives from it.
    EXPECT_EQ(rig.Registry().GetModulesRealisation<Module>(), (std::vector<Module*>{plain, leaf}));
    EXPECT_EQ(rig.Registry().GetModulesRealisation<MiddleModule>(), (std::vector<MiddleModule*>{leaf}));
}

struct MissCase {
    std::string name;
    std::function<void(ModuleRig&)> lookUp;
    // Compared with the whole text of the exception, not a part of it.
    std::string message;
};
// Found by googletest through argument-dependent look-up, so it must stay in the namespace of
// MissCase. It makes a failing case print its name rather than the bytes of the struct.
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class NotFound : public ::testing::TestWithParam<MissCase> {};

TEST_P(NotFound, NamesTheFullClassAndTheName) {
    // PlainModule is configured but never shown. A config alone does not put a module in the
    // registry, so looking it up still fails.
    ModuleRig rig({Guid::kPlainConfig});
    try {
        GetParam().lookUp(rig);
        // Reached only when the look-up returns normally. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "no error";
    } catch (const ModuleNotFound& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The message starts with the full name of the type that was sought: Module for GetModule and
// HideModule, Container for GetContainer. The requested name follows in quotes.
INSTANTIATE_TEST_SUITE_P(
    Registry, NotFound,
    ::testing::Values(
        MissCase{"GetModule", [](ModuleRig& r) { r.Registry().GetModule("PlainModule"); },
                 "Modules.Core.Modules.Scripts.Base.Module 'PlainModule' not found"},
        MissCase{"GetContainer", [](ModuleRig& r) { r.Registry().GetContainer("RateUsModule"); },
                 "Modules.Core.Modules.Scripts.Controller.Container 'RateUsModule' not found"},
        MissCase{"HideModule", [](ModuleRig& r) { r.Controller().HideModule("PlainModule"); },
                 "Modules.Core.Modules.Scripts.Base.Module 'PlainModule' not found"}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return info.param.name; });

// ---- Show and hide requests ----

struct RefusalCase {
    std::string name;
    std::string module;
    BaseModule::ArgsPtr args;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedShow : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedShow, GivesNullStartsNothingAndFiresNoSignal) {
    ModuleRig rig({Guid::kArgsConfig});
    int signals = 0;
    rig.Bus().Subscribe<ShowModuleSignal>([&](const ShowModuleSignal&) { ++signals; });

    EXPECT_EQ(rig.Controller().TryShowModule(GetParam().module, GetParam().args), nullptr);
    // Gives a load, an overlay or a late signal a few frames to show up before the checks that
    // there was none.
    rig.rt.Step(3);

    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(rig.OverlayUp());
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
}

// Two different reasons for a refusal. GiftsModule has no entry in a list that holds only the
// ArgsModule config; ArgsModule has one, but TestArgs(1, false) sets allowed to false, which is
// what ArgsValidator answers.
INSTANTIATE_TEST_SUITE_P(Controller, RefusedShow,
                         ::testing::Values(RefusalCase{"NoConfig", "GiftsModule", nullptr},
                                           RefusalCase{"ValidatorRefuses", "ArgsModule",
                                                       std::make_shared<TestArgs>(1, false)}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(ModulesController, AnnouncesAShowWithTheRequestedNameAndTheReturnedOperation) {
    ModuleRig rig({Guid::kPlainConfig});
    std::vector<ShowModuleSignal> heard;
    rig.Bus().Subscribe<ShowModuleSignal>([&](const ShowModuleSignal& s) { heard.push_back(s); });

    // The overload that takes the config itself; the signal must still carry the module's name. No
    // frame is stepped before the checks, so the signal has to be fired within this call, while
    // the operation is still running.
    auto operation = rig.Controller().TryShowModule(*rig.Config(Guid::kPlainConfig));

    ASSERT_NE(operation, nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Operation, operation);
    EXPECT_EQ(heard[0].ModuleName, "PlainModule");
    EXPECT_FALSE(operation->IsCompleted());
}

TEST(ModulesController, AnnouncesAHideWithTheModulesClassName) {
    // With this config the module stays loaded after a hide, so it can still be looked up for the
    // last check.
    ModuleRig rig({Guid::kPlainKeptConfig});
    rig.ShowAndWait("PlainModule");
    std::vector<HideModuleSignal> heard;
    rig.Bus().Subscribe<HideModuleSignal>([&](const HideModuleSignal& s) { heard.push_back(s); });

    auto operation = rig.Controller().HideModule(*rig.Registered<PlainModule>());

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Operation, operation);
    EXPECT_EQ(heard[0].ModuleName, "PlainModule");
    EXPECT_EQ(operation->HiddenModule(), rig.Registered<PlainModule>());
}

TEST(ModulesController, TwoConfigsOfOneNameAreAnErrorOfTheLookUp) {
    ModuleRig rig({Guid::kPlainConfig, Guid::kPlainKeptConfig});
    // Both configs carry the name PlainModule, so the request is ambiguous and throws instead of
    // picking one. A name without any config is no error for the loader's look-up, which gives
    // null.
    EXPECT_THROW(rig.Controller().TryShowModule("PlainModule"), std::logic_error);
    EXPECT_EQ(rig.Controller().Loader().GetLoadModuleConfig("ArgsModule"), nullptr);
}

TEST(ModulesController, TheMainModuleConfigIsTheListsMainModule) {
    ModuleRig withMain({Guid::kPlainConfig}, Guid::kPlainConfig);
    EXPECT_EQ(withMain.Controller().MainModuleConfig(), withMain.Config(Guid::kPlainConfig));
    ModuleRig withoutMain({Guid::kPlainConfig});
    EXPECT_EQ(withoutMain.Controller().MainModuleConfig(), nullptr);
}

// ---- Loading every configured module ----

struct StartLoadCase {
    std::string name;
    std::vector<std::string> configs;
    // True asks for the configs marked for loading at start; false asks for all of them.
    bool onStart;
    std::vector<std::string> loaded;  ///< registered module names afterwards, in registration order
};
void PrintTo(const StartLoadCase& c, std::ostream* os) { *os << c.name; }

class ModulesLoad : public ::testing::TestWithParam<StartLoadCase> {};

TEST_P(ModulesLoad, LoadsTheConfigsInOrderAndAtStartOnlyThoseMarkedForIt) {
    ModuleRig rig(GetParam().configs);
    auto loader = rig.Controller().GetModulesLoader(GetParam().onStart);
    Outcome outcome;
    // Attached before Execute, so a completion cannot be missed, not even one raised inside that
    // call.
    outcome.Attach(*loader);
    rig.rt.Step();
    EXPECT_FALSE(outcome.Done()) << "the loader must not start by itself";

    loader->Execute();
    ASSERT_TRUE(rig.Wait(outcome));
    EXPECT_TRUE(outcome.Result());
    rig.rt.Step();
    Lines loaded;
    for (Module* module : rig.Registry().GetModulesRealisation<Module>()) loaded.push_back(module->TypeName());
    EXPECT_EQ(loaded, GetParam().loaded);
    EXPECT_FALSE(rig.OverlayUp());  // loading is not showing
}

// The same two configs give different results: at start only the scene config is loaded, later
// both are, in list order. With no configs the loader must still complete, and with true.
INSTANTIATE_TEST_SUITE_P(
    Controller, ModulesLoad,
    ::testing::Values(
        StartLoadCase{"AtStart", {Guid::kPlainConfig, Guid::kSceneConfig}, true, {"SceneModule"}},
        StartLoadCase{"Later", {Guid::kPlainConfig, Guid::kSceneConfig}, false, {"PlainModule", "SceneModule"}},
        StartLoadCase{"NoConfigs", {}, true, {}}),
    [](const ::testing::TestParamInfo<StartLoadCase>& info) { return info.param.name; });

TEST(ModulesLoader, ASingleModulesCallbackRunsAtTheEndOfTheFrameItsLoadCompletedIn) {
    ModuleRig rig({Guid::kSceneConfig});
    // Belongs to the GiftsModule request at the end of the test, not to the load of SceneModule.
    rig.rt.ExpectError("ModulesLoader: no module config is named 'GiftsModule'");
    std::vector<const LoadingModuleConfig*> called;
    auto loader = rig.Controller().Loader().GetModuleLoader(
        "SceneModule", [&](const LoadingModuleConfig& config) { called.push_back(&config); });
    // Starts as true so that the check below can pass only if the completion handler ran and found
    // the callback not yet called.
    bool calledAtCompletion = true;
    bool completed = false;
    loader->AddCompleted([&](ICommand&, bool) {
        completed = true;
        calledAtCompletion = !called.empty();
    });
    loader->Execute();

    ASSERT_TRUE(rig.rt.StepUntil([&] { return completed; }));
    // The frame of the completion has ended by now: the callback ran at its end, not inside the completion.
    EXPECT_FALSE(calledAtCompletion);
    EXPECT_EQ(called, (std::vector<const LoadingModuleConfig*>{rig.Config(Guid::kSceneConfig)}));
    EXPECT_NE(rig.Registered<SceneModule>(), nullptr);
    // An unknown name gives no loader, only the logged error, so there is nothing to execute and
    // the null callback is never needed.
    EXPECT_EQ(rig.Controller().Loader().GetModuleLoader("GiftsModule", nullptr), nullptr);
}

}  // namespace
}  // namespace ModulesTests::ModuleFramework
