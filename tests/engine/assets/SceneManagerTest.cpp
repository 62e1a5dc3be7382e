/*
 * Checks how scenes are listed, loaded, replaced, unloaded and made active, and what happens to
 * their objects and containers on the way. The fixture indexes the catalogue, binds a service in
 * the project container and records load and unload events as text, so a test can compare their
 * order with one list. Requests return an operation that completes on a later frame; most tests
 * drive it to the end with a helper and then inspect the manager. The last test uses its own
 * folder and runtime, because it needs a faulty build list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetTestTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine::assets_test {
namespace {

// Keeps the order of the input, so comparisons against the result also check the order of the
// roots.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->Name());
    return out;
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(Fixtures("catalogue")));
        // Binding on the project container lets scene objects receive the service through their
        // scene's container, which has this one as its parent.
        rt.Rt().Get<ProjectContext>().GetContainer().Bind<Service>().FromInstance(&service);
        scenes.EventSceneLoaded.Add([this](const std::string& name, int index) {
            events.push_back("loaded " + name + " " + std::to_string(index));
        });
        scenes.EventSceneUnloaded.Add([this](const std::string& name) { events.push_back("unloaded " + name); });
    }

    /// Runs the operation to its end; false when it failed or did not finish.
    bool Run(const std::shared_ptr<SceneOperation>& op) {
        // The wait is bounded, so an operation that never completes gives false instead of hanging
        // the test. Success is looked at only once the operation is done.
        return rt.StepUntil([&] { return op->IsDone(); }, 5) && op->Succeeded();
    }

    // Declared before the runtime and so destroyed after it: the project container holds a pointer
    // to this object for as long as the runtime lives.
    Service service;
    TestRuntime rt;
    // Fetched before SetUp indexes the catalogue, so the build list these tests see has to come
    // from content indexed after this point.
    SceneManager& scenes = rt.Rt().Get<SceneManager>();
    std::vector<std::string> events;
};

TEST_F(Scenes, TheBuildListComesFromTheCatalogue) {
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 2);
    // A scene in the build list can be named and compared before it is loaded; validity and being
    // loaded are separate states.
    Scene start = scenes.GetSceneByBuildIndex(0);
    EXPECT_TRUE(start.IsValid());
    EXPECT_FALSE(start.IsLoaded());
    EXPECT_EQ(start.Name(), "Start");
    EXPECT_EQ(start.BuildIndex(), 0);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1).Name(), "Game");
    // The list holds indices 0 and 1, so 2 and -1 are just outside it on either side and give an
    // invalid scene, not an error.
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(2).IsValid());
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(-1).IsValid());
    // Lighting is in the catalogue but not in the build list: it can be reached by name, and its
    // index is -1.
    EXPECT_EQ(scenes.GetSceneByName("Lighting").BuildIndex(), -1);
    EXPECT_EQ(scenes.SceneCount(), 0);
    EXPECT_FALSE(scenes.GetActiveScene().IsValid());
}

TEST_F(Scenes, ALoadCompletesOnALaterFrameWithTheSceneInjectedAndAwake) {
    auto op = scenes.LoadSceneAsync(0);
    // The request itself must change nothing visible. Callers can rely on having the operation in
    // hand before any event fires.
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(events.empty());
    rt.Step();
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    Scene start = op->GetScene();
    EXPECT_TRUE(start.IsLoaded());
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene(), start);
    EXPECT_EQ(Names(start.GetRootObjects()), (std::vector<std::string>{"CoreLoader", "Camera"}));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Start 0"}));
    auto* loader = start.GetRootObjects()[0]->GetComponent<NeedsService>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->m_awoken);
    EXPECT_TRUE(loader->m_sawServiceInAwake);  // from the project container, through the scene container
    ASSERT_NE(start.GetContainer(), nullptr);
    // The parent link is what makes a project binding reachable from a scene while leaving the
    // scene free to override it.
    EXPECT_EQ(start.GetContainer()->Parent(), &rt.Rt().Get<ProjectContext>().GetContainer());
}

TEST_F(Scenes, ExtraBindingsRunOnTheSceneContainerWithTheRootsBeforeAnythingIsInjected) {
    Service sceneService{7};
    std::vector<std::string> roots;
    bool injectedBefore = true;
    // The callback runs during the load, after the roots are built and before injection. That is
    // the only moment when a binding can still reach the scene's own objects.
    auto op = scenes.LoadSceneAsync("Start", LoadSceneMode::Single,
                                     [&](Container& container, const std::vector<SceneObject*>& r) {
                                         roots = Names(r);
                                         // CoreLoader comes first among the roots and carries the
                                         // component. A null service here shows that injection has
                                         // not started; the flag starts as true so that a callback
                                         // that never ran would fail the check.
                                         injectedBefore = r[0]->GetComponent<NeedsService>()->m_service != nullptr;
                                         container.Bind<Service>().FromInstance(&sceneService);
                                     });
    ASSERT_TRUE(Run(op)) << op->Error();
    EXPECT_EQ(roots, (std::vector<std::string>{"CoreLoader", "Camera"}));
    EXPECT_FALSE(injectedBefore);
    // The scene's own binding wins over the project's for the scene's objects.
    auto* loader = op->GetScene().GetRootObjects()[0]->GetComponent<NeedsService>();
    // Compared by address, because the project's Service would also satisfy a mere null check.
    EXPECT_EQ(loader->m_service, &sceneService);
    EXPECT_TRUE(loader->m_sawServiceInAwake);
}

TEST_F(Scenes, SceneObjectsKeepTheirFlagsAndLocalReferences) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync("Game")));
    auto roots = scenes.GetSceneByName("Game").GetRootObjects();
    ASSERT_EQ(Names(roots), (std::vector<std::string>{"Level", "Hidden"}));
    EXPECT_FALSE(roots[1]->ActiveSelf());
    EXPECT_EQ(roots[0]->GetComponent<Widget>()->m_target.Get(), roots[1]);  // ids span the scene's roots
}

TEST_F(Scenes, ASingleLoadReplacesEveryLoadedSceneButKeepsObjectsMarkedToStay) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(0)));
    SceneObject* camera = scenes.GetSceneByBuildIndex(0).GetRootObjects()[1];
    // The mark is put on the root of the camera's tree, reached through its transform. The camera
    // is itself a root here, so it is the object that gets marked.
    rt.World().DontDestroyOnLoad(&camera->GetTransform().Root()->Object());
    EXPECT_TRUE(camera->IsKeptAcrossSceneChanges());
    SceneObject* made = rt.Create("MadeByCode");  // joins the active scene
    EXPECT_EQ(made->SceneId(), scenes.GetActiveScene().Id());
    // Taken while Start is loaded: after the change the scene reports no container, so this is the
    // last chance to bind something to it.
    Container* oldContainer = scenes.GetSceneByBuildIndex(0).GetContainer();
    CountingDisposable disposable;
    oldContainer->Bind<CountingDisposable>().FromInstance(&disposable);
    // Handles are used for objects that are expected to die, since a handle reads as null
    // afterwards while a raw pointer could not be examined.
    Handle<SceneObject> loader(scenes.GetSceneByBuildIndex(0).GetRootObjects()[0]);
    Handle<SceneObject> madeHandle(made);
    events.clear();

    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1, LoadSceneMode::Single)));
    // The old scene is reported unloaded before the new one is reported loaded, so listeners never
    // see the two overlap in a single load.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Start", "loaded Game 1"}));
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(0).IsLoaded());
    EXPECT_EQ(scenes.GetSceneByBuildIndex(0).GetContainer(), nullptr);
    // One means disposed exactly once; a container torn down twice would show 2.
    EXPECT_EQ(disposable.disposed, 1);
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(loader.Get(), nullptr);
    EXPECT_EQ(madeHandle.Get(), nullptr);
    EXPECT_TRUE(camera->IsAlive());
    // Zero is the id for belonging to no scene. The kept object leaves Start instead of moving
    // into Game.
    EXPECT_EQ(camera->SceneId(), 0u);
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Game");
}

TEST_F(Scenes, AdditiveLoadsAndUnloadsLeaveTheOtherScenesAlone) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    ASSERT_TRUE(Run(scenes.LoadSceneAsync("Lighting", LoadSceneMode::Additive)));
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneAt(0).Name(), "Game");
    EXPECT_EQ(scenes.GetSceneAt(1).Name(), "Lighting");
    // An additive load also makes the new scene the active one, which matters to code that creates
    // objects straight afterwards.
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Lighting");
    Scene lighting = scenes.GetSceneByName("Lighting");
    Handle<SceneObject> sun(lighting.GetRootObjects()[0]);
    Container* lightingContainer = lighting.GetContainer();
    CountingDisposable disposable;
    lightingContainer->Bind<CountingDisposable>().FromInstance(&disposable);
    events.clear();

    auto unload = scenes.UnloadSceneAsync("Lighting");
    // Unloading is deferred like loading, so the scene's objects must not be assumed gone when the
    // call returns.
    EXPECT_FALSE(unload->IsDone());
    ASSERT_TRUE(Run(unload));
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Lighting"}));
    EXPECT_EQ(sun.Get(), nullptr);
    EXPECT_EQ(disposable.disposed, 1);
    EXPECT_FALSE(lighting.IsLoaded());
    EXPECT_EQ(scenes.SceneCount(), 1);
    // The active scene was the one unloaded, so the role passes to the scene that remains.
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Game");
    EXPECT_EQ(Names(scenes.GetSceneByBuildIndex(1).GetRootObjects()), (std::vector<std::string>{"Level", "Hidden"}));
}

TEST_F(Scenes, TheActiveSceneCanBeChosen) {
    rt.ExpectError("SceneManager: SetActiveScene('Start'): the scene is not loaded.");
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    ASSERT_TRUE(Run(scenes.LoadSceneAsync("Lighting", LoadSceneMode::Additive)));
    Scene game = scenes.GetSceneByBuildIndex(1);
    EXPECT_TRUE(scenes.SetActiveScene(game));
    // New objects without a parent join the active scene. Lighting was loaded last, so Game's id
    // here proves that the choice took effect.
    EXPECT_EQ(rt.Create("Spawned")->SceneId(), game.Id());
    // Start is valid but not loaded, so the request is refused with false and a logged error.
    EXPECT_FALSE(scenes.SetActiveScene(scenes.GetSceneByBuildIndex(0)));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "SetActiveScene('Start'): the scene is not loaded"));
}

TEST_F(Scenes, MembershipFollowsTheTreeAnObjectIsIn) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    ASSERT_TRUE(Run(scenes.LoadSceneAsync("Lighting", LoadSceneMode::Additive)));
    Scene game = scenes.GetSceneByBuildIndex(1);
    Scene lighting = scenes.GetSceneByName("Lighting");
    SceneObject* sun = lighting.GetRootObjects()[0];
    SceneObject* level = game.GetRootObjects()[0];
    // A parent decides the scene for a new object, ahead of the active scene.
    SceneObject* ray = rt.Create("Ray", &sun->GetTransform());
    EXPECT_EQ(ray->SceneId(), lighting.Id());
    ray->GetTransform().SetParent(&level->GetTransform());  // into another scene's tree
    EXPECT_EQ(ray->SceneId(), game.Id());
    ray->GetTransform().SetParent(nullptr);  // out to the root: stays in that scene
    EXPECT_EQ(ray->SceneId(), game.Id());
    // The detached object is added after the roots that were there already.
    EXPECT_EQ(Names(game.GetRootObjects()), (std::vector<std::string>{"Level", "Hidden", "Ray"}));
}

TEST_F(Scenes, ObjectsMadeWhileNoSceneIsLoadedBelongToNoneAndSurviveSceneChanges) {
    // There is no active scene to join yet, so the id is 0, and two single loads in a row leave
    // the object alone.
    SceneObject* early = rt.Create("Early");
    EXPECT_EQ(early->SceneId(), 0u);
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(0)));
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    EXPECT_TRUE(early->IsAlive());
}

TEST_F(Scenes, ARoutineAwaitsASceneLoad) {
    struct Host : Component {};
    auto* host = rt.Create("Host")->AddComponent<Host>();
    bool loaded = false;
    // The lambda takes its state as parameters and captures nothing. The closure is a temporary
    // that is gone once this statement ends, while parameters live in the coroutine's own frame.
    host->StartRoutine([](SceneManager& s, bool* out) -> Routine {
        auto op = s.LoadSceneAsync("Lighting", LoadSceneMode::Additive);
        // Suspends until the operation is done, whether it succeeded or failed, so the result
        // still has to be read afterwards.
        co_await WaitFor{op};
        *out = op->Succeeded();
    }(scenes, &loaded));
    EXPECT_TRUE(rt.StepUntil([&] { return loaded; }, 5));
}

struct SceneFailureCase {
    const char* name;
    // A function and not a ready operation, because the cases are built before any fixture, and so
    // any manager, exists.
    std::function<std::shared_ptr<SceneOperation>(SceneManager&)> request;
    const char* error;
};
void PrintTo(const SceneFailureCase& c, std::ostream* os) { *os << c.name; }

class SceneFailures : public Scenes, public ::testing::WithParamInterface<SceneFailureCase> {};

TEST_P(SceneFailures, CompleteOnALaterFrameWithTheErrorLogged) {
    rt.ExpectError(GetParam().error);
    // Game is loaded first so that "AdditiveTwice" has a loaded scene to collide with, and so the
    // end of the test can show that a failed request left it in place. The events are then cleared
    // to leave only what the request causes.
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    events.clear();
    auto op = GetParam().request(scenes);
    // Even a request that can be seen to be wrong at once fails on a later frame, so callers
    // handle success and failure along the same path.
    EXPECT_FALSE(op->IsDone());
    rt.Step();
    ASSERT_TRUE(op->Failed());
    EXPECT_EQ(op->Error(), GetParam().error);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, GetParam().error));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(scenes.GetSceneByBuildIndex(1).IsLoaded());
}

// The errors quote a name but write a number as "build index 7", so the two ways to ask for a
// scene stay apart in the log.
INSTANTIATE_TEST_SUITE_P(
    Requests, SceneFailures,
    ::testing::Values(
        SceneFailureCase{"UnknownIndex", [](SceneManager& s) { return s.LoadSceneAsync(7); },
                         "Error on load scene by key build index 7: no such scene in the catalogue"},
        SceneFailureCase{"UnknownName", [](SceneManager& s) { return s.LoadSceneAsync("Nowhere"); },
                         "Error on load scene by key 'Nowhere': no such scene in the catalogue"},
        SceneFailureCase{"AdditiveTwice",
                         [](SceneManager& s) { return s.LoadSceneAsync("Game", LoadSceneMode::Additive); },
                         "Error on load scene by key 'Game': the scene is already loaded"},
        SceneFailureCase{"UnloadNotLoaded", [](SceneManager& s) { return s.UnloadSceneAsync(0); },
                         "Error on unload scene by key build index 0: the scene is not loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, ListenersCanBeRemoved) {
    int calls = 0;
    auto id = scenes.EventSceneLoaded.Add([&](const std::string&, int) { ++calls; });
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(0)));
    // The listener hears the first load and not the second, so the count stays at 1.
    scenes.EventSceneLoaded.Remove(id);
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(1)));
    EXPECT_EQ(calls, 1);
}

TEST(SceneBuildList, DuplicateIndicesAndGapsAreErrors) {
    RegisterTypes();
    TempContent folder;
    // Writes the smallest scene file needed here: identity and build index, with no objects, since
    // only the list is examined.
    auto scene = [&](const char* file, const char* guid, const char* name, int build) {
        folder.Write(file, std::string(R"({"guid": ")") + guid + R"(", "name": ")" + name +
                               R"(", "type": "scene", "build": )" + std::to_string(build) + "}");
    };
    // A and B both claim 0, C has 1 and D has 3. B is reported as the duplicate, and the missing 2
    // ends the list, so D is left out and two scenes remain: one at index 0, and C at 1.
    scene("a.scene.json", "5c000000000000000000000000000001", "A", 0);
    scene("b.scene.json", "5c000000000000000000000000000002", "B", 0);
    scene("c.scene.json", "5c000000000000000000000000000003", "C", 1);
    scene("d.scene.json", "5c000000000000000000000000000004", "D", 3);
    TestRuntime rt;
    // The text stops after "of " because the rest of the message is not pinned down by this test.
    rt.ExpectError("b.scene.json has the build index 0 of ");
    rt.ExpectError("SceneManager: the build list has no scene at index 2; scenes from index 3 on are left out.");
    ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(folder.Path()));
    auto& scenes = rt.Rt().Get<SceneManager>();
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 2);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1).Name(), "C");
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "b.scene.json has the build index 0 of"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "the build list has no scene at index 2"));
}

}  // namespace
}  // namespace engine::assets_test
