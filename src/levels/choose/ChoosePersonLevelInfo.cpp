/*
 * Runs a level in which the player turns a wheel of persons, picks one and sees it judged.
 * Initialize connects the signals, fills the saved clothing sets, dresses the persons, shows the
 * choice panel and loads the lighting scene. Releasing a drag snaps the wheel to the nearest
 * person, who becomes the selection. Confirming closes the curtain and hands the selection to
 * AssessmentLevel, whose events then drive the star bar, the confetti and the result. DeInitialize
 * undoes the subscriptions, tweens and scene, and delayed callbacks go through handles or tweens
 * targeted at this level so that they do not outlive it.
 */
#include "levels/choose/ChoosePersonLevelInfo.h"

#include <limits>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/choose/PersonController.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameSignals.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/choose/AssessmentLevel.h"
#include "levels/choose/IChoosePersonPanel.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace ProjectAssets::Scripts::Mono::CustomLevels {

namespace {
using ClothType = ClothShopItemConfig::EClothType;
namespace Signals = Levels::Signals;
}  // namespace

void ChoosePersonLevelInfo::Describe(engine::TypeBuilder<ChoosePersonLevelInfo>& t) {
    t.Name("ProjectAssets.Scripts.Mono.CustomLevels.ChoosePersonLevelInfo").Base<Korvo::GameCore::Gameplay::LevelInfo>();
    t.Field("m_task", &ChoosePersonLevelInfo::m_task);
    t.Field("m_numberStarsToWin", &ChoosePersonLevelInfo::m_numberStarsToWin);
    t.Field("m_maxNumberStarsOnBar", &ChoosePersonLevelInfo::m_maxNumberStarsOnBar);
    t.Field("m_cameraStatesManager", &ChoosePersonLevelInfo::m_cameraStatesManager);
    t.Field("m_environmentSceneName", &ChoosePersonLevelInfo::m_environmentSceneName);
    t.Field("m_wheelTransform", &ChoosePersonLevelInfo::m_wheelTransform);
    t.Field("m_wheelRotateSpeed", &ChoosePersonLevelInfo::m_wheelRotateSpeed);
    t.Field("m_personAnchors", &ChoosePersonLevelInfo::m_personAnchors);
    t.Field("m_personControllers", &ChoosePersonLevelInfo::m_personControllers);
    t.Field("m_rewardSetClothes", &ChoosePersonLevelInfo::m_rewardSetClothes);
    t.Field("m_targetPersonForward", &ChoosePersonLevelInfo::m_targetPersonForward);
    t.Field("m_autorotateToPersonDuration", &ChoosePersonLevelInfo::m_autorotateToPersonDuration);
    t.Field("m_assessmentLevel", &ChoosePersonLevelInfo::m_assessmentLevel);  // the result screens read it by name
    // These are optional, so the methods test them before use and skip the matching step when one
    // is absent.
    t.InjectOptional(&ChoosePersonLevelInfo::m_signalBus);
    t.InjectOptional(&ChoosePersonLevelInfo::m_levelResult);
    t.InjectOptional(&ChoosePersonLevelInfo::m_stateComplete);
    t.InjectOptional(&ChoosePersonLevelInfo::m_uiManager);
    t.InjectOptional(&ChoosePersonLevelInfo::m_gameCoreDataModel);
    t.InjectOptional(&ChoosePersonLevelInfo::m_user);
    t.InjectOptional(&ChoosePersonLevelInfo::m_rewardsResourcesManager);
    t.InjectOptional(&ChoosePersonLevelInfo::m_gameDataModel);
    t.InjectOptional(&ChoosePersonLevelInfo::m_baseLevelTasks);
    t.InjectOptional(&ChoosePersonLevelInfo::m_sceneManager);
    t.InjectOptional(&ChoosePersonLevelInfo::m_instances);
}

// The order matters: the saved sets are filled before EquippingClothes reads them, and the
// assessment listeners are attached before the curtain can open on the level.
void ChoosePersonLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    LevelInfo::Initialize(config);
    if (m_gameDataModel) m_gameDataModel->SetChoosePersonLevelInfo(this);
    if (m_signalBus) {
        m_signalTokens.push_back(m_signalBus->Subscribe<engine::Vec2>(
            this, Signals::kChosePersonFingerUpdate, [this](const engine::Vec2& v) { OnPersonFingerUpdate(v); }));
        m_signalTokens.push_back(m_signalBus->Subscribe<engine::Vec2>(
            this, Signals::kChosePersonFingerUp, [this](const engine::Vec2& v) { OnPersonFingerUp(v); }));
        m_signalTokens.push_back(m_signalBus->Subscribe<engine::Vec2>(
            this, Signals::kChosePersonFingerDown, [this](const engine::Vec2& v) { OnPersonFingerDown(v); }));
        m_signalTokens.push_back(m_signalBus->Subscribe<Signals::ChoosePersonPanelPayload>(
            this, Signals::kChosePersonSelect,
            [this](const Signals::ChoosePersonPanelPayload& panel) { OnChoosePersonSelected(panel); }));
    }
    const std::optional<std::vector<ClothShopItemConfig*>> clothes = ClothesGroup();
    if (m_gameDataModel && m_gameDataModel->Data()) {
        engine::Random& random = Rt().Rng();
        // The callback runs only for rows that still need a set. With no clothes group it returns
        // an empty set, so those rows stay blank.
        CheckingAvailabilityClothingSets(*m_gameDataModel->Data(), [&] {
            return clothes ? GetRandomSetClothes(*clothes, random) : ClothRow{};
        });
    }
    EquippingClothes(clothes);

    if (m_uiManager) {
        const auto& guids = m_uiManager->PanelGuids();
        const auto it = guids.find(kChoosePersonPanel);
        if (it == guids.end()) {
            engine::log::Error("ChoosePersonLevelInfo: the panel table has no ChoosePersonPanel.");
        } else if (!m_uiManager->IsShow(it->second)) {
            // The panel may finish showing after the level is gone, so the callback holds a handle
            // and checks it rather than capturing this.
            engine::Handle<ChoosePersonLevelInfo> self(this);
            m_uiManager->ShowPanel(it->second, nullptr, nullptr, [self] {
                if (ChoosePersonLevelInfo* level = self.Get()) {
                    // The panel is looked up and kept first, because AutoRotateToPerson sets its
                    // select button and star count.
                    level->InitUILevelTask();
                    level->AutoRotateToPerson();
                }
            });
        }
    }
    if (auto* assessment = m_assessmentLevel.Get()) {
        m_initUiToken = assessment->OnInitUIAssessmentLevel.AddListener([this] { InitUIAssessmentLevel(); }, this);
        m_confettiToken = assessment->OnPlayConfetti.AddListener([this] { PlayConfetti(); }, this);
        m_resultToken =
            assessment->OnApplyAssessmentLevelResult.AddListener([this](bool win) { ApplyLevelResultResult(win); }, this);
    }
    LoadEnvironmentScene();
}

void ChoosePersonLevelInfo::DeInitialize() {
    if (m_signalBus)
        for (const engine::SignalToken& token : m_signalTokens) m_signalBus->Unsubscribe(token);
    m_signalTokens.clear();
    // The assessment's own delayed steps are targeted at the assessment, so KillTarget(this) below
    // does not stop them; removing the listeners keeps them from reaching this level.
    if (auto* assessment = m_assessmentLevel.Get()) {
        assessment->OnInitUIAssessmentLevel.RemoveListener(m_initUiToken);
        assessment->OnPlayConfetti.RemoveListener(m_confettiToken);
        assessment->OnApplyAssessmentLevelResult.RemoveListener(m_resultToken);
    }
    m_initUiToken = m_confettiToken = m_resultToken = 0;
    // The panel comes from the UI manager and can outlive the level, so its listener is taken off
    // explicitly.
    if (IAssessmentGamePanel* panel = GamePanel()) panel->EventFinishAnimateProgress().RemoveListener(m_progressToken);
    m_progressToken = 0;
    StopListeningForPanels();
    m_autoRotateEquence.Kill();
    // The curtain's delayed steps of this level end with it.
    engine::Tweens(Rt()).KillTarget(this);
    UnloadEnvironmentScene();
    // Cleared only while it still points here, so a level that has registered itself in the
    // meantime keeps its place.
    if (m_gameDataModel && m_gameDataModel->ChoosePersonLevelInfo() == this) m_gameDataModel->SetChoosePersonLevelInfo(nullptr);
    LevelInfo::DeInitialize();
}

// ---- panels and curtain ----

IChoosePersonPanel* ChoosePersonLevelInfo::ChoosePanel() const {
    // The panel kept by InitUILevelTask wins; the lookup by interface serves until one is kept, or
    // after the kept one is gone.
    if (Korvo::Core::UI::UIPanel* kept = m_choosePersonPanel.Get()) return dynamic_cast<IChoosePersonPanel*>(kept);
    return m_uiManager ? m_uiManager->TryGetPanel<IChoosePersonPanel>() : nullptr;
}

IAssessmentGamePanel* ChoosePersonLevelInfo::GamePanel() const {
    if (Korvo::Core::UI::UIPanel* kept = m_gamePanel.Get()) return dynamic_cast<IAssessmentGamePanel*>(kept);
    return m_uiManager ? m_uiManager->TryGetPanel<IAssessmentGamePanel>() : nullptr;
}

void ChoosePersonLevelInfo::InitUILevelTask() {
    if (m_uiManager) {
        const auto it = m_uiManager->PanelGuids().find(kChoosePersonPanel);
        if (it != m_uiManager->PanelGuids().end())
            m_choosePersonPanel = engine::Handle<Korvo::Core::UI::UIPanel>(m_uiManager->TryGetPanel(it->second));
    }
    if (IChoosePersonPanel* panel = ChoosePanel()) panel->SetupTextLevelTaskWidget(GetTextLevelTask().value_or(""));
    // The game panel may already exist or may appear later. In the first case it is adjusted now;
    // otherwise a listener waits for it to be shown.
    if (IAssessmentGamePanel* game = GamePanel()) {
        HideGamePanel(*game);
        return;
    }
    // A token that is already set means a listener is waiting, so a second call does not add
    // another.
    if (!m_uiManager || m_panelShowToken) return;
    m_panelShowToken = m_uiManager->EventPanelShow.AddListener(
        [this](Korvo::Core::UI::UIPanel* panel) { OnPanelShown(panel); }, this);
}

void ChoosePersonLevelInfo::OnPanelShown(Korvo::Core::UI::UIPanel* panel) {
    auto* game = dynamic_cast<IAssessmentGamePanel*>(panel);
    // Other panels raise the same event; they are ignored and the wait goes on until the game
    // panel appears.
    if (!game) return;
    StopListeningForPanels();
    HideGamePanel(*game);
}

void ChoosePersonLevelInfo::HideGamePanel(IAssessmentGamePanel& panel) {
    // Keeping the handle lets GamePanel() return this same panel later for the star bar and the
    // confetti.
    if (auto* asPanel = dynamic_cast<Korvo::Core::UI::UIPanel*>(&panel))
        m_gamePanel = engine::Handle<Korvo::Core::UI::UIPanel>(asPanel);
    // Only these two parts are hidden, not the panel itself; InitUIAssessmentLevel shows the
    // assessment part again.
    panel.SetAssessmentPanelVisible(false);
    panel.SetSubLevelRowVisible(false);
}

void ChoosePersonLevelInfo::StopListeningForPanels() {
    if (m_panelShowToken && m_uiManager) m_uiManager->EventPanelShow.RemoveListener(m_panelShowToken);
    m_panelShowToken = 0;
}

std::optional<std::string> ChoosePersonLevelInfo::GetTextLevelTask() const {
    if (!m_baseLevelTasks) return std::nullopt;
    return m_baseLevelTasks->GetTaskMessage(m_task);
}

// Moves the curtain and optionally runs a step afterwards. The wait is a fixed kCurtainSeconds,
// not a signal from the panel: the step still runs without a UI manager, and isInstant does not
// shorten it. Being targeted at this level, a pending step is dropped when DeInitialize kills the
// level's tweens.
void ChoosePersonLevelInfo::SetTransactPanelOpen(bool isOpen, bool instant, std::function<void()> onComplete) {
    if (m_uiManager) {
        auto data = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        data->IsOpen = isOpen;
        data->IsInstant = instant;
        m_uiManager->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(data);
    }
    if (onComplete)
        engine::Tweens(Rt()).NewSequence().AppendInterval(kCurtainSeconds).AppendCallback(std::move(onComplete)).SetTarget(this);
}

void ChoosePersonLevelInfo::LoadEnvironmentScene() {
    if (m_environmentSceneName.empty()) m_environmentSceneName = std::string(s_sceneForest);
    if (!m_sceneManager || !m_sceneManager->GetSceneByName(m_environmentSceneName).IsValid()) {
        // Without its lighting scene the level plays in the game scene's light; the curtain must still open.
        engine::log::Warning("Lighting scene '" + m_environmentSceneName + "' is not in the content; not loaded");
        SetTransactPanelOpen(true, false);
        return;
    }
    // Drops a listener left from an earlier load, so that its token is not overwritten and lost.
    StopListeningForScene();
    m_loadingSceneName = m_environmentSceneName;
    engine::Handle<ChoosePersonLevelInfo> self(this);
    m_sceneLoadedListener = m_sceneManager->EventSceneLoaded.Add([self](const std::string& name, int) {
        ChoosePersonLevelInfo* level = self.Get();
        // Scenes loaded by others raise the same event; only the name being waited for counts.
        if (!level || !level->m_listeningForScene || name != level->m_loadingSceneName) return;
        level->StopListeningForScene();
        level->m_loadedScene = level->m_sceneManager->GetSceneByName(name);
        // The scene is made active before the curtain opens, so the change of light happens behind
        // it.
        level->m_sceneManager->SetActiveScene(level->m_loadedScene);
        level->SetTransactPanelOpen(true, false);
    });
    // The listener and this flag are in place before the load starts, so even a load that finishes
    // at once is noticed.
    m_listeningForScene = true;
    m_sceneManager->LoadSceneAsync(m_loadingSceneName, engine::LoadSceneMode::Additive);
}

void ChoosePersonLevelInfo::StopListeningForScene() {
    if (m_listeningForScene && m_sceneManager) m_sceneManager->EventSceneLoaded.Remove(m_sceneLoadedListener);
    m_listeningForScene = false;
    m_sceneLoadedListener = 0;
}

void ChoosePersonLevelInfo::UnloadEnvironmentScene() {
    StopListeningForScene();
    // Without a scene that finished loading there is nothing to unload; this also makes a second
    // call harmless.
    if (!m_sceneManager || !m_loadedScene.IsValid()) return;
    const engine::Scene game = m_sceneManager->GetSceneByName(kGameScene);
    // The game scene takes over as the active one first, so the scene being unloaded is no longer
    // active.
    if (game.IsValid() && game.IsLoaded()) m_sceneManager->SetActiveScene(game);
    m_sceneManager->UnloadSceneAsync(m_loadedScene.Name());
    m_loadedScene = engine::Scene();
}

// ---- clothing sets ----

void ChoosePersonLevelInfo::CheckingAvailabilityClothingSets(GameData& data, const std::function<ClothRow()>& randomSet) {
    if (!data.EquippedSetClothes) data.EquippedSetClothes.emplace();
    auto& rows = *data.EquippedSetClothes;
    while (rows.size() < kClothingSets) rows.emplace_back(kClothesPerSet);
    for (std::size_t i = 0; i < kClothingSets; ++i) {
        ClothRow& row = rows[i];
        if (row.size() < kClothesPerSet) row.resize(kClothesPerSet);
        if (!row[0].empty()) continue;
        const ClothRow set = randomSet ? randomSet() : ClothRow{};
        // A set shorter than the row is padded with empty strings: two ids in a row of three cells
        // give id, id, empty.
        for (std::size_t c = 0; c < kClothesPerSet; ++c) row[c] = c < set.size() ? set[c] : std::string();
    }
    data.CharacterNumber = static_cast<int>(kClothingSets);
}

// Draws one non-default item each of top, bottom and hat. A type without candidates is left out
// rather than held open, so with no tops the bottom moves into the first cell. That does no harm
// to dressing, because ClothesOfRow matches by id and not by position.
ChoosePersonLevelInfo::ClothRow ChoosePersonLevelInfo::GetRandomSetClothes(
    const std::vector<ClothShopItemConfig*>& clothes, engine::Random& random) {
    ClothRow set;
    for (ClothType type : {ClothType::Top, ClothType::Bottom, ClothType::Hat}) {
        std::vector<const ClothShopItemConfig*> candidates;
        for (const ClothShopItemConfig* config : clothes)
            if (config && config->ClothType() == type && !config->IsDefault) candidates.push_back(config);
        if (candidates.empty()) continue;
        set.push_back(candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))]->Id());
    }
    return set;
}

// Hands out the saved rows from last to first and wraps round when there are more persons than
// rows. With 3 rows, persons 0, 1, 2 and 3 get rows 2, 1, 0 and 2.
std::size_t ChoosePersonLevelInfo::PlainPersonRow(std::size_t k, std::size_t rows) {
    // Guards the modulo below against division by zero.
    if (rows == 0) return 0;
    return rows - 1 - (k % rows);
}

// Turns saved ids back into configs. The result follows the order of the clothes list, not of the
// row; ids missing from the list are dropped silently, and an id held by two cells yields its
// config twice.
std::vector<ClothShopItemConfig*> ChoosePersonLevelInfo::ClothesOfRow(const std::vector<ClothShopItemConfig*>& clothes,
                                                                      const ClothRow& row) {
    std::vector<ClothShopItemConfig*> out;
    for (ClothShopItemConfig* config : clothes) {
        if (!config) continue;
        for (const std::string& cell : row)
            if (!cell.empty() && cell == config->Id()) out.push_back(config);
    }
    return out;
}

std::optional<std::vector<ClothShopItemConfig*>> ChoosePersonLevelInfo::ClothesGroup() const {
    // The clothes are the third group of a rewards table: the first table's, or, where the content lists
    // another table first (the coins' table has no such group), the first table whose third group holds clothes.
    constexpr std::size_t kClothesGroup = 2;
    if (m_rewardsResourcesManager) {
        // A table is passed over when its handle is empty, it has fewer than three groups, or its
        // third group holds no clothes. A returned list is therefore never empty; failure is
        // reported as nullopt.
        for (const auto& reference : m_rewardsResourcesManager->RewardsResourcesConfigs()) {
            const ::Modules::Core::Modules::Scripts::Rewards::RewardsResources* table = reference.Get();
            if (!table) continue;
            const auto& groups = table->RewardsResourcesGroups();
            if (groups.size() <= kClothesGroup || !groups[kClothesGroup]) continue;
            std::vector<ClothShopItemConfig*> clothes;
            for (const auto& row : groups[kClothesGroup]->RewardResourcesDatas())
                if (row)
                    if (auto* cloth = dynamic_cast<ClothShopItemConfig*>(row->GetRewardConfig())) clothes.push_back(cloth);
            if (!clothes.empty()) return clothes;
        }
    }
    engine::log::Error("ChoosePersonLevelInfo: the rewards resources have no clothes group; the persons keep "
                       "their own clothes.");
    return std::nullopt;
}

// Splits the persons by their reward flag. Plain ones wear the saved rows and need both the
// clothes list and at least one row; otherwise they are neither initialised nor animated here.
// Flagged ones do not depend on the saved data: they all receive the same set from
// m_rewardSetClothes.
void ChoosePersonLevelInfo::EquippingClothes(const std::optional<std::vector<ClothShopItemConfig*>>& clothes) {
    std::vector<PersonController*> plain;
    std::vector<PersonController*> premium;
    for (const auto& handle : m_personControllers)
        if (PersonController* person = handle.Get()) (person->IsRVSetClohtes() ? premium : plain).push_back(person);

    engine::log::Error("IsRV没勾选" + std::to_string(plain.size()));
    const GameData* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    const auto* rows = data && data->EquippedSetClothes ? &*data->EquippedSetClothes : nullptr;
    if (clothes && rows && !rows->empty()) {
        for (std::size_t k = 0; k < plain.size(); ++k) {
            // The counter runs over plain persons only, so flagged persons between them do not use
            // up a row.
            plain[k]->Init(ClothesOfRow(*clothes, (*rows)[PlainPersonRow(k, rows->size())]));
            plain[k]->PlayWardrobeAnimation();
        }
    }
    engine::log::Error("IsRV勾选" + std::to_string(premium.size()));
    std::vector<ClothShopItemConfig*> rewardSet;
    for (const auto& reference : m_rewardSetClothes)
        if (ClothShopItemConfig* config = reference.Get()) rewardSet.push_back(config);
    for (PersonController* person : premium) {
        person->Init(rewardSet);
        person->PlayWardrobeAnimation();
        // Comes after Init and applies to flagged persons only; plain persons keep their main mesh
        // as it is.
        if (engine::SkinnedMeshRenderer* body = person->MainMeshRenderer()) body->SetEnabled(false);
    }
}

// ---- the wheel ----

std::size_t ChoosePersonLevelInfo::NearestAnchor(const std::vector<engine::Vec3>& anchorForwards,
                                                 const engine::Vec3& target) {
    // The turn about the up axis is measured between the directions laid flat. The plain signed angle would
    // give an anchor facing exactly away from the front 0 (its cross product with the target is zero) and
    // choose the person behind the wheel.
    const auto flat = [](const engine::Vec3& v) { return engine::Vec3(v.x, 0.0f, v.z); };
    // The target is flattened like the anchors, so a tilt up or down in either direction does not
    // affect the choice.
    const engine::Vec3 front = flat(target);
    std::size_t best = 0;
    float bestAngle = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < anchorForwards.size(); ++i) {
        const float a = std::abs(engine::math::Angle(flat(anchorForwards[i]), front));
        // Strictly smaller, so the first of two equally near anchors wins: angles of 90, 10 and 10
        // give index 1. An empty list leaves index 0, which is why the caller checks for anchors
        // first.
        if (a < bestAngle) {
            bestAngle = a;
            best = i;
        }
    }
    return best;
}

void ChoosePersonLevelInfo::OnPersonFingerUpdate(const engine::Vec2& move) {
    engine::SceneObject* wheel = m_wheelTransform.Get();
    if (!wheel) return;
    engine::Transform& t = wheel->GetTransform();
    // The turn is added to the current rotation, so move.x must be the change since the last
    // update, not the whole drag. With a speed of 0.5 and a move.x of 10, the angle added is -5.
    t.SetLocalRotation(t.LocalRotation() * engine::math::AngleAxis(-(m_wheelRotateSpeed * move.x), engine::Vec3(0.0f, 1.0f, 0.0f)));
}

// A running snap is stopped at the touch; otherwise the tween and the drag would both write the
// wheel's rotation.
void ChoosePersonLevelInfo::OnPersonFingerDown(const engine::Vec2&) { m_autoRotateEquence.Kill(); }

void ChoosePersonLevelInfo::OnPersonFingerUp(const engine::Vec2&) { AutoRotateToPerson(); }

// Makes the person nearest the front the selection and turns the wheel to it. It runs when the
// choice panel is first shown and after each finger release, so every step must also hold when the
// same person is chosen again.
void ChoosePersonLevelInfo::AutoRotateToPerson() {
    // The previous person returns to its wardrobe animation before the new choice is made; if the
    // choice is the same, the look animation further down takes over again.
    if (PersonController* previous = m_selectedPersonController.Get()) previous->PlayWardrobeAnimation();
    std::vector<engine::Vec3> forwards;
    std::vector<engine::SceneObject*> anchors;
    for (const auto& handle : m_personAnchors) {
        engine::SceneObject* anchor = handle.Get();
        if (!anchor) continue;
        anchors.push_back(anchor);
        forwards.push_back(anchor->GetTransform().Forward());
    }
    // Without anchors the earlier selection, the panel and the wheel stay as they are.
    if (anchors.empty()) return;
    const std::size_t index = NearestAnchor(forwards, m_targetPersonForward);
    engine::SceneObject* anchor = anchors[index];
    m_targetPersonAnchor = engine::Handle<engine::SceneObject>(anchor);
    m_selectedPersonController =
        index < m_personControllers.size() ? m_personControllers[index] : engine::Handle<PersonController>();
    PersonController* person = m_selectedPersonController.Get();
    // The button is set even without a person and then takes its plain form; the star count needs
    // a person.
    if (IChoosePersonPanel* panel = ChoosePanel()) {
        if (person && person->IsRVSetClohtes())
            panel->ShowSelectButtonForRv();
        else
            panel->ShowSelectButton();
        if (person) panel->SetupNumberClothingStarsWidget(person->NumberClothingStars());
    }
    if (person) person->PlayLookClothsAnimation();

    const float angle = WheelAngleFor(anchor->GetTransform().LocalEulerAngles().y);
    if (engine::SceneObject* wheel = m_wheelTransform.Get()) {
        engine::Transform& t = wheel->GetTransform();
        const engine::Vec3 euler = t.LocalEulerAngles();
        // The old tween is ended before its handle is replaced, so two tweens never turn the wheel
        // together.
        m_autoRotateEquence.Kill();
        // Only the y angle is a new target; x and z repeat the wheel's present values, so its tilt
        // is kept.
        m_autoRotateEquence = engine::Tweens(Rt())
                                  .RotateLocalTo(t, engine::Vec3(euler.x, angle, euler.z), m_autorotateToPersonDuration)
                                  .SetTarget(this);
    }
    // The switch sound needs a change of target: a release that snaps back to the same angle is
    // silent, and so is a call made while localRot holds -1.
    if (localRot != -1.0f && localRot != angle) {
        engine::log::Info("旋转");
        if (Publisher::StaticInstances* instances = m_instances.Get())
            ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_SWITCH);
    }
    localRot = angle;
}

// ---- selection and assessment ----

void ChoosePersonLevelInfo::OnChoosePersonSelected(ProjectAssets::Scripts::UI::Panels::ChoosePersonPanel*) {
    // The flag is set before anything else happens, so repeated select signals cannot start the
    // assessment twice.
    if (m_isSelected) return;
    m_isSelected = true;
    if (m_uiManager) {
        const auto it = m_uiManager->PanelGuids().find(kChoosePersonPanel);
        if (it != m_uiManager->PanelGuids().end() && m_uiManager->IsShow(it->second)) m_uiManager->HidePanel(it->second);
    }
    // These steps wait until the curtain has had time to close, so the camera change and the move
    // to the stage are hidden.
    SetTransactPanelOpen(false, false, [this] {
        if (auto* rig = m_cameraStatesManager.Get()) rig->SetAnimatorTrigger(::Mono::CameraStates::Triggers::kAssessment);
        if (auto* assessment = m_assessmentLevel.Get()) {
            // The selection is read when the curtain step runs, not when the signal arrives. It
            // must be stored before the transition, which reads it at once.
            assessment->SetSelection(m_selectedPersonController.Get(), m_numberStarsToWin, m_maxNumberStarsOnBar, m_task);
            assessment->TransitionAssessmentLevel();
        }
        if (m_stateComplete) m_stateComplete->OnStateComplete();
    });
}

// Answers the assessment's UI event: shows the star bar, arranges for the assessment to end, and
// opens the curtain that the selection closed. The curtain opens on each path, even with no panel
// or no assessment.
void ChoosePersonLevelInfo::InitUIAssessmentLevel() {
    if (m_initUiDone) return;
    m_initUiDone = true;
    auto* assessment = m_assessmentLevel.Get();
    IAssessmentGamePanel* panel = GamePanel();
    if (panel && assessment) {
        panel->SetAssessmentPanelVisible(true);
        panel->SetSubLevelRowVisible(false);
        panel->ShowAccuracyWidget(assessment->SetupAccuracyData());
        // The callbacks hold a handle to the assessment, which may be gone by the time the bar or
        // the timeout reports.
        engine::Handle<ProjectAssets::Scripts::Mono::AssessmentLevel::AssessmentLevel> stage(assessment);
        m_progressToken = panel->EventFinishAnimateProgress().AddListener(
            [stage] {
                if (auto* a = stage.Get()) a->EndAssessmentLevel();
            },
            this);
        // A bar that never reports its end (hidden, or without its animation) must not hold the level for ever.
        engine::Tweens(Rt())
            .NewSequence()
            .AppendInterval(kStarBarTimeout)
            .AppendCallback([stage] {
                auto* a = stage.Get();
                // Normally the bar has already ended the assessment; this check then avoids a
                // misleading warning. EndAssessmentLevel itself ignores a second call.
                if (!a || a->IsEnded()) return;
                engine::log::Warning("ChoosePersonLevelInfo: the star bar did not finish; the assessment ends now.");
                a->EndAssessmentLevel();
            })
            .SetTarget(this);
    } else if (assessment) {
        // Without the HUD's star bar nothing would end the assessment: it ends at once.
        engine::log::Warning("ChoosePersonLevelInfo: no game panel for the star bar; the assessment ends at once.");
        // Only the wait for the bar is skipped: the reactions still play, and the result still
        // follows after the assessment's own delay.
        assessment->EndAssessmentLevel();
    }
    SetTransactPanelOpen(true, false);
}

void ChoosePersonLevelInfo::PlayConfetti() {
    if (m_confettiDone) return;
    m_confettiDone = true;
    if (IAssessmentGamePanel* panel = GamePanel()) panel->PlayConfetti();
}

void ChoosePersonLevelInfo::ApplyLevelResultResult(bool isWin) {
    if (m_resultDone) return;
    m_resultDone = true;
    // Stored before the curtain starts to close, so the outcome is in place when OnLevelComplete
    // runs.
    if (m_gameCoreDataModel && m_gameCoreDataModel->LastSessionData()) m_gameCoreDataModel->LastSessionData()->IsWin = isWin;
    if (m_gameDataModel) m_gameDataModel->EarnedCoins = 0;
    SetTransactPanelOpen(false, false, [this] {
        if (m_levelResult) m_levelResult->OnLevelComplete();
    });
    // Runs at once, without waiting for the curtain step above. With the rows gone, the next
    // Initialize draws new sets; a level left before its result does not reach this, so its saved
    // sets remain.
    if (m_gameDataModel && m_gameDataModel->Data()) {
        m_gameDataModel->Data()->EquippedSetClothes.reset();
        m_gameDataModel->Data()->CharacterNumber = 0;
    }
}

}  // namespace ProjectAssets::Scripts::Mono::CustomLevels
