/*
 * Starts a level attempt in two variants and reports it to analytics. Both clear the session data,
 * count the attempt, apply the level parameters and fire OnNext within OnEnter. They differ in the
 * event: LevelStartState sends it directly if its config agrees, while CustomLevelStartState tries
 * once and, if no level has registered yet, retries every frame in a routine that runs on the
 * state animator.
 */
#include "gamecore/states/CustomLevelStartState.h"

#include "engine/anim/Animator.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/levels/LevelKinds.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Gameplay::States {

namespace {
using Names = Constants::GameState;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
constexpr const char* kStartLevelEvent = "game_start_level";

// The two first steps of both level starts: a fresh SessionArgs and one more attempt.
void BeginAttempt(Main::DataModel* gameCoreDataModel, ::Modules::Core::Modules::Scripts::Model::User::User* user) {
    if (gameCoreDataModel) gameCoreDataModel->LastSessionData()->Clear();
    if (user) user->IncAttemptsCount();
}
}  // namespace

void CustomLevelStartState::Describe(engine::TypeBuilder<CustomLevelStartState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.CustomLevelStartState").Base<BaseGameState>();
    t.Inject(&CustomLevelStartState::Analytics);
    t.Inject(&CustomLevelStartState::GameDataModel);
}

void CustomLevelStartState::OnEnter() {
    BeginAttempt(GameCoreDataModel, User);
    SetLevelParams();
    SetTrigger(Names::OnNext);
}

void CustomLevelStartState::SetLevelParams() {
    ApplyLevelParams();
    engine::Animator* animator = StateAnimator();
    // The animator hosts the wait; without one the event is not tried at all.
    if (!animator) return;
    // One wait at a time: a level that never registered must not make the next registration send twice.
    animator->StopRoutine(&m_wait);
    if (!TrySendStartEvent()) m_wait = animator->StartRoutine(WaitForLevel());
}

bool CustomLevelStartState::TrySendStartEvent() {
    // True means there is nothing more to wait for, not that an event went out. Without a data
    // model no level could be found, so the wait ends.
    if (!GameDataModel) return true;
    const auto* fight = GameDataModel->AbstractCustomLevelInfoComponent();
    const auto* choosePerson = GameDataModel->ChoosePersonLevelInfoComponent();
    // Nothing has registered yet: false makes the caller try again on the next frame.
    if (!fight && !choosePerson) return false;
    // A registered custom level that is not a fight still ends the wait, but without an event
    // unless a choose-person level is there too.
    if (Analytics && (LevelKinds::IsA(fight, LevelKinds::kFightLevelInfo) || choosePerson)) {
        AnalyticsParameters parameters;
        parameters.Add("sublevel_number", 1);
        Analytics->CustomEvent(kStartLevelEvent, &parameters);
    }
    return true;
}

engine::Routine CustomLevelStartState::WaitForLevel() {
    // The routine belongs to the animator and can outlast this state. The guard is tested first
    // after each frame, so TrySendStartEvent does not run on a destroyed object.
    const engine::LifetimeGuard alive(this);
    do {
        co_await engine::NextFrame{};
    } while (alive.Alive() && !TrySendStartEvent());
}

void LevelStartState::Describe(engine::TypeBuilder<LevelStartState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelStartState").Base<BaseGameState>();
    t.Inject(&LevelStartState::Analytics);
    t.Inject(&LevelStartState::m_gameCoreAnalyticsConfig);
}

void LevelStartState::OnEnter() {
    BeginAttempt(GameCoreDataModel, User);
    SetLevelParams();
    SetTrigger(Names::OnNext);
}

void LevelStartState::SetLevelParams() {
    ApplyLevelParams();
    // A missing config counts as a refusal; the parameters above are applied either way.
    if (Analytics && m_gameCoreAnalyticsConfig && m_gameCoreAnalyticsConfig->SendEventGameStart)
        Analytics->CustomEvent(kStartLevelEvent);
}

}  // namespace Korvo::GameCore::Gameplay::States
