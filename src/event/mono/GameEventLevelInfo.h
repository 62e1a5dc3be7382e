#pragma once
// The level object of every event sub-level: the ordinary fight sub-level's road (walk, the enemies' poses, the
// weapon choice, the run and the fight in slow motion) over the event's own data. Its level entry comes from
// the event's level list by the event's level index, it counts its sub-levels with the event's sub-level index,
// its result goes to the event's hub (IGameEventLevelResult) at once after the result camera, and a won last
// sub-level fills the event's own result arguments. Besides it holds the ghost with the stored hint pose, the
// first enemy (the enemy nearest the player when its pose starts: the fail state offers a revive once it died)
// and the revive in place: "OnReview" puts the fighters back, the player poses again and the fight goes on
// against the enemies still alive.
#include <optional>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/ListenerList.h"
#include "event/data/GameEventDataModel.h"
#include "levels/fight/CustomLevelInfo.h"

class PersonSkinShopItemConfig;

namespace Fighters {
class DummyPositionStorage;
class PersonMesh;
}
namespace Korvo::ResultScreen::Configs {
class LevelMultipliersConfig;
}
namespace Korvo::ResultScreen::DataModel {
class ResultScreenData;
}
namespace Korvo::Modules::GameEvent::States {
class GameEventStateManagerProxy;
}
namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelResult;
}
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Core::Platform::Commands {
class ICommand;
}

namespace Korvo::Modules::GameEvent::Mono {

class IGameEventGamePanel;
class ProjectionPerson;

class GameEventLevelInfo : public ::Mono::CustomLevels::CustomLevelInfo, public Data::IGameEventLevelInfo {
public:
    using Enemy = ::Mono::Person::Enemy::Enemy;
    using PersonBase = ::Mono::Person::PersonBase;

    /// The class the panel table names the event's in-level panel by.
    static constexpr const char* kGamePanelClass = "Korvo.Modules.GameEvent.UI.Panels.GameEventGamePanel";
    static constexpr const char* kStarsBagPanelClass = "UI.Panels.StarsBagPanel";

    /// Callbacks run when the wardrobe finale ends (the result's continuation while the finale shows).
    engine::ListenerList<> EventCompleteWardrobe;

    /// The enemy nearest the player when the player's pose began; null before and once it is gone.
    Enemy* FirstEnemy() const { return m_firstEnemy.Get(); }
    const PersonBase* FirstEnemyPerson() const override;
    bool IsReview() const { return m_isReview; }
    bool IsEventLevel() const override { return true; }
    /// The event record's sub-level index (0 without the event's data).
    int CurrentSubLevel() const override;

    /// The first enemy rule: the enemy whose model's centre is nearest `playerPosition` (squared distance); on
    /// equal distances the earlier one in the list. Null for an empty list.
    static Enemy* NearestEnemy(const std::vector<Enemy*>& enemies, const engine::Vec3& playerPosition);
    /// The wardrobe finale follows a won fight on the event level's last sub-level when the template holds a
    /// finale.
    static bool IsFinale(bool isWin, int subLevelCount, int currentSubLevel, bool hasFinale);

    /// Set-up: the fight chain's, then "OnProjectionPromptLook" and "OnReview" heard, this level the event's
    /// shown level, the ghost prepared in the stored pose and hidden, the hint's level index moved on.
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    /// Every subscription of the level removed, the shared person tuning a revive changed put back, the
    /// event's shown level cleared, the player's start pose asked for again; then the fight chain's.
    void DeInitialize() override;

    /// The ghost shown or hidden; the first show loads the stored weapon set on it.
    void SetPersonActive(bool active);
    /// The revive: "OnReview".
    void OnReview(int);
    /// The push after a revive: the fight resumes in slow motion against the enemies still alive.
    void PushAfterReview();

    static void Describe(engine::TypeBuilder<GameEventLevelInfo>& t);

    engine::Handle<ProjectionPerson> m_projectionPerson;
    engine::Handle<Fighters::DummyPositionStorage> m_positionStorage;
    bool m_defaultSkin = false;  ///< no behaviour depends on it
    engine::AssetRef<PersonSkinShopItemConfig> m_defaultPersonSkinShopItemConfig;  ///< granted on the first event level; none: no grant

protected:
    void InitCurrentLevelConfig() override;
    void OnCheckCurrentEventLevel() override;
    void CheckCurrentAnimatorState() override;
    void CheckMainMenu() override {}
    void SetupUIStats() override {}
    void OnPersonKilled(PersonBase* personBase) override;
    void OnPush(int empty) override;
    void ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<PersonBase*> persons) override;
    void AcceptResult(bool isWin, float delayToShow) override;
    void ApplyLevelResult(bool isWin) override;
    void OnContinueBtnClicked() override;
    void OnFinalFinished() override;
    void OnUserPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel) override;
    void SetupGamePanel() override;
    ::Mono::CustomLevels::IFightGamePanel* FindFightGamePanel() const override;
    ::Mono::CustomLevels::IGamePanel* FindGamePanel() const override;
    bool WalkEndsWhenAllArrived() const override { return true; }
    void OnEnemyPosesShown() override;

private:
    IGameEventGamePanel* EventPanel() const;
    void InitFirstEnemy();
    void OnProjectionPromptLook(int);
    void OnProjectionWeaponsInitialized(Fighters::PersonMesh* mesh);
    void OnGameEventSubLevelStart();
    void UnsubscribeSubLevelStart();
    void UnsubscribeContinue();
    void RepositionPersons();
    void OnGamePanelEnabled();
    void OnRevivePlayerInited(::Mono::Person::Player::Player* player);
    void CheckReviveRunners();
    void RestorePersonAngle();
    void RunCompletion(bool isWin, float delay2, bool finale);
    std::string PanelGuid(const char* panelClass) const;

    bool m_isReview = false;
    engine::Handle<Enemy> m_firstEnemy;
    std::optional<float> m_savedPersonAngle;  // the shared tuning's angle before a revive's push set it to 0
    float m_reviveMeetingThreshold = 16.0f;   // squared
    std::uint64_t m_eventSubLevelStartToken = 0;
    engine::SignalToken m_promptLookToken;
    engine::SignalToken m_reviewToken;
    engine::ListenerToken m_continueToken = 0;
    engine::Handle<engine::Component> m_continuePanelLife;
    IGameEventGamePanel* m_continuePanel = nullptr;  // valid while m_continuePanelLife is
    engine::ListenerToken m_ghostWeaponsToken = 0;
    engine::ListenerToken m_revivePlayerInitedToken = 0;
    std::uint32_t m_panelCommandToken = 0;
    std::shared_ptr<Korvo::Core::Platform::Commands::ICommand> m_panelCommand;

    Korvo::ResultScreen::Configs::LevelMultipliersConfig* m_levelMultipliersConfig = nullptr;  // injected when bound
    ::Korvo::ResultScreen::DataModel::ResultScreenData* m_resultScreenData = nullptr;           // injected when bound
    States::GameEventStateManagerProxy* m_gameEventStateManagerProxy = nullptr;                // injected when bound
    const Configs::GameEventConfig* m_gameEventConfig = nullptr;                               // injected when bound
    Data::GameEventDataModel* m_gameEventDataModel = nullptr;                                  // injected when bound
    States::Interfaces::IGameEventLevelResult* m_gameEventLevelResult = nullptr;               // injected when bound
};

}  // namespace Korvo::Modules::GameEvent::Mono
