// The camera states: what each state frames after Init, and how the groups follow the level's kills, its result
// and "OnReview"; the result group as a table of fight events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/cameras/states/EnemyPoseCameraState.h"
#include "levels/cameras/states/MenuCameraState.h"
#include "levels/cameras/states/PlayerCameraStates.h"
#include "levels/cameras/states/ResultCameraState.h"
#include "levels/cameras/states/RunAnimationCameraState.h"
#include "levels/cameras/states/RunPoseCameraState.h"
#include "levels/cameras/states/WeaponCollisionCameraState.h"
#include "levels/cameras/states/bonus/BonusMenuCamera.h"
#include "levels/cameras/states/bonus/BonusStartMenuCamera.h"

namespace levels_test {
namespace {

using namespace Mono::CameraStates;

// ---- the result group, event by event ----

// One fight event: 'k' kills enemy n (1-based) and takes it out of the level's active enemies, 'K' fires
// "PersonKilled" for it again (a second kill), 'd' destroys enemy n, 'w' the result becomes win (IsWin too),
// 'l' it becomes loss, 'v' the result camera goes live, 'r' "OnReview" fires, 's' one frame.
struct Event {
    char kind;
    // Kinds that name no fighter ('w', 'l', 'v', 'r', 's') leave this at 0, which the test turns
    // into a null enemy. The kinds 'k', 'K' and 'd' must give 1 to 3, since the test uses the
    // enemy they name.
    int enemy = 0;
};

struct ResultCase {
    // Becomes the suffix of the generated test's name, so GoogleTest needs it unique and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<Event> events;
    std::string expected;  // Entries() of the group afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// reports instead of the raw bytes of the struct.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultGroup : public ::testing::TestWithParam<ResultCase> {};

// Replays one row's events in order on a fresh rig and compares the whole group as text
// afterwards. The order of the entries and repeated entries therefore count, not just who is in
// the group.
TEST_P(ResultGroup, FollowsTheFight) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(3);
    auto* state = rig.MakeState<ResultCameraState>();
    // The group has to be in place before Init, because Init is what fills it: the row without
    // events already expects four entries.
    state->m_targetGroup = rig.MakeGroup();
    state->Init(level);
    for (const Event& e : GetParam().events) {
        // Events count enemies from 1 and the rig's vector from 0, so {'k', 2} means
        // rig.enemies[1].
        Enemy* enemy = e.enemy > 0 ? rig.enemies[static_cast<std::size_t>(e.enemy - 1)] : nullptr;
        switch (e.kind) {
            // The enemy leaves ActiveEnemies before "PersonKilled" fires, so a listener that reads
            // the active enemies during the signal no longer finds it there.
            case 'k': level->DropActive(enemy); rig.Kill(enemy); break;
            case 'K': rig.Bus().Fire(Levels::Signals::kPersonKilled, Levels::Signals::PersonKilledPayload(enemy)); break;
            // Neither "PersonKilled" nor DropActive is used here: the group can only notice
            // through the destroyed object itself, which is why the row with 'd' adds a frame with
            // 's'.
            case 'd': rig.rt.World().Destroy(&enemy->Object()); break;
            // IsWin goes first because listeners of the game state run inside SetValue. The win
            // row steps no frame and still expects the change.
            case 'w': level->IsWin = true; level->IsGameState().SetValue(GameState::win); break;
            case 'l': level->IsGameState().SetValue(GameState::loss); break;
            case 'v': state->OnCameraLive(); break;
            case 'r': rig.Bus().Fire(Levels::Signals::kOnReview, 0); break;
            case 's': rig.rt.Step(); break;
            default: FAIL() << "unknown event " << e.kind;
        }
    }
    EXPECT_EQ(Entries(*state->TargetGroup()), GetParam().expected);
    EXPECT_EQ(rig.camera->Follow(), &state->TargetGroup()->Object()) << "the camera frames its group";
    EXPECT_EQ(rig.camera->LookAt(), &state->TargetGroup()->Object());
}

// With three enemies each gets weight 1/3, printed as 0.333, and the share is not recomputed when
// one dies. In the loss-then-live row the kill leaves Player, Enemy2 and Enemy3, the loss takes
// Player out, and going live appends the two active enemies again, still at 0.333. Additions go to
// the end without a check for duplicates, so a win yields a second Player entry and "OnReview"
// puts the player last.
INSTANTIATE_TEST_SUITE_P(
    Events, ResultGroup,
    ::testing::Values(
        ResultCase{"ThePlayerAtOneAndEachOfThreeEnemiesAtAThird", {},
                   "Player:1:1 Enemy1:0.333:5 Enemy2:0.333:5 Enemy3:0.333:5"},
        ResultCase{"AKillTakesTheSecondEnemyOutAndTheOthersKeepTheirWeights", {{'k', 2}},
                   "Player:1:1 Enemy1:0.333:5 Enemy3:0.333:5"},
        ResultCase{"AFighterKilledTwiceLeavesOnlyOnce", {{'k', 2}, {'K', 2}},
                   "Player:1:1 Enemy1:0.333:5 Enemy3:0.333:5"},
        ResultCase{"AWinAddsThePlayerAgain", {{'k', 1}, {'k', 2}, {'k', 3}, {'w'}}, "Player:1:1 Player:1:1"},
        ResultCase{"AWinAndTheCameraGoingLiveAddThePlayerTwice", {{'k', 1}, {'k', 2}, {'k', 3}, {'w'}, {'v'}},
                   "Player:1:1 Player:1:1 Player:1:1"},
        ResultCase{"ALossTakesThePlayerOut", {{'k', 1}, {'l'}}, "Enemy2:0.333:5 Enemy3:0.333:5"},
        ResultCase{"ALossThenLiveAddsTheActiveEnemiesAtOneOverN", {{'k', 1}, {'l'}, {'v'}},
                   "Enemy2:0.333:5 Enemy3:0.333:5 Enemy2:0.333:5 Enemy3:0.333:5"},
        ResultCase{"OnReviewAfterALossPutsThePlayerBack", {{'k', 1}, {'l'}, {'r'}},
                   "Enemy2:0.333:5 Enemy3:0.333:5 Player:1:1"},
        ResultCase{"ADestroyedEnemyIsDroppedAndTheRestStayFramed", {{'d', 2}, {'s'}},
                   "Player:1:1 Enemy1:0.333:5 Enemy3:0.333:5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultCameraState, OutsideAnOrdinaryFightLevelGoingLiveAddsOnlyThePlayerAndInAPlainLevelNoEnemies) {
    CameraRig rig;
    // Two enemies make each weight 1/2, printed as 0.5. The loss takes the player out, and going
    // live must then leave these two entries as they are.
    auto* level = rig.MakeLevel<OtherFightLevel>(2);
    auto* state = rig.MakeState<ResultCameraState>();
    state->m_targetGroup = rig.MakeGroup();
    state->Init(level);
    level->IsGameState().SetValue(GameState::loss);
    state->OnCameraLive();
    EXPECT_EQ(Entries(*state->TargetGroup()), "Enemy1:0.5:5 Enemy2:0.5:5") << "only an ordinary fight level re-adds";

    // A second rig keeps the halves apart: MakeLevel rebinds Player and appends to the rig's
    // enemies, and MakeState replaces its current camera.
    CameraRig plain;
    auto* base = plain.MakeLevel<PlainLevel>(0);
    auto* result = plain.MakeState<ResultCameraState>();
    result->m_targetGroup = plain.MakeGroup();
    result->Init(base);
    EXPECT_EQ(Entries(*result->TargetGroup()), "Player:1:1");
}

// ---- the run-pose group ----

class RunPose : public ::testing::Test {
protected:
    void SetUp() override {
        rig.rt.SetFrameDelta(0.0125f);  // a quarter second is 20 frames
        level = rig.MakeLevel<TestFightLevel>(3);
        // Replaces the three transforms MakeLevel set with the first two enemies only, so the
        // third enemy can be killed without ever having been in the list the focus walks through.
        level->SetFollowSecondCameraTransforms(std::vector<engine::Transform*>{&rig.enemies[0]->GetTransform(),
                                                                               &rig.enemies[1]->GetTransform()});
        state = rig.MakeState<RunPoseCameraState>("RunPoseShot");
        state->m_targetGroup = rig.MakeGroup();
        engine::SceneObject* collision = rig.rt.Create("WeaponCollisionShot");
        // Added directly instead of through MakeState, so rig.camera goes on naming the state's
        // own camera and this one is checked through weaponCamera.
        weaponCamera = collision->AddComponent<engine::VirtualCamera>();
        // The starting view for the zoom tests, which expect it to widen from 40 to 90.
        weaponCamera->Lens().fieldOfView = 40.0f;
        state->m_weaponCollisionCamera = weaponCamera;
        // Init comes last because it builds the group from the level's transforms and the fields
        // set above.
        state->Init(level);
    }
    std::string Group() const { return Entries(*state->TargetGroup()); }

    // The rig owns the runtime in which the objects below live. The three pointers are borrowed
    // and are valid only as long as it is.
    CameraRig rig;
    TestFightLevel* level = nullptr;
    RunPoseCameraState* state = nullptr;
    engine::VirtualCamera* weaponCamera = nullptr;
};

// Follows the focus through all three kills. The group frames the player and one enemy at a time,
// and each kill moves CameraFocusIndex on by one and starts a crossfade of 20 frames.
TEST_F(RunPose, EachKillFadesTheKilledOutAndTheNextInOverAQuarterSecond) {
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy1:0.2:5");
    rig.Kill(rig.enemies[0]);
    // No frame has been stepped yet: the index moves and the next enemy joins inside the signal,
    // and only the fade needs frames.
    EXPECT_EQ(state->CameraFocusIndex(), 1);
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy1:0.2:5 Enemy2:0.2:0") << "the next one comes in at radius 0";
    // Ten of the 20 frames, so both fades are at one half: weight 0.2 * 0.5 = 0.1 and radius 5 *
    // 0.5 = 2.5. One is on its way down and the other on its way up.
    rig.rt.StepSeconds(0.125);
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy1:0.1:2.5 Enemy2:0.1:2.5") << "halfway: both at half weight and radius";
    // Brings the total to 0.275 s, two frames past the fade, so the check doesn't depend on the
    // exact frame on which the killed enemy is removed.
    rig.rt.StepSeconds(0.15);
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy2:0.2:5") << "the killed one is gone once its fade ends";

    // The focus moves to index 2, but the list has only two transforms. Enemy2 fades out and
    // nobody replaces it.
    rig.Kill(rig.enemies[1]);
    rig.rt.StepSeconds(0.3);
    EXPECT_EQ(state->CameraFocusIndex(), 2);
    EXPECT_EQ(Group(), "Player:0.8:1") << "past the last transform nothing comes in";
    rig.Kill(rig.enemies[2]);
    rig.rt.StepSeconds(0.3);
    EXPECT_EQ(state->CameraFocusIndex(), 3) << "a kill of a non-member still moves the focus on";
    EXPECT_EQ(Group(), "Player:0.8:1");
}

// The enemy goes 8 frames into its 20-frame fade, and the remaining 24 frames run past the end of
// it. The fade must cope with a target that no longer exists, while the incoming enemy still
// reaches its full 0.2 and 5.
TEST_F(RunPose, AMemberDestroyedDuringItsFadeIsDroppedWithoutHarm) {
    rig.Kill(rig.enemies[0]);
    rig.rt.StepSeconds(0.1);
    rig.rt.World().Destroy(&rig.enemies[0]->Object());
    rig.rt.StepSeconds(0.3);
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy2:0.2:5");
}

// The loss branch for a living player acts inside SetValue, with no frame in between. The weapon
// camera having no Follow target shows that the zoom branch was not taken.
TEST_F(RunPose, ALossTakesThePlayerOutAtOnceWhileThePlayerLives) {
    level->IsGameState().SetValue(GameState::loss);
    EXPECT_EQ(Group(), "Enemy1:0.2:5");
    EXPECT_EQ(weaponCamera->Follow(), nullptr) << "no zoom";
    rig.Kill(rig.enemies[0]);
    EXPECT_EQ(state->CameraFocusIndex(), 0) << "kills after a loss are not followed";
    // The player returns with the same weight and radius as at Init but is appended, so it now
    // stands after Enemy1.
    rig.Bus().Fire(Levels::Signals::kOnReview, 0);
    EXPECT_EQ(Group(), "Enemy1:0.2:5 Player:0.8:1") << "OnReview puts the player back";
}

TEST_F(RunPose, ALossWithThePlayerDeadAndNoPlatformZoomsThenTakesThePlayerOut) {
    // Killed without "PersonKilled", so the group is still as Init left it when the loss arrives
    // and the state can learn of the death only from the player itself.
    rig.Kill(rig.player, false);
    level->IsGameState().SetValue(GameState::loss);
    EXPECT_EQ(weaponCamera->Follow(), &rig.player->Object());
    EXPECT_EQ(weaponCamera->LookAt(), &rig.player->Object());
    EXPECT_EQ(Group(), "Player:0.8:1 Enemy1:0.2:5") << "the player stays while the camera widens";
    // A point inside the zoom: the view must have left 40 without having reached 90. Together with
    // the next step this puts the zoom's length between 0.25 s and 0.55 s.
    rig.rt.StepSeconds(0.25);
    EXPECT_GT(weaponCamera->Lens().fieldOfView, 40.0f);
    EXPECT_LT(weaponCamera->Lens().fieldOfView, 90.0f);
    rig.rt.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(weaponCamera->Lens().fieldOfView, 90.0f);
    // The player is removed only after the widening, so the weapon camera keeps its subject in the
    // group for the whole zoom.
    EXPECT_EQ(Group(), "Enemy1:0.2:5");
}

TEST_F(RunPose, ALossWithAPlayerPlatformTakesTheDeadPlayerOutAtOnce) {
    // Must be set before the loss, which is when the state chooses between zooming and removing
    // the player. With a platform the zoom is skipped even though the player is dead.
    level->m_playerPlatform = rig.rt.Create("Platform");
    rig.Kill(rig.player, false);
    level->IsGameState().SetValue(GameState::loss);
    EXPECT_EQ(Group(), "Enemy1:0.2:5");
    EXPECT_EQ(weaponCamera->Follow(), nullptr);
}

// ---- the other states ----

TEST(MenuCameraState, FramesThePlayerAndEverySecondTransformAndDropsTheKilled) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(2);
    auto* state = rig.MakeState<MenuCameraState>();
    state->m_targetGroup = rig.MakeGroup();
    state->Init(level);
    EXPECT_EQ(Entries(*state->TargetGroup()), "Player:0.8:1 Enemy1:0.2:5 Enemy2:0.2:5");
    // Unlike the run-pose group there is no fade: the killed enemy is gone within the signal, and
    // Enemy2 keeps its 0.2 instead of taking over the freed share.
    rig.Kill(rig.enemies[0]);
    EXPECT_EQ(Entries(*state->TargetGroup()), "Player:0.8:1 Enemy2:0.2:5");
    rig.Kill(rig.enemies[0]);
    EXPECT_EQ(Entries(*state->TargetGroup()), "Player:0.8:1 Enemy2:0.2:5") << "a second kill removes nothing more";
}

// The level offers three second-camera transforms, of which only the first is framed. With none at
// all, as in the second rig, the player stays alone and keeps weight 0.8.
TEST(RunAnimationCameraState, FramesThePlayerAndTheFirstSecondTransformOnly) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(3);
    auto* state = rig.MakeState<RunAnimationCameraState>();
    state->m_targetGroup = rig.MakeGroup();
    state->Init(level);
    EXPECT_EQ(Entries(*state->TargetGroup()), "Player:0.8:1 Enemy1:0.2:5");

    CameraRig empty;
    auto* none = empty.MakeLevel<TestFightLevel>(0);
    auto* alone = empty.MakeState<RunAnimationCameraState>();
    alone->m_targetGroup = empty.MakeGroup();
    alone->Init(none);
    EXPECT_EQ(Entries(*alone->TargetGroup()), "Player:0.8:1");
}

// The three shots that follow the player, one row each.
struct PlayerShot {
    const char* name;
    // Builds the concrete state on the given rig and returns it as its base, so one test body can
    // drive all three classes.
    BaseCameraState* (*make)(CameraRig&);
};
void PrintTo(const PlayerShot& c, std::ostream* os) { *os << c.name; }
class PlayerShots : public ::testing::TestWithParam<PlayerShot> {};

TEST_P(PlayerShots, FollowAndLookAtThePlayer) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(1);
    BaseCameraState* state = GetParam().make(rig);
    state->Init(level);
    EXPECT_EQ(rig.camera->Follow(), &rig.player->Object());
    EXPECT_EQ(rig.camera->LookAt(), &rig.player->Object());
    EXPECT_EQ(state->AbstractCustomLevelInfo(), level);
}

// The lambdas spell out their return type because they are stored as plain function pointers: a
// deduced UserPoseCameraState* would not match the BaseCameraState* the field's type asks for.
INSTANTIATE_TEST_SUITE_P(
    States, PlayerShots,
    ::testing::Values(PlayerShot{"UserPose", [](CameraRig& r) -> BaseCameraState* { return r.MakeState<UserPoseCameraState>(); }},
                      PlayerShot{"Wardrobe", [](CameraRig& r) -> BaseCameraState* { return r.MakeState<WardrobeCameraState>(); }},
                      PlayerShot{"BonusLevelPose",
                                 [](CameraRig& r) -> BaseCameraState* { return r.MakeState<BonusLevelPoseCameraState>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseCameraState, AStateWithoutItsVirtualCameraWarnsAndFramesNothing) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(1);
    auto* state = rig.MakeState<UserPoseCameraState>();
    // MakeState has just assigned the camera, so it is taken away again before Init. The camera
    // itself still exists as rig.camera, which lets the test check that nobody aimed it.
    state->m_virtualCamera.Reset();
    state->Init(level);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "m_virtualCamera is not set"));
    EXPECT_EQ(rig.camera->Follow(), nullptr);
    // Going live without a camera has no result to compare. The call is here to show that the
    // state gets through it.
    state->OnCameraLive();
}

TEST(BaseCameraState, ItsCameraGoingLiveSetsThePipelinesShadowDistance) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(1);
    engine::SceneObject* game = rig.rt.Create("Main Camera");
    game->AddComponent<engine::Camera>();
    // The brain is what makes a virtual camera live during a frame, so the state's shadow distance
    // is applied only with one in the scene.
    game->AddComponent<engine::CameraBrain>();
    auto* state = rig.MakeState<UserPoseCameraState>();
    state->m_shadowDistance = 12.0f;
    state->Init(level);
    auto& pipeline = rig.rt.Rt().Get<engine::RenderSystem>().Pipeline();
    // Set after Init to a value other than 12, so that the 12 read below can only come from the
    // camera going live in the step.
    pipeline.shadowDistance = 50.0f;
    rig.rt.Step();
    EXPECT_FLOAT_EQ(pipeline.shadowDistance, 12.0f);
}

class EnemyPose : public ::testing::Test {
protected:
    // Init is left to the tests, because whether an enemy gets its model before or after it
    // decides between targeting at once and waiting.
    void SetUp() override {
        level = rig.MakeLevel<TestFightLevel>(3);
        state = rig.MakeState<EnemyPoseCameraState>();
    }
    CameraRig rig;
    TestFightLevel* level = nullptr;
    EnemyPoseCameraState* state = nullptr;
};

TEST_F(EnemyPose, WaitsFrameByFrameForTheModelAndThenTargetsItsCameraTarget) {
    state->Init(level);
    // Three frames of waiting leave the camera without a target. Once the model exists, a single
    // further frame is enough to pick it up.
    rig.rt.Step(3);
    EXPECT_EQ(rig.camera->Follow(), nullptr) << "enemy 0 has no model yet";
    engine::SceneObject* chest = rig.GiveModel(rig.enemies[0]);
    rig.rt.Step();
    EXPECT_EQ(rig.camera->Follow(), chest);
    EXPECT_EQ(rig.camera->LookAt(), chest);

    engine::SceneObject* second = rig.GiveModel(rig.enemies[1]);
    // No step follows: a changed index is handled inside SetValue when the enemy already has its
    // model.
    level->SelectViewEnemyIndex().SetValue(1);
    EXPECT_EQ(rig.camera->Follow(), second) << "a model already there is targeted at once";
}

TEST_F(EnemyPose, ANewerIndexWinsOverAnOlderOneStillWaiting) {
    rig.GiveModel(rig.enemies[1]);
    state->Init(level);  // index 0 waits for its model
    level->SelectViewEnemyIndex().SetValue(1);
    engine::SceneObject* second = rig.camera->Follow();
    ASSERT_NE(second, nullptr);
    // Gives the older wait exactly what it was waiting for. If it were still running, one of the
    // next two frames would pull the camera back to enemy 0.
    rig.GiveModel(rig.enemies[0]);
    rig.rt.Step(2);
    EXPECT_EQ(rig.camera->Follow(), second) << "the stale wait for enemy 0 was stopped";
}

TEST_F(EnemyPose, DisablingDropsTheSubscriptionAndAnIndexWithoutAnEnemyChangesNothing) {
    engine::SceneObject* first = rig.GiveModel(rig.enemies[0]);
    state->Init(level);
    EXPECT_EQ(rig.camera->Follow(), first);
    // The level has three enemies, so index 7 names nobody and the camera keeps its last target.
    level->SelectViewEnemyIndex().SetValue(7);
    rig.rt.Step();
    EXPECT_EQ(rig.camera->Follow(), first);
    state->SetEnabled(false);
    // Enemy 2 gets a model so that index 2 would be targeted at once if the state were still
    // listening. Only the dropped subscription can keep the camera on the first enemy.
    rig.GiveModel(rig.enemies[2]);
    level->SelectViewEnemyIndex().SetValue(2);
    rig.rt.Step();
    EXPECT_EQ(rig.camera->Follow(), first);
}

TEST(BonusCameras, TheMenuShotFollowsTheLastActiveEnemyAndTheStartShotGroupsThePlayerAndTheFirst) {
    CameraRig rig;
    auto* level = rig.MakeLevel<OtherFightLevel>(3);
    auto* menu = rig.MakeState<Bonus::BonusMenuCamera>();
    menu->Init(level);
    // Checked before the second state is made, because MakeState points rig.camera at the newest
    // shot.
    EXPECT_EQ(rig.camera->Follow(), &rig.enemies[2]->Object());
    auto* start = rig.MakeState<Bonus::BonusStartMenuCamera>();
    start->m_targetGroup = rig.MakeGroup();
    start->Init(level);
    EXPECT_EQ(Entries(*start->TargetGroup()), "Player:0.5:1 Enemy1:0.5:1");

    CameraRig empty;
    auto* none = empty.MakeLevel<OtherFightLevel>(0);
    auto* lone = empty.MakeState<Bonus::BonusStartMenuCamera>();
    lone->m_targetGroup = empty.MakeGroup();
    lone->Init(none);
    // Without an active enemy even the player is left out, unlike the run-animation group, which
    // keeps the player alone.
    EXPECT_EQ(Entries(*lone->TargetGroup()), "") << "no active enemy: no members";
}

TEST(CameraStatesManager, InitsEveryStateInOrderSkippingEmptyOnesAndSetsTriggersOnItsSelector) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(1);
    auto* user = rig.MakeState<UserPoseCameraState>("UserShot");
    auto* menu = rig.MakeState<MenuCameraState>("MenuShot");
    menu->m_targetGroup = rig.MakeGroup();
    engine::SceneObject* rigObject = rig.rt.Create("CameraRig");
    auto* manager = rigObject->AddComponent<CameraStatesManager>();
    // The empty handle sits between two real ones, so the menu state being filled proves that the
    // loop skips it instead of stopping there.
    manager->m_cameraStates = {engine::Handle<BaseCameraState>(user), {}, engine::Handle<BaseCameraState>(menu)};
    manager->Init(level);
    EXPECT_EQ(user->AbstractCustomLevelInfo(), level);
    EXPECT_EQ(Entries(*menu->TargetGroup()), "Player:0.8:1 Enemy1:0.2:5");

    manager->SetAnimatorTrigger(Triggers::kResult);
    // The trigger is observed through the log: the warning carries the name the manager passed on.
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "trigger 'result' is dropped"));
}

TEST(WeaponCollisionCameraState, HearsKillsAndFramesNothing) {
    CameraRig rig;
    auto* level = rig.MakeLevel<TestFightLevel>(1);
    auto* state = rig.MakeState<WeaponCollisionCameraState>();
    state->Init(level);
    rig.Kill(rig.enemies[0]);
    EXPECT_EQ(rig.camera->Follow(), nullptr);
    // The state is destroyed and a frame stepped before the second kill, so a subscription that
    // outlived the state would be called on a destroyed object.
    rig.rt.World().Destroy(&state->Object());
    rig.rt.Step();
    rig.Kill(rig.enemies[0]);  // after its destruction nothing reaches it
}

}  // namespace
}  // namespace levels_test
