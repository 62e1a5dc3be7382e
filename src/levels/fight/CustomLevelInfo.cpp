/*
 * Runs a fight sub-level from the walk to the spots through the enemies' poses, the push, the run
 * and the meeting to the result. Update moves the fighters while m_isTargetPos holds; the later
 * stages are chained by callbacks at the ends of pose blends, moves and timed routines. OnPush
 * sets the meeting distance and both paths before the player's blend-out calls StartRun, which
 * uses them. During the run the player's move callback tests for the meeting, and reaching the
 * path's end decides the result if none has been given. m_isRunPose and m_isFightState keep the
 * meeting to one pass, and m_hasResult lets only the first result through.
 */
#include "levels/fight/CustomLevelInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/player/Player.h"
#include "fighters/pose/IKController.h"
#include "framework/utils/RoutineUtility.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "gameconfig/PersonConfig.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/fight/IFightSilhouettes.h"

namespace Mono::CustomLevels {

namespace {

using Enemy = Mono::Person::Enemy::Enemy;
using PersonBase = Mono::Person::PersonBase;

constexpr engine::Vec3 kBack{0.0f, 0.0f, -1.0f};
// Both limits are squared distances: 0.1 snaps within about 0.32 units, 0.05 within about 0.22.
constexpr float kPlayerSnapSqr = 0.1f;
constexpr float kEnemySnapSqr = 0.05f;
constexpr float kEnemyPoseDelay = 1.0f;      // seconds before each enemy blends into its pose
constexpr float kEnemyPoseInterval = 0.5f;   // seconds between one enemy's pose and the next
constexpr float kFlatAngleEpsilon = 1e-4f;   // degrees

float RunOffset(const PersonBase& person) {
    const auto* movement = person.Movement();
    return movement ? movement->MoveOxOffset() : 0.0f;
}

float SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

// A fighter stands in its pose when its rig's weight is 1; one without a rig counts as running.
bool IsPosed(const PersonBase& person) {
    const Fighters::PersonMesh* mesh = person.PersonMesh();
    const Fighters::IKController* rig = mesh ? mesh->Controller() : nullptr;
    return rig && rig->IsIK();
}

}  // namespace

// ---- the path component ----

void PathPoints::Describe(engine::TypeBuilder<PathPoints>& t) {
    t.Name("Mono.CustomLevels.PathPoints");
    t.Field("m_pathPointAnchors", &PathPoints::m_pathPointAnchors);
}

// World positions in anchor order. Anchors that no longer resolve are left out, so the path can
// have fewer points than the list, or none.
std::vector<engine::Vec3> PathPoints::Positions() const {
    std::vector<engine::Vec3> out;
    out.reserve(m_pathPointAnchors.size());
    for (const auto& anchor : m_pathPointAnchors)
        if (const engine::SceneObject* object = anchor.Get()) out.push_back(object->GetTransform().Position());
    return out;
}

// ---- the level ----

CustomLevelInfo::CustomLevelInfo() { SetTicks(engine::kTickUpdate); }

void CustomLevelInfo::Describe(engine::TypeBuilder<CustomLevelInfo>& t) {
    t.Name("Mono.CustomLevels.CustomLevelInfo").Base<WardrobeLevelInfo>();
    t.Field("m_personRepositionSpeed", &CustomLevelInfo::m_personRepositionSpeed);
    t.Field("m_userPathPoints", &CustomLevelInfo::m_userPathPoints);
    t.Field("m_enemyPathPoints", &CustomLevelInfo::m_enemyPathPoints);
}

int CustomLevelInfo::AddedLevelCoins() const {
    return m_gameConfig ? m_gameConfig->NumberCoinsForCompletedLevel() : 100;
}

// Compares squares and is strict: with minDistance 4, points exactly 4 apart give 16 < 16, which
// does not count as meeting.
bool CustomLevelInfo::IsMeetingDistance(const engine::Vec3& a, const engine::Vec3& b, float minDistance) {
    return SqrDistance(a, b) < minDistance * minDistance;
}

// Gives each enemy the run offset of the person at the mirrored place in the list, and 0 to
// everyone else. Two enemies with offsets 1.5 and -1.5 get -1.5 and 1.5; in an odd list the middle
// one mirrors itself. Null persons keep their place with 0, so the indexes match the input.
std::vector<float> CustomLevelInfo::WinnerJumpOffsets(const std::vector<PersonBase*>& persons) {
    const std::size_t n = persons.size();
    std::vector<float> offsets(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (!dynamic_cast<Enemy*>(persons[i])) continue;
        const PersonBase* mirror = persons[n - 1 - i];
        offsets[i] = mirror ? RunOffset(*mirror) : 0.0f;
    }
    return offsets;
}

// Without a game config the run's blends take 0.1 s out and 0.4 s in, both with linear easing.
float CustomLevelInfo::RunIkOutDuration() const { return m_gameConfig ? m_gameConfig->RunIKWeightOutDuration() : 0.1f; }
float CustomLevelInfo::RunIkInDuration() const { return m_gameConfig ? m_gameConfig->RunIKWeightInDuration() : 0.4f; }
engine::Ease CustomLevelInfo::RunIkOutEase() const {
    return m_gameConfig ? m_gameConfig->RunIkWeightOutEase() : engine::Ease::Linear;
}
engine::Ease CustomLevelInfo::RunIkInEase() const {
    return m_gameConfig ? m_gameConfig->RunIkWeightInEase() : engine::Ease::Linear;
}

// ---- road start, walk and the enemies' poses ----

void CustomLevelInfo::StartPersonsReposition() {
    // Without a spawn point the player's target keeps its earlier value.
    if (engine::SceneObject* spawn = m_playerSpawnPoint.Get()) m_targetPlayerMenuPosition = spawn->GetTransform().Position();
    m_targetEnemyMenuLocalPosition = engine::Vec3(0.0f);
    m_isTargetPos = true;
    engine::log::Info("CustomLevelInfo: the fighters walk to their spots");
    // With no enemies there are no poses to wait for, so the player's stage and the game panel
    // come at once, while Update goes on with the walk.
    if (Enemies().empty()) {
        SwitchToPlayerPoseState();
        ShowGamePanel();
        return;
    }
    SwitchToEnemyPoseState();
}

void CustomLevelInfo::Update() {
    if (m_isTargetPos) UpdateWalk(Rt().Time().DeltaTime());
}

void CustomLevelInfo::UpdateWalk(float deltaTime) {
    // The share of the remaining distance covered in this frame, so fighters slow down as they get
    // near: at speed 5 and a frame of 0.02 s it is 0.1. The clamp keeps a long frame from carrying
    // them past the target.
    const float blend = std::clamp(deltaTime * m_personRepositionSpeed, 0.0f, 1.0f);
    Mono::Person::Player::Player* player = m_player.Get();
    if (player) {
        engine::Transform& t = player->GetTransform();
        // Blending alone would only creep closer, so a player near enough is put exactly on the
        // target.
        if (SqrDistance(t.Position(), m_targetPlayerMenuPosition) <= kPlayerSnapSqr) {
            t.SetPosition(m_targetPlayerMenuPosition);
            m_isTargetPos = false;
        } else {
            t.SetPosition(glm::mix(t.Position(), m_targetPlayerMenuPosition, blend));
        }
    }
    const std::vector<Enemy*> enemies = Enemies();
    if (enemies.empty()) return;
    // Here the flag is shared: the first fighter to snap ends the walk for all, the others keep where they got
    // to; a level that waits for everyone keeps walking until no fighter moved in the frame.
    const bool all = WalkEndsWhenAllArrived();
    bool allArrived = !player || !m_isTargetPos;
    for (Enemy* enemy : enemies) {
        engine::Transform& t = enemy->GetTransform();
        // Enemies walk in local space and are set back along z by their run offset: with a base
        // target of zero, an offset of 1.5 gives (0, 0, -1.5).
        const engine::Vec3 target = m_targetEnemyMenuLocalPosition + kBack * RunOffset(*enemy);
        if (SqrDistance(t.LocalPosition(), target) <= kEnemySnapSqr) {
            t.SetLocalPosition(target);
            if (!all) m_isTargetPos = false;
        } else {
            t.SetLocalPosition(glm::mix(t.LocalPosition(), target, blend));
            allArrived = false;
        }
        enemy->ResetJumpPoint(engine::Vec3(0.0f));
    }
    if (player) {
        player->SaveStartPosition();
        player->ResetJumpPoint(engine::Vec3(0.0f));
    }
    // This overrides the clearing done when the player snapped: with the player in place and one
    // enemy still moving, the flag becomes true again and the walk goes on next frame.
    if (all) m_isTargetPos = !allArrived;
}

// Starts the chain of poses at enemy 0. The end of each pose calls OnEnemyPoseChanged, which moves
// the index on until no enemy is left and OnEnemyPosesShown takes over. With two enemies: pose 0,
// 0.5 s, pose 1, 0.5 s, then the player's stage.
void CustomLevelInfo::SwitchToEnemyPoseState() {
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Mono::CameraStates::Triggers::kEnemyPose);
    SelectViewEnemyIndex().SetValue(0);
    const std::vector<Enemy*> enemies = Enemies();
    if (enemies.empty()) return;
    engine::log::Info("CustomLevelInfo: the enemies show their poses");
    // The pose may end after the level is gone; through the handle the callback then does nothing.
    engine::Handle<CustomLevelInfo> self(this);
    enemies.front()->SetPose(kEnemyPoseDelay, [self] {
        if (CustomLevelInfo* level = self.Get()) level->OnEnemyPoseChanged();
    });
}

void CustomLevelInfo::OnEnemyPoseChanged() {
    const std::vector<Enemy*> enemies = Enemies();
    const int index = SelectViewEnemyIndex().Value();
    // The index was set before the pose began and the list is read anew, so the index is checked
    // before use.
    if (index < 0 || index >= static_cast<int>(enemies.size())) return;
    Enemy* shown = enemies[static_cast<std::size_t>(index)];
    engine::log::Info("CustomLevelInfo: " + shown->Object().Name() + " shows its pose");
    if (Fighters::PersonMesh* mesh = shown->PersonMesh())
        for (::BaseHandItem* item : mesh->PersonHandItems())
            if (auto* shooter = dynamic_cast<::ShootWeaponController*>(item)) {
                shooter->DrawUiTrajectory();
                if (IFightSilhouettes* silhouettes = Silhouettes()) silhouettes->AddCameraTrajectoryLayer(index);
            }
    engine::Handle<Enemy> shownHandle(shown);
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(kEnemyPoseInterval, [this, shownHandle] {
        // List and index are read again because either may have changed during the wait; the enemy
        // shown before is held by handle for the same reason.
        const std::vector<Enemy*> now = Enemies();
        const int next = SelectViewEnemyIndex().Value() + 1;
        if (next < static_cast<int>(now.size())) {
            if (Enemy* previous = shownHandle.Get())
                if (Fighters::PersonMesh* mesh = previous->PersonMesh()) mesh->PlayPoseAnimation();
            // The index must move on before SetPose, because OnEnemyPoseChanged reads it to find
            // the enemy whose pose has ended.
            SelectViewEnemyIndex().SetValue(next);
            engine::Handle<CustomLevelInfo> self(this);
            now[static_cast<std::size_t>(next)]->SetPose(kEnemyPoseDelay, [self] {
                if (CustomLevelInfo* level = self.Get()) level->OnEnemyPoseChanged();
            });
            return;
        }
        OnEnemyPosesShown();
    }));
}

void CustomLevelInfo::OnEnemyPosesShown() {
    SwitchToPlayerPoseState();
    ShowGamePanel();
}

// ---- push, run and the meeting ----

void CustomLevelInfo::OnPush(int empty) {
    const float minDistance = m_gameConfig ? m_gameConfig->RunAnimMinDistance() : 4.0f;
    // Kept squared because CheckRunnersMeeting compares squared distances: 4 becomes 16.
    m_meetingThreshold = minDistance * minDistance;
    FightLevelInfo::OnPush(empty);

    // With platforms a path is a single point, the platform's position. Otherwise it is the
    // anchors of the path component, or empty without one.
    if (HasPlatforms()) {
        m_userPath.clear();
        if (engine::SceneObject* platform = m_playerPlatform.Get()) m_userPath.push_back(platform->GetTransform().Position());
        m_enemyPath = {m_enemyPlatform.Get()->GetTransform().Position()};
    } else {
        const PathPoints* user = m_userPathPoints.Get();
        const PathPoints* enemy = m_enemyPathPoints.Get();
        m_userPath = user ? user->Positions() : std::vector<engine::Vec3>{};
        m_enemyPath = enemy ? enemy->Positions() : std::vector<engine::Vec3>{};
    }

    // Only enemies that can move blend out of their pose. The others keep theirs, which is how
    // IsPosed later finds those that use their weapons together with the player.
    for (Enemy* enemy : ActiveEnemies())
        if (enemy->IsCanMove()) enemy->ChangeIKWeight(0.0f, 0.0f, RunIkOutDuration(), RunIkOutEase(), nullptr);
    Mono::Person::Player::Player* player = m_player.Get();
    // The end of the player's blend-out starts the run for both sides, so without a player nobody
    // runs.
    if (!player) return;
    engine::Handle<CustomLevelInfo> self(this);
    player->ChangeIKWeight(0.0f, 0.0f, RunIkOutDuration(), RunIkOutEase(), [self] {
        if (CustomLevelInfo* level = self.Get()) level->StartRun();
    });
}

void CustomLevelInfo::StartRun() {
    Mono::Person::Player::Player* player = m_player.Get();
    // Checked here because the player may have gone, or a result may have come, during the
    // blend-out.
    if (!player || m_hasResult) return;
    // Passed on only for a side that has a platform; the other side gets 0.
    const float endOffset = m_personConfig ? m_personConfig->PlatformEndPointOffsetOy() : 0.0f;
    engine::Handle<CustomLevelInfo> self(this);
    engine::log::Info("CustomLevelInfo: the fighters run");
    player->StartMoveAnimation();
    player->StartMove(
        [self] {
            if (CustomLevelInfo* level = self.Get()) level->CheckRunnersMeeting();
        },
        [self] {
            if (CustomLevelInfo* level = self.Get()) level->OnPlayerRunEnd();
        },
        m_playerPlatform.Get() ? endOffset : 0.0f, m_userPath);
    for (Enemy* enemy : ActiveEnemies()) {
        if (!enemy->IsCanMove()) continue;
        engine::Handle<Enemy> handle(enemy);
        enemy->StartMoveAnimation();
        // Enemies get no move callback, since the meeting is tested from the player's movement
        // alone.
        enemy->StartMove(nullptr,
                         [self, handle] {
                             // Level and enemy can each go during the run, so both handles must
                             // still resolve.
                             CustomLevelInfo* level = self.Get();
                             if (Enemy* e = handle.Get(); level && e) level->OnEnemyRunEnd(e);
                         },
                         m_enemyPlatform.Get() ? endOffset : 0.0f, m_enemyPath);
    }
}

// Tests the distance from the player to the first enemy in the list, or to the end point when
// there are no enemies. With neither there is nothing to meet, and the run simply goes on.
void CustomLevelInfo::CheckRunnersMeeting() {
    if (m_isRunPose || m_isFightState) return;
    Mono::Person::Player::Player* player = m_player.Get();
    if (!player) return;
    const std::vector<Enemy*> enemies = Enemies();
    engine::Vec3 target;
    if (!enemies.empty()) {
        target = enemies.front()->GetTransform().Position();
    } else if (engine::SceneObject* end = m_playerEndPoint.Get()) {
        target = end->GetTransform().Position();
    } else {
        return;
    }
    if (!(SqrDistance(target, player->GetTransform().Position()) < m_meetingThreshold)) return;

    engine::log::Info("CustomLevelInfo: the runners meet");
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Mono::CameraStates::Triggers::kRunPose);
    player->StopMoveAnimation();
    const Configs::SlowMoConfig& slowMo = SlowMoConfig();
    // This slow motion lasts until the delayed part of ShowLevelResult brings the time scale back
    // to 1.
    SetTimeScale(slowMo.FinishSlowMoTimeScale(), slowMo.SlowMoInDuration(), slowMo.SlowMoInEase());
    // Weapons are prepared before the blend back to weight 1, because UseWeapons is called as soon
    // as that blend ends.
    player->PrepareWeapons();

    // Standing enemies use their weapons together with the player, once the player's pose is back.
    auto users = std::make_shared<std::vector<engine::Handle<PersonBase>>>();
    users->emplace_back(player);
    for (Enemy* enemy : ActiveEnemies()) {
        if (IsPosed(*enemy)) {
            users->emplace_back(enemy);
            continue;
        }
        // An enemy still running uses its weapons at the end of its own blend, so it is kept out
        // of the player's list.
        enemy->StopMoveAnimation();
        enemy->PrepareWeapons();
        engine::Handle<Enemy> handle(enemy);
        enemy->ChangeIKWeight(1.0f, 0.0f, RunIkInDuration(), RunIkInEase(), [handle] {
            if (Enemy* e = handle.Get()) e->UseWeapons();
        });
    }
    player->ChangeIKWeight(1.0f, 0.0f, RunIkInDuration(), RunIkInEase(), [users] {
        for (const auto& user : *users)
            if (PersonBase* person = user.Get()) person->UseWeapons();
    });
    // These close the guard at the top, so later move callbacks do not repeat the meeting.
    // m_isRunPose keeps it closed after ShowLevelResult has cleared m_isFightState.
    m_isRunPose = true;
    m_isFightState = true;
}

// Reaching the end wins only when no enemies are left; otherwise the active enemies become the
// winners. The first delay is 0 either way, so the steps after the camera delay start within this
// call.
void CustomLevelInfo::OnPlayerRunEnd() {
    if (m_hasResult) return;
    engine::log::Info("CustomLevelInfo: the player has reached its path's end");
    if (Enemies().empty()) {
        IsWin = true;
        std::vector<PersonBase*> winners;
        if (Mono::Person::Player::Player* player = m_player.Get()) winners.push_back(player);
        ShowLevelResult(true, 0.0f, 0.0f, std::move(winners));
        return;
    }
    IsWin = false;
    std::vector<PersonBase*> winners;
    for (Enemy* enemy : ActiveEnemies()) {
        enemy->SwitchToWinnerState(true);
        winners.push_back(enemy);
    }
    ShowLevelResult(false, 0.0f, 0.0f, std::move(winners));
}

// An enemy that arrives before the meeting returns to its pose without using its weapons. Once
// that blend is done it counts as posed, so CheckRunnersMeeting lets it act together with the
// player. Winners and enemies already posed are left as they are.
void CustomLevelInfo::OnEnemyRunEnd(Enemy* enemy) {
    if (!enemy || enemy->PersonState() == PersonBase::EPersonState::winner || IsPosed(*enemy)) return;
    enemy->StopMoveAnimation();
    enemy->PrepareWeapons();
    enemy->ChangeIKWeight(1.0f, 0.0f, RunIkInDuration(), RunIkInEase(), nullptr);
}

// ---- the result ----

void CustomLevelInfo::ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<PersonBase*> persons) {
    // The first result stands: a later one, such as the player reaching the path's end after the
    // fight is decided, is dropped before it can change any state.
    if (m_hasResult) return;
    m_isFightState = false;
    m_hasResult = true;
    IsGameState().SetValue(isWin ? GameState::win : GameState::loss);
    std::string names;
    for (PersonBase* person : persons)
        if (person) names += (names.empty() ? "" : ", ") + person->Object().Name();
    engine::log::Info(std::string("CustomLevelInfo: the sub-level is ") + (isWin ? "won" : "lost") + "; winners: " +
                      (names.empty() ? std::string("none") : names));

    Mono::Person::Player::Player* player = m_player.Get();
    // A loss can leave the player alive, as when it reaches the path's end with enemies remaining.
    if (player && player->IsAlive() && !isWin) player->ReleaseMesh(true);

    // The wardrobe finale is not part of this level kind yet: every result takes the result finish.
    const bool toWardrobe = false;
    for (PersonBase* person : persons)
        if (person) person->SwitchToWinnerState(!toWardrobe);

    // Winners may go during delay1, so they are held by handle. One that is gone becomes null but
    // keeps its place, because WinnerJumpOffsets pairs persons by their place in the list.
    std::vector<engine::Handle<PersonBase>> winners;
    winners.reserve(persons.size());
    for (PersonBase* person : persons) winners.emplace_back(person);

    auto afterCameraDelay = [this, isWin, delay2, winners] {
        const Configs::SlowMoConfig& slowMo = SlowMoConfig();
        SetTimeScale(1.0f, slowMo.SlowMoOutDuration(), slowMo.SlowMoOutEase());
        const float angle = m_personConfig ? m_personConfig->Angle() : 0.0f;
        std::vector<PersonBase*> live;
        for (const auto& w : winners) live.push_back(w.Get());
        // With an angle of practically 0, or with no winners, nobody jumps and no landing would
        // call the finish, so it is called directly.
        if (std::fabs(angle) <= kFlatAngleEpsilon || live.empty()) {
            RunResultFinish(isWin, delay2);
            return;
        }
        // The finish waits for the last winner that can jump; one that cannot would never call back.
        std::size_t lastJumper = live.size();
        // A value of live.size() means that nobody can jump. With three winners of whom the third
        // cannot move, lastJumper ends as 1.
        for (std::size_t i = 0; i < live.size(); ++i)
            if (live[i] && live[i]->IsCanMove() && live[i]->Movement()) lastJumper = i;
        if (lastJumper == live.size()) {
            RunResultFinish(isWin, delay2);
            return;
        }
        const std::vector<float> offsets = WinnerJumpOffsets(live);
        engine::Handle<CustomLevelInfo> self(this);
        for (std::size_t i = 0; i < live.size(); ++i) {
            PersonBase* person = live[i];
            if (!person) continue;
            person->SetDefaultDummyPosition();
            std::function<void()> landed;
            // One jumper alone carries the callback, so RunResultFinish is called once however
            // many jump. It is the last in list order, which need not be the last to land.
            if (i == lastJumper)
                landed = [self, isWin, delay2] {
                    if (CustomLevelInfo* level = self.Get()) level->RunResultFinish(isWin, delay2);
                };
            person->Jump(!toWardrobe, !toWardrobe, offsets[i], std::move(landed));
        }
    };
    // A zero or negative delay runs the step inside this call instead of through a routine.
    if (delay1 <= 0.0f) {
        afterCameraDelay();
        return;
    }
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(delay1, std::move(afterCameraDelay)));
}

// Announces the end of the fight before AcceptResult gets the outcome and the second delay.
// Without a signal bus only the announcement is skipped.
void CustomLevelInfo::RunResultFinish(bool isWin, float delay2) {
    if (m_signalBus) m_signalBus->Fire(Levels::Signals::kFightFinished, true);
    AcceptResult(isWin, delay2);
}

}  // namespace Mono::CustomLevels
