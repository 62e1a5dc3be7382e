// Stored poses: applying a DummyPositionConfig to the doll's rig, and the developer command that saves one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "PoseTestSupport.h"
#include "engine/script/ScriptRunner.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "fighters/pose/IPosedFigureLists.h"
#include "fighters/pose/PoseTypes.h"

namespace pose_test {
namespace {

namespace m = engine::math;
using Item = DummyPositionConfig::DummyControllerPositionItem;

// Applies stored poses to the doll's handles and checks where they end up, then covers saving a
// pose by script and finding a person's or a wall's index. Shifted turns the handles' present
// places into config items, the storage writes the config back to the handles, and Places and
// Moved compare the result with an earlier snapshot. The storage keeps a pointer to the fixture's
// config, so a test can refill the config without handing it over again. Ready is not part of
// SetUp; the one test that saves a pose calls it itself. EnemyListLevel and Walls stand in for the
// level classes that answer index queries.
class StoredPose : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.model);
        storage = scene.model->AddComponent<DummyPositionStorage>();
        storage->SetRig(scene.ik);
        storage->SetDummyPositionConfig(&config);
    }
    /// One item per handle, each 0.1 * (i + 1) along x from where it is.
    std::vector<Item> Shifted() const {
        std::vector<Item> items;
        int i = 0;
        // The counter goes up before use, so the shifts run from 0.1 for the first handle to 0.9
        // for the ninth. As they all differ, a position given to the wrong handle would show.
        for (DummyController* d : scene.ik->DummyControllers())
            items.push_back({d->Object().Name(), d->GetTransform().LocalPosition() + Vec3(0.1f * static_cast<float>(++i), 0, 0)});
        return items;
    }
    int Moved(const std::vector<Vec3>& before) const {
        int moved = 0;
        const auto handles = scene.ik->DummyControllers();
        // Entries are paired by index, so the snapshot must come from Places on the same rig and
        // hold at least as many entries as there are handles.
        for (std::size_t i = 0; i < handles.size(); ++i)
            moved += !m::Approximately(handles[i]->GetTransform().LocalPosition(), before[i]);
        return moved;
    }
    std::vector<Vec3> Places() const {
        std::vector<Vec3> out;
        // Positions are copied as local ones, which keeps a weapon grip's entry unchanged when
        // just its parent hand moves.
        for (DummyController* d : scene.ik->DummyControllers()) out.push_back(d->GetTransform().LocalPosition());
        return out;
    }

    PoseScene scene;
    DummyPositionConfig config;
    DummyPositionStorage* storage = nullptr;
};

TEST_F(StoredPose, EveryNamedHandleTakesItsStoredLocalPosition) {
    config.SetDummyControllerPositions(Shifted());
    // Despite its name, this call writes the stored positions to the handles. They are local
    // positions, so it makes no difference whether a hand or its grip is placed first.
    storage->SetDummyToSaveLocalPositions();
    for (const Item& item : config.DummyControllerPositions())
        EXPECT_TRUE(m::Approximately(scene.HandleNamed(item.DummyControllerName)->GetTransform().LocalPosition(),
                                     item.Position))
            << item.DummyControllerName;
}

TEST_F(StoredPose, AHandleMissingFromTheConfigStaysAndAShortConfigMovesNone) {
    std::vector<Item> items = Shifted();
    // Item 3 belongs to RightHand. Under a name that no handle has, it matches nothing, so the
    // right hand stays and the other eight of nine move.
    items[3].DummyControllerName = "Elbow";
    config.SetDummyControllerPositions(items);
    const auto before = Places();
    storage->SetDummyToSaveLocalPositions();
    EXPECT_EQ(Moved(before), 8);

    const auto placed = Places();
    // The items are built again from the new places, so applying them would move every handle they
    // name. Eight items for nine handles must still move none, and so must an empty config.
    items = Shifted();
    items.pop_back();
    config.SetDummyControllerPositions(items);
    storage->SetDummyToSaveLocalPositions();
    EXPECT_EQ(Moved(placed), 0);
    config.SetDummyControllerPositions({});
    storage->SetDummyToSaveLocalPositions();
    EXPECT_EQ(Moved(placed), 0);
}

// The weapon grips, children of the hands, also move with their hand's shift.
TEST_F(StoredPose, TheOffsetShiftsEveryPosedTopLevelHandleByOneWorldVector) {
    config.SetDummyControllerPositions(Shifted());
    storage->SetDummyToSaveLocalPositions();
    std::vector<Vec3> plain;
    // World positions are taken with the pose applied but no offset set, as the base for the
    // comparison below.
    for (DummyController* d : scene.ik->DummyControllers()) plain.push_back(d->GetTransform().Position());
    storage->m_dummyPositionOffset = Vec3(0.0f, 0.5f, -1.0f);
    // The second application starts again from the stored positions, not from where the handles
    // are, so the shifts in the config are not added twice and just the offset makes the
    // difference.
    storage->SetDummyToSaveLocalPositions();
    const auto handles = scene.ik->DummyControllers();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        // Handles deeper in the hierarchy are left out, because a grip gets its hand's shift as
        // well and would not match a single offset.
        if (handles[i]->GetTransform().Parent()->Object().Name() != "Dummies") continue;
        // The model is turned 90 degrees about y, so the z part matters: a shift of -1 along the
        // doll's own z would show as -1 along world x.
        EXPECT_LT(m::Distance(handles[i]->GetTransform().Position(), plain[i] + Vec3(0.0f, 0.5f, -1.0f)), 1e-5f)
            << handles[i]->Object().Name();
    }
}

TEST_F(StoredPose, ACarriedStorageSetsTheRotationOffsetsItHasAndIgnoresTheRest) {
    DummyPositionStorageItem item;
    item.IKController = engine::Handle<IKController>(scene.ik);
    item.Enemy = engine::Handle<engine::Component>(scene.person);
    item.DummyPositionConfig = &config;
    const auto handles = scene.model->GetComponentsInChildren<AvatarIKDummy>(true);
    ASSERT_EQ(handles.size(), 6u) << "two hands, two weapon grips, two legs";
    // Three offsets more than there are handles are supplied, to show that the surplus is ignored.
    // The x value equals the index, so each handle can be checked for having received its own
    // entry.
    for (std::size_t i = 0; i < handles.size() + 3; ++i)
        item.AvatarIKRotationEulerOffsets.push_back(Vec3(static_cast<float>(i), 0.0f, 0.0f));
    // This storage sits on an object of its own, away from the doll, so the rig has to come from
    // the carried item.
    DummyPositionStorage* other = scene.rig.rt.World().Create("Other")->AddComponent<DummyPositionStorage>();
    other->SetDummyPositionStorageItem(item);
    EXPECT_EQ(other->Rig(), scene.ik);
    EXPECT_EQ(other->GetDummyPositionConfig(), &config);
    for (std::size_t i = 0; i < handles.size(); ++i)
        EXPECT_FLOAT_EQ(handles[i]->RotationEulerOffset().x, static_cast<float>(i));
}

TEST_F(StoredPose, ASavedPoseLoadsBackAndAppliesToTheSamePlaces) {
    ASSERT_TRUE(scene.Ready());
    // A pose: the right hand raised, the left leg forward.
    scene.HandleNamed("RightHand")->GetTransform().SetPosition(Vec3(0.3f, 1.3f, -0.22f));
    scene.HandleNamed("LeftLeg")->GetTransform().SetPosition(Vec3(0.3f, 0.2f, 0.09f));
    // The posed places are recorded before saving, as the reference for the whole round trip
    // through the file.
    const auto posed = Places();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pose_test_dpc_saved.config.json";
    engine::ScriptRunner runner(scene.rig.rt.Rt());
    RegisterPoseScriptCommands(runner, scene.rig.Container());
    ASSERT_TRUE(runner.Load("save-pose Person_girl_0 " + file.string()));
    // A single tick is enough for the one-line script to run to its end.
    runner.Tick();
    ASSERT_TRUE(runner.Finished());
    ASSERT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(scene.rig.rt.Log().Contains("save-pose: 9 handle(s)"));

    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["class"], "Fighters.DummyPositionConfig");
    EXPECT_EQ(doc["type"], "config");
    DummyPositionConfig loaded;
    // The config is rebuilt by hand from the JSON, which also pins the field names and the layout
    // of a position as an array of three numbers.
    for (const auto& item : doc["fields"]["m_dummyControllerPositions"])
        loaded.m_dummyControllerPositions.push_back(
            {item["DummyControllerName"], Vec3(item["Position"][0], item["Position"][1], item["Position"][2])});
    std::filesystem::remove(file);

    // Every handle is first pushed 0.3 up from its saved place; otherwise the final comparison
    // would pass even if applying the config did nothing.
    for (DummyController* d : scene.ik->DummyControllers())
        d->GetTransform().SetLocalPosition(d->GetTransform().LocalPosition() + Vec3(0.0f, 0.3f, 0.0f));
    storage->SetDummyPositionConfig(&loaded);
    storage->SetDummyToSaveLocalPositions();
    const auto applied = Places();
    for (std::size_t i = 0; i < posed.size(); ++i) EXPECT_TRUE(m::Approximately(applied[i], posed[i])) << i;
}

TEST_F(StoredPose, SavingFromAnObjectWithoutARigFails) {
    // The expected error is announced before the script runs, since the failure is logged during
    // the tick.
    scene.rig.rt.ExpectError("Script failed: script:1: no pose rig under 'DummyManager'");
    engine::ScriptRunner runner(scene.rig.rt.Rt());
    RegisterPoseScriptCommands(runner, scene.rig.Container());
    // PoseScene does create an object named DummyManager, so the name resolves and the failure
    // comes from the lack of a rig under it.
    ASSERT_TRUE(runner.Load("save-pose DummyManager /tmp/never.json"));
    runner.Tick();
    EXPECT_TRUE(runner.Failed());
    EXPECT_NE(runner.FailureText().find("no pose rig under 'DummyManager'"), std::string::npos);
    EXPECT_TRUE(scene.rig.rt.Log().Contains("no pose rig"));
}

// A fight level's enemy list and the bonus walls, as the level classes will hold them.
class EnemyListLevel final : public engine::Component, public IEnemyList {
public:
    // People are compared by address, not by name, and the first match gives the index; a person
    // who is not listed gives -1.
    int IndexOfEnemy(const engine::Component& person) const override {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (enemies[i] == &person) return static_cast<int>(i);
        return -1;
    }
    // These pointers do not own the people, and their order is what defines the index.
    std::vector<const engine::Component*> enemies;
    static void Describe(engine::TypeBuilder<EnemyListLevel>& t) {
        t.Name("Tests.Pose.EnemyListLevel").Base<engine::Component>().Interface<IEnemyList>();
    }
};

class Walls final : public engine::Component, public IWallList {
public:
    // For each wall in turn the search climbs from the member itself through its parents to the
    // root. A wall therefore holds itself and everything below it, and -1 means that no listed
    // wall was met on the way.
    int IndexOfWallHolding(const engine::Transform& member) const override {
        for (std::size_t i = 0; i < walls.size(); ++i)
            for (const engine::Transform* t = &member; t; t = t->Parent())
                if (t == walls[i]) return static_cast<int>(i);
        return -1;
    }
    std::vector<const engine::Transform*> walls;
    static void Describe(engine::TypeBuilder<Walls>& t) {
        t.Name("Tests.Pose.Walls").Base<engine::Component>().Interface<IWallList>();
    }
};

TEST_F(StoredPose, TheEnemyIndexIsThePersonsPlaceInTheFightLevelsList) {
    engine::TypeOf<EnemyListLevel>();
    auto& rt = scene.rig.rt;
    scene.rig.Container().Inject(*storage);  // the game data, with the current level
    EXPECT_EQ(storage->GetEnemyIndex(), -1) << "no person";
    storage->SetEnemy(scene.person);
    // The person is set by now, so the missing level alone accounts for the -1.
    scene.rig.gameData.SetAbstractCustomLevelInfoComponent(nullptr);
    EXPECT_EQ(storage->GetEnemyIndex(), -1) << "no level";

    engine::SceneObject* levelObject = rt.Create("Level_12(Clone)");
    auto* level = levelObject->AddComponent<EnemyListLevel>();
    auto* other = rt.Create("Other")->AddComponent<TestPerson>();
    // Another person is put first so that the expected index is 1 and cannot be mistaken for a
    // default of 0.
    level->enemies = {other, scene.person};
    scene.rig.gameData.SetAbstractCustomLevelInfoComponent(level);
    EXPECT_EQ(storage->GetEnemyIndex(), 1);
    // The level id comes from the object's name without its "(Clone)" ending: "Level_12(Clone)"
    // and index 1 give dpc_Level_12_enemy_1.
    EXPECT_EQ(DummyPositionStorage::GetDummyPositionConfigPath(storage->GetLevelId(), storage->GetEnemyIndex()),
              "Assets/ProjectAssets/Content/Configs/DummyPositionConfigs/dpc_Level_12_enemy_1.asset");
    level->enemies = {other};
    EXPECT_EQ(storage->GetEnemyIndex(), -1) << "not in the list";

    scene.rig.EnterFightLevel();  // a current level without an enemy list
    EXPECT_EQ(storage->GetEnemyIndex(), -1);
}

TEST_F(StoredPose, TheWallIndexIsTheStoragesWallAmongTheWallsAboveIt) {
    engine::TypeOf<Walls>();
    auto& rt = scene.rig.rt;
    EXPECT_EQ(storage->GetWallIndex(), -1) << "no walls above";
    engine::SceneObject* controller = rt.Create("Walls");
    auto* walls = controller->AddComponent<Walls>();
    engine::SceneObject* first = rt.Create("Wall_0", &controller->GetTransform());
    engine::SceneObject* second = rt.Create("Wall_1", &controller->GetTransform());
    walls->walls = {&first->GetTransform(), &second->GetTransform()};
    // The storage sits on the model, so hanging the model under Wall_1 makes that wall, at index
    // 1, the first listed one above it.
    scene.model->GetTransform().SetParent(&second->GetTransform(), true);
    EXPECT_EQ(storage->GetWallIndex(), 1);
    scene.model->GetTransform().SetParent(&controller->GetTransform(), true);
    EXPECT_EQ(storage->GetWallIndex(), -1) << "under the walls but on none of them";
}

TEST(StoredPoseConfig, LooksItemsUpByExactName) {
    DummyPositionConfig config;
    // The two RightHand items show that the first of two duplicates wins, giving x = 1 and not 3.
    // The lower-case name is a separate entry, and the prefix "Right" matches nothing.
    config.SetDummyControllerPositions({{"RightHand", Vec3(1.0f)}, {"righthand", Vec3(2.0f)}, {"RightHand", Vec3(3.0f)}});
    ASSERT_TRUE(config.GetDummyControllerPosition("RightHand"));
    EXPECT_FLOAT_EQ(config.GetDummyControllerPosition("RightHand")->Position.x, 1.0f);
    EXPECT_FLOAT_EQ(config.GetDummyControllerPosition("righthand")->Position.x, 2.0f);
    EXPECT_EQ(config.GetDummyControllerPosition("Right"), nullptr);
}

}  // namespace
}  // namespace pose_test

namespace pose_test {
namespace {

// The authored enemy poses: each names every handle of the doll's rig and moves it somewhere of its own.
TEST(ShippedPoses, EachStoredEnemyPoseCoversTheDollsRigAndTheyDiffer) {
    // The scene is needed for the rig's handle names and for loading assets; the poses are
    // compared as data and are not applied to the doll.
    PoseScene scene;
    ASSERT_TRUE(scene.ik);
    const std::vector<std::string> names = {"guard", "overhead", "lunge", "crouch", "leanback", "kick"};
    std::vector<std::vector<Vec3>> poses;
    for (const std::string& name : names) {
        auto* config = scene.Load<DummyPositionConfig>("Fighters/Poses/dpc_" + name);
        ASSERT_TRUE(config) << name;
        // With the counts equal and every handle found by name below, a pose has no room left for
        // an item that names something else.
        ASSERT_EQ(config->DummyControllerPositions().size(), scene.ik->m_controllers.size()) << name;
        std::vector<Vec3> places;
        for (DummyController* d : scene.ik->DummyControllers()) {
            const auto* item = config->GetDummyControllerPosition(d->Object().Name());
            ASSERT_TRUE(item) << name << ": " << d->Object().Name();
            places.push_back(item->Position);
        }
        for (const auto& other : poses) {
            float apart = 0.0f;
            // Places are stored in the rig's handle order, so equal indices mean the same handle.
            // The largest distance counts, so one handle placed more than 0.1 apart is enough to
            // make two poses different.
            for (std::size_t i = 0; i < places.size(); ++i) apart = std::max(apart, m::Distance(places[i], other[i]));
            EXPECT_GT(apart, 0.1f) << name << " repeats an earlier pose";
        }
        // A pose joins the list after its own comparison, so it is measured against the earlier
        // ones and not against itself.
        poses.push_back(places);
    }
}

}  // namespace
}  // namespace pose_test
