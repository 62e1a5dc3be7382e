/*
 * Runs an event fight from set-up to result on top of the base fight level, adding a ghost that
 * shows a hint pose, a revive, and the reports to the event. A result passes from ShowLevelResult,
 * through an optional delay and the winners' jumps, to RunCompletion, AcceptResult and
 * ApplyLevelResult, which either reports it or waits for the continue button. m_hasResult lets one
 * result through per fight, and PushAfterReview clears it so that a revived fight can end again.
 * Subscriptions are held as tokens that DeInitialize gives back.
 */
#include "event/mono/GameEventLevelInfo.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/mono/IGameEventGamePanel.h"
#include "event/mono/ProjectionPerson.h"
#include "event/states/GameEventInterfaces.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "event/states/GameEventStates.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/person/WeaponController.h"
#include "fighters/player/Player.h"
#include "fighters/pose/DummyController.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "fighters/pose/IKController.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/commands/ICommand.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/utils/RoutineUtility.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "gameconfig/PersonConfig.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/results/LevelMultipliersConfig.h"
#include "gamecore/results/ResultScreenData.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/fight/IFightSilhouettes.h"
#include "levels/wardrobe/FinalWardrobeController.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/IItem.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::GameEvent::Mono {

namespace {

using PlayerFighter = ::Mono::Person::Player::Player;
namespace Triggers = ::Mono::CameraStates::Triggers;
namespace Signals = ::Levels::Signals;

// Leaves out the square root, so a limit compared with this value has to be squared as well, as
// m_reviveMeetingThreshold is.
float SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

// A person without a movement component counts as having no offset, which places it exactly on its
// anchor in RepositionPersons.
float RunOffset(const ::Mono::Person::PersonBase& person) {
    const auto* movement = person.Movement();
    return movement ? movement->MoveOxOffset() : 0.0f;
}

// A missing mesh or rig gives false, so CheckReviveRunners treats such an enemy as one that still
// has to use its weapons.
bool InIK(const ::Mono::Person::PersonBase& person) {
    const Fighters::PersonMesh* mesh = person.PersonMesh();
    const Fighters::IKController* rig = mesh ? mesh->Controller() : nullptr;
    return rig && rig->IsIK();
}

// What the revive logs when it opens the weapon choice again; a trace, not a fault.
constexpr const char* kReviveTrace = "777准备打开武器界面7";

}  // namespace

void GameEventLevelInfo::Describe(engine::TypeBuilder<GameEventLevelInfo>& t) {
    t.Name("Korvo.Modules.GameEvent.Mono.GameEventLevelInfo").Base<::Mono::CustomLevels::CustomLevelInfo>();
    t.Field("m_projectionPerson", &GameEventLevelInfo::m_projectionPerson);
    t.Field("m_positionStorage", &GameEventLevelInfo::m_positionStorage);
    t.Field("m_defaultSkin", &GameEventLevelInfo::m_defaultSkin);
    t.Field("m_defaultPersonSkinShopItemConfig", &GameEventLevelInfo::m_defaultPersonSkinShopItemConfig);
    // These six injections are optional and may stay null, so the methods below check each pointer
    // before using it.
    t.InjectOptional(&GameEventLevelInfo::m_levelMultipliersConfig);
    t.InjectOptional(&GameEventLevelInfo::m_resultScreenData);
    t.InjectOptional(&GameEventLevelInfo::m_gameEventStateManagerProxy);
    t.InjectOptional(&GameEventLevelInfo::m_gameEventConfig);
    t.InjectOptional(&GameEventLevelInfo::m_gameEventDataModel);
    t.InjectOptional(&GameEventLevelInfo::m_gameEventLevelResult);
}

// ---- the rules ----

GameEventLevelInfo::Enemy* GameEventLevelInfo::NearestEnemy(const std::vector<Enemy*>& enemies,
                                                            const engine::Vec3& playerPosition) {
    // Squared distances are enough to find the smallest. The strict comparison keeps the earlier
    // enemy on a tie: distances squared of 9, 4 and 4 give the second enemy. Null entries are
    // skipped, and an empty list gives null.
    Enemy* nearest = nullptr;
    float best = 0.0f;
    for (Enemy* enemy : enemies) {
        if (!enemy) continue;
        const float d = SqrDistance(enemy->PersonMeshPosition(), playerPosition);
        if (!nearest || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    return nearest;
}

// The sub-level index counts from 0, so with 3 sub-levels the last one is index 2 (3 == 2 + 1). A
// count of 0, which a missing level config gives, matches no valid index and so never leads to a
// finale.
bool GameEventLevelInfo::IsFinale(bool isWin, int subLevelCount, int currentSubLevel, bool hasFinale) {
    return isWin && hasFinale && subLevelCount == currentSubLevel + 1;
}

const ::Mono::Person::PersonBase* GameEventLevelInfo::FirstEnemyPerson() const { return FirstEnemy(); }

// Without a data model or record the fight counts as the first sub-level, index 0.
int GameEventLevelInfo::CurrentSubLevel() const {
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    return record ? record->CurrentSubLevel().Value() : 0;
}

// ---- set-up ----

void GameEventLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    CustomLevelInfo::Initialize(config);
    if (m_signalBus) {
        m_promptLookToken = m_signalBus->Subscribe<int>(this, Signals::kOnProjectionPromptLook,
                                                        [this](const int& v) { OnProjectionPromptLook(v); });
        m_reviewToken = m_signalBus->Subscribe<int>(this, Signals::kOnReview, [this](const int& v) { OnReview(v); });
    }
    // Registers this level with the data model; DeInitialize takes the registration back.
    if (m_gameEventDataModel) m_gameEventDataModel->SetGameEventLevelInfo(this, this);

    if (ProjectionPerson* ghost = m_projectionPerson.Get()) {
        ghost->Init(nullptr);
        if (Fighters::DummyPositionStorage* storage = m_positionStorage.Get()) storage->SetDummyToSaveLocalPositions();
        // The ghost starts hidden and appears when the prompt-look signal arrives.
        SetPersonActive(false);
        Fighters::DummyPositionStorage* storage = m_positionStorage.Get();
        Fighters::PersonMesh* mesh = ghost->PersonMesh();
        Fighters::IKController* rig = mesh ? mesh->Controller() : nullptr;
        // Poses the ghost's rig from the stored hint. Positions are local to the handle's parent,
        // so the pose stays right when SetupGamePanel later moves the ghost onto the player.
        if (storage && rig)
            for (Fighters::DummyController* handle : rig->DummyControllers()) {
                if (const auto* stored = storage->GetDummyControllerPosition(*handle))
                    handle->GetTransform().SetLocalPosition(stored->Position);
                else
                    engine::log::Warning("GameEventLevelInfo -> Initialize: the stored hint pose has no entry for '" +
                                         handle->Object().Name() + "'; the handle stays where it is");
            }
    }

    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    // The setter is called only when the level index has changed, so restarting the same level
    // leaves the prompt index untouched.
    if (record && record->CurrentLevelIndex().Value() != m_gameEventDataModel->PromptLevelIndex())
        m_gameEventDataModel->SetPromptLevelIndex(record->CurrentLevelIndex().Value());
}

void GameEventLevelInfo::InitCurrentLevelConfig() {
    const Configs::GameEventLevelsConfig* levels = m_gameEventConfig ? m_gameEventConfig->LevelsConfig() : nullptr;
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    const Configs::GameEventLevelsConfig::LevelConfig* entry =
        levels && record ? levels->GetLevelConfig(record->CurrentLevelIndex().Value()) : nullptr;
    // Kept as a copy, with a default one when the entry can't be found. The default has no
    // sub-levels, which ApplyLevelResult takes as the end of the whole level, not as a step
    // towards another sub-level.
    m_currentLevelConfig = entry ? *entry : Configs::GameEventLevelsConfig::LevelConfig{};
}

void GameEventLevelInfo::OnCheckCurrentEventLevel() {
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    PersonSkinShopItemConfig* skin = m_defaultPersonSkinShopItemConfig.Get();
    // Applies to the first event level alone, index 0; without a record or a default skin nothing
    // is granted.
    if (!record || record->CurrentLevelIndex().Value() != 0 || !skin) return;
    std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> item = skin->GetRewardItem();
    if (!item) return;
    const std::string id = item->Id().value_or(std::string());
    // Every sub-level set-up of the first event level (restarts included) comes here: the skin is granted only
    // while it is not owned, and listed only once, so neither the inventory count nor the order list grows.
    if (m_user && !m_user->GetItem(id)) {
        m_user->AddItem(item, true, true);
        m_user->Save();
    }
    // Checked apart from the ownership above, so a skin that is already owned but missing from the
    // order list is still added to it.
    if (m_gameDataModel && m_gameDataModel->Data()) {
        auto& order = m_gameDataModel->Data()->ShopItemsOrderPersonSkins;
        if (std::find(order.begin(), order.end(), id) == order.end()) {
            order.push_back(id);
            m_gameDataModel->Save();
        }
    }
    // Outside both checks on purpose of the flow: the player gets the default skin on each set-up
    // of this level, whether or not it was granted just now.
    if (PlayerFighter* player = m_player.Get()) player->SetupDefaultPersonSkinShopItemConfig(skin);
}

void GameEventLevelInfo::CheckCurrentAnimatorState() {
    if (!m_gameEventStateManagerProxy) return;
    // The event may have entered its sub-level start state before this level got here. Waiting for
    // the entry would then miss it, so the routine is started at once; otherwise the entry is
    // awaited below.
    if (dynamic_cast<States::GameEventSubLevelStartState*>(m_gameEventStateManagerProxy->CurrentState())) {
        StartRoutine(CheckPrevSublevelIndex());
        return;
    }
    // Drops an earlier subscription first, so that repeated calls leave a single listener and one
    // state entry starts one routine.
    UnsubscribeSubLevelStart();
    m_eventSubLevelStartToken =
        m_gameEventStateManagerProxy->StateEnterSubscribers().Subscribe<States::GameEventSubLevelStartState>(
            [this](States::GameEventBaseGameState&) { OnGameEventSubLevelStart(); }, this);
}

// Works once per subscription: the token is given back before anything else. The routine is
// started only if the level is initialised and no transition wait is pending.
void GameEventLevelInfo::OnGameEventSubLevelStart() {
    UnsubscribeSubLevelStart();
    if (m_isInited && !IsTransitionWaitPending()) StartRoutine(CheckPrevSublevelIndex());
}

// A token of 0 means that nothing is subscribed, so calling this twice in a row does no more than
// calling it once.
void GameEventLevelInfo::UnsubscribeSubLevelStart() {
    if (m_gameEventStateManagerProxy && m_eventSubLevelStartToken)
        m_gameEventStateManagerProxy->StateEnterSubscribers().Unsubscribe<States::GameEventSubLevelStartState>(
            m_eventSubLevelStartToken);
    m_eventSubLevelStartToken = 0;
}

// Gives back what the level has subscribed to or changed elsewhere, then de-initialises the base
// class last, because the steps before it still use the player and the signal bus. Tokens are
// cleared as they are given back, so a second call finds nothing left to remove.
void GameEventLevelInfo::DeInitialize() {
    UnsubscribeSubLevelStart();
    if (m_signalBus) {
        m_signalBus->Unsubscribe(m_promptLookToken);
        m_signalBus->Unsubscribe(m_reviewToken);
    }
    m_promptLookToken = {};
    m_reviewToken = {};
    UnsubscribeContinue();
    // A panel show started by the revive may still be running; its completion must not set up the
    // panel for a level that has ended.
    if (m_panelCommand && m_panelCommandToken) m_panelCommand->RemoveCompleted(m_panelCommandToken);
    m_panelCommand.reset();
    m_panelCommandToken = 0;
    PlayerFighter* player = m_player.Get();
    if (player && m_revivePlayerInitedToken) player->EventPlayerInited.RemoveListener(m_revivePlayerInitedToken);
    m_revivePlayerInitedToken = 0;
    if (ProjectionPerson* ghost = m_projectionPerson.Get()) {
        if (Fighters::PersonMesh* mesh = ghost->PersonMesh(); mesh && m_ghostWeaponsToken)
            mesh->EventWeaponInitialized.RemoveListener(m_ghostWeaponsToken);
    }
    m_ghostWeaponsToken = 0;
    // Covers a level that ends in the middle of a revived fight, before a result has given the
    // angle back.
    RestorePersonAngle();
    // Another level may have registered itself by now, so the entry is cleared only while it still
    // points here.
    if (m_gameEventDataModel && m_gameEventDataModel->GameEventLevelInfo() == this)
        m_gameEventDataModel->SetGameEventLevelInfo(nullptr, nullptr);
    // OnReview switches the start pose off for the revive; this switches it on again for the
    // player's next initialisation.
    if (player) player->SetNeedStartPose(true);
    m_isReview = false;
    m_firstEnemy = {};
    CustomLevelInfo::DeInitialize();
}

// ---- the enemies' poses, the first enemy and the panel ----

void GameEventLevelInfo::OnEnemyPosesShown() {
    // Chosen before the base class goes on, so that code it runs from here can already ask for the
    // first enemy.
    InitFirstEnemy();
    CustomLevelInfo::OnEnemyPosesShown();
}

// Picks the enemy nearest to the player at this moment and keeps it as a handle, so a later
// comparison in OnPersonKilled doesn't depend on a raw pointer. Without a player there is no first
// enemy.
void GameEventLevelInfo::InitFirstEnemy() {
    PlayerFighter* player = m_player.Get();
    Enemy* nearest = player ? NearestEnemy(Enemies(), player->GetTransform().Position()) : nullptr;
    m_firstEnemy = engine::Handle<Enemy>(nearest);
}

// Looked up afresh on each call and null when there is no UI manager or no such panel. Both panel
// finders below return this one panel, which ties the base class to the event's panel.
IGameEventGamePanel* GameEventLevelInfo::EventPanel() const {
    return m_uiManager ? m_uiManager->TryGetPanel<IGameEventGamePanel>() : nullptr;
}

::Mono::CustomLevels::IFightGamePanel* GameEventLevelInfo::FindFightGamePanel() const { return EventPanel(); }

::Mono::CustomLevels::IGamePanel* GameEventLevelInfo::FindGamePanel() const { return EventPanel(); }

void GameEventLevelInfo::OnUserPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel) {
    // Only the event's own panel: the main game's panel answers to the fight level's interface too.
    if (!dynamic_cast<IGameEventGamePanel*>(uiPanel)) return;
    CustomLevelInfo::OnUserPoseGamePanelShow(uiPanel);
}

void GameEventLevelInfo::SetupGamePanel() {
    // The fight level's: the weapon choice shown and heard, the player's pose animation (its StartGame); a
    // revive keeps the pose the player is re-initialised with.
    CustomLevelInfo::SetupGamePanel();
    PlayerFighter* player = m_player.Get();
    // Lays the ghost over the player, so that the hint pose, when shown, lines up with the
    // player's body.
    if (ProjectionPerson* ghost = m_projectionPerson.Get(); ghost && player) {
        ghost->GetTransform().SetPosition(player->GetTransform().Position());
        ghost->GetTransform().SetRotation(player->GetTransform().Rotation());
    }
}

// ---- the ghost ----

void GameEventLevelInfo::SetPersonActive(bool active) {
    ProjectionPerson* ghost = m_projectionPerson.Get();
    if (!ghost) return;
    // Nothing to do when the state already matches. The ghost counts as active only if its object
    // is active in the hierarchy and the component itself is enabled.
    if (active == (ghost->Object().ActiveInHierarchy() && ghost->Enabled())) return;
    if (active) {
        Fighters::PersonMesh* mesh = ghost->PersonMesh();
        Fighters::DummyPositionStorage* storage = m_positionStorage.Get();
        // The ghost's weapons are made when it is first shown, not at set-up; once the mesh holds
        // items, later showings skip this.
        if (mesh && mesh->PersonHandItems().empty() && storage && storage->WeaponSet()) {
            if (m_ghostWeaponsToken) mesh->EventWeaponInitialized.RemoveListener(m_ghostWeaponsToken);
            // The listener is added before SetupWeapons, so the event is caught even if it is
            // raised during that call.
            m_ghostWeaponsToken = mesh->EventWeaponInitialized.AddListener(
                [this](Fighters::PersonMesh* m) { OnProjectionWeaponsInitialized(m); }, this);
            mesh->SetupWeapons(storage->WeaponSet());
        }
    }
    ghost->Object().SetActive(active);
}

// Runs once for each weapon set-up: the listener removes itself, then the mesh is set up for the
// ghost with its weapons in place.
void GameEventLevelInfo::OnProjectionWeaponsInitialized(Fighters::PersonMesh* mesh) {
    if (mesh && m_ghostWeaponsToken) mesh->EventWeaponInitialized.RemoveListener(m_ghostWeaponsToken);
    m_ghostWeaponsToken = 0;
    if (mesh) mesh->Setup(m_projectionPerson.Get());
}

void GameEventLevelInfo::OnProjectionPromptLook(int) { SetPersonActive(true); }

// ---- push, kills and the result ----

void GameEventLevelInfo::OnPush(int empty) {
    // A push after a revive resumes the old fight instead of starting a new one. The flag is
    // cleared afterwards, so the next push goes to the base class again unless another revive
    // comes first.
    if (m_isReview) {
        PushAfterReview();
        m_isReview = false;
    } else {
        CustomLevelInfo::OnPush(empty);
    }
    // The hint has done its work once the player pushes, so the ghost is hidden in both cases.
    SetPersonActive(false);
}

void GameEventLevelInfo::OnPersonKilled(PersonBase* personBase) {
    CustomLevelInfo::OnPersonKilled(personBase);
    // Kills of anyone but an enemy stop here and send no analytics step.
    if (!dynamic_cast<Enemy*>(personBase)) return;
    engine::log::Info("GameEventLevelInfo: " + personBase->Object().Name() + " killed" +
                      (personBase == m_firstEnemy.Get() ? " (the first enemy)" : ""));
    if (!m_analytics) return;
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("event_level_number", (record ? record->CurrentLevelIndex().Value() : 0) + 1);
    // The step is the number of enemies no longer active: of 5 enemies with 3 still active it is
    // 2. It is read after the base class has handled this kill.
    parameters.Add("event_step_number", static_cast<int>(Enemies().size() - ActiveEnemies().size()));
    m_analytics->CustomEvent("event_complete_step", &parameters, Korvo::Core::Platform::Analytics::AnalyticsType::Default,
                             true);
}

// Closes the fight and starts the way to its completion. The first delay passes before the time
// scale returns to normal and the winners jump; the second is only handed on as far as
// AcceptResult, which doesn't use it.
void GameEventLevelInfo::ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<PersonBase*> persons) {
    if (m_hasResult) return;  // one result per fight: a later kill changes nothing
    m_isFightState = false;
    m_hasResult = true;
    IsGameState().SetValue(isWin ? GameState::win : GameState::loss);
    engine::log::Info(std::string("GameEventLevelInfo: the event sub-level is ") + (isWin ? "won" : "lost"));

    PlayerFighter* player = m_player.Get();
    if (player && player->IsAlive() && !isWin) player->ReleaseMesh(true);
    // Refreshed here because the finale check just below and ApplyLevelResult later both count the
    // sub-levels of this copy.
    InitCurrentLevelConfig();
    const bool finale = IsFinale(isWin, static_cast<int>(m_currentLevelConfig.SubLevels.size()), CurrentSubLevel(),
                                 FinalWardrobe() != nullptr);
    // In a finale the persons are told so by the inverted flag, since the wardrobe scene follows
    // instead of the ordinary end.
    for (PersonBase* person : persons)
        if (person) person->SwitchToWinnerState(!finale);

    // The delay gives persons time to disappear, so they are kept as handles. A vanished one reads
    // as null but keeps its place in the list, which keeps the indexes in step with the jump
    // offsets.
    std::vector<engine::Handle<PersonBase>> winners;
    for (PersonBase* person : persons) winners.emplace_back(person);
    auto afterCameraDelay = [this, isWin, delay2, finale, winners] {
        const ::Configs::SlowMoConfig& slowMo = SlowMoConfig();
        SetTimeScale(1.0f, slowMo.SlowMoOutDuration(), slowMo.SlowMoOutEase());
        // Without platforms there is nothing to jump to, so the fight completes straight away.
        if (!HasPlatforms()) {
            RunCompletion(isWin, delay2, finale);
            return;
        }
        std::vector<PersonBase*> live;
        for (const auto& w : winners) live.push_back(w.Get());
        // Only a winner that can jump ever lands; with none (the player and the last enemy died together, or
        // every winner is gone) the completion runs at once instead of never.
        std::size_t lastJumper = live.size();
        // Finds the last winner able to jump. If only the first and third of four can, the index
        // is 2: the loop below stops there, and the third one's landing alone completes the fight,
        // so the completion runs once.
        for (std::size_t i = 0; i < live.size(); ++i)
            if (live[i] && live[i]->IsAlive() && live[i]->IsCanMove() && live[i]->Movement()) lastJumper = i;
        if (lastJumper == live.size()) {
            RunCompletion(isWin, delay2, finale);
            return;
        }
        const std::vector<float> offsets = WinnerJumpOffsets(live);
        // The landing may come after the level is gone, so the callback holds a handle and does
        // nothing when it has become null.
        engine::Handle<GameEventLevelInfo> self(this);
        for (std::size_t i = 0; i <= lastJumper; ++i) {
            PersonBase* person = live[i];
            if (!person) continue;
            person->SetDefaultDummyPosition();
            std::function<void()> landed;
            if (i == lastJumper)
                landed = [self, isWin, delay2, finale] {
                    if (GameEventLevelInfo* level = self.Get()) level->RunCompletion(isWin, delay2, finale);
                };
            person->Jump(!finale, !finale, offsets[i], std::move(landed));
        }
    };
    // A zero or negative delay runs the step within this call, with no routine in between.
    if (delay1 <= 0.0f) {
        afterCameraDelay();
        return;
    }
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(delay1, std::move(afterCameraDelay)));
}

// Ends the fight in one of two ways: directly with the result, or through the wardrobe finale,
// which holds the result back until OnFinalFinished.
void GameEventLevelInfo::RunCompletion(bool isWin, float delay2, bool finale) {
    // A revived fight ran with the person tuning's angle at 0; its result gives the shared tuning back.
    RestorePersonAngle();
    if (!finale) {
        // The signal's value tells the two ends apart: true when the result follows at once, false
        // when the wardrobe comes first.
        if (m_signalBus) m_signalBus->Fire(Signals::kFightFinished, true);
        AcceptResult(isWin, delay2);
        return;
    }
    const ::Configs::SlowMoConfig& slowMo = SlowMoConfig();
    SetTimeScale(1.0f, slowMo.SlowMoOutDuration(), slowMo.SlowMoOutEase());
    if (m_signalBus) m_signalBus->Fire(Signals::kFightFinished, false);
    // Added before the wardrobe is shown, so that its end can't come before anyone listens.
    // OnFinalFinished invokes this listener and then removes it.
    EventCompleteWardrobe.AddListener([this, isWin, delay2] { AcceptResult(isWin, delay2); }, this);
    if (::Mono::CustomLevels::FinalWardrobeController* wardrobe = FinalWardrobe()) wardrobe->Show(m_player.Get(), true);
}

// Writes the outcome into the last session's data before ApplyLevelResult reports it, so that code
// reacting to the report reads the new value. The delay parameter is ignored, and the result is
// applied at once.
void GameEventLevelInfo::AcceptResult(bool isWin, float) {
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Triggers::kResult);
    if (m_gameCoreDataModel && m_gameCoreDataModel->LastSessionData()) m_gameCoreDataModel->LastSessionData()->IsWin = isWin;
    ApplyLevelResult(isWin);
}

// Has three outcomes: a loss is reported at once, a won sub-level with more to come waits for the
// continue button, and the last one fills in the result panel's arguments and reports the
// completion.
void GameEventLevelInfo::ApplyLevelResult(bool isWin) {
    if (!isWin) {
        if (m_gameEventLevelResult) m_gameEventLevelResult->OnLevelFail();
        else engine::log::Error("GameEventLevelInfo -> ApplyLevelResult: GameEventLevelResult is NULL!");
        return;
    }
    const int count = static_cast<int>(m_currentLevelConfig.SubLevels.size());
    // With 3 sub-levels, indexes 0 and 1 are below 2 and lead to the continue button, while index
    // 2 falls through to the result. A count of 0 gives 0 < -1, which is false, so an unknown
    // config also ends with the result.
    if (CurrentSubLevel() < count - 1) {
        IGameEventGamePanel* panel = EventPanel();
        // The panel is known here through an interface, so its component is what a handle can
        // follow to tell later whether the panel still exists.
        auto* life = dynamic_cast<engine::Component*>(panel);
        if (!panel || !life) {
            // Nobody could press continue without the panel: the event goes on as if it had been pressed.
            engine::log::Error("GameEventLevelInfo -> ApplyLevelResult: GameEventGamePanel is NULL! Continuing.");
            OnContinueBtnClicked();
            return;
        }
        // Removes a listener left from an earlier sub-level, so that one press isn't handled
        // twice.
        UnsubscribeContinue();
        m_continuePanel = panel;
        m_continuePanelLife = engine::Handle<engine::Component>(life);
        m_continueToken = panel->EventContinueBtnClicked().AddListener([this] { OnContinueBtnClicked(); }, this);
        panel->ShowContinueButton();
        return;
    }
    namespace Widgets = Korvo::ResultScreen::UI::Widgets;
    auto args = std::make_shared<Main::GameEventSessionArgs>();
    args->GetOrCreateWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin = true;
    auto money = args->GetOrCreateWidgetArgs<Widgets::MoneyProfitData>();
    money->IsWin = true;
    money->SoftMoneyProfit = AddedLevelCoins();
    // This is the user's own level number, not the event's, and it picks the multiplier. It counts
    // from 1 while the config is asked from 0, so level 7 is looked up as 6. Without user data
    // level 1 is used.
    const int levelNumber = m_user && m_user->Data() ? m_user->Data()->CurrentLevelNumber : 1;
    const int tryIndex = m_resultScreenData && m_resultScreenData->Data() ? m_resultScreenData->Data()->ProfitMultiplierTryIndex : 0;
    // Without a multipliers config the factor is 1, which leaves the profit as it is.
    money->Multiplier = m_levelMultipliersConfig ? m_levelMultipliersConfig->GetLevelMultiplier(levelNumber - 1, tryIndex) : 1;
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    args->GetOrCreateWidgetArgs<Widgets::ResultLevelWidgetData>()->LevelNumber =
        (record ? record->CurrentLevelIndex().Value() : 0) + 1;
    // Stored before the report below, so the arguments are in place for whatever opens on
    // OnLevelComplete.
    if (m_gameEventDataModel) m_gameEventDataModel->GameEventSessionArgs = args;
    if (m_gameEventLevelResult) m_gameEventLevelResult->OnLevelComplete();
    else engine::log::Error("GameEventLevelInfo -> ApplyLevelResult: GameEventLevelResult is NULL!");
}

// The interface pointer is raw and may outlive its panel, so it is used only while the component's
// handle still resolves. The pointer, the handle and the token are then cleared together, since
// none means anything without the others.
void GameEventLevelInfo::UnsubscribeContinue() {
    if (m_continuePanelLife.Get() && m_continuePanel && m_continueToken)
        m_continuePanel->EventContinueBtnClicked().RemoveListener(m_continueToken);
    m_continuePanel = nullptr;
    m_continuePanelLife = {};
    m_continueToken = 0;
}

void GameEventLevelInfo::OnContinueBtnClicked() {
    // Read before UnsubscribeContinue clears the pointer. It stays null when the panel is gone or,
    // as in ApplyLevelResult, never existed, and the event then goes on without a button to hide.
    IGameEventGamePanel* panel = m_continuePanelLife.Get() ? m_continuePanel : nullptr;
    UnsubscribeContinue();
    if (panel) panel->HideContinueButton();
    // The completion is reported from the transition panel's callback, not directly from the
    // button press.
    SetTransactPanelOpen(false, [this] {
        if (m_gameEventLevelResult) m_gameEventLevelResult->OnLevelComplete();
    });
}

// Ends the wardrobe finale: the listener that RunCompletion added is what finally passes the
// result to AcceptResult.
void GameEventLevelInfo::OnFinalFinished() {
    WardrobeLevelInfo::OnFinalFinished();
    if (Korvo::Core::UI::UIManager* ui = m_uiManager.Get())
        if (const std::string guid = PanelGuid(kStarsBagPanelClass); !guid.empty()) ui->HidePanel(guid);
    // The listeners may add or remove themselves: run a copy, then drop the lot (one finale per fight).
    EventCompleteWardrobe.Invoke();
    EventCompleteWardrobe.RemoveAllListeners();
}

// An empty string stands for no UI manager or no entry in the table; both callers test for it
// before they touch a panel.
std::string GameEventLevelInfo::PanelGuid(const char* panelClass) const {
    const Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    if (!ui) return {};
    const auto it = ui->PanelGuids().find(panelClass);
    return it == ui->PanelGuids().end() ? std::string() : it->second;
}

// ---- the revive ----

void GameEventLevelInfo::OnReview(int) {
    m_isReview = true;
    Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    const std::string guid = PanelGuid(kGamePanelClass);
    if (ui && !guid.empty()) {
        // Read before ShowPanel, which may change the answer. A panel that was already up, or a
        // show that returns no command, goes on at once instead of waiting for a completion.
        const bool shown = ui->IsShow(guid);
        auto command = ui->ShowPanel(guid);
        if (shown || !command) {
            OnGamePanelEnabled();
        } else {
            // A second revive may come while the first show is still running; its listener is
            // dropped so that only the newer command sets up the panel.
            if (m_panelCommand && m_panelCommandToken) m_panelCommand->RemoveCompleted(m_panelCommandToken);
            m_panelCommand = command;
            engine::Handle<GameEventLevelInfo> self(this);
            // Whatever the show's result: the weapon choice is set up either way.
            m_panelCommandToken = command->AddCompleted([self](Korvo::Core::Platform::Commands::ICommand&, bool) {
                if (GameEventLevelInfo* level = self.Get()) level->OnGamePanelEnabled();
            });
        }
    } else {
        engine::log::Warning("GameEventLevelInfo -> OnReview: the panel table has no GameEventGamePanel");
    }

    PlayerFighter* player = m_player.Get();
    if (player) player->DeInit();
    RepositionPersons();
    if (player) {
        if (m_revivePlayerInitedToken) player->EventPlayerInited.RemoveListener(m_revivePlayerInitedToken);
        // Added before InitPlayer below, so that the event is caught even if it is raised during
        // that call.
        m_revivePlayerInitedToken =
            player->EventPlayerInited.AddListener([this](PlayerFighter* p) { OnRevivePlayerInited(p); }, this);
        player->SetNeedStartPose(false);
    }
    InitPlayer();
    const std::vector<Enemy*> active = ActiveEnemies();
    for (Enemy* enemy : active) {
        if (auto* movement = enemy->Movement()) movement->TryDisableRotateTween();
        enemy->IsCanDie = false;  // until it is armed again
    }
    if (::Mono::CustomLevels::IFightSilhouettes* silhouettes = Silhouettes(); silhouettes && !active.empty())
        silhouettes->SetupEnemies(active);
}

// Puts the persons back at fighting distance. With both platforms they go to the anchors, each
// platform's first child; otherwise the player is placed before the first active enemy, who stays
// put.
void GameEventLevelInfo::RepositionPersons() {
    PlayerFighter* player = m_player.Get();
    const std::vector<Enemy*> active = ActiveEnemies();
    engine::SceneObject* playerPlatform = m_playerPlatform.Get();
    engine::SceneObject* enemyPlatform = m_enemyPlatform.Get();
    if (playerPlatform && enemyPlatform) {
        engine::Transform* playerAnchor = playerPlatform->GetTransform().GetChild(0);
        if (player && playerAnchor) player->GetTransform().SetPosition(playerAnchor->Position());
        engine::Transform* enemyAnchor = enemyPlatform->GetTransform().GetChild(0);
        engine::SceneObject* end = m_enemyEndPoint.Get();
        if (enemyAnchor && end) {
            const engine::Vec3 delta = end->GetTransform().Position() - enemyPlatform->GetTransform().Position();
            const float length = glm::length(delta);
            // An end point lying exactly on the platform gives a length of 0. The zero direction
            // avoids dividing by it and leaves the enemies on the anchor.
            const engine::Vec3 dir = length > 0.0f ? delta / length : engine::Vec3(0.0f);
            // Each enemy is set back by its own run offset, against the run direction: anchor x =
            // 10, direction (1, 0, 0) and offset 2 give x = 8.
            for (Enemy* enemy : active) enemy->GetTransform().SetPosition(enemyAnchor->Position() - dir * RunOffset(*enemy));
        }
    } else if (player && !active.empty()) {
        // Without a surviving enemy there is nobody to stand before: the player keeps its place.
        const float distance = m_gameConfig ? m_gameConfig->RunAnimMinDistance() : 4.0f;
        // The player stands on the negative x side of the enemy: with the enemy at x = 10 and a
        // distance of 4, at x = 6.
        player->GetTransform().SetPosition(active.front()->GetTransform().Position() +
                                           engine::Vec3(-1.0f, 0.0f, 0.0f) * distance);
    }
    // Copied after the player has been moved, otherwise the ghost would stay at the old place.
    if (ProjectionPerson* ghost = m_projectionPerson.Get(); ghost && player) {
        ghost->GetTransform().SetPosition(player->GetTransform().Position());
        ghost->GetTransform().SetRotation(player->GetTransform().Rotation());
    }
}

// Reached directly from OnReview or when the panel's show command completes. The command and its
// token are let go first, so DeInitialize has nothing stale to remove.
void GameEventLevelInfo::OnGamePanelEnabled() {
    engine::log::Debug(kReviveTrace);
    if (m_panelCommand && m_panelCommandToken) m_panelCommand->RemoveCompleted(m_panelCommandToken);
    m_panelCommand.reset();
    m_panelCommandToken = 0;
    SetupGamePanel();
}

// Second half of the revive, run once the player is initialised again: the player and the
// remaining enemies return to their poses, and the enemies' weapons are made ready.
void GameEventLevelInfo::OnRevivePlayerInited(PlayerFighter* player) {
    if (player && m_revivePlayerInitedToken) player->EventPlayerInited.RemoveListener(m_revivePlayerInitedToken);
    m_revivePlayerInitedToken = 0;
    if (!player) return;
    SwitchToPlayerPoseState();
    if (Fighters::PersonMesh* mesh = player->PersonMesh()) mesh->PlayPoseAnimation();
    const engine::Vec3 start = player->StartPosition();
    // The jump point is the start position mirrored in x: a start of (3, 0, 1) gives (-3, 0, 1).
    player->ResetJumpPoint(engine::Vec3(-start.x, start.y, start.z));
    for (Enemy* enemy : ActiveEnemies()) {
        enemy->ResetState();
        Fighters::PersonMesh* mesh = enemy->PersonMesh();
        if (mesh) {
            mesh->PlayPoseAnimation();
            if (Fighters::IKController* rig = mesh->Controller()) rig->SetIKWeight(1.0f);
        }
        // The identity rotation, w first: it undoes any turn the enemy made during the first
        // fight.
        enemy->GetTransform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        bool destroyed = false;
        if (mesh)
            for (::BaseHandItem* item : mesh->PersonHandItems()) {
                if (auto* weapon = dynamic_cast<::WeaponController*>(item)) weapon->ResetWeapon();
                // One destroyed item is enough to choose SetupWeaponSet below over PrepareWeapons.
                // An enemy without a mesh has no items to check and takes the latter.
                destroyed = destroyed || item->IsDestroyed();
            }
        if (destroyed) enemy->SetupWeaponSet(nullptr);
        else enemy->PrepareWeapons();
    }
}

// Resumes the fight after a revive in place of the base class's push. The flags are reset first,
// so that the run can reach its meeting point and the fight can have a new result.
void GameEventLevelInfo::PushAfterReview() {
    m_isFightState = true;
    if (m_personConfig) {
        // Kept for this level only: its result or its end gives the shared tuning its angle back.
        if (!m_savedPersonAngle) m_savedPersonAngle = m_personConfig->Angle();
        // The angle is saved only while none is held. With a tuning of 30, a second push before
        // the restore still holds 30 instead of saving the 0 set here.
        m_personConfig->SetAngle(0.0f);
    }
    m_isRunPose = false;
    // Without this ShowLevelResult would return at once, and the revived fight could never end.
    m_hasResult = false;
    PlayerFighter* player = m_player.Get();
    if (!player) return;
    if (Fighters::PersonMesh* mesh = player->PersonMesh())
        for (::BaseHandItem* item : mesh->PersonHandItems())
            if (auto* weapon = dynamic_cast<::WeaponController*>(item)) weapon->OnStartRun();
    const float minDistance = m_gameConfig ? m_gameConfig->RunAnimMinDistance() : 4.0f;
    // Squared to match SqrDistance in CheckReviveRunners: a distance of 4 is kept as 16.
    m_reviveMeetingThreshold = minDistance * minDistance;
    IsGameState().SetValue(GameState::nothing);
    player->ResetState();
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Triggers::kRunPose);
    const ::Configs::SlowMoConfig& slowMo = SlowMoConfig();
    SetTimeScale(slowMo.FinishSlowMoTimeScale(), slowMo.SlowMoInDuration(), slowMo.SlowMoInEase());
    player->PrepareWeapons();
    const std::vector<Enemy*> active = ActiveEnemies();
    for (Enemy* enemy : active) enemy->UseWeapons();
    // The run may outlast the level, so both callbacks go through a handle and do nothing once it
    // is null.
    engine::Handle<GameEventLevelInfo> self(this);
    engine::log::Info("GameEventLevelInfo: the revived fight goes on");
    player->StartMove(
        [self] {
            if (GameEventLevelInfo* level = self.Get()) level->CheckReviveRunners();
        },
        [self] {
            if (GameEventLevelInfo* level = self.Get()) level->OnPlayerRunEnd();
        },
        0.0f, {});
    // Enemies run without callbacks; the player's run alone drives the meeting check and the end
    // of the run.
    for (Enemy* enemy : active)
        if (enemy->IsCanMove()) enemy->StartMove(nullptr, nullptr, 0.0f, {});
}

// Has the fighters use their weapons once the player is near enough. m_isRunPose makes it a
// one-time step, so later calls return at once.
void GameEventLevelInfo::CheckReviveRunners() {
    if (m_isRunPose) return;
    PlayerFighter* player = m_player.Get();
    if (!player) return;
    const std::vector<Enemy*> enemies = Enemies();
    engine::Vec3 target;
    // The distance is measured to the first entry of the whole enemy list, or to the player's end
    // point when that list is empty; with neither there is nothing to meet.
    if (!enemies.empty()) target = enemies.front()->GetTransform().Position();
    else if (engine::SceneObject* end = m_playerEndPoint.Get()) target = end->GetTransform().Position();
    else return;
    // With a threshold of 16, a distance of 5 (25) keeps waiting and 3 (9) goes on; exactly 4
    // still waits.
    if (!(SqrDistance(target, player->GetTransform().Position()) < m_reviveMeetingThreshold)) return;
    player->UseWeapons();
    for (Enemy* enemy : ActiveEnemies())
        if (!InIK(*enemy)) enemy->UseWeapons();
    m_isRunPose = true;
}

// Does nothing when no angle is saved, so both RunCompletion and DeInitialize can call it, in
// either order, and the tuning is set back once.
void GameEventLevelInfo::RestorePersonAngle() {
    if (m_savedPersonAngle && m_personConfig) m_personConfig->SetAngle(*m_savedPersonAngle);
    m_savedPersonAngle.reset();
}

}  // namespace Korvo::Modules::GameEvent::Mono
