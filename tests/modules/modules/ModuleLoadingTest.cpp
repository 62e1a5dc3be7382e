// Module configs and the commands that load them: what a config loads at start-up and later, template over
// scenes, scenes one after another, failures of the template and scene commands, the template instance kept
// across scene changes, the order in which a module's parts are installed, state behaviours bound from the
// module's animators, and the configs' own defaults and installers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateAsset.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "modules/loading/LoadModuleCommands.h"
#include "modules/loading/ModuleBindings.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/modules/ModuleRig.h"
#include "modules/references/ModuleReferences.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Lines = std::vector<std::string>;
using Scripts::Loading::LoadModuleByConfigCommand;
using Scripts::Loading::LoadModuleSceneCommand;
using Scripts::Loading::LoadModuleTemplateCommand;
using Scripts::Loading::LoadSceneCommand;
using Scripts::Loading::SceneLoadingSettings;

// Runs the loading commands against a rig built from chosen configs and checks what they leave
// behind: loaded scenes, registered modules, root objects and logged errors. The command tests
// share one path: resolve the factory from the project container, create the command, attach a
// completion listener before Execute because a command may complete inside it, then step frames
// until it has. Others enter higher up, through the controller's show and hide, or lower down, by
// installing or instantiating a module root directly. Scene state comes from the scene manager of
// the rig's own runtime, so two rigs do not share it.
engine::SceneManager& Scenes(ModuleRig& rig) { return rig.rt.Rt().Get<engine::SceneManager>(); }
// Also asked for scenes that were never loaded, so the lookup has to return something whose
// IsLoaded is false.
bool SceneLoaded(ModuleRig& rig, const std::string& name) { return Scenes(rig).GetSceneByName(name).IsLoaded(); }

// ---- Loading by config ----

struct ByConfigCase {
    std::string name;
    std::string config;
    // The moment handed to the command: true for start-up, when a config not meant for it is
    // skipped.
    bool onStart;
    std::string module;  ///< registered afterwards; empty for none
    bool atOnce;         ///< completed inside Execute (a template is loaded with its config; scenes take frames)
};
void PrintTo(const ByConfigCase& c, std::ostream* os) { *os << c.name; }

class LoadByConfig : public ::testing::TestWithParam<ByConfigCase> {};

TEST_P(LoadByConfig, LoadsWhatTheConfigAndTheMomentAskFor) {
    const ByConfigCase& c = GetParam();
    ModuleRig rig({c.config});
    auto* factory = rig.Project().Resolve<LoadModuleByConfigCommand::Factory>();
    // Held by the test across the wait, since a scene load completes some frames after Execute has
    // returned.
    std::shared_ptr<LoadModuleByConfigCommand> command = factory->Create(rig.Config(c.config), c.onStart);
    Outcome outcome;
    outcome.Attach(*command);

    command->Execute();
    // Checked before any frame is stepped. Only the scene row is still open here; of the other
    // three, one has loaded its template and two had nothing to do.
    EXPECT_EQ(outcome.Done(), c.atOnce);
    ASSERT_TRUE(rig.Wait(outcome));
    rig.rt.Step();

    // Comparing the whole list also proves that completion was reported once. A skipped or empty
    // config counts as success.
    EXPECT_EQ(outcome.results, (std::vector<bool>{true}));
    Lines registered;
    for (Module* m : rig.Registry().GetModulesRealisation<Module>()) registered.push_back(m->TypeName());
    // The full list is compared, so a module registered in addition to the wanted one fails the
    // case too.
    EXPECT_EQ(registered, c.module.empty() ? Lines{} : Lines{c.module});
}

// The first two rows use the same config and differ only in the moment: at start-up it is skipped
// with success, later it registers PlainModule.
INSTANTIATE_TEST_SUITE_P(
    Loading, LoadByConfig,
    ::testing::Values(ByConfigCase{"NotAtStartSkippedAtStart", Guid::kPlainConfig, true, "", true},
                      ByConfigCase{"NotAtStartLoadsLater", Guid::kPlainConfig, false, "PlainModule", true},
                      ByConfigCase{"AtStartLoadsAtStart", Guid::kSceneConfig, true, "SceneModule", false},
                      ByConfigCase{"NothingToLoad", Guid::kEmptyConfig, false, "", true}),
    [](const ::testing::TestParamInfo<ByConfigCase>& info) { return info.param.name; });

TEST(LoadModuleByConfigCommand, ATemplateWinsOverScenes) {
    ModuleRig rig({Guid::kPlainWithScenesConfig});
    rig.ShowAndWait("PlainModule");
    // Gives a scene load time to show itself, had one been started beside the template; the last
    // check could otherwise pass too early.
    rig.rt.Step(3);

    auto* module = rig.Registered<PlainModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->Context(), nullptr);  // a template instance's context
    EXPECT_FALSE(SceneLoaded(rig, kSecondScene));
}

TEST(LoadModuleByConfigCommand, LoadsTwoScenesOneAfterTheOther) {
    ModuleRig rig({Guid::kTwoScenesConfig});
    rig.rt.ExpectError("Registrator: the module was not registered: Sequence contains no elements");
    std::vector<std::pair<std::string, bool>> loads;  // (scene, the other one already loaded)
    // At each notice, records whether the other scene is there already. The module scene must find
    // the second one absent, and the second must find the module scene loaded, which rules out the
    // reverse order.
    Scenes(rig).EventSceneLoaded.Add([&](const std::string& name, int) {
        const std::string other = name == kModuleScene ? kSecondScene : kModuleScene;
        loads.emplace_back(name, SceneLoaded(rig, other));
    });
    rig.ShowAndWait("SceneModule");

    // Each scene gets the module bindings: the second, holding no module, cannot register one.
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "Registrator: the module was not registered"));
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, bool>>{{kModuleScene, false}, {kSecondScene, true}}));
    auto* module = rig.Registered<SceneModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->IsShowed().Value());
    EXPECT_EQ(module->Context(), nullptr);  // a scene module has no template context
    // The module was installed into the container of its scene, so the two share one lifetime.
    EXPECT_EQ(module->Container(), Scenes(rig).GetSceneByName(kModuleScene).GetContainer());

    // Unloading on hide unloads both scenes, and the module goes with its scene.
    Outcome hidden;
    hidden.Attach(*rig.Controller().HideModule("SceneModule"));
    ASSERT_TRUE(rig.Wait(hidden));
    // The unloads get up to 10 frames of their own: completion of the hide is not taken as proof
    // that both scenes are gone.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !SceneLoaded(rig, kModuleScene) && !SceneLoaded(rig, kSecondScene); }, 10));
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
}

// ---- The template and scene commands ----

struct TemplateFailure {
    std::string name;
    std::string key;
};
void PrintTo(const TemplateFailure& c, std::ostream* os) { *os << c.name; }

class TemplateCommandFailure : public ::testing::TestWithParam<TemplateFailure> {};

TEST_P(TemplateCommandFailure, CompletesFalseAndInstantiatesNothing) {
    // No configs are needed, because the command gets its template key directly.
    ModuleRig rig({});
    // Gives only the start of the message, up to the key; the reason that follows may differ
    // between the rows.
    rig.rt.ExpectError("LoadModuleTemplateCommand: the module template '" + GetParam().key + "'");
    auto* factory = rig.Project().Resolve<LoadModuleTemplateCommand::Factory>();
    std::shared_ptr<LoadModuleTemplateCommand> command =
        factory->Create(Scripts::References::ModuleAssetReference(GetParam().key));
    Outcome outcome;
    outcome.Attach(*command);
    // Counted before Execute, so an instance that was created and then rejected, but left in the
    // world, would raise the number.
    const std::size_t roots = rig.rt.World().Roots().size();

    command->Execute();
    ASSERT_TRUE(rig.Wait(outcome, 10));
    EXPECT_EQ(outcome.results, (std::vector<bool>{false}));
    EXPECT_EQ(rig.rt.World().Roots().size(), roots);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error,
                                      "LoadModuleTemplateCommand: the module template '" + GetParam().key + "'"));
}

INSTANTIATE_TEST_SUITE_P(Loading, TemplateCommandFailure,
                         ::testing::Values(TemplateFailure{"UnknownKey", "a0d1e00000000000000000000000dead"},
                                           TemplateFailure{"NoInstallerOnTheRoot", Guid::kNoInstallerTemplate}),
                         [](const ::testing::TestParamInfo<TemplateFailure>& info) { return info.param.name; });

TEST(LoadSceneCommand, CompletesFalseForASceneThatCannotLoad) {
    ModuleRig rig({});
    rig.rt.ExpectError("Error on load scene by key 'ModulesTestNoSuchScene': no such scene in the catalogue");
    std::shared_ptr<LoadSceneCommand> command = rig.Project().Resolve<LoadSceneCommand::Factory>()->Create(
        SceneLoadingSettings{engine::LoadSceneMode::Additive, "ModulesTestNoSuchScene"});
    Outcome outcome;
    outcome.Attach(*command);
    command->Execute();
    // A failed load must still complete the command; otherwise whoever waits for it would never go
    // on.
    ASSERT_TRUE(rig.Wait(outcome, 10));
    EXPECT_EQ(outcome.results, (std::vector<bool>{false}));
}

// Another scene that loads at the same time (a level's lighting scene) announces itself first: the command waits
// for the notice of its own scene.
TEST(LoadSceneCommand, CompletesOnTheNoticeOfItsOwnScene) {
    ModuleRig rig({});
    // Started ahead of the command's own load, so its notice can arrive while the command is
    // already listening.
    auto other = Scenes(rig).LoadSceneAsync(kSecondScene, engine::LoadSceneMode::Additive);
    std::shared_ptr<LoadSceneCommand> command = rig.Project().Resolve<LoadSceneCommand::Factory>()->Create(
        SceneLoadingSettings{engine::LoadSceneMode::Additive, kModuleScene});
    std::vector<bool> ownSceneLoadedAtCompletion;
    // Reads the scene state inside the completion callback. Completing on the other scene's notice
    // would record false here, while a look after the wait could find both scenes loaded and miss
    // the mistake.
    command->AddCompleted(
        [&](ICommand&, bool) { ownSceneLoadedAtCompletion.push_back(SceneLoaded(rig, kModuleScene)); });
    command->Execute();

    ASSERT_TRUE(rig.rt.StepUntil([&] { return !ownSceneLoadedAtCompletion.empty(); }, 10));
    // Without this check the test could pass merely because the other scene never loaded.
    EXPECT_TRUE(other->Succeeded());
    EXPECT_EQ(ownSceneLoadedAtCompletion, std::vector<bool>{true});
    EXPECT_TRUE(command->IsCompleted());
}

TEST(LoadSceneCommand, LoadsAModuleSceneWithoutItsModuleBindingsWhereTheModuleCommandAddsThem) {
    ModuleRig plainRig({});
    std::shared_ptr<LoadSceneCommand> plain = plainRig.Project().Resolve<LoadSceneCommand::Factory>()->Create(
        SceneLoadingSettings{engine::LoadSceneMode::Additive, kModuleScene});
    Outcome plainLoaded;
    plainLoaded.Attach(*plain);
    plain->Execute();
    ASSERT_TRUE(plainRig.Wait(plainLoaded, 10));
    EXPECT_TRUE(plainLoaded.Result());
    EXPECT_TRUE(SceneLoaded(plainRig, kModuleScene));
    // The scene itself did load, so the empty registry comes from the absent module bindings, not
    // from a failed load.
    EXPECT_EQ(plainRig.Registry().ModuleContainersCount(), 0u);

    // A second rig, so this load starts with the scene absent and the registry empty.
    ModuleRig moduleRig({});
    std::shared_ptr<LoadModuleSceneCommand> module = moduleRig.Project().Resolve<LoadModuleSceneCommand::Factory>()->Create(
        SceneLoadingSettings{engine::LoadSceneMode::Additive, kModuleScene});
    Outcome moduleLoaded;
    moduleLoaded.Attach(*module);
    module->Execute();
    ASSERT_TRUE(moduleRig.Wait(moduleLoaded, 10));
    EXPECT_TRUE(moduleLoaded.Result());
    EXPECT_NE(moduleRig.Registered<SceneModule>(), nullptr);
}

TEST(LoadModuleTemplateCommand, TheInstanceOutlivesSceneChangesUntilTheModuleIsUnloaded) {
    ModuleRig rig({Guid::kPlainConfig});
    rig.ShowAndWait("PlainModule");
    // A Handle instead of a raw pointer: it may still be asked after the object is destroyed and
    // then gives null, which the end of the test relies on.
    engine::Handle<PlainModule> module(rig.Registered<PlainModule>());

    // Single mode replaces the scenes already loaded, so an instance that lived in one of them
    // would be destroyed along with it.
    auto load = Scenes(rig).LoadSceneAsync(kSecondScene, engine::LoadSceneMode::Single);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return load->IsDone(); }, 10));
    // One more frame, so that destructions caused by the scene change have taken effect before the
    // handle is read.
    rig.rt.Step();
    ASSERT_NE(module.Get(), nullptr);
    EXPECT_EQ(rig.Registered<PlainModule>(), module.Get());

    Outcome hidden;
    hidden.Attach(*rig.Controller().HideModule("PlainModule"));
    ASSERT_TRUE(rig.Wait(hidden));
    rig.rt.Step();
    EXPECT_EQ(module.Get(), nullptr);
    EXPECT_EQ(rig.Registry().ModuleContainersCount(), 0u);
}

// ---- Installing a module's parts ----

TEST(ExtraBindingsFromRootObjects, InstallsTheModuleThenTheViewThenTheUiWhateverTheHierarchy) {
    ModuleRig rig({Guid::kOrderConfig});
    rig.rt.ExpectError("Unknown base type for ModulesTests.ModuleFramework.StrayComponent");
    rig.ShowAndWait("OrderModule");

    Lines installed;
    // Keeps the install lines in their order and drops whatever else the hooks wrote during the
    // show.
    for (const std::string& line : Journal())
        if (line.ends_with(" installed")) installed.push_back(line);
    // StrayComponent has no known base type, yet it is installed all the same, after the known
    // parts: the logged error does not stop the installation.
    EXPECT_EQ(installed,
              (Lines{"OrderModule installed", "OrderView installed", "OrderUi installed", "StrayComponent installed"}));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error,
                                      "Unknown base type for ModulesTests.ModuleFramework.StrayComponent"));

    auto* module = rig.Registered<OrderModule>();
    ASSERT_NE(module, nullptr);
    const auto& record = rig.Registry().GetContainer(*module);
    EXPECT_NE(dynamic_cast<OrderView*>(record.View), nullptr);  // found on an inactive object
    EXPECT_NE(dynamic_cast<OrderUi*>(record.Ui), nullptr);
    EXPECT_EQ(dynamic_cast<OrderView*>(record.View)->Module(), module);
}

TEST(ExtraBindingsFromRootObjects, BindsTheStateBehavioursOfInactiveAnimators) {
    ModuleRig rig({});
    engine::SceneObject* root = rig.rt.Create("Module");
    root->AddComponent<PlainModule>();
    engine::SceneObject* states = rig.rt.Create("States", &root->GetTransform());
    // Switched off before the animator is added, so a search limited to active objects would miss
    // it.
    states->SetActive(false);
    auto controller = std::make_shared<engine::AnimatorController>();
    // The smallest graph that serves: one layer, one state and one behaviour, so a single object
    // has to come back.
    controller->AddLayer("Base").AddState("Idle").AddBehaviour<TestBehaviour>();
    auto* animator = states->AddComponent<engine::Animator>();
    animator->SetController(controller);

    // The returned container has to be kept, because the test owns it and resolves from it below.
    auto container = rig.InstallModule(*root);

    std::vector<TestBehaviour*> behaviours = animator->GetBehaviours<TestBehaviour>();
    ASSERT_EQ(behaviours.size(), 1u);
    // It must be the instance in this animator's graph. Another copy would belong to no running
    // animator, and whoever had it injected would hear nothing of the state changes.
    EXPECT_EQ(container->TryResolve<TestBehaviour>(), behaviours[0]);
    // The cast converts to the interface part, whose address may differ from that of the behaviour
    // itself.
    EXPECT_EQ(container->TryResolve<ITestBehaviour>(), static_cast<ITestBehaviour*>(behaviours[0]));
    EXPECT_NE(rig.Registered<PlainModule>(), nullptr);
}

TEST(ExtraBindingsFromRootObjects, BindsTheStateBehavioursOfAGraphFromContentBeforeItsAnimatorWakes) {
    ModuleRig rig({});
    // The result is dropped: naming the type here makes the component class known before the
    // template is read.
    engine::TypeOf<Korvo::Core::UI::AnimatorControllerSource>();
    const engine::AssetLocation* location = rig.Catalogue().FindByGuid("a0d1e0000000000000000000000000f1");
    ASSERT_NE(location, nullptr);
    auto* asset = dynamic_cast<engine::TemplateAsset*>(rig.Catalogue().LoadNow(*location));
    ASSERT_NE(asset, nullptr);
    // Instantiated with the project container, without a command or a frame step. The module is
    // registered by the time the call returns, while the animator under "States" has had no frame
    // to wake in.
    engine::SceneObject* root = engine::Instantiate(*asset, nullptr, &rig.Project());
    ASSERT_NE(root, nullptr);

    auto* module = rig.Registered<PlainModule>();
    ASSERT_NE(module, nullptr);
    auto* animator = root->GetTransform().Find("States")->Object().GetComponent<engine::Animator>();
    std::vector<TestBehaviour*> behaviours = animator->GetBehaviours<TestBehaviour>();
    ASSERT_EQ(behaviours.size(), 1u);
    // Bound in the module's own container, and still the animator's object once it woke (no second graph).
    EXPECT_EQ(module->Container()->TryResolve<TestBehaviour>(), behaviours[0]);
    // The critical step: if waking built the graph anew, the animator would run new behaviours
    // while the container went on handing out the old ones. The pointer comparison below would
    // then fail.
    root->GetTransform().Find("States")->Object().SetActive(true);
    rig.rt.Step();
    EXPECT_EQ(animator->GetBehaviours<TestBehaviour>(), behaviours);
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// ---- Configs and their installers ----

TEST(LoadingModuleConfig, ANewConfigIsAnUnloadOnHideModuleNamedModuleNameWithNothingToLoad) {
    RegisterModuleTestTypes();
    // A plain local with nothing read from content, so the values below come from the class's own
    // initialisers.
    LoadingModuleConfig config;
    EXPECT_EQ(config.Name(), "ModuleName");
    EXPECT_EQ(config.LoadMode(), LoadingModuleConfig::Mode::UnloadOnHide);
    EXPECT_FALSE(config.LoadOnStart());
    EXPECT_TRUE(config.UnloadOnHide());
    EXPECT_TRUE(config.Scenes().empty());
    EXPECT_TRUE(config.Configs().empty());
    EXPECT_FALSE(config.IsAssetRefValid());
    EXPECT_TRUE(config.IsCanShow(std::make_shared<TestArgs>()));  // no validator: always
    // With Single as the default, an entry that leaves the mode out would unload the scenes
    // already present.
    EXPECT_EQ(SceneLoadingSettings{}.m_mode, engine::LoadSceneMode::Additive);
}

TEST(ConfigsInstaller, ANullListIsAnError) {
    engine::Container container;
    // A null list throws instead of counting as an empty one, so a forgotten list shows up at
    // installation.
    EXPECT_THROW(Scripts::Loading::ConfigsInstaller::InstallBindings(container, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ModulesTests::ModuleFramework
