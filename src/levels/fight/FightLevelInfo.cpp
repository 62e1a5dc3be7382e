/*
 * Places the fighters, carries them through the weapon choice and turns kills into a result,
 * leaving the moving parts to the subclass. PreInitialize sets heights, offsets and camera
 * targets, Initialize puts the fighters on their stands, and then either the current game state or
 * a state-enter event leads through CheckPrevSublevelIndex to StartPersonsReposition.
 * ShowGamePanel hooks up the weapon and exit events, and OnPersonKilled ends in ShowLevelResult
 * with IsWin already set, which OnSessionArgsFill later reads. Scene objects are kept as handles
 * and asked again at each use, and a listener token of 0 means no listener. DeInitialize takes
 * back the listeners and the pending wait.
 */
#include "levels/fight/FightLevelInfo.h"

#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/person/WeaponController.h"
#include "fighters/player/Player.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/IKController.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/utils/RoutineUtility.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/PersonConfig.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/states/CustomMenuState.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/ui/MenuPanel.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/fight/IFightGamePanel.h"
#include "levels/fight/IFightSilhouettes.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/utils/Layers.h"

namespace Configs {

void SlowMoConfig::Describe(engine::TypeBuilder<SlowMoConfig>& t) {
    t.Name("Configs.SlowMoConfig");
    t.Field("m_finishSlowMoTimeScale", &SlowMoConfig::m_finishSlowMoTimeScale);
    t.Field("m_slowMoInDuration", &SlowMoConfig::m_slowMoInDuration);
    t.Field("m_slowMoOutDuration", &SlowMoConfig::m_slowMoOutDuration);
    t.Field("m_slowMoInEase", &SlowMoConfig::m_slowMoInEase);
    t.Field("m_slowMoOutEase", &SlowMoConfig::m_slowMoOutEase);
}


}  // namespace Configs

namespace Mono::CustomLevels {

namespace {

using Enemy = Mono::Person::Enemy::Enemy;

// Turns handles into raw pointers, keeping list order and dropping gone enemies. The pointers are
// good for immediate use only; what must last has to stay in the handle lists.
std::vector<Enemy*> Live(const std::vector<engine::Handle<Enemy>>& list) {
    std::vector<Enemy*> out;
    out.reserve(list.size());
    for (const auto& h : list)
        if (auto* e = h.Get()) out.push_back(e);
    return out;
}

// A fighter without a movement component counts as offset 0, so it lands exactly on the anchor or
// the menu stand.
float RunOffset(const Mono::Person::PersonBase& person) {
    const auto* movement = person.Movement();
    return movement ? movement->MoveOxOffset() : 0.0f;
}

// Multiplied by a run offset this gives a local shift along negative z, so an offset of 2 becomes
// (0, 0, -2).
constexpr engine::Vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr std::string_view kDamagingObjectLayer = "DamagingObject";
constexpr std::string_view kIgnoreRaycastLayer = "Ignore Raycast";

}  // namespace

// The optionally injected members may stay null, so code using them has to test them first and go
// on with a fallback or skip the step.
void FightLevelInfo::Describe(engine::TypeBuilder<FightLevelInfo>& t) {
    t.Name("Mono.CustomLevels.FightLevelInfo").Base<AbstractCustomLevelInfo>().Interface<Fighters::IFightLevel>();
    t.Field("m_personMenuPosition", &FightLevelInfo::m_personMenuPosition);
    t.Field("m_enemyEndPoint", &FightLevelInfo::m_enemyEndPoint);
    t.Field("m_playerPlatform", &FightLevelInfo::m_playerPlatform);
    t.Field("m_enemyPlatform", &FightLevelInfo::m_enemyPlatform);
    t.Field("m_platformAngle", &FightLevelInfo::m_platformAngle);
    t.Field("m_platformStayPointDirection", &FightLevelInfo::m_platformStayPointDirection);
    t.Field("m_levelWeaponSetItems", &FightLevelInfo::m_levelWeaponSetItems);
    t.Field("m_slowMoConfig", &FightLevelInfo::m_slowMoConfig);
    t.InjectOptional(&FightLevelInfo::m_gameConfig);
    t.InjectOptional(&FightLevelInfo::m_analytics);
    t.InjectOptional(&FightLevelInfo::m_levelExit);
    t.InjectOptional(&FightLevelInfo::m_stateManagerProxy);
    t.InjectOptional(&FightLevelInfo::m_silhouettes);
}

const Configs::SlowMoConfig& FightLevelInfo::SlowMoConfig() const {
    // A function static outlives each caller, so the returned reference stays valid when no config
    // asset is set.
    static const Configs::SlowMoConfig kDefaults;
    const Configs::SlowMoConfig* config = m_slowMoConfig.Get();
    return config ? *config : kDefaults;
}

std::vector<Enemy*> FightLevelInfo::Enemies() {
    // Tests the live enemies and not the raw list, so a list holding nothing but dead handles is
    // thrown away and searched again.
    if (Live(m_enemies).empty()) {
        m_enemies.clear();
        for (auto* enemy : Object().GetComponentsInChildren<Enemy>(false)) m_enemies.emplace_back(enemy);
    }
    // A flag decides here, because an empty active list is also the normal state once the last
    // enemy is killed. Refilling on emptiness would bring killed enemies back, and OnPersonKilled
    // would not see the list run empty.
    if (!m_hasActiveEnemies) {
        m_activeEnemies = m_enemies;
        m_hasActiveEnemies = true;
    }
    return Live(m_enemies);
}

std::vector<Enemy*> FightLevelInfo::ActiveEnemies() {
    // Called for its side effect: it fills the active list on first use.
    if (!m_hasActiveEnemies) Enemies();
    return Live(m_activeEnemies);
}

engine::Transform* FightLevelInfo::PlayerPlatform() const {
    engine::SceneObject* platform = m_playerPlatform.Get();
    return platform ? &platform->GetTransform() : nullptr;
}

IFightSilhouettes* FightLevelInfo::Silhouettes() {
    // The injected pointer alone cannot tell that its object is gone, so a component behind it is
    // followed through a handle. Callers get null in both cases, nothing bound or gone, and have
    // to test for it.
    if (!m_silhouettes) return nullptr;
    if (!m_silhouettesTracked) {
        // Looked at once, while the injected object is surely alive; later only its handle is asked.
        auto* component = dynamic_cast<engine::Component*>(m_silhouettes);
        m_silhouettesLife = engine::Handle<engine::Component>(component);
        m_silhouettesIsComponent = component != nullptr;
        m_silhouettesTracked = true;
    }
    // An implementation that is no component has no handle to ask. Without this line its empty
    // handle would read as gone and the silhouettes would be dropped.
    if (!m_silhouettesIsComponent) return m_silhouettes;
    return m_silhouettesLife.Get() ? m_silhouettes : nullptr;
}

// ---- placement ----

void FightLevelInfo::PreInitialize() {
    Mono::Person::Player::Player* player = m_player.Get();
    engine::SceneObject* spawn = m_playerSpawnPoint.Get();
    if (player && spawn) {
        player->GetTransform().SetPosition(spawn->GetTransform().Position());
        player->GetTransform().SetEulerAngles(engine::Vec3(0.0f, 90.0f, 0.0f));
    }

    // Without a player platform both values stay 0 and are still written to the person config
    // below, so values from a tilted level do not carry over into a flat one.
    float rise = 0.0f;
    float angle = 0.0f;
    if (engine::Transform* platform = PlayerPlatform()) {
        angle = platform->EulerAngles().z;
        const float spawnX = spawn ? spawn->GetTransform().Position().x : 0.0f;
        // Height of the tilted surface at the spawn's x, plus half the platform's thickness. For x
        // = -5, an angle of 10 degrees and a y scale of 1 this is 5 * 0.176 + 0.5, about 1.38. The
        // absolute value makes the result the same for either side and either direction of tilt.
        rise = std::fabs(spawnX * std::tan(glm::radians(angle))) + platform->LocalScale().y * 0.5f;
        // The end points are raised before enemy->Init receives one below. The rise is added to
        // the current position, so a second run of this method would lift them again.
        for (engine::SceneObject* end : {m_enemyEndPoint.Get(), m_playerEndPoint.Get()})
            if (end) end->GetTransform().SetPosition(end->GetTransform().Position() + engine::Vec3(0.0f, rise, 0.0f));
    }
    if (m_personConfig) {
        m_personConfig->SetUpOffset(rise);
        m_personConfig->SetAngle(angle);
    }

    const std::vector<Enemy*> enemies = Enemies();
    std::vector<engine::Transform*> follow;
    // The second camera needs something to follow, so a level without enemies uses the player's
    // end point instead.
    if (enemies.empty()) {
        if (engine::SceneObject* end = m_playerEndPoint.Get()) follow.push_back(&end->GetTransform());
    } else {
        // Offsets are measured from the first enemy in the list: enemies at x 4, 6 and 9 get 0, 2
        // and 5. An enemy with a smaller x than the first gets a negative offset.
        const float firstX = enemies.front()->GetTransform().Position().x;
        for (Enemy* enemy : enemies) {
            enemy->Init(m_enemyEndPoint.Get());
            if (auto* movement = enemy->Movement())
                movement->SetEndMoveOxOffset(enemy->GetTransform().Position().x - firstX);
            follow.push_back(&enemy->GetTransform());
        }
    }
    SetFollowSecondCameraTransforms(follow);
}

void FightLevelInfo::SetPersonsToPlatform(engine::Transform& platformTransform, engine::Transform& endPoint,
                                          const std::vector<Mono::Person::PersonBase*>& persons) {
    // The first child must be the anchor; putting another child before it in the hierarchy would
    // move the fighters' spot.
    engine::Transform* anchor = platformTransform.GetChild(0);
    if (!anchor) {
        engine::log::Error("FightLevelInfo: the platform '" + platformTransform.Object().Name() +
                           "' has no anchor child; the fighters stay where they are");
        return;
    }
    const engine::Vec3 delta = endPoint.Position() - platformTransform.Position();
    const float length = glm::length(delta);
    // With the end point exactly on the platform the length is 0, and dividing by it would give
    // invalid positions. The zero direction puts everybody on the anchor instead.
    const engine::Vec3 direction = length > 0.0f ? delta / length : engine::Vec3(0.0f);
    for (Mono::Person::PersonBase* person : persons) {
        if (!person) continue;
        const bool isEnemy = dynamic_cast<Enemy*>(person) != nullptr;
        // The offset is taken against the run direction. With the anchor at x 5, the end point
        // towards negative x and an offset of 2, the enemy stands at x 7, while the player stands
        // on the anchor itself.
        person->GetTransform().SetPosition(anchor->Position() - (isEnemy ? direction * RunOffset(*person) : engine::Vec3(0.0f)));
    }
}

void FightLevelInfo::LayoutPlatforms() {
    engine::Transform* player = PlayerPlatform();
    engine::SceneObject* enemyObject = m_enemyPlatform.Get();
    if (!player || !enemyObject) return;
    engine::Transform& enemy = enemyObject->GetTransform();
    // Both rotations come before the anchor is read, because the tilt changes the anchor's world
    // x.
    enemy.SetEulerAngles(engine::Vec3(0.0f, 180.0f, m_platformAngle));
    player->SetEulerAngles(engine::Vec3(0.0f, 0.0f, m_platformAngle));
    engine::Transform* anchor = player->GetChild(0);
    // The distance is relative to the platform, so its present place does not matter. An anchor 4
    // units along an unscaled platform tilted by 60 degrees gives 2, and with a stay-point
    // direction of 1 the platforms go to x -1 and 1. Without an anchor both end at the origin.
    const float d = anchor ? anchor->Position().x - player->Position().x : 0.0f;
    player->SetPosition(engine::Vec3(-d * m_platformStayPointDirection / 2.0f, 0.0f, 0.0f));
    enemy.SetPosition(engine::Vec3(d * m_platformStayPointDirection / 2.0f, 0.0f, 0.0f));
}

// ---- initialize and the stage entry ----

void FightLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    AbstractCustomLevelInfo::Initialize(config);
    CheckMainMenu();
    if (m_gameDataModel) m_gameDataModel->IsFinalFailed = false;
    m_isTargetPos = false;

    Mono::Person::Player::Player* player = m_player.Get();
    const std::vector<Enemy*> enemies = Enemies();
    engine::Transform* playerPlatform = PlayerPlatform();
    engine::SceneObject* enemyPlatform = m_enemyPlatform.Get();
    // Platform placement needs both platforms; with just one, the fighters go to the menu stand.
    // On platforms, a missing end point leaves that side where it was.
    if (playerPlatform && enemyPlatform) {
        if (engine::SceneObject* end = m_playerEndPoint.Get(); end && player)
            SetPersonsToPlatform(*playerPlatform, end->GetTransform(), {player});
        if (engine::SceneObject* end = m_enemyEndPoint.Get(); end && !enemies.empty())
            SetPersonsToPlatform(enemyPlatform->GetTransform(), end->GetTransform(),
                                 std::vector<Mono::Person::PersonBase*>(enemies.begin(), enemies.end()));
    } else {
        if (engine::SceneObject* spawn = m_playerSpawnPoint.Get()) {
            // The menu position is local to the spawn point, so moving or turning the spawn takes
            // the stand with it.
            m_targetPlayerMenuPosition = spawn->GetTransform().TransformPoint(m_personMenuPosition);
            if (player) player->GetTransform().SetPosition(m_targetPlayerMenuPosition);
        }
        for (Enemy* enemy : enemies) {
            // Relative to the enemy's own parent, unlike the player's world position above. A menu
            // position of (0, 0, 1) and an offset of 2 give (0, 0, -1), so enemies with different
            // offsets line up one behind another.
            m_targetEnemyMenuLocalPosition = m_personMenuPosition + kBack * RunOffset(*enemy);
            enemy->GetTransform().SetLocalPosition(m_targetEnemyMenuLocalPosition);
        }
    }

    IFightSilhouettes* silhouettes = Silhouettes();
    if (!enemies.empty() && silhouettes) silhouettes->SetupEnemies(enemies);

    // Set before the state check, because OnSubLevelStart drops its one event while this is false.
    // The placement above has to be finished too, since the check may start the fight sequence.
    m_isInited = true;
    CheckCurrentAnimatorState();

    if (m_gameDataModel && m_gameDataModel->Data()) m_gameDataModel->Data()->ExceptionInRandomItemId.clear();

    const int damagingLayer = World().LayerFromName(kDamagingObjectLayer);
    for (auto* item : Object().GetComponentsInChildren<::BaseHandItem>(true)) {
        // An item component on a fighter's own object is passed over, so the fighter is not moved
        // to the damaging layer through it.
        if (item->Object().GetComponent<Mono::Person::PersonBase>()) continue;
        if (damagingLayer >= 0) Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(&item->Object(), damagingLayer);
    }

    // Rebuilt on each Initialize, so bounds from an earlier run do not pile up.
    m_damagingObjectsSilhouetteBounds.clear();
    if (silhouettes) {
        const int ignoreRaycast = World().LayerFromName(kIgnoreRaycastLayer);
        for (engine::SceneObject* bounds : silhouettes->SetupDamagingObjectsUnder(Object())) {
            m_damagingObjectsSilhouetteBounds.emplace_back(bounds);
            Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(bounds, ignoreRaycast);
        }
    }
}

void FightLevelInfo::CheckCurrentAnimatorState() {
    namespace States = Korvo::GameCore::Gameplay::States;
    if (!m_stateManagerProxy) return;
    // If the state is already current, its enter event has passed and a subscription would wait in
    // vain, so the routine starts directly.
    if (dynamic_cast<States::SubLevelStartState*>(m_stateManagerProxy->CurrentState())) {
        StartRoutine(CheckPrevSublevelIndex());
        return;
    }
    // Drops an earlier subscription, so calling this twice does not leave two callbacks.
    UnsubscribeSubLevelStart();
    m_subLevelStartToken = m_stateManagerProxy->StateEnterSubscribers().Subscribe<States::SubLevelStartState>(
        [this](States::BaseGameState& state) { OnSubLevelStart(state); }, this);
}

void FightLevelInfo::OnSubLevelStart(Korvo::GameCore::Gameplay::States::BaseGameState&) {
    // One entry is enough: later entries of the state no longer reach this level. The check below
    // also refuses a new start while a transition wait is pending.
    UnsubscribeSubLevelStart();
    if (m_isInited && !m_transitionSublevelsDurationCoroutine) StartRoutine(CheckPrevSublevelIndex());
}

void FightLevelInfo::UnsubscribeSubLevelStart() {
    if (m_stateManagerProxy && m_subLevelStartToken)
        m_stateManagerProxy->StateEnterSubscribers().Unsubscribe<Korvo::GameCore::Gameplay::States::SubLevelStartState>(
            m_subLevelStartToken);
    m_subLevelStartToken = 0;
}

engine::Routine FightLevelInfo::CheckPrevSublevelIndex() {
    while (!Object().ActiveInHierarchy()) co_await engine::NextFrame{};
    // Read before the flag is cleared on the next line, which makes the following sub-level take
    // the waiting path. Without game data the run counts as the first and starts with no wait.
    const bool first = !m_gameDataModel || m_gameDataModel->IsFirstSublevelRun;
    if (m_gameDataModel) m_gameDataModel->IsFirstSublevelRun = false;
    if (first) {
        StartPersonsReposition();
        co_return;
    }
    const float wait = m_gameConfig ? m_gameConfig->TransitionSublevelsDuration() : 2.0f;
    // The handle is kept so that DeInitialize can stop the wait and IsTransitionWaitPending can
    // report it.
    m_transitionSublevelsDurationCoroutine = StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(
        wait, [this] {
            // Cleared before the sequence starts, so the wait no longer counts as pending while
            // StartPersonsReposition runs.
            m_transitionSublevelsDurationCoroutine.reset();
            StartPersonsReposition();
        }));
}

void FightLevelInfo::CheckMainMenu() {
    namespace States = Korvo::GameCore::Gameplay::States;
    if (!m_stateManagerProxy || !m_uiManager) return;
    if (!dynamic_cast<States::CustomMenuState*>(m_stateManagerProxy->CurrentState())) return;
    Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    const auto it = ui->PanelGuids().find(States::CustomMenuState::kMenuPanelClass);
    // Nothing is done if the menu panel is not registered or is already on screen.
    if (it == ui->PanelGuids().end() || ui->IsShow(it->second)) return;
    const bool levelCompleted =
        dynamic_cast<States::CustomLevelCompleteState*>(m_stateManagerProxy->PreviewState()) != nullptr;
    ui->ShowPanel(it->second, std::make_shared<Korvo::GameCore::UI::Data::MenuPanelData>(levelCompleted));
}

// ---- the game panel and posing ----

IFightGamePanel* FightLevelInfo::FindFightGamePanel() const {
    return m_uiManager ? m_uiManager->TryGetPanel<IFightGamePanel>() : nullptr;
}

void FightLevelInfo::SetupUIStats() { (void)FindGamePanel(); }

void FightLevelInfo::OnPlayerInited(Mono::Person::Player::Player* player) {
    AbstractCustomLevelInfo::OnPlayerInited(player);
    SetupUIStats();
}

void FightLevelInfo::OnSwitchToEnemyPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel) {
    if (dynamic_cast<IFightGamePanel*>(uiPanel)) UnsubscribePanelShow();
}

void FightLevelInfo::SwitchToPlayerPoseState() {
    if (Mono::Person::Player::Player* player = m_player.Get())
        if (auto* ik = player->IKController()) ik->SetIKWeight(1.0f);
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Mono::CameraStates::Triggers::kUserPose);
}

void FightLevelInfo::ShowGamePanel() {
    // A panel already on screen will not announce itself again, so it is set up at once; otherwise
    // the show event is awaited.
    if (FindFightGamePanel()) {
        SetupGamePanel();
        return;
    }
    if (!m_uiManager) return;
    UnsubscribePanelShow();
    m_panelShowToken = m_uiManager->EventPanelShow.AddListener(
        [this](Korvo::Core::UI::UIPanel* panel) { OnUserPoseGamePanelShow(panel); }, this);
}

void FightLevelInfo::OnUserPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel) {
    // Other panels may be shown first; they are ignored and the listener stays until the fight
    // panel comes.
    if (!dynamic_cast<IFightGamePanel*>(uiPanel)) return;
    UnsubscribePanelShow();
    SetupGamePanel();
}

void FightLevelInfo::UnsubscribePanelShow() {
    if (m_panelShowToken && m_uiManager) m_uiManager->EventPanelShow.RemoveListener(m_panelShowToken);
    m_panelShowToken = 0;
}

void FightLevelInfo::SetupGamePanel() {
    IFightGamePanel* panel = FindFightGamePanel();
    auto* life = dynamic_cast<engine::Component*>(panel);
    // The panel must also be a component, as its handle is the only way to learn later that it is
    // gone.
    if (!panel || !life) return;
    panel->ShowWeaponsWidget();
    // Has to run before m_fightPanel is overwritten, since the old listeners are removed from the
    // old panel. It also keeps a repeated setup from handling one click twice.
    UnsubscribePanelEvents();
    m_fightPanel = panel;
    m_fightPanelLife = engine::Handle<engine::Component>(life);
    m_weaponSelectedToken = panel->WeaponSetSelectedEvent().AddListener(
        [this](WeaponSetShopItemConfig* config) { OnWeaponSetSelected(config); }, this);
    m_exitToken = panel->ExitBtnClickedEvent().AddListener([this] { OnExitBtnClicked(); }, this);
    if (Mono::Person::Player::Player* player = m_player.Get())
        if (auto* mesh = player->PersonMesh()) mesh->PlayPoseAnimation();
}

void FightLevelInfo::UnsubscribePanelEvents() {
    // The handle is asked first, because the plain pointer would dangle after the panel is
    // destroyed. In that case there is nothing to remove and the fields are just reset.
    if (m_fightPanelLife.Get() && m_fightPanel) {
        m_fightPanel->WeaponSetSelectedEvent().RemoveListener(m_weaponSelectedToken);
        m_fightPanel->ExitBtnClickedEvent().RemoveListener(m_exitToken);
    }
    m_fightPanel = nullptr;
    m_fightPanelLife = {};
    m_weaponSelectedToken = 0;
    m_exitToken = 0;
}

void FightLevelInfo::OnWeaponSetSelected(WeaponSetShopItemConfig*) {
    if (Mono::Person::Player::Player* player = m_player.Get())
        if (auto* ik = player->IKController()) ik->SetIsFollowByBone(true);
    // One choice ends the listening to both events: another selection, or a press on exit, no
    // longer reaches this level. Only then do the pose handles start to take finger input.
    UnsubscribePanelEvents();
    if (Fighters::DummyManager* dummies = m_dummyManager.Get()) dummies->AddFingerEventListeners();
}

void FightLevelInfo::OnExitBtnClicked() {
    UnsubscribePanelEvents();
    auto* profile = m_user ? m_user->Data() : nullptr;
    if (m_analytics) {
        Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
        // The stored index starts at 0 and the reported number at 1, so index 2 is sent as 3. This
        // has to come before the reset below, or the report would give 1 whatever sub-level was
        // left.
        parameters.Add("sublevel_number", profile ? profile->CurrentSubLevel().Value() + 1 : 1);
        m_analytics->CustomEvent("game_exit_level", &parameters, Korvo::Core::Platform::Analytics::AnalyticsType::Default,
                                 true);
    }
    if (profile) {
        profile->CurrentSubLevel().SetValue(0);
        m_user->Save();
    }
    SetTransactPanelOpen(false, [this] {
        // Looked up when the callback runs and not captured earlier, since the panel may have
        // changed or gone by then.
        auto* shown = dynamic_cast<Korvo::Core::UI::UIPanel*>(FindFightGamePanel());
        // HidePanel wants a guid while only the panel object is known here, so the registered
        // guids are searched for it. The loop stops right after hiding.
        if (Korvo::Core::UI::UIManager* ui = m_uiManager.Get(); ui && shown)
            for (const std::string& guid : ui->RegisteredGuids())
                if (ui->TryGetPanel(guid) == shown) {
                    ui->HidePanel(guid, nullptr, true);
                    break;
                }
        if (m_levelExit) m_levelExit->OnReturnToMenu();
    });
}

// ---- the fight's end ----

void FightLevelInfo::OnPush(int) {
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Mono::CameraStates::Triggers::kRunAnimation);
    // A new push starts with the meeting still ahead, so the mark of an earlier one is taken back.
    m_isRunPose = false;
    Mono::Person::Player::Player* player = m_player.Get();
    if (!player) return;
    if (auto* ik = player->IKController()) ik->SetIsFollowByBone(false);
    std::string held;
    if (auto* mesh = player->PersonMesh())
        for (::BaseHandItem* item : mesh->PersonHandItems()) {
            held += (held.empty() ? "" : ", ") + item->Object().Name();
            // Items that are not weapon controllers get no start call and just appear in the log
            // line.
            if (auto* weapon = dynamic_cast<::WeaponController*>(item)) weapon->OnStartRun();
        }
    engine::log::Info("FightLevelInfo: OnPush; the player holds " + (held.empty() ? std::string("nothing") : held));
}

void FightLevelInfo::OnPersonKilled(Mono::Person::PersonBase* personBase) {
    if (auto* enemy = dynamic_cast<Enemy*>(personBase)) {
        // The active list must exist before the removal. Built afterwards, it would be copied with
        // the killed enemy still in it, and the last kill would not decide the fight.
        if (!m_hasActiveEnemies) Enemies();
        std::erase_if(m_activeEnemies, [enemy](const engine::Handle<Enemy>& h) { return h.Get() == enemy; });
        // With three enemies the first two kills return here and the third goes on to the result.
        // The player's death skips this block and decides at once.
        if (!ActiveEnemies().empty()) return;
    }
    // A kill after the result (a late contact) changes neither IsWin nor the result.
    if (m_hasResult) return;
    // Set before ShowLevelResult, because the session arguments take the outcome from this field.
    IsWin = personBase != static_cast<Mono::Person::PersonBase*>(m_player.Get());
    std::vector<Mono::Person::PersonBase*> winners;
    if (IsWin) {
        if (Mono::Person::Player::Player* player = m_player.Get()) winners.push_back(player);
    } else {
        // Only enemies still active count as winners, so those killed earlier in a lost fight are
        // left out.
        for (Enemy* enemy : ActiveEnemies()) winners.push_back(enemy);
    }
    const float cameraDelay = m_gameConfig ? m_gameConfig->FinishCameraDelay() : 1.0f;
    const float danceDuration = m_gameConfig ? m_gameConfig->FinishDanceDuration() : 3.0f;
    ShowLevelResult(IsWin, cameraDelay, danceDuration, std::move(winners));
}

void FightLevelInfo::OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args) {
    AbstractCustomLevelInfo::OnSessionArgsFill(args);
    if (!args) return;
    // The sum does not depend on the outcome: 100 level coins and 25 collected give 125 after a
    // win or a loss. The same number goes to the result widget and to EarnedCoins.
    const int coins = AddedLevelCoins() + (m_gameDataModel ? m_gameDataModel->CollectedCoins : 0);
    auto profit = args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>();
    profit->IsWin = IsWin;
    profit->SoftMoneyProfit = coins;
    if (m_gameDataModel) m_gameDataModel->EarnedCoins = coins;
}

void FightLevelInfo::DeInitialize() {
    // The state listener goes first, so no new transition wait can begin while the rest is taken
    // down.
    UnsubscribeSubLevelStart();
    UnsubscribePanelShow();
    // The wait's callback holds this level and would start the walk after the teardown if it were
    // left running.
    if (m_transitionSublevelsDurationCoroutine) StopRoutine(*m_transitionSublevelsDurationCoroutine);
    m_transitionSublevelsDurationCoroutine.reset();
    if (IFightSilhouettes* silhouettes = Silhouettes()) silhouettes->DisposeSilhouettes();
    UnsubscribePanelEvents();
    m_activeEnemies.clear();
    m_enemies.clear();
    m_isInited = false;
    AbstractCustomLevelInfo::DeInitialize();
}

}  // namespace Mono::CustomLevels
