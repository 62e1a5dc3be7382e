// The level loader and its resource loaders: show, reuse, hide, switch, preload, unload (also during a load),
// data-asset levels, and missing or broken content. Fixtures: tests/data/gamecore/loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameCoreTestSupport.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "gamecore/levels/LevelResourceLoader.h"

namespace gamecore_test {
namespace {

using GC::Gameplay::LevelInfo;
using GC::Gameplay::LevelResourceLoader;
using State = LevelResourceLoader::State;

/// A level that journals "<name> init", "<name> init config" (shown with a level data asset) and "<name> deinit".
class CountingLevel final : public LevelInfo {
public:
    // The list is one function-local static shared by all instances, so entries stay readable
    // after the level that wrote them is destroyed. It also outlives a test, which is why
    // LoaderRig clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Initialize(GC::Gameplay::LevelConfig* config) override {
        // The base runs first here and last in DeInitialize, so each entry is written while the
        // base is initialized. The suffix depends only on the pointer: a null config gives "LevelA
        // init", a real one "scene init config".
        LevelInfo::Initialize(config);
        Journal().push_back(m_name + (config ? " init config" : " init"));
    }
    void DeInitialize() override {
        Journal().push_back(m_name + " deinit");
        LevelInfo::DeInitialize();
    }
    static void Describe(engine::TypeBuilder<CountingLevel>& t) {
        t.Name("GameCoreTests.CountingLevel").Base<LevelInfo>();
        t.Field("m_name", &CountingLevel::m_name);
    }

private:
    // Filled from content through the field registered in Describe, so the fixtures decide which
    // name appears in the journal.
    std::string m_name;
};

constexpr const char* kLateLevel = "ff3b2018379941a495163ff2e7852ffc";  ///< read by no content: loads a frame later

/// The project container with the assets provider, the loader config of the fixtures and the resource loader
/// factory; the loader scene instantiated through it.
struct LoaderRig {
    // Declared before the runtime and therefore destroyed after it: the preferences service is
    // opened on this folder, which has to outlast it.
    modules_test::TempFolder folder;
    engine::TestRuntime rt;
    // Not owned: it points at a component of the instantiated scene root and is set by the last
    // line of the constructor.
    GC::Gameplay::LevelLoader* loader = nullptr;

    LoaderRig() {
        RegisterTypes();
        // Done before the catalogue is indexed or loaded, because the fixture templates refer to
        // this test-only type.
        engine::TypeOf<CountingLevel>();
        CountingLevel::Journal().clear();
        rt.Rt().Get<engine::PreferencesService>().Open(folder.Path());
        EXPECT_TRUE(Catalogue().Index(TestData("loader")));
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        auto& project = rt.Rt().Get<engine::ProjectContext>();
        // The installer has to be in the list before Install runs. The config and the factory are
        // then bound directly, still ahead of Instantiate, which is given this container for the
        // scene's components.
        project.CodeInstallers().push_back(std::make_shared<::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller>());
        project.Install();
        // Binds the address of the object that AddContent edits, so an entry added after
        // construction is visible to the loader without binding again.
        Project().Bind<GC::Model::GameCoreConfig>().FromInstance(&Config());
        Project().BindFactory<LevelResourceLoader, std::string>();
        auto* scene = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*Catalogue().Find("Loader/Scene")));
        engine::SceneObject* root = engine::Instantiate(*scene, nullptr, &Project());
        loader = root->GetComponent<GC::Gameplay::LevelLoader>();
    }
    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    GC::Model::GameCoreConfig& Config() {
        auto* asset = dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*Catalogue().Find("Loader/Config")));
        return *asset->As<GC::Model::GameCoreConfig>();
    }
    /// Adds an id whose content is the asset of `key`; a key no content read loads on a later frame.
    void AddContent(const std::string& id, const std::string& key) {
        // The key and the id go to the ends of two separate lists, so both lines are needed for
        // one new level.
        Config().LevelsConfigAssets()->Levels.emplace_back(key);
        Config().LevelsConfigAssets()->LevelInfos.push_back({id, true});
    }
    /// Shows `id` and returns what the callback got (null when it has not called back).
    LevelInfo* Show(const std::string& id, bool reshow = false) {
        // The callback writes to a local of this call, so use this only for content that loads or
        // fails before Show returns. Tests of a later load pass their own callback, with captures
        // that live through the Step.
        LevelInfo* shown = nullptr;
        loader->Show(id, [&shown](LevelInfo* level) { shown = level; }, reshow);
        return shown;
    }
    engine::SceneObject& Child(const char* name) { return loader->GetTransform().Find(name)->Object(); }
    std::vector<std::string>& Journal() { return CountingLevel::Journal(); }
};

TEST(LevelLoader, AShownLevelIsHandedBackAsItIsUnlessReshownAndAHiddenOneComesBackFresh) {
    LoaderRig rig;
    LevelInfo* first = rig.Show("a");
    ASSERT_NE(first, nullptr) << "content read with the config loads inside the call";
    EXPECT_TRUE(rig.Child("LevelRoot").ActiveSelf());
    EXPECT_EQ(rig.Show("a"), first);
    // A single entry shows that the second Show neither initialized the level again nor made a new
    // one.
    EXPECT_EQ(rig.Journal(), (std::vector<std::string>{"LevelA init"}));

    // A handle reads null once its object is destroyed, whereas the raw pointer `first` would
    // dangle after the hide.
    engine::Handle<LevelInfo> old = first;
    EXPECT_TRUE(rig.loader->TryHideCurrentLevel());
    EXPECT_FALSE(rig.loader->TryHideCurrentLevel()) << "nothing is shown";
    EXPECT_FALSE(rig.loader->IsLevelShowed());
    EXPECT_EQ(old.Get(), nullptr) << "the instance is destroyed";
    EXPECT_FALSE(rig.Child("LevelRoot").ActiveSelf());
    // Hiding keeps the id, so a non-empty CurrentLevelId does not mean that a level is shown;
    // IsLevelShowed tells that.
    EXPECT_EQ(rig.loader->CurrentLevelId(), "a");
    EXPECT_EQ(rig.loader->CurrentLevel(), nullptr) << "a destroyed instance reads as absent";

    LevelInfo* again = rig.Show("a");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rig.loader->Loaders().size(), 1u) << "shown again from the content still loaded";
    rig.Show("a", true);
    // Show, hide, show and reshow give init, deinit, init, then deinit and init together: a reshow
    // ends the running instance before it starts the next.
    EXPECT_EQ(rig.Journal(), (std::vector<std::string>{"LevelA init", "LevelA deinit", "LevelA init", "LevelA deinit",
                                                       "LevelA init"}));
}

TEST(LevelLoader, ShowingAnotherLevelHidesTheFirstAndLetsItsContentGo) {
    LoaderRig rig;
    engine::Handle<LevelInfo> a = rig.Show("a");
    LevelInfo* b = rig.Show("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a.Get(), nullptr);
    // The old level is deinitialized before the new one is initialized, so the two are never live
    // together.
    EXPECT_EQ(rig.Journal(), (std::vector<std::string>{"LevelA init", "LevelA deinit", "LevelB init"}));
    EXPECT_EQ(rig.loader->Loaders().count("a"), 0u);
    EXPECT_EQ(rig.loader->CurrentLevelId(), "b");
    EXPECT_EQ(rig.loader->CurrentLevelReactive().Value().Get(), b);
}

TEST(LevelLoader, APreloadInFlightIsSharedByTheShowAndTheyCallBackInTheOrderAsked) {
    LoaderRig rig;
    rig.AddContent("late", kLateLevel);
    rig.Show("a");
    std::vector<std::string> order;
    rig.loader->Load("late", [&order](LevelResourceLoader& l) { order.push_back("preload " + l.Id()); });
    // The key was read by no earlier content, so Load returns with the state still Loading and
    // both callbacks wait.
    EXPECT_EQ(rig.loader->GetLevelResourceLoader("late")->CurState().Value(), State::Loading);
    rig.loader->Show("late", [&order](LevelInfo* level) { order.push_back(level ? "shown" : "none"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(rig.loader->CurrentLevelId(), "a") << "the shown level stays until the load completes";
    // One step finishes the shared load and runs both callbacks in the order they were queued; the
    // switch away from "a" happens in the same step.
    rig.rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"preload late", "shown"}));
    EXPECT_EQ(rig.loader->CurrentLevelId(), "late");
    EXPECT_EQ(rig.loader->Loaders().count("a"), 0u);

    // Loaded now: a load calls back before it returns.
    bool called = false;
    rig.loader->Load("late", [&called](LevelResourceLoader& l) { called = l.IsLoaded().Value(); });
    EXPECT_TRUE(called);
}

TEST(LevelLoader, AnUnloadDuringALoadComesRightAfterTheLoadsCallbacks) {
    LoaderRig rig;
    rig.AddContent("late", kLateLevel);
    std::vector<std::string> order;
    rig.loader->Load("late", [&order](LevelResourceLoader& l) { order.push_back(l.Asset() ? "loaded" : "empty"); });
    // Asked while the load is in flight, this waits instead of cancelling it. The asset tells the
    // two moments apart: still present in the load's callback, gone in this one.
    rig.loader->TryUnload("late", [&order](LevelResourceLoader& l) { order.push_back(l.Asset() ? "held" : "unloaded"); });
    EXPECT_TRUE(order.empty());
    rig.rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "unloaded"}));
    EXPECT_TRUE(rig.loader->Loaders().empty());
}

TEST(LevelLoader, UnloadingForgetsTheLoaderAndHidesTheShownLevelFirst) {
    LoaderRig rig;
    std::string unloaded;
    rig.loader->TryUnload("never", [&unloaded](LevelResourceLoader& l) { unloaded = l.Id(); });
    EXPECT_EQ(unloaded, "never") << "made, unloaded at once and called back";
    EXPECT_TRUE(rig.loader->Loaders().empty());

    rig.Show("b");
    // The string still holds "never" from the first unload, so reading "b" afterwards proves that
    // this callback ran as well.
    rig.loader->TryUnload("b", [&unloaded](LevelResourceLoader& l) { unloaded = l.Id(); });
    EXPECT_EQ(unloaded, "b");
    EXPECT_EQ(rig.Journal(), (std::vector<std::string>{"LevelB init", "LevelB deinit"}));
    // Unlike a hide, which leaves the id in place, unloading the shown level also empties the
    // current id.
    EXPECT_TRUE(rig.loader->CurrentLevelId().empty());
    EXPECT_FALSE(rig.loader->IsLevelShowed());
    EXPECT_EQ(rig.loader->GetActiveLevelResourceLoader(), nullptr);
}

TEST(LevelLoader, ALevelDataAssetIsHandedToTheLevelObjectOfTheScene) {
    LoaderRig rig;
    LevelInfo* shown = rig.Show("data");
    ASSERT_NE(shown, nullptr);
    // The level is the object already standing in the scene, not an instance made from a template,
    // which is why LevelRoot stays inactive below.
    EXPECT_EQ(&shown->Object(), &rig.Child("SceneLevel"));
    EXPECT_TRUE(rig.Child("SceneLevel").ActiveSelf());
    EXPECT_NE(shown->BaseLevelConfig(), nullptr);
    EXPECT_FALSE(rig.Child("LevelRoot").ActiveSelf());
    rig.Show("a");
    // The object can still be found after the switch: a scene level is deactivated, while an
    // instantiated one is destroyed.
    EXPECT_FALSE(rig.Child("SceneLevel").ActiveSelf());
    EXPECT_EQ(rig.Journal(), (std::vector<std::string>{"scene init config", "scene deinit", "LevelA init"}));
}

TEST(LevelLoader, MissingOrBrokenContentCallsBackWithNothingAndIsTriedAgainLater) {
    LoaderRig rig;
    // Registered before the calls that log them. The first belongs to "nope", the second to
    // "broken", and the last two both come from showing "nolevel".
    for (const char* error : {"LevelResourceLoader: no level content is named 'nope'", "no asset has this GUID or address",
                              "the template 'NoLevel' carries no LevelInfo on its root",
                              "LevelLoader: level 'nolevel' has no level object to show"})
        rig.rt.ExpectError(error);
    rig.Show("a");
    bool called = false;
    rig.loader->Show("nope", [&called](LevelInfo* level) { called = level == nullptr; });
    EXPECT_TRUE(called) << "the caller hears of the failure at once";
    EXPECT_EQ(rig.loader->GetLevelResourceLoader("nope")->CurState().Value(), State::None);
    EXPECT_EQ(rig.loader->CurrentLevelId(), "a") << "the shown level stays";

    rig.AddContent("broken", "00000000000000000000000000000000");
    // Reset because the "nope" callback left it true, which would let the next check pass without
    // any callback.
    called = false;
    rig.loader->Load("broken", [&called](LevelResourceLoader& l) { called = l.Asset() == nullptr; });
    rig.rt.Step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(rig.loader->GetLevelResourceLoader("broken")->IsLoaded().Value());

    // This content is found but has no level to show, and "a" is no longer shown afterwards; the
    // unknown id "nope" had left it in place.
    EXPECT_EQ(rig.Show("nolevel"), nullptr);
    EXPECT_FALSE(rig.loader->IsLevelShowed());
}

TEST(LevelLoader, ALoadThatMeetsAnUnloadInProgressWaitsForItToEnd) {
    LoaderRig rig;
    LevelResourceLoader* resource = rig.loader->GetLevelResourceLoader("a");
    bool reloaded = false;
    bool asked = false;
    // Unloading is passed through inside the Unload call, so a subscriber is the way to act at
    // that moment. `asked` limits the request to one, even if the state changes again.
    auto watch = resource->CurState().Subscribe([&](const State& state) {
        if (state != State::Unloading || asked) return;
        asked = true;
        resource->Load([&reloaded](LevelResourceLoader& l) { reloaded = l.IsLoaded().Value(); });
    });
    // Null callbacks are accepted here. The content of "a" loads inside the call, so the following
    // Unload starts from a loaded state.
    resource->Load(nullptr);
    resource->Unload(nullptr);
    EXPECT_TRUE(asked);
    // The request was made during Unload yet is still pending when it returns; stepping the
    // runtime completes it.
    EXPECT_FALSE(reloaded);
    EXPECT_TRUE(rig.rt.StepUntil([&] { return reloaded; }, 30)) << "loaded again once the unload was over";
    // Ends the subscription while the flags captured by reference still exist.
    watch.Dispose();
}

struct TrackData : GC::Gameplay::LevelConfig {
    static void Describe(engine::TypeBuilder<TrackData>& t) { t.Name("GameCoreTests.TrackData").Base<GC::Gameplay::LevelConfig>(); }
};

TEST(TypedLevelInfo, TakesItsOwnDataClassAndRefusesAnother) {
    engine::TestRuntime rt;
    RegisterTypes();
    engine::TypeOf<GC::Gameplay::TypedLevelInfo<TrackData>>();
    auto* level = rt.Create("Typed")->AddComponent<GC::Gameplay::TypedLevelInfo<TrackData>>();
    TrackData data;
    level->Initialize(&data);
    EXPECT_EQ(level->TypedLevelConfig(), &data);
    EXPECT_EQ(level->BaseLevelConfig(), &data);
    // The level only points at the data, which belongs to the test, so deinitializing clears both
    // views of it and leaves the object alone.
    level->DeInitialize();
    EXPECT_EQ(level->TypedLevelConfig(), nullptr);
    EXPECT_EQ(level->BaseLevelConfig(), nullptr);
    level->Initialize(nullptr);
    EXPECT_EQ(level->TypedLevelConfig(), nullptr);
    GC::Gameplay::LevelConfig other;
    // A plain LevelConfig is not a TrackData, so the call throws instead of leaving a null typed
    // config; a null argument, as above, is accepted.
    EXPECT_THROW(level->Initialize(&other), std::bad_cast);
}

}  // namespace
}  // namespace gamecore_test
