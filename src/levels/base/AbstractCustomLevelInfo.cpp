/*
 * Runs the part of a level that the different level kinds share, from setup through the result to
 * teardown. Initialize loads the lighting scene, subscribes to signals, picks the level's config,
 * starts the player and camera rig and opens the curtain; DeInitialize undoes this. A result
 * enters through AcceptResult, waits out its delay and reaches ApplyLevelResult, which reports a
 * loss, completes the level or waits for the continue button. The time scale, the scene listener
 * and the continue panel outlive single calls, so each has a function that clears it and may be
 * called again.
 */
#include "levels/base/AbstractCustomLevelInfo.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DebugConsole.h"
#include "framework/ads/IAds.h"
#include "gameconfig/GameConfig.h"
#include "publisher/PublisherServices.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "fighters/player/Player.h"
#include "fighters/pose/DummyManager.h"
#include "gameconfig/GameSignals.h"
#include "gameconfig/PersonConfig.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "framework/utils/RoutineUtility.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/base/IGameCameras.h"
#include "levels/base/IGamePanel.h"
#include "modules/model/user/User.h"

// The numbers must stay equal to GameState's values, since they pair a stored value with its text.
// The table is static because the returned span only points at it.
std::span<const engine::EnumName> engine::EnumNames<Mono::CustomLevels::AbstractCustomLevelInfo::GameState>::Get() {
    static constexpr EnumName kNames[] = {{0, "nothing"}, {1, "win"}, {2, "loss"}};
    return kNames;
}

namespace Mono::CustomLevels {

// Field entries are filled from content under the given strings, so renaming a string cuts
// existing content off from its value. The injections are optional: a service that isn't bound
// leaves its member empty, which is why the methods below test these members before use.
void AbstractCustomLevelInfo::Describe(engine::TypeBuilder<AbstractCustomLevelInfo>& t) {
    t.Name("Mono.CustomLevels.AbstractCustomLevelInfo").Base<Korvo::GameCore::Gameplay::LevelInfo>();
    t.Field("m_playerSpawnPoint", &AbstractCustomLevelInfo::m_playerSpawnPoint);
    t.Field("m_playerEndPoint", &AbstractCustomLevelInfo::m_playerEndPoint);
    t.Field("m_forwardRawSpeed", &AbstractCustomLevelInfo::m_forwardRawSpeed);
    t.Field("m_cameraStatesManager", &AbstractCustomLevelInfo::m_cameraStatesManager);
    t.Field("m_cameraClearFlags", &AbstractCustomLevelInfo::m_cameraClearFlags);
    t.Field("m_environmentSceneName", &AbstractCustomLevelInfo::m_environmentSceneName);
    t.Field("m_damageObjects", &AbstractCustomLevelInfo::m_damageObjects);
    t.Field("m_colorTextTimer", &AbstractCustomLevelInfo::m_colorTextTimer);
    t.Field("m_followSecondCameraTransforms", &AbstractCustomLevelInfo::m_followSecondCameraTransforms);
    t.Field("IsWin", &AbstractCustomLevelInfo::IsWin);  // the game flow's result screens read it by name
    t.InjectOptional(&AbstractCustomLevelInfo::m_player);
    t.InjectOptional(&AbstractCustomLevelInfo::m_uiManager);
    t.InjectOptional(&AbstractCustomLevelInfo::m_levelResult);
    t.InjectOptional(&AbstractCustomLevelInfo::m_gameCoreConfig);
    t.InjectOptional(&AbstractCustomLevelInfo::m_gameCoreDataModel);
    t.InjectOptional(&AbstractCustomLevelInfo::m_user);
    t.InjectOptional(&AbstractCustomLevelInfo::m_gameDataModel);
    t.InjectOptional(&AbstractCustomLevelInfo::m_signalBus);
    t.InjectOptional(&AbstractCustomLevelInfo::m_personConfig);
    t.InjectOptional(&AbstractCustomLevelInfo::m_dummyManager);
    t.InjectOptional(&AbstractCustomLevelInfo::m_sceneManager);
    t.InjectOptional(&AbstractCustomLevelInfo::m_camerasManager);
    t.InjectOptional(&AbstractCustomLevelInfo::m_gameConfig);
    t.InjectOptional(&AbstractCustomLevelInfo::m_debugConsole);
    // Requested by id, so the level gets the ads service bound under that id and not the
    // container's default one.
    t.InjectOptionalId(&AbstractCustomLevelInfo::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&AbstractCustomLevelInfo::m_instances);
}

// The order matters. PreInitialize runs before the signal subscriptions, so a signal fired from it
// doesn't reach this level's handlers. The config is chosen before the player and camera rig
// start, and the player has its dummy manager and the person config its speed before Init runs.
void AbstractCustomLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    LevelInfo::Initialize(config);
    if (m_gameConfig && m_gameConfig->DebugConsoleEnabled()) InitDebugGame();
    LoadLightingScene();
    PreInitialize();
    if (m_signalBus) {
        namespace Signals = Levels::Signals;
        m_personKilledToken = m_signalBus->Subscribe<Signals::PersonKilledPayload>(
            this, Signals::kPersonKilled, [this](const Signals::PersonKilledPayload& p) { OnPersonKilled(p); });
        m_sessionArgsToken = m_signalBus->Subscribe<Korvo::GameCore::Gameplay::SessionArgsPtr>(
            this, [this](const Korvo::GameCore::Gameplay::SessionArgsPtr& args) { OnSessionArgsFill(args); });
        m_onPushToken = m_signalBus->Subscribe<int>(this, Signals::kOnPush, [this](const int& v) { OnPush(v); });
    }
    if (m_gameDataModel) m_gameDataModel->SetAbstractCustomLevelInfo(this);
    InitCurrentLevelConfig();
    // The step is taken before this level changes the time scale. It is the base for slow motion
    // and the value restored at the end; the flag marks it as usable.
    m_fixedDeltaTime = Rt().Time().FixedDeltaTime();
    m_hasFixedDeltaTime = true;
    m_hasResult = false;
    Mono::Person::Player::Player* player = m_player.Get();
    if (player) player->SetDummyManager(m_dummyManager.Get());
    if (m_personConfig) m_personConfig->SetForwardRawSpeed(m_forwardRawSpeed);
    OnCheckCurrentEventLevel();
    InitPlayer();
    if (auto* rig = m_cameraStatesManager.Get()) rig->Init(this);
    if (m_ads) m_ads->HideBanner();
    // The first level (index 0) shows no banner; from the second on it comes with the curtain's second.
    SetTransactPanelOpen(true, [this] {
        // The profile is read when the delay is over, not when the level starts, so a profile that
        // changed meanwhile counts with its new index.
        const auto* profile = m_user ? m_user->Data() : nullptr;
        if (m_ads && profile && profile->CurrentLevelIndex().Value() >= 1) m_ads->DisplayBanner();
    });
    if (engine::Camera* camera = m_camerasManager ? m_camerasManager->GameCamera() : nullptr)
        camera->SetClearFlags(m_cameraClearFlags);
}

// The time scale must be restored while m_hasFixedDeltaTime is still true, because
// KillTimeScaleTween skips the restore without it; the flag is therefore cleared near the end. The
// base class comes last, after this level has let go of its own things.
void AbstractCustomLevelInfo::DeInitialize() {
    if (m_signalBus) {
        m_signalBus->Unsubscribe(m_personKilledToken);
        m_signalBus->Unsubscribe(m_sessionArgsToken);  // an empty token is no error
        m_signalBus->Unsubscribe(m_onPushToken);
    }
    // Emptied tokens keep a repeated DeInitialize from unsubscribing something twice.
    m_personKilledToken = {};
    m_sessionArgsToken = {};
    m_onPushToken = {};
    KillTimeScaleTween(true);
    ForgetContinuePanel();
    if (Fighters::DummyManager* dummies = m_dummyManager.Get()) dummies->DeInit();
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        if (m_playerInitedToken) player->EventPlayerInited.RemoveListener(m_playerInitedToken);
        m_playerInitedToken = 0;
        player->DeInit();
    }
    UnloadLightingScene();
    // The model is cleared only if it still points here. A following level that has already
    // registered itself keeps its place.
    if (m_gameDataModel && m_gameDataModel->AbstractCustomLevelInfo() == this)
        m_gameDataModel->SetAbstractCustomLevelInfo(nullptr);
    m_hasFixedDeltaTime = false;
    LevelInfo::DeInitialize();
}

void AbstractCustomLevelInfo::InitDebugGame() {
    // The page's owner is one address for the whole run: a later level finds it there and adds nothing.
    static const char kCustomDebugGame = 0;
    if (!m_debugConsole || m_debugConsole->HasOptionContainer(&kCustomDebugGame)) return;
    if (!m_debugConsole->IsStarted()) {
        engine::log::Warning("AbstractCustomLevelInfo: GameConfig switches the debug console on, but it did not start");
        return;
    }
    // The game's own debug options are not written yet: the page stands empty until they are.
    m_debugConsole->AddOptionContainer(&kCustomDebugGame, {});
    engine::log::Info("AbstractCustomLevelInfo: the game's debug page is on the debug console");
}

// Removing a leftover listener first means a repeated call leaves one listener, not two. The new
// one is added before Init, so an event raised inside Init is still heard.
void AbstractCustomLevelInfo::InitPlayer() {
    Mono::Person::Player::Player* player = m_player.Get();
    if (!player) return;
    if (m_playerInitedToken) player->EventPlayerInited.RemoveListener(m_playerInitedToken);
    m_playerInitedToken =
        player->EventPlayerInited.AddListener([this](Mono::Person::Player::Player* p) { OnPlayerInited(p); }, this);
    player->Init(m_playerEndPoint.Get());
}

// Listens once: the first event takes the listener off again, and the zero token tells
// DeInitialize that nothing is left to remove.
void AbstractCustomLevelInfo::OnPlayerInited(Mono::Person::Player::Player* player) {
    if (player && m_playerInitedToken) player->EventPlayerInited.RemoveListener(m_playerInitedToken);
    m_playerInitedToken = 0;
}

// Runs when a level-end state fires its arguments, before the result screens get them. The title
// widget's data is created if the arguments don't hold it yet.
void AbstractCustomLevelInfo::OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args) {
    if (!args) return;
    args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::ResultTitleWidgetData>()->IsWin = IsWin;
}

// A scene name set in content wins over the one the level kind supplies. The supplied name is then
// stored in the field, so a later call uses it again. If both are empty, no scene is loaded.
void AbstractCustomLevelInfo::LoadLightingScene() {
    if (m_environmentSceneName.empty()) m_environmentSceneName = GetLightningEnvironmentSceneName();
    if (m_environmentSceneName.empty() || !m_sceneManager) return;
    if (!m_sceneManager->GetSceneByName(m_environmentSceneName).IsValid()) {
        // Content without the lighting scene: the level plays in the game scene's own light.
        engine::log::Warning("Lighting scene '" + m_environmentSceneName + "' is not in the content; not loaded");
        return;
    }
    StopListeningForScene();
    m_loadingSceneName = m_environmentSceneName;
    // The callback holds a handle, not a bare pointer, because the scene manager can outlive the
    // level. The name check is needed since the event reports other scenes too.
    engine::Handle<AbstractCustomLevelInfo> self(this);
    m_sceneLoadedListener = m_sceneManager->EventSceneLoaded.Add([self](const std::string& name, int) {
        AbstractCustomLevelInfo* level = self.Get();
        if (!level || !level->m_listeningForScene || name != level->m_loadingSceneName) return;
        level->StopListeningForScene();
        level->m_loadedScene = level->m_sceneManager->GetSceneByName(name);
        level->m_sceneManager->SetActiveScene(level->m_loadedScene);
        engine::log::Info("Lighting scene '" + name + "' loaded and active");
        level->ShowCrossPromotionLater();
    });
    // Set before the load starts: the callback ignores scenes while this flag is false, so a load
    // that finished at once would otherwise be missed.
    m_listeningForScene = true;
    m_sceneLoad = m_sceneManager->LoadSceneAsync(m_loadingSceneName, engine::LoadSceneMode::Additive);
}

// Waits one second of unscaled time, so slow motion doesn't stretch the wait. If one of the listed
// event panels is present by then, the overlay is left alone.
void AbstractCustomLevelInfo::ShowCrossPromotionLater() {
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(1.0f)
        .AppendCallback([this] {
            static constexpr const char* kEventPanels[] = {"Korvo.Modules.GameEvent.UI.Panels.GameEventMapPanel",
                                                           "Korvo.Modules.GameEvent.UI.Panels.GameEventGamePanel",
                                                           "Korvo.Modules.GameEvent.UI.Panels.GameEventStartPanel"};
            if (m_uiManager)
                for (const char* name : kEventPanels) {
                    // Panels are looked up by class name to avoid depending on their types. A name
                    // missing from the map counts as a panel that isn't there.
                    const auto& guids = m_uiManager->PanelGuids();
                    const auto it = guids.find(name);
                    if (it != guids.end() && m_uiManager->TryGetPanel(it->second)) return;
                }
            if (Publisher::StaticInstances* instances = m_instances.Get())
                if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(true);
        })
        .SetUnscaled()
        .SetTarget(this);
}

void AbstractCustomLevelInfo::StopListeningForScene() {
    if (m_listeningForScene && m_sceneManager) m_sceneManager->EventSceneLoaded.Remove(m_sceneLoadedListener);
    m_listeningForScene = false;
    m_sceneLoadedListener = 0;
}

// Handles two cases: a scene still on its way is unloaded when it arrives, and a loaded one is
// unloaded now. With neither, just the load operation and the scene value are reset.
void AbstractCustomLevelInfo::UnloadLightingScene() {
    if (!m_sceneManager) return;
    // Must be read before StopListeningForScene, which clears the flag.
    const bool pending = m_listeningForScene;
    StopListeningForScene();
    if (pending && m_sceneLoad && !m_loadedScene.IsValid()) {
        // Hidden before its lighting scene arrived: unload it once it has, so no scene is left behind.
        engine::SceneManager* scenes = m_sceneManager;
        // The name and the manager are copied for the callback, since this level may be gone when
        // the load completes.
        const std::string name = m_loadingSceneName;
        m_sceneLoad->OnCompleted([scenes, name](engine::SceneOperation&) {
            if (scenes->GetSceneByName(name).IsLoaded()) scenes->UnloadSceneAsync(name);
        });
    }
    m_sceneLoad.reset();
    if (m_loadedScene.IsValid()) {
        // The game scene becomes active again first, so the active scene isn't the one being
        // unloaded.
        const engine::Scene game = m_sceneManager->GetSceneByName(kGameScene);
        if (game.IsValid() && game.IsLoaded()) m_sceneManager->SetActiveScene(game);
        engine::log::Info("Lighting scene '" + m_loadedScene.Name() + "' unloading");
        m_sceneManager->UnloadSceneAsync(m_loadedScene);
    }
    m_loadedScene = {};
}

// Without a levels config or profile the level gets an empty config. That has no sub-levels, so
// ApplyLevelResult treats a win as the last one and completes the level.
void AbstractCustomLevelInfo::InitCurrentLevelConfig() {
    const Korvo::GameCore::Configs::LevelsConfig* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    const auto* profile = m_user ? m_user->Data() : nullptr;
    if (!levels || !profile) {
        m_currentLevelConfig = {};
        return;
    }
    m_currentLevelConfig = levels->GetLevelConfig(profile->CurrentLevelIndex().Value());
}

// With restore the level is leaving slow motion for good. Without it a new tween is about to take
// over, so the scale stays where it is and m_changedTimeScale is kept, which lets a later
// restoring call still reset it.
void AbstractCustomLevelInfo::KillTimeScaleTween(bool restore) {
    m_timeScaleTween.Kill();
    m_timeScaleTween = {};
    // A loss in the frame of the meeting or an exit during slow motion must not leave the menu or the next
    // level slowed: whatever this level's tweens left (running or finished below 1) goes back to normal.
    if (restore && m_changedTimeScale && m_hasFixedDeltaTime) {
        if (Rt().Time().TimeScale() != 1.0f)
            engine::log::Info(engine::Format("AbstractCustomLevelInfo: the time scale goes back to 1 from {0}",
                                             Rt().Time().TimeScale()));
        Rt().Time().SetTimeScale(1.0f);
        Rt().Time().SetFixedDeltaTime(m_fixedDeltaTime);
    }
    if (restore) m_changedTimeScale = false;
}

// The physics step shrinks with the scale, so slow motion stays smooth: a step of 0.02 at scale
// 0.5 becomes 0.01. It is computed from the level's starting step, not the current one, so going
// on from 0.5 to 0.25 gives 0.02 * 0.25 = 0.005 and the reductions don't pile up.
void AbstractCustomLevelInfo::SetTimeScale(float endValue, float duration, engine::Ease ease,
                                           std::function<void()> eventComplete) {
    KillTimeScaleTween(false);
    m_changedTimeScale = true;
    engine::Clock& clock = Rt().Time();
    const float fixedStep = m_hasFixedDeltaTime ? m_fixedDeltaTime : clock.FixedDeltaTime();
    m_timeScaleTween = engine::Tweens(Rt())
                           .To([&clock] { return clock.TimeScale(); },
                               [&clock, fixedStep](const float& value) {
                                   clock.SetTimeScale(value);
                                   clock.SetFixedDeltaTime(fixedStep * value);
                               },
                               endValue, duration)
                           .SetEase(ease)
                           .SetTarget(this);
    if (eventComplete) m_timeScaleTween.OnComplete(std::move(eventComplete));
}

// The callback runs on its own one-second wait, not on the panel's report. It therefore still
// comes when there is no UI manager, and a win can't get stuck behind a missing curtain.
void AbstractCustomLevelInfo::SetTransactPanelOpen(bool isOpen, std::function<void()> onComplete) {
    if (m_uiManager) {
        auto data = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        data->IsOpen = isOpen;
        m_uiManager->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(data);
    }
    if (onComplete)
        engine::Tweens(Rt()).NewSequence().AppendInterval(1.0f).OnComplete(std::move(onComplete)).SetTarget(this);
}

// The camera turns to the result and the damage objects vanish at once, while the outcome itself
// waits for delayToShow. Hiding them outside the delayed part keeps them from staying in view
// during the wait.
void AbstractCustomLevelInfo::AcceptResult(bool isWin, float delayToShow) {
    if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(Mono::CameraStates::Triggers::kResult);
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(delayToShow, [this, isWin] {
        // Written before the result is reported, so the states that follow read this session's
        // outcome and not the previous one.
        if (m_gameCoreDataModel) m_gameCoreDataModel->LastSessionData()->IsWin = isWin;
        ApplyLevelResult(isWin);
    }));
    if (engine::SceneObject* root = m_damageObjects.Get()) {
        engine::Transform& t = root->GetTransform();
        // The direct children are switched off and the root stays active.
        for (std::size_t i = 0; i < t.ChildCount(); ++i)
            if (engine::Transform* child = t.GetChild(i)) child->Object().SetActive(false);
    }
}

// With three sub-levels the last index is 2: a win at 0 or 1 shows the continue button, a win at 2
// completes the level directly. A loss is reported at once, whatever the sub-level.
void AbstractCustomLevelInfo::ApplyLevelResult(bool isWin) {
    if (!isWin) {
        if (m_levelResult) m_levelResult->OnLevelFail();
        else engine::log::Error("AbstractCustomLevelInfo: no level result to report the loss to");
        return;
    }
    const int subLevel = CurrentSubLevel();
    // The size is cast before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number.
    const int lastSubLevel = static_cast<int>(m_currentLevelConfig.SubLevels.size()) - 1;
    if (subLevel >= lastSubLevel) {
        CompleteLevel();
        return;
    }
    IGamePanel* panel = FindGamePanel();
    // The panel interface alone can't tell whether its object still exists. The component behind
    // it can be held by a handle, so a panel that isn't a component is treated like a missing one.
    auto* panelComponent = dynamic_cast<engine::Component*>(panel);
    if (!panel || !panelComponent) {
        // The game flow shows the game panel at each sub-level start; without it nobody could press continue,
        // so the level goes on as if the button had been pressed.
        engine::log::Error("AbstractCustomLevelInfo: no game panel for the continue button; continuing");
        OnContinueBtnClicked();
        return;
    }
    // Drops the listener of an earlier wait first, so one click can't continue twice.
    ForgetContinuePanel();
    m_continuePanel = panel;
    m_continuePanelLife = engine::Handle<engine::Component>(panelComponent);
    m_continueToken = panel->EventContinueBtnClicked().AddListener([this] { OnContinueBtnClicked(); }, this);
    panel->ShowContinueButton();
}

// Without a user or loaded profile the level counts as being at its first sub-level.
int AbstractCustomLevelInfo::CurrentSubLevel() const {
    return m_user && m_user->Data() ? m_user->Data()->CurrentSubLevel().Value() : 0;
}

IGamePanel* AbstractCustomLevelInfo::FindGamePanel() const {
    return m_uiManager ? m_uiManager->TryGetPanel<IGamePanel>() : nullptr;
}

// The stored pointer is given out only while the component's handle still resolves; once the panel
// is destroyed the result is null and callers skip it.
IGamePanel* AbstractCustomLevelInfo::ContinuePanel() const {
    return m_continuePanelLife.Get() ? m_continuePanel : nullptr;
}

void AbstractCustomLevelInfo::ForgetContinuePanel() {
    if (IGamePanel* panel = ContinuePanel()) panel->EventContinueBtnClicked().RemoveListener(m_continueToken);
    m_continuePanel = nullptr;
    m_continuePanelLife = {};
    m_continueToken = 0;
}

// The panel is fetched before ForgetContinuePanel clears it. Forgetting also removes the listener,
// so further clicks during the curtain's second don't complete the level again. When called for a
// missing panel, there is no button to hide and the rest runs the same way.
void AbstractCustomLevelInfo::OnContinueBtnClicked() {
    IGamePanel* panel = ContinuePanel();
    ForgetContinuePanel();
    if (panel) panel->HideContinueButton();
    SetTransactPanelOpen(false, [this] { CompleteLevel(); });
}

// Both the last win and a win before a further sub-level end here; telling them apart afterwards
// is up to the receiver.
void AbstractCustomLevelInfo::CompleteLevel() {
    if (m_levelResult) m_levelResult->OnLevelComplete();
    else engine::log::Error("AbstractCustomLevelInfo: no level result to report the win to");
}

// Objects that no longer exist are left out, so a position in this list may differ from the index
// FollowSecondCameraTransform takes. With the second of three gone, the third is at 1 here but
// still at 2 there.
std::vector<engine::Transform*> AbstractCustomLevelInfo::FollowSecondCameraTransforms() const {
    std::vector<engine::Transform*> out;
    out.reserve(m_followSecondCameraTransforms.size());
    for (const auto& h : m_followSecondCameraTransforms)
        if (engine::SceneObject* object = h.Get()) out.push_back(&object->GetTransform());
    return out;
}

engine::Transform* AbstractCustomLevelInfo::FollowSecondCameraTransform(std::size_t index) const {
    if (index >= m_followSecondCameraTransforms.size()) return nullptr;
    engine::SceneObject* object = m_followSecondCameraTransforms[index].Get();
    return object ? &object->GetTransform() : nullptr;
}

// A null entry is kept as an empty handle and not dropped, so the indices of the entries after it
// stay as the caller gave them.
void AbstractCustomLevelInfo::SetFollowSecondCameraTransforms(std::span<engine::Transform* const> transforms) {
    m_followSecondCameraTransforms.clear();
    for (engine::Transform* t : transforms)
        m_followSecondCameraTransforms.emplace_back(t ? &t->Object() : nullptr);
}

}  // namespace Mono::CustomLevels
