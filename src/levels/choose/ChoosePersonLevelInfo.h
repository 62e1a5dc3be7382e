#pragma once
// The choose-person level: the player is given a task, turns a wheel of persons dressed in the clothing sets
// saved by earlier wardrobe finales (newest first, missing ones made up at random; one person may wear a
// premium reward set offered for a video), selects one, and the assessment stage rates its clothes in stars.
// It derives the game flow's level directly: no fighters, no weapon choice, no fight cameras.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "gamecore/levels/LevelInfo.h"
#include "levels/choose/LevelTasks.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
class UIPanel;
}  // namespace Korvo::Core::UI
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
class IStateComplete;
}  // namespace Korvo::GameCore::Gameplay::Interfaces
namespace Korvo::GameCore::Main {
class DataModel;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameData;
class GameDataModel;
}  // namespace Modules::Core::Modules::Scripts::Model::GameData
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Mono::CameraStates {
class CameraStatesManager;
}
namespace Publisher {
class StaticInstances;
}
namespace ProjectAssets::Scripts::UI::Panels {
class ChoosePersonPanel;
}
namespace ProjectAssets::Scripts::Mono {
class PersonController;
}
namespace ProjectAssets::Scripts::Mono::AssessmentLevel {
class AssessmentLevel;
}

namespace ProjectAssets::Scripts::Mono::CustomLevels {

class IChoosePersonPanel;
class IAssessmentGamePanel;

class ChoosePersonLevelInfo final : public Korvo::GameCore::Gameplay::LevelInfo {
public:
    using GameData = ::Modules::Core::Modules::Scripts::Model::GameData::GameData;
    using ClothRow = std::vector<std::string>;

    /// The lighting scene of a level whose template names none.
    static constexpr std::string_view s_sceneForest = "Scene_Task";  // NOLINT(readability-identifier-naming)
    static constexpr std::string_view kGameScene = "GameScene";
    static constexpr const char* kChoosePersonPanel = "ProjectAssets.Scripts.UI.Panels.ChoosePersonPanel";
    /// Rows and columns of the saved clothing sets the level makes sure of.
    static constexpr std::size_t kClothingSets = 3;
    static constexpr std::size_t kClothesPerSet = 3;
    /// Seconds of game time from closing the curtain to what follows it.
    static constexpr float kCurtainSeconds = 1.0f;
    /// Seconds of game time the star bar may take before the assessment ends without it. The bar's own show
    /// takes 8 to 8.2 s, so the wait stands well clear of it and only a bar that never reports ends so.
    static constexpr float kStarBarTimeout = 12.0f;

    /// In order: the base, the registration as the running choose-person level, the four wheel and select
    /// signals, the clothing sets and the dressing, the panel (task text and the first turn once it has
    /// shown), the assessment's three events, the lighting scene.
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    /// Ends every subscription and delayed step of the level, unloads the lighting scene, then the base.
    void DeInitialize() override;

    /// Keeps the shown panel, writes the task text, and hides the game panel with its sub-level row (now, or
    /// at its next show).
    void InitUILevelTask();
    /// The text of the level's task; nullopt when no entry names it (or there are no task texts).
    std::optional<std::string> GetTextLevelTask() const;
    /// The transition curtain; `onComplete` runs 1 s of game time later unless the level goes first.
    void SetTransactPanelOpen(bool isOpen, bool instant, std::function<void()> onComplete = nullptr);
    /// Loads the lighting scene additively; once loaded it becomes active and the curtain opens. A scene the
    /// content lacks is a warning: the curtain opens at once and the level plays in the game scene's light.
    void LoadEnvironmentScene();
    void UnloadEnvironmentScene();

    // ---- clothing sets ----
    /// Makes sure of kClothingSets rows of saved sets: a missing grid becomes empty, short grids grow by empty
    /// rows at the end, and each of the first rows with an empty first cell takes `randomSet()`. CharacterNumber
    /// := 3. Nothing is saved.
    static void CheckingAvailabilityClothingSets(GameData& data, const std::function<ClothRow()>& randomSet);
    /// For Top, Bottom and Hat in turn, a uniform draw among the non-default pieces of that type; a type
    /// without one is skipped (so the set may be short).
    static ClothRow GetRandomSetClothes(const std::vector<ClothShopItemConfig*>& clothes, engine::Random& random);
    /// The row plain person k wears: the newest first (rows-1-k), wrapping to the rows there are.
    static std::size_t PlainPersonRow(std::size_t k, std::size_t rows);
    /// The pieces of `clothes` (in group order) matching any cell of `row`; a piece matching two cells is
    /// listed twice.
    static std::vector<ClothShopItemConfig*> ClothesOfRow(const std::vector<ClothShopItemConfig*>& clothes,
                                                         const ClothRow& row);
    /// The cloth configs of the third group of the first rewards table that has clothes there; nullopt (with
    /// an error line) when none has.
    std::optional<std::vector<ClothShopItemConfig*>> ClothesGroup() const;

    // ---- the wheel ----
    /// The index of the anchor whose forward is nearest to `target` about the world up axis (unsigned angle,
    /// a tie keeping the earlier anchor); 0 for an empty list.
    static std::size_t NearestAnchor(const std::vector<engine::Vec3>& anchorForwards, const engine::Vec3& target);
    /// The wheel's local y that puts an anchor of local y `anchorLocalY` in front.
    static float WheelAngleFor(float anchorLocalY) { return 180.0f - anchorLocalY; }
    void OnPersonFingerUpdate(const engine::Vec2& move);
    void OnPersonFingerUp(const engine::Vec2& position);
    void OnPersonFingerDown(const engine::Vec2& position);
    /// Selects the person nearest to the front, offers its select button, shows its stars and turns the wheel
    /// to it.
    void AutoRotateToPerson();

    // ---- selection and assessment ----
    /// The panel's select: hides the panel, closes the curtain and 1 s later starts the assessment and
    /// completes the game state. Only the first selection of the level acts.
    void OnChoosePersonSelected(ProjectAssets::Scripts::UI::Panels::ChoosePersonPanel* panel);
    void InitUIAssessmentLevel();
    void PlayConfetti();
    void ApplyLevelResultResult(bool isWin);

    ProjectAssets::Scripts::Mono::AssessmentLevel::AssessmentLevel* AssessmentLevel() const {
        return m_assessmentLevel.Get();
    }
    PersonController* SelectedPerson() const { return m_selectedPersonController.Get(); }
    const std::vector<engine::Handle<PersonController>>& PersonControllers() const { return m_personControllers; }
    float LocalRot() const { return localRot; }

    static void Describe(engine::TypeBuilder<ChoosePersonLevelInfo>& t);

    LevelTasks m_task = LevelTasks::Office;
    int m_numberStarsToWin = 5;
    int m_maxNumberStarsOnBar = 10;
    engine::Handle<::Mono::CameraStates::CameraStatesManager> m_cameraStatesManager;
    std::string m_environmentSceneName;
    engine::Handle<engine::SceneObject> m_wheelTransform;
    float m_wheelRotateSpeed = 1.0f;  ///< degrees of wheel turn per pixel of finger move
    std::vector<engine::Handle<engine::SceneObject>> m_personAnchors;
    std::vector<engine::Handle<PersonController>> m_personControllers;
    std::vector<engine::AssetRef<ClothShopItemConfig>> m_rewardSetClothes;
    engine::Vec3 m_targetPersonForward{0.0f, 0.0f, -1.0f};
    float m_autorotateToPersonDuration = 0.2f;  ///< seconds
    engine::Handle<ProjectAssets::Scripts::Mono::AssessmentLevel::AssessmentLevel> m_assessmentLevel;

private:
    void EquippingClothes(const std::optional<std::vector<ClothShopItemConfig*>>& clothes);
    IChoosePersonPanel* ChoosePanel() const;
    IAssessmentGamePanel* GamePanel() const;
    void HideGamePanel(IAssessmentGamePanel& panel);
    void OnPanelShown(Korvo::Core::UI::UIPanel* panel);
    void StopListeningForScene();
    void StopListeningForPanels();

    engine::Tween m_autoRotateEquence;
    engine::Handle<engine::SceneObject> m_targetPersonAnchor;
    engine::Handle<PersonController> m_selectedPersonController;
    engine::Handle<Korvo::Core::UI::UIPanel> m_choosePersonPanel;
    engine::Handle<Korvo::Core::UI::UIPanel> m_gamePanel;
    engine::Scene m_loadedScene;
    float localRot = -1.0f;  // NOLINT(readability-identifier-naming): last turn, -1 before
    bool m_isSelected = false;
    bool m_initUiDone = false;
    bool m_confettiDone = false;
    bool m_resultDone = false;
    std::vector<engine::SignalToken> m_signalTokens;
    engine::ListenerToken m_initUiToken = 0;
    engine::ListenerToken m_confettiToken = 0;
    engine::ListenerToken m_resultToken = 0;
    engine::ListenerToken m_progressToken = 0;
    engine::ListenerToken m_panelShowToken = 0;
    std::uint32_t m_sceneLoadedListener = 0;
    bool m_listeningForScene = false;
    std::string m_loadingSceneName;

    engine::SignalBus* m_signalBus = nullptr;                                                       // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* m_levelResult = nullptr;                   // injected
    Korvo::GameCore::Gameplay::Interfaces::IStateComplete* m_stateComplete = nullptr;               // injected
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                         // injected
    Korvo::GameCore::Main::DataModel* m_gameCoreDataModel = nullptr;                                // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                         // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResourcesManager = nullptr;
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;   // injected
    ProjectAssets::Scripts::Configs::BaseLevelTasks* m_baseLevelTasks = nullptr;                    // injected
    engine::SceneManager* m_sceneManager = nullptr;                                                 // injected
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the sound player
};

}  // namespace ProjectAssets::Scripts::Mono::CustomLevels
