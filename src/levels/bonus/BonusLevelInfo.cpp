/*
 * Drives one bonus run from announcer to result. OnSubLevelStart shows the announcer, whose
 * callback starts the walk to the spawn point; that tween sequence then sets the pose and opens
 * the game panel. OnPush fades the player's IK weight out and starts the run, and OnRunStep
 * watches each step for the meeting, which starts slow motion and the weapons. Either the last
 * kill or the end of the run calls ShowLevelResult, which goes through the closing jumps to
 * FinishResult. The steps share m_hasResult, which lets the first outcome stand, and m_hasMet,
 * which limits the meeting to one.
 */
#include "levels/bonus/BonusLevelInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/player/Player.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "fighters/pose/IKController.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/RoutineUtility.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/PersonConfig.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/bonus/BonusLevelPanelsData.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/fight/SlowMoConfig.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Mono::CustomLevels {

namespace {
namespace Triggers = Mono::CameraStates::Triggers;
using Mono::Person::PersonBase;

void Trigger(Mono::CameraStates::CameraStatesManager* rig, std::string_view name) {
    if (rig) rig->SetAnimatorTrigger(name);
}
}  // namespace

void BonusLevelInfo::Describe(engine::TypeBuilder<BonusLevelInfo>& t) {
    t.Name("Mono.CustomLevels.BonusLevelInfo").Base<FightLevelInfo>();
    t.Field("m_showWeaponPanelDelay", &BonusLevelInfo::m_showWeaponPanelDelay);
    t.Field("m_playerRepositionDuration", &BonusLevelInfo::m_playerRepositionDuration);
    t.InjectOptional(&BonusLevelInfo::m_gameConfig);
    t.InjectOptional(&BonusLevelInfo::m_camerasManager);
}

float BonusLevelInfo::JumpOffsetFor(std::size_t i, const std::vector<float>& moveOffsets, bool isFigure) {
    const std::size_t n = moveOffsets.size();
    // The bound is tested before the subtraction, because n - 1 - i is unsigned and would wrap for
    // i >= n. With offsets {1, 2, 3}, figure 0 gets 3, figure 1 gets 2 and figure 2 gets 1.
    if (!isFigure || i >= n) return 0.0f;
    return moveOffsets[n - 1 - i];
}

void BonusLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    FightLevelInfo::Initialize(config);
    m_hasMet = false;
    m_isFightState = false;
    for (Mono::Person::Enemy::Enemy* figure : Enemies()) {
        // This comes ahead of the mesh check, so a figure without a mesh still takes its stored
        // positions.
        if (Fighters::DummyPositionStorage* storage = figure->PositionStorage()) storage->SetDummyToSaveLocalPositions();
        Fighters::PersonMesh* mesh = figure->PersonMesh();
        if (!mesh) continue;
        if (engine::Animator* play = mesh->PlayModelAnimator()) play->SetTrigger("pose");
        if (Fighters::IKController* rig = mesh->Controller()) rig->SetIKWeight(1.0f);
    }
}

void BonusLevelInfo::DeInitialize() {
    // The sequence's callbacks hold a plain this pointer, so it is stopped before the base class
    // tears the level down.
    m_sequence.Kill();
    FightLevelInfo::DeInitialize();
}

int BonusLevelInfo::AddedLevelCoins() const {
    return m_gameConfig ? m_gameConfig->BonusNumberCoinsForCompletedLevel() : 100;
}

void BonusLevelInfo::OnSubLevelStart() {
    Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    const auto it = ui ? ui->PanelGuids().find(kAnnouncerPanel) : decltype(ui->PanelGuids().end()){};
    if (!ui || it == ui->PanelGuids().end()) {
        CheckPrevSublevelIndex();
        return;
    }
    auto data = std::make_shared<UI::Panels::BonusLevelAnnouncerPanelData>();
    data->Duration = kAnnouncerDuration;
    // The callback runs later, from the panel, so it holds a handle and does nothing once the
    // level is gone.
    engine::Handle<BonusLevelInfo> self(this);
    data->EventAnimationFinished = [self](Korvo::Core::UI::UIPanel*) {
        if (BonusLevelInfo* level = self.Get()) level->CheckPrevSublevelIndex();
    };
    ui->ShowPanel(it->second, data);
}

void BonusLevelInfo::OnSubLevelStart(Korvo::GameCore::Gameplay::States::BaseGameState&) { OnSubLevelStart(); }

void BonusLevelInfo::SwitchToPlayerPoseState() {
    if (Mono::Person::Player::Player* player = Player())
        if (Fighters::IKController* rig = player->IKController()) rig->SetIKWeight(1.0f);
    Trigger(CameraStatesManager(), Triggers::kUserPose);
}

void BonusLevelInfo::StartPersonsReposition() {
    // A second call replaces the running walk, so its callbacks cannot open the game panel twice.
    m_sequence.Kill();
    m_sequence = engine::Tweens(Rt()).NewSequence();
    Mono::Person::Player::Player* player = Player();
    engine::SceneObject* spawn = m_playerSpawnPoint.Get();
    // Without a player or spawn point the move is left out, but the callbacks stay in the
    // sequence, so the game panel is still reached.
    if (player && spawn)
        m_sequence.Append(engine::Tweens(Rt()).MoveTo(player->GetTransform(), spawn->GetTransform().Position(),
                                                      m_playerRepositionDuration));
    m_sequence.AppendCallback([this] {
        SwitchToPlayerPoseState();
        if (Mono::Person::Player::Player* p = Player()) {
            // Saved after the walk, so the start position is the one reached and not the one the
            // walk began from.
            p->SaveStartPosition();
            p->ResetJumpPoint(engine::Vec3(0.0f));
        }
    });
    // The interval follows the walk: with the default 1 s and 4 s the panel opens about 5 s after
    // the call.
    m_sequence.AppendInterval(m_showWeaponPanelDelay).AppendCallback([this] { ShowGamePanel(); }).SetTarget(this);
    Trigger(CameraStatesManager(), Triggers::kBonusStart);
}

void BonusLevelInfo::OnPush(int empty) {
    FightLevelInfo::OnPush(empty);
    Mono::Person::Player::Player* player = Player();
    if (!player) return;
    std::vector<engine::Vec3> path;
    if (HasPlatforms())
        if (engine::Transform* platform = PlayerPlatform()) path.push_back(platform->Position());
    const float out = m_gameConfig ? m_gameConfig->RunIKWeightOutDuration() : 0.2f;
    const engine::Ease ease = m_gameConfig ? m_gameConfig->RunIkWeightOutEase() : engine::Ease::Linear;
    engine::Handle<BonusLevelInfo> self(this);
    player->ChangeIKWeight(0.0f, 0.0f, out, ease, [self, path] {
        BonusLevelInfo* level = self.Get();
        Mono::Person::Player::Player* p = level ? level->Player() : nullptr;
        // Player and result are looked up again when the fade calls back, because the level may
        // have ended or gone in the meantime.
        if (!p || level->m_hasResult) return;
        p->StartMoveAnimation();
        p->StartMove([self] { if (auto* l = self.Get()) l->OnRunStep(); },
                     [self] { if (auto* l = self.Get()) l->OnRunComplete(); }, 0.0f, path);
    });
}

void BonusLevelInfo::OnRunStep() {
    if (m_hasMet) return;
    Mono::Person::Player::Player* player = Player();
    if (!player) return;
    // The first figure is the target even when others stand closer; with no figures the end point
    // takes its place, and with neither no meeting can happen.
    const std::vector<Mono::Person::Enemy::Enemy*> figures = Enemies();
    engine::Vec3 target;
    if (!figures.empty())
        target = figures.front()->GetTransform().Position();
    else if (engine::SceneObject* end = m_playerEndPoint.Get())
        target = end->GetTransform().Position();
    else
        return;
    const float minDistance = m_gameConfig ? m_gameConfig->RunAnimMinDistance() : 4.0f;
    // Squared lengths spare the root: with the fallback of 4, a player 3.9 away gives 15.21 < 16
    // and meets, while exactly 4 does not.
    if (!IsMeeting(engine::math::SqrMagnitude(player->GetTransform().Position() - target), minDistance)) return;
    m_hasMet = true;
    m_isFightState = true;
    engine::log::Info("BonusLevelInfo: the runner meets the figures");
    Trigger(CameraStatesManager(), Triggers::kRunPose);
    player->StopMoveAnimation();
    // The slowed time scale lasts until ShowLevelResult's routine brings it back to 1.
    const Configs::SlowMoConfig& slowMo = SlowMoConfig();
    SetTimeScale(slowMo.FinishSlowMoTimeScale(), slowMo.SlowMoInDuration(), slowMo.SlowMoInEase());
    player->PrepareWeapons();
    const float in = m_gameConfig ? m_gameConfig->RunIKWeightInDuration() : 0.2f;
    const engine::Ease ease = m_gameConfig ? m_gameConfig->RunIkWeightInEase() : engine::Ease::Linear;
    // Weapons are prepared now but used from the fade's callback, through a handle since the
    // player may be gone by then.
    engine::Handle<Mono::Person::Player::Player> p(player);
    player->ChangeIKWeight(1.0f, 0.0f, in, ease, [p] {
        if (auto* fighter = p.Get()) fighter->UseWeapons();
    });
}

void BonusLevelInfo::OnRunComplete() {
    if (m_hasResult) return;
    const std::vector<Mono::Person::Enemy::Enemy*> standing = ActiveEnemies();
    if (!IsWinAtPathEnd(standing.size())) {
        ShowLevelResult(false, 0.0f, 0.0f, std::vector<PersonBase*>(standing.begin(), standing.end()));
        return;
    }
    IsWin = true;
    ShowLevelResult(true, 0.0f, 0.0f, {Player()});
}

void BonusLevelInfo::OnPersonKilled(PersonBase* personBase) {
    std::erase_if(m_activeEnemies, [&](const auto& h) { return !h.Get() || h.Get() == personBase; });
    if (m_hasResult || !m_hasActiveEnemies || !ActiveEnemies().empty()) return;
    IsWin = true;
    const float d1 = m_gameConfig ? m_gameConfig->FinishCameraDelay() : 0.0f;
    const float d2 = m_gameConfig ? m_gameConfig->FinishDanceDuration() : 0.0f;
    ShowLevelResult(true, d1, d2, {Player()});
}

void BonusLevelInfo::ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<PersonBase*> persons) {
    if (m_hasResult) return;
    // Set before any delay, so a kill or the end of the run during the closing jumps cannot start
    // a second result.
    m_hasResult = true;
    m_isFightState = false;
    IsGameState().SetValue(isWin ? GameState::win : GameState::loss);
    Mono::Person::Player::Player* player = Player();
    if (!isWin && player && player->IsAlive()) player->ReleaseMesh(true);
    // The routine runs after delay1, so persons are kept as handles; null entries, such as a
    // missing Player(), are dropped here.
    std::vector<engine::Handle<PersonBase>> winners;
    for (PersonBase* p : persons)
        if (p) winners.emplace_back(p);
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(delay1, [this, isWin, delay2, winners] {
        const Configs::SlowMoConfig& slowMo = SlowMoConfig();
        SetTimeScale(1.0f, slowMo.SlowMoOutDuration(), slowMo.SlowMoOutEase());
        const float angle = m_personConfig ? m_personConfig->Angle() : 0.0f;
        if (std::abs(angle) < 1e-5f) {
            FinishResult(isWin, delay2, winners);
            return;
        }
        std::vector<float> offsets;
        // A person who is gone still adds a 0, so offsets keeps the indices of winners that
        // JumpOffsetFor mirrors.
        for (const auto& h : winners) {
            PersonBase* p = h.Get();
            offsets.push_back(p && p->Movement() ? p->Movement()->MoveOxOffset() : 0.0f);
        }
        // The last living person's jump carries the finish callback. With {A, B, gone} last
        // becomes 2, so B at index 1 gets it; were it left to the vanished one, the result would
        // never be accepted.
        std::size_t last = winners.size();
        while (last > 0 && !winners[last - 1].Get()) --last;
        if (last == 0) {
            FinishResult(isWin, delay2, winners);
            return;
        }
        for (std::size_t i = 0; i < last; ++i) {
            PersonBase* p = winners[i].Get();
            if (!p) continue;
            const bool figure = dynamic_cast<Mono::Person::Enemy::Enemy*>(p) != nullptr;
            p->SetDefaultDummyPosition();
            engine::Handle<BonusLevelInfo> self(this);
            std::function<void()> done;
            if (i + 1 == last)
                done = [self, isWin, delay2, winners] {
                    if (auto* level = self.Get()) level->FinishResult(isWin, delay2, winners);
                };
            p->Jump(true, true, JumpOffsetFor(i, offsets, figure), std::move(done));
        }
    }));
}

void BonusLevelInfo::FinishResult(bool isWin, float delay2, const std::vector<engine::Handle<PersonBase>>& persons) {
    AcceptResult(isWin, delay2);
    if (!isWin) return;
    for (const auto& h : persons)
        if (PersonBase* p = h.Get()) p->SwitchToWinnerState(true);
}

}  // namespace Mono::CustomLevels
