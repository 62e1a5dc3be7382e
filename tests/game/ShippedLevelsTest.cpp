// The shipped level run, in the game as it starts (the start scene, the game-core module and its game scene):
// every sub-level of every level in the list is shown through the level loader in turn, without an error, and
// everything it names is there (its template, the enemies' stored poses and weapon sets, the weapon choice's
// shop items, its lighting scene and camera rig); damaging props and their silhouette boxes are on their layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/StartupHooks.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/WeaponController.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/RepeatLevelsConfig.h"
#include "gamecore/levels/LevelLoader.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"
#include "levels/fight/FightLevelInfo.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherServices.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;
using Korvo::GameCore::Gameplay::LevelInfo;
using Korvo::GameCore::Gameplay::LevelLoader;

// Boots the game in-process on the project's content folder and then walks the configured level
// list. The fixture's constructor performs the start-up and only requests the first scene; the
// test steps the runtime until the game flow has shown a level by itself, and from then on drives
// the same level loader by hand, one sub-level id at a time. A shown level goes to a checker that
// returns its problems as texts, and the error log is counted before and after each one. Saved
// data goes to a temporary folder that the destructor removes.
struct ShippedGame {
    fs::path data = fs::temp_directory_path() / ("posefight-shipped-levels-" + std::to_string(::getpid()));
    engine::TestRuntime rt{1.0f / 60.0f};

    ShippedGame() {
        // Types and start-up hooks are registered before anything else, because the
        // BeforeSceneLoad stage is run further down in this constructor and a hook added after
        // that would miss it.
        Game::RegisterGameTypes();
        Korvo::Core::RegisterFrameworkStartupHooks(rt.Rt());
        Modules::Core::RegisterModulesStartupHooks(rt.Rt());
        Game::RegisterGameStartupHooks(rt.Rt());
        engine::Container& project = Project();
        Korvo::Core::BindFrameworkServices(project);
        Modules::Core::BindModulesServices(project);
        Publisher::BindPublisherServices(project);
        // A folder left by an earlier process with the same id would hold a used profile; the test
        // counts on a fresh one, so it goes before the preferences open it.
        fs::remove_all(data);
        rt.Rt().Get<engine::PreferencesService>().Open(data);
        // The two literals join at compile time, and lexically_normal folds the dots by text
        // alone: /repo/tests/data/../../content becomes /repo/content.
        rt.Rt().Get<engine::AssetCatalogue>().Index(fs::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal());
        engine::LayerSettings::Apply(rt.Rt());
        engine::PhysicsSettings::Apply(rt.Rt());
        rt.Rt().Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
        rt.Rt().Get<engine::ProjectContext>().Install();
        // The callback may run after the constructor has returned and holds this, so the fixture
        // must stay where it was built while the scene loads. The AfterSceneLoad hooks run only
        // when the load succeeded.
        rt.Rt().Get<engine::SceneManager>().LoadSceneAsync(0, engine::LoadSceneMode::Single)->OnCompleted(
            [this](engine::SceneOperation& op) {
                if (op.Succeeded()) rt.Rt().Get<engine::StartupHooks>().Run(engine::StartupStage::AfterSceneLoad);
            });
    }
    ~ShippedGame() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the process if it left a destructor.
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    // Can be null, so the test's first wait checks the pointer before it asks whether a level is
    // shown.
    LevelLoader* Loader() { return Project().TryResolve<LevelLoader>(); }
};

// The problems of one shown fight-family level: what it names and does not find.
std::vector<std::string> MissingParts(Mono::CustomLevels::AbstractCustomLevelInfo& level, engine::SceneManager& scenes) {
    // Problems are gathered rather than asserted, so one pass reports all that a level lacks; an
    // empty list means it passed.
    std::vector<std::string> missing;
    if (!level.m_cameraStatesManager.Get()) missing.push_back("no camera rig");
    if (level.m_environmentSceneName.empty() || !scenes.GetSceneByName(level.m_environmentSceneName).IsValid())
        missing.push_back("no lighting scene '" + level.m_environmentSceneName + "'");
    // A custom level of another kind is done after the camera and lighting checks; the enemy,
    // layer and slot checks need a fight level.
    auto* fight = dynamic_cast<Mono::CustomLevels::FightLevelInfo*>(&level);
    if (!fight) return missing;
    const auto enemies = level.Object().GetComponentsInChildren<Mono::Person::Enemy::Enemy>(true);
    if (enemies.empty()) missing.push_back("no enemy");
    for (auto* enemy : enemies) {
        auto* storage = enemy->Object().GetComponent<Fighters::DummyPositionStorage>();
        const std::string who = enemy->Object().Name();
        // Without a storage there is nothing to ask for a pose or weapon set, so the loop moves on
        // to the next enemy.
        if (!storage) {
            missing.push_back(who + " has no pose storage");
            continue;
        }
        if (!storage->GetDummyPositionConfig()) missing.push_back(who + " has no stored pose");
        if (!storage->WeaponSet()) missing.push_back(who + " has no weapon set");
    }
    // Damaging props: the level puts them on "DamagingObject" and their silhouette boxes on "Ignore Raycast".
    engine::SceneWorld& world = level.World();
    // A weapon with a person above it in the hierarchy is carried, not a prop, and may be on
    // another layer.
    for (auto* prop : level.Object().GetComponentsInChildren<WeaponController>(true))
        if (!prop->Object().GetComponentInParent<Mono::Person::PersonBase>(true) &&
            prop->Object().Layer() != world.LayerFromName("DamagingObject"))
                missing.push_back(prop->Object().Name() + " is not on the damaging layer");
    for (auto* bounds : level.Object().GetComponentsInChildren<Mono::Cameras::DamagingObjectsSilhouetteBounds>(true))
        if (bounds->Object().Layer() != world.LayerFromName("Ignore Raycast"))
            missing.push_back(bounds->Object().Name() + " is not on \"Ignore Raycast\"");
    const auto& slots = fight->LevelWeaponSetItems();
    if (slots.empty()) missing.push_back("no weapon slot");
    // Only a slot marked specific must lead to a shop item. The key is printed with the order,
    // which tells an empty reference from one that leads nowhere.
    for (const auto& slot : slots)
        if (slot.IsSpecific && !slot.WeaponSetShopItemConfig.Get())
            missing.push_back("the slot of order " + std::to_string(slot.Order) + " names no shop item ('" +
                              slot.WeaponSetShopItemConfig.Key() + "')");
    return missing;
}

// The errors logged so far but those the choose-person level logs on purpose (below).
std::size_t UnexpectedErrors(const engine::TestRuntime& rt) {
    // Counts from the start of the log, so a caller compares two results instead of expecting
    // zero.
    std::size_t n = 0;
    for (const auto& e : rt.Log().Entries())
        if (e.level == engine::log::Level::Error && e.text.find("IsRV") == std::string::npos &&
            e.text.find("---------------") == std::string::npos)
            ++n;
    return n;
}

TEST(ShippedLevels, EverySubLevelOfTheListShowsWithEverythingItNames) {
    ShippedGame game;
    // The choose-person level reports each person's rewarded-video flag and each cloth it puts on as errors.
    game.rt.ExpectError("IsRV");
    // UnexpectedErrors skips the same two texts. An expected error added in one place only would
    // still be counted against the level that logs it.
    game.rt.ExpectError("---------------");
    // The game flow shows the first sub-level of a fresh profile by itself.
    ASSERT_TRUE(game.rt.StepUntil([&] { return game.Loader() && game.Loader()->IsLevelShowed(); }, 1200))
        << "the game never showed its first level";
    auto* coreConfig = game.Project().TryResolve<Korvo::GameCore::Model::GameCoreConfig>();
    ASSERT_TRUE(coreConfig && coreConfig->LevelsConfig());
    const auto& list = coreConfig->LevelsConfig()->Levels;
    EXPECT_GE(list.size(), 15u) << "a run of at least fifteen levels";
    EXPECT_TRUE(coreConfig->LevelsConfig()->m_repeatLevelsConfig.Get()) << "the levels past the list need a policy";

    auto& scenes = game.rt.Rt().Get<engine::SceneManager>();
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ASSERT_FALSE(list[i].SubLevels.empty()) << list[i].LevelId;
        for (const std::string& id : list[i].SubLevels) {
            SCOPED_TRACE(list[i].LevelId + " / " + id);
            // Taken before Show, so errors logged during the load count against this sub-level,
            // while earlier ones do not: 2 before and 2 after passes, 2 and 3 fails.
            const std::size_t errorsBefore = UnexpectedErrors(game.rt);
            LevelInfo* shown = nullptr;
            // The callback writes to a local of this iteration. If it has not run within 240
            // steps, the assertion ends the test rather than going on with a null level.
            game.Loader()->Show(id, [&shown](LevelInfo* level) { shown = level; });
            ASSERT_TRUE(game.rt.StepUntil([&] { return shown != nullptr; }, 240)) << "not shown";
            // Two further steps let errors from the level's first updates reach the log before the
            // counts are compared.
            game.rt.Step(2);
            EXPECT_EQ(game.Loader()->CurrentLevelId(), id);
            EXPECT_EQ(UnexpectedErrors(game.rt), errorsBefore) << "errors while showing it";
            // typeid on the dereferenced pointer gives the level's dynamic type, so the set
            // collects the derived classes' names and not LevelInfo.
            kinds.insert(engine::TypeRegistry::Instance().Find(std::type_index(typeid(*shown)))->FullName());
            // A failure added here does not stop the loop, and the scoped trace names the level
            // and sub-level it belongs to.
            if (auto* level = dynamic_cast<Mono::CustomLevels::AbstractCustomLevelInfo*>(shown))
                for (const std::string& missing : MissingParts(*level, scenes)) ADD_FAILURE() << missing;
        }
    }
    // The loop would also pass on a list of fight levels alone; these three checks fail when a
    // kind drops out of it.
    EXPECT_TRUE(kinds.count("Mono.CustomLevels.CustomLevelInfo")) << "fight levels";
    EXPECT_TRUE(kinds.count("Mono.CustomLevels.BonusLevelInfo")) << "a bonus level";
    EXPECT_TRUE(kinds.count("ProjectAssets.Scripts.Mono.CustomLevels.ChoosePersonLevelInfo")) << "a choose-person level";
}

}  // namespace
}  // namespace GameTests
