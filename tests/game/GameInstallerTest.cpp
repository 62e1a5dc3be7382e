/*
 * The project container is filled here with real bindings, an installer is run into it, and the
 * tests look at what can then be resolved and what was logged. The order matters: bindings are
 * installed, the container is started, and the start-up waiters run last, because the player's
 * fighter becomes resolvable only after them. The tests of the scene's installer build a chain of
 * three plain containers instead and check at which level a binding lands. Missing references are
 * expected to give an error in the log while the rest of the installation goes on. The last test
 * reads the shipped scene as JSON and compares ids, without a runtime.
 */
#include "game/installers/GameInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "gameconfig/PersonConfig.h"
#include "fighters/person/PersonBase.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/installers/CoreInstaller.h"
#include "framework/interfaces/IWaiter.h"
#include "gamecore/GameCoreTypes.h"
#include "gamecore/levels/LevelLoader.h"
#include "game/GameTypes.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "game/installers/GameSceneInstaller.h"
#include "levels/base/IGameCameras.h"
#include "levels/lighting/DirectionLightManager.h"
#include "levels/cameras/CamerasManager.h"
#include "modules/ModulesTypes.h"
#include "modules/ModulesTestSupport.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace {

using Installers::GameInstaller;
using Mono::Person::PersonBase;
using Mono::Person::Player::Player;
namespace Signals = Levels::Signals;

// The installer asset that FixtureInstaller looks up in the test levels the constructor indexes.
constexpr const char* kInstallerGuid = "e3a00000000000000000000000000005";
// A template that does load but whose root carries no Player. The "NoFighter" case repeats this
// guid literally in its expected message, so the two must change together.
constexpr const char* kNoFighterGuid = "e3a00000000000000000000000000004";

// The project container as start-up fills it: the framework's core bindings, then the game installer.
class GameInstallerTest : public ::testing::Test {
protected:
    // Runs before each test body, so a test starts with the types registered, the test levels
    // indexed and the core bindings in place, but with nothing from the game installer. That part
    // is left to Install, which lets a test register its expected errors or bind a config of its
    // own first.
    GameInstallerTest() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        Korvo::GameCore::RegisterGameCoreTypes();
        Game::RegisterGameTypes();
        m_catalogue.Index(POSEFIGHT_TEST_DATA "/levels");
        Korvo::Core::Installers::CoreInstaller().InstallBindings(Container());
        // What the player's fighter is injected with besides the installer's configs (the profile and the reward
        // tables, which the game's other installers bind).
        // The profile and the game data as saved records (the game's default items load and save them).
        m_rt.Rt().Get<engine::PreferencesService>().Open(m_folder.Path());
        // The save and load commands are bound as factories that take the persistence as an
        // argument, so it is supplied when a command is made and not bound here.
        Container().BindFactory<modules_test::SaveDataCommandT, Korvo::Storage::IPersistence&>();
        Container().BindFactory<modules_test::LoadDataCommandT, Korvo::Storage::IPersistence&>();
        modules_test::DataModelBase::BindData<modules_test::UserT>(Container());
        modules_test::DataModelBase::BindData<modules_test::GameDataModelT>(Container());
        // Bound by address: the container hands out this very member of the fixture, not one it
        // makes itself.
        Container().BindInstance(&m_rewards);
    }

    // The runtime's own project container, the same one for the constructor, the installers and
    // the checks, so whatever one of them binds the others can resolve.
    engine::Container& Container() { return m_rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    // Gives null when the guid is not in the index. Otherwise the asset is loaded on the spot and
    // cast to the installer's type.
    GameInstaller* FixtureInstaller() {
        const engine::AssetLocation* location = m_catalogue.FindByGuid(kInstallerGuid);
        return location ? engine::AssetTraits<GameInstaller>::Cast(m_catalogue.LoadNow(*location)) : nullptr;
    }
    // The container is started after the bindings are in. This does not run the waiters, so a
    // Player is still missing when it returns; RunWaiters has to follow.
    void Install(GameInstaller& installer) {
        installer.InstallBindings(Container());
        Container().Start();
    }
    /// Runs every start-up waiter bound, one after the other, as the loader does; false when one hangs.
    bool RunWaiters() {
        // The next waiter is asked for its command only when the one before has completed, so a
        // later one can build on what an earlier one bound.
        for (auto* waiter : Container().ResolveAll<Korvo::Core::Platform::Interfaces::IWaiter>()) {
            std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> command = waiter->GetWaiter();
            bool done = false;
            // The listener is added before Execute, so a command that completes inside Execute is
            // heard as well. The flag takes the command's result, so completing with false also
            // makes RunWaiters return false, not just running out of the 120 steps.
            command->AddCompleted([&done](auto&, bool result) { done = result; });
            command->Execute();
            if (!m_rt.StepUntil([&] { return command->IsCompleted(); }, 120) || !done) return false;
        }
        return true;
    }

    // Must stay the first member: the catalogue reference below is initialised from it, and
    // members are initialised in the order they are declared.
    engine::TestRuntime m_rt;
    // The preferences are opened in this folder, so the test's profile starts empty and does not
    // touch a real one.
    modules_test::TempFolder m_folder;
    Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager m_rewards;
    engine::AssetCatalogue& m_catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
};

// Follows one start-up through its three states: configs bound after Install, the fighter bound
// after the waiters, and the fighter usable after Init. The check in the middle, that no Player
// resolves yet, shows that it is the waiters that make it.
TEST_F(GameInstallerTest, BindsItsConfigsAndMakesThePlayersFighterOnceStartUpWaitsForIt) {
    GameInstaller* installer = FixtureInstaller();
    ASSERT_TRUE(installer);
    Install(*installer);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "GameInstaller -> InstallBindings()"));
    auto* config = Container().Resolve<Configs::GameConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->FinishRotationAngle(), 45.0f);
    ASSERT_TRUE(Container().Resolve<Configs::PersonConfig>());
    EXPECT_FALSE(Container().TryResolve<Player>()) << "not before the start-up waiters run";

    ASSERT_TRUE(RunWaiters());
    auto* fighter = Container().Resolve<Player>();
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->Object().Name(), "PlayerFighter");
    // The fighter belongs to the project container and not to a scene, so it has to survive a
    // change of scene.
    EXPECT_TRUE(fighter->Object().IsKeptAcrossSceneChanges());
    EXPECT_EQ(Container().Resolve<Player>(), fighter) << "one fighter for the run";
    // The empty profile has no skin to wear: the fighter says so and stays without a model.
    m_rt.ExpectError("ERROR: Player: TryLoadUserPersonSkin: no person skin is equipped!");
    // The expected error is registered before this call, since it is Init that logs it. Init still
    // returns normally, leaving the fighter alive and without a mesh.
    fighter->Init(nullptr);
    EXPECT_FALSE(fighter->PersonMesh());
    EXPECT_EQ(fighter->PersonState(), PersonBase::EPersonState::alive) << "injected from the project container";
    // An expected error still counts in the log, so the total is 1 and not 0; a second error of
    // whatever text would fail here.
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 1u);
}

// One way for the player template to be unusable. The errors serve twice: their texts are
// announced to the runtime, and their number is the exact count the log must show.
struct BrokenTemplateCase {
    const char* name;
    std::string key;
    std::vector<std::string> errors;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const BrokenTemplateCase& c, std::ostream* os) { *os << c.name; }

class GameInstallerBrokenTemplateTest : public GameInstallerTest,
                                        public ::testing::WithParamInterface<BrokenTemplateCase> {
protected:
    // An installer made here lists no configs: the tuning the game's default items read is bound by hand.
    ::Configs::GameConfig m_gameConfig;
};

// Start-up goes on without a player when its template is unusable: the error is in the log, nothing is bound.
TEST_P(GameInstallerBrokenTemplateTest, LogsTheErrorBindsNoPlayerAndLetsStartUpGoOn) {
    // Announced before the installer exists, because depending on the case the errors come from
    // the installation or from the waiters.
    for (const std::string& e : GetParam().errors) m_rt.ExpectError(e);
    GameInstaller installer;
    installer.m_playerPrefabReference = engine::AssetRef<engine::TemplateAsset>(GetParam().key);
    // Has to be bound before Install and RunWaiters, as the default items read it during start-up.
    Container().BindInstance(&m_gameConfig);
    Install(installer);
    // True means that the waiters completed with success: a template that cannot be used must not
    // stop or fail the start-up.
    EXPECT_TRUE(RunWaiters());
    EXPECT_FALSE(Container().TryResolve<Player>());
    // For "Unknown" this is 2, the loader's error and the installer's; for "NoFighter" it is 1,
    // since the load itself succeeds.
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), GetParam().errors.size());
    // Beyond the missing binding, no half-made fighter may be left standing in the world.
    EXPECT_EQ(m_rt.World().FindObjectOfType<PersonBase>(true), nullptr);
}

// The "Unknown" key is in no asset of the test levels, so loading fails and two errors follow. The
// names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, GameInstallerBrokenTemplateTest,
    ::testing::Values(BrokenTemplateCase{"Unknown", "e3a0000000000000000000000000dead",
                                         {"Error on load template by key 'e3a0000000000000000000000000dead'",
                                          "GameInstaller: the player template 'e3a0000000000000000000000000dead' "
                                          "did not load; no Player is bound."}},
                      BrokenTemplateCase{"NoFighter", kNoFighterGuid,
                                         {"GameInstaller: the root of the player template "
                                          "'e3a00000000000000000000000000004' carries no Player; no Player is bound."}},
                      BrokenTemplateCase{"NotSet", "",
                                         {"GameInstaller -> InstallBindings(): m_playerPrefabReference is not set; "
                                          "no Player is bound."}}),
    [](const ::testing::TestParamInfo<BrokenTemplateCase>& info) { return std::string(info.param.name); });

// ---- the signal table ----

TEST_F(GameInstallerTest, DeclaresTheFifteenGameSignalsInTheirOrder) {
    Install(*FixtureInstaller());
    const auto table = Signals::GameSignalTable();
    ASSERT_EQ(table.size(), 15u);
    // Runs parallel to the table, index by index, so a signal added, removed or moved there has to
    // be changed here too, along with the count of 15 and the fixed indexes used further down.
    const std::vector<std::string_view> ids = {
        "OnPush", "OnProjectionPromptLook", "OnReview", "OnNearWall", "PersonKilled", "", "OnSelected",
        "OnWardrobeFinished", "", "fight_finished", "chose_person_finger_update", "chose_person_finger_up",
        "chose_person_finger_down", "chose_person_select", "CatapultPower"};
    auto& bus = *Container().Resolve<engine::SignalBus>();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id, ids[i]) << i;
        // A signal is declared under its payload type and id together, so both are passed.
        EXPECT_TRUE(bus.IsDeclaredRaw(table[i].payload, table[i].id)) << i << " " << ids[i];
    }
    // The payload types are checked for four chosen positions; 5 and 8 are signals that the type
    // tells apart.
    EXPECT_EQ(table[5].payload, std::type_index(typeid(Fighters::DummySignalData)));
    EXPECT_EQ(table[8].payload, std::type_index(typeid(Signals::ItemStarViewPayload)));
    EXPECT_EQ(table[4].payload, std::type_index(typeid(Signals::PersonKilledPayload)));
    EXPECT_EQ(table[14].payload, std::type_index(typeid(float)));
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 0u) << "no signal declared twice";
}

// What the listeners of the signals rely on: a fire reaches the subscribers there are at that time, one call
// each; a listener that removed itself does not hear the next.
TEST_F(GameInstallerTest, AGameSignalReachesTheListenersOfTheMomentAndASelfRemovedOneOnlyOnce) {
    Install(*FixtureInstaller());
    auto& bus = *Container().Resolve<engine::SignalBus>();
    bus.Fire<int>(Signals::kOnPush, 0);  // nobody listens yet: nothing happens
    int pushes = 0;
    // Subscribed after the first fire, so the count ends at 1: the earlier signal is not kept and
    // replayed.
    bus.Subscribe<int>(Signals::kOnPush, [&](const int&) { ++pushes; });
    int wardrobe = 0;
    // Declared ahead of the subscription because the listener captures it by reference and needs
    // its value later, when the signal is fired and the assignment is long done.
    engine::SignalToken once;
    once = bus.Subscribe<Signals::WardrobeWidgetPayload>(Signals::kOnWardrobeFinished,
                                                         [&](const Signals::WardrobeWidgetPayload&) {
                                                             ++wardrobe;
                                                             // Unsubscribes from inside its own call, so the bus
                                                             // has to cope with its list of listeners changing
                                                             // while it is delivering.
                                                             bus.Unsubscribe(once);
                                                         });
    bus.Fire<int>(Signals::kOnPush, 0);
    bus.Fire<Signals::WardrobeWidgetPayload>(Signals::kOnWardrobeFinished, nullptr);
    // The second fire finds the listener gone, which keeps the count at 1.
    bus.Fire<Signals::WardrobeWidgetPayload>(Signals::kOnWardrobeFinished, nullptr);
    // A declared signal without a listener is no error either, as the count of errors below
    // confirms.
    bus.Fire<float>(Signals::kCatapultPower, 1.0f);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(wardrobe, 1);
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 0u);
}

// ---- the game scene's installer ----

TEST(GameSceneInstaller, BindsTheScenesCamerasAboveTheSceneAndItsLevelLoaderAtTheTopOfTheContainerChain) {
    Game::RegisterGameTypes();
    engine::TestRuntime rt;
    // Both errors are announced here although they are caused near the end, when the two
    // references are reset.
    rt.ExpectError("GameSceneInstaller on 'Levels': m_levelLoader is not set; none is bound.");
    rt.ExpectError("GameSceneInstaller on 'Levels': m_camerasManager is not set; none is bound.");
    engine::Container root;
    std::unique_ptr<engine::Container> project = root.CreateSubContainer();
    std::unique_ptr<engine::Container> scene = project->CreateSubContainer();
    engine::SceneObject* levels = rt.Create("Levels");
    // The object stays inactive throughout; InstallBindings is called directly and does not need
    // it active.
    levels->SetActive(false);
    auto* loader = levels->AddComponent<Korvo::GameCore::Gameplay::LevelLoader>();
    auto* cameras = levels->AddComponent<Managers::CamerasManager>();
    auto* installer = levels->AddComponent<Installers::GameSceneInstaller>();
    installer->m_levelLoader = loader;
    installer->m_camerasManager = cameras;
    auto* light = levels->AddComponent<Mono::Lighting::DirectionLightManager>();
    installer->m_directionLightManager = light;
    // The touch driver is set so that its own "not set" error does not turn up in this test.
    installer->m_dummyManager = rt.Create("DummyManager", &levels->GetTransform())->AddComponent<Fighters::DummyManager>();
    installer->InstallBindings(*scene);
    // Asked of the root itself: a container looks to its parents and not to its children, so a hit
    // here means the loader was bound at the very top.
    EXPECT_EQ(root.TryResolve<Korvo::GameCore::Gameplay::LevelLoader>(), loader);
    EXPECT_EQ(project->TryResolve<Managers::CamerasManager>(), cameras) << "in the scene container's parent";
    EXPECT_EQ(project->TryResolve<Mono::CustomLevels::IGameCameras>(), cameras) << "the levels' view of it too";
    EXPECT_EQ(project->TryResolve<Mono::Lighting::DirectionLightManager>(), light);
    // With the hits in the project container above, these two nulls pin the level down: bound in
    // the scene's parent and no higher.
    EXPECT_EQ(root.TryResolve<Managers::CamerasManager>(), nullptr);
    EXPECT_EQ(root.TryResolve<Mono::Lighting::DirectionLightManager>(), nullptr);

    // From here one reference is taken away at a time and not put back, so the later installations
    // run with the light missing as well. They go into the same containers again.
    installer->m_directionLightManager.Reset();
    rt.ExpectError("m_directionLightManager is not set; none is bound.");
    installer->InstallBindings(*scene);
    EXPECT_EQ(project->TryResolve<Managers::CamerasManager>(), cameras) << "the others are bound still";

    installer->m_camerasManager.Reset();
    installer->InstallBindings(*scene);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "GameSceneInstaller on 'Levels': m_camerasManager is not set; none is bound."));

    installer->m_levelLoader.Reset();
    installer->InstallBindings(*scene);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "GameSceneInstaller on 'Levels': m_levelLoader is not set; none is bound."));
}

// root <- project <- scene: the touch driver goes into the scene's first parent (the project container, where
// the player's fighter and the levels are made), the level loader to the root.
TEST(GameSceneInstaller, BindsTheScenesTouchDriverInTheProjectContainer) {
    Game::RegisterGameTypes();
    engine::TestRuntime rt;
    rt.ExpectError("GameSceneInstaller on 'Levels': m_dummyManager is not set; none is bound.");
    engine::Container root;
    std::unique_ptr<engine::Container> project = root.CreateSubContainer();
    std::unique_ptr<engine::Container> scene = project->CreateSubContainer();
    engine::SceneObject* levels = rt.Create("Levels");
    levels->SetActive(false);
    auto* loader = levels->AddComponent<Korvo::GameCore::Gameplay::LevelLoader>();
    // The driver sits on a child object, so the installer is handed it through its field and need
    // not have it on its own object.
    auto* driver = rt.Create("DummyManager", &levels->GetTransform())->AddComponent<Fighters::DummyManager>();
    auto* installer = levels->AddComponent<Installers::GameSceneInstaller>();
    installer->m_levelLoader = loader;
    installer->m_camerasManager = levels->AddComponent<Managers::CamerasManager>();
    installer->m_directionLightManager = levels->AddComponent<Mono::Lighting::DirectionLightManager>();
    installer->m_dummyManager = driver;
    installer->InstallBindings(*scene);
    EXPECT_EQ(project->TryResolve<Fighters::DummyManager>(), driver);
    // The scene has no binding of its own; the lookup climbs one level and must end at the same
    // object, not a second driver.
    EXPECT_EQ(scene->TryResolve<Fighters::DummyManager>(), driver) << "the scene resolves it through its parent";
    EXPECT_EQ(root.TryResolve<Fighters::DummyManager>(), nullptr);
    EXPECT_EQ(root.TryResolve<Korvo::GameCore::Gameplay::LevelLoader>(), loader);

    // A missing driver costs its own binding only: the installation logs the error and carries on
    // with the loader.
    installer->m_dummyManager.Reset();
    installer->InstallBindings(*scene);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "GameSceneInstaller on 'Levels': m_dummyManager is not set; none is bound."));
    EXPECT_EQ(root.TryResolve<Korvo::GameCore::Gameplay::LevelLoader>(), loader) << "the loader is bound still";
}

// The shipped game scene places the cameras' manager and the touch driver and hands them to its installer.
TEST(GameSceneInstaller, TheGameScenePlacesTheCamerasAndTheTouchDriver) {
    const std::filesystem::path file = POSEFIGHT_TEST_DATA "/../../content/scenes/Game.scene.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const nlohmann::json scene = nlohmann::json::parse(in);
    // Ids count from 0 in the checks below, so -1 stands for "not found" and makes them fail.
    int driverId = -1;
    int camerasId = -1;
    int lightId = -1;
    nlohmann::json installer;
    for (const auto& root : scene["roots"]) {
        // Objects at the top of the scene may have no components; these are skipped. Children are
        // not searched, so the managers and the installer have to sit on root objects.
        if (!root.contains("components")) continue;
        for (const auto& component : root["components"]) {
            // A component without a class or an id falls back to a default instead of throwing. If
            // a class occurs twice, the last one found counts.
            if (component.value("class", "") == "Fighters.DummyManager") driverId = component.value("id", -1);
            if (component.value("class", "") == "Managers.CamerasManager") camerasId = component.value("id", -1);
            if (component.value("class", "") == "Mono.Lighting.DirectionLightManager") lightId = component.value("id", -1);
            if (component.value("class", "") == "Installers.GameSceneInstaller") installer = component;
        }
    }
    ASSERT_GE(driverId, 0) << "a DummyManager in the game scene";
    ASSERT_GE(camerasId, 0) << "a CamerasManager in the game scene";
    // If no installer was found the value is still JSON null, for which contains gives false, so
    // the test stops here before the fields are read.
    ASSERT_TRUE(installer.contains("fields"));
    // The field holds a reference such as {"ref": 7}, which must equal the driver's id, 7. A
    // missing field or ref gives -2, which differs from the -1 of a missing component, so two
    // absences can never pass as a match.
    EXPECT_EQ(installer["fields"].value("m_dummyManager", nlohmann::json::object()).value("ref", -2), driverId);
    EXPECT_EQ(installer["fields"].value("m_camerasManager", nlohmann::json::object()).value("ref", -2), camerasId);
    ASSERT_GE(lightId, 0) << "a DirectionLightManager in the game scene";
    EXPECT_EQ(installer["fields"].value("m_directionLightManager", nlohmann::json::object()).value("ref", -2), lightId);
}

}  // namespace
