#pragma once
// The level object of every sub-level in which the player fights. It places the fighters (at the menu stand, or
// on tilted platforms), keeps the enemies and the enemies still in the fight, waits for the game flow's sub-level
// state before the fight sequence starts (2 s of game time unless it is the first sub-level after the menu),
// opens the weapon choice on the game panel and arms the pose handles once a set is chosen, leaves the level on
// the exit button, decides win or loss when a fighter is killed and adds the sub-level's coins to the result.
// The fight sequence itself (StartPersonsReposition, ShowLevelResult, the coins of the level) is the subclass's.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "fighters/person/IFightLevel.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "levels/fight/LevelWeaponSetItem.h"
#include "levels/fight/SlowMoConfig.h"

namespace Mono::Person::Enemy {
class Enemy;
}
namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}
namespace Korvo::Core::UI {
class UIPanel;
}
namespace Korvo::GameCore::Gameplay {
class StateManagerProxy;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelExit;
}
namespace Korvo::GameCore::Gameplay::States {
class BaseGameState;
}
namespace Configs {
class GameConfig;
}

namespace Mono::CustomLevels {

class IFightGamePanel;
class IFightSilhouettes;

class FightLevelInfo : public AbstractCustomLevelInfo, public Fighters::IFightLevel {
public:
    using LevelWeaponSetItem = Mono::CustomLevels::LevelWeaponSetItem;

    /// The enemies in list order. While the list is empty it is (re)built from the Enemy components active
    /// under the level object; the first call also makes ActiveEnemies a copy of it. Gone enemies are left out.
    std::vector<Mono::Person::Enemy::Enemy*> Enemies();
    /// The enemies still taking part (a kill takes one out); gone ones are left out.
    std::vector<Mono::Person::Enemy::Enemy*> ActiveEnemies();
    /// Index of the enemy shown in the enemy-pose stage; starts at 0.
    engine::IntReactiveProperty& SelectViewEnemyIndex() { return m_selectViewEnemyIndex; }
    /// The tilted platform under the player; null when the level has none.
    engine::Transform* PlayerPlatform() const;
    bool HasPlatforms() const { return m_enemyPlatform.Get() != nullptr; }
    std::vector<LevelWeaponSetItem>& LevelWeaponSetItems() { return m_levelWeaponSetItems; }
    /// The level's slow-motion tuning; the defaults when the template names none.
    const Configs::SlowMoConfig& SlowMoConfig() const;
    /// The walk from the menu stand to the fight spots is running.
    bool IsTargetPos() const { return m_isTargetPos; }
    bool IsFightState() const override { return m_isFightState; }
    /// The sub-level transition wait has been started and has not run yet.
    bool IsTransitionWaitPending() const { return m_transitionSublevelsDurationCoroutine.has_value(); }

    /// The coins the sub-level itself gives on its result (the collected coins come on top).
    virtual int AddedLevelCoins() const = 0;

    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    void DeInitialize() override;

    static void Describe(engine::TypeBuilder<FightLevelInfo>& t);

    engine::Vec3 m_personMenuPosition{0.0f, 0.0f, 0.0f};  ///< the menu stand, in the spawn point's local space
    engine::Handle<engine::SceneObject> m_enemyEndPoint;  ///< the enemies' run target
    engine::Handle<engine::SceneObject> m_playerPlatform;
    engine::Handle<engine::SceneObject> m_enemyPlatform;
    float m_platformAngle = 0.0f;               ///< degrees; read only by the layout aid
    float m_platformStayPointDirection = 0.0f;  ///< read only by the layout aid
    std::vector<LevelWeaponSetItem> m_levelWeaponSetItems;
    engine::AssetRef<Configs::SlowMoConfig> m_slowMoConfig;

    /// Lays the platforms out from m_platformAngle and m_platformStayPointDirection: the player platform turned
    /// (0, 0, angle), the enemy platform (0, 180, angle), both on x, spread by the player platform's anchor offset.
    /// An authoring aid; the running game never calls it.
    void LayoutPlatforms();

protected:
    void PreInitialize() override;
    void OnPersonKilled(Mono::Person::PersonBase* personBase) override;
    void OnPush(int empty) override;
    void OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args) override;
    void OnPlayerInited(Mono::Person::Player::Player* player) override;

    virtual void CheckCurrentAnimatorState();
    virtual void CheckMainMenu();
    virtual void SetupUIStats();
    virtual void ShowLevelResult(bool isWin, float delay1, float delay2,
                                 std::vector<Mono::Person::PersonBase*> persons) = 0;
    virtual void OnSubLevelStart(Korvo::GameCore::Gameplay::States::BaseGameState& gameState);
    virtual void StartPersonsReposition() = 0;
    virtual void OnSwitchToEnemyPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel);
    virtual void ShowGamePanel();
    virtual void SwitchToPlayerPoseState();
    virtual void OnUserPoseGamePanelShow(Korvo::Core::UI::UIPanel* uiPanel);
    virtual void SetupGamePanel();
    virtual void OnWeaponSetSelected(WeaponSetShopItemConfig* weaponSetShopItemConfig);
    virtual void OnExitBtnClicked();

    /// The shown game panel as the fight's weapon-choice panel; null when none is shown.
    virtual IFightGamePanel* FindFightGamePanel() const;
    /// Puts the player on the platform's anchor (its first child), each enemy behind it by its run offset.
    void SetPersonsToPlatform(engine::Transform& platformTransform, engine::Transform& endPoint,
                              const std::vector<Mono::Person::PersonBase*>& persons);

    std::vector<engine::Handle<Mono::Person::Enemy::Enemy>> m_enemies;
    std::vector<engine::Handle<Mono::Person::Enemy::Enemy>> m_activeEnemies;
    bool m_hasActiveEnemies = false;  // ActiveEnemies was made from the enemy list
    bool m_isInited = false;
    bool m_isRunPose = false;   ///< the runners have met
    bool m_isTargetPos = false;
    bool m_isFightState = false;
    std::vector<engine::Handle<engine::SceneObject>> m_damagingObjectsSilhouetteBounds;  ///< objects carrying the bounds
    engine::Vec3 m_targetPlayerMenuPosition{0.0f, 0.0f, 0.0f};      ///< world
    engine::Vec3 m_targetEnemyMenuLocalPosition{0.0f, 0.0f, 0.0f};  ///< local; the last enemy's
    std::optional<engine::RoutineHandle> m_transitionSublevelsDurationCoroutine;

    Configs::GameConfig* m_gameConfig = nullptr;                                   // injected when bound
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;          // injected when bound
    Korvo::GameCore::Gameplay::Interfaces::ILevelExit* m_levelExit = nullptr;     // injected when bound
    Korvo::GameCore::Gameplay::StateManagerProxy* m_stateManagerProxy = nullptr;  // injected when bound
    IFightSilhouettes* m_silhouettes = nullptr;  // injected when bound; read through Silhouettes()

    /// The silhouette cameras; null when none is bound or they are gone (the scene goes before the level).
    IFightSilhouettes* Silhouettes();

    /// Waits until the level object is active, then (after the sub-level transition wait, skipped on the first
    /// sub-level run) StartPersonsReposition.
    engine::Routine CheckPrevSublevelIndex();

private:
    void UnsubscribeSubLevelStart();
    void UnsubscribePanelShow();
    void UnsubscribePanelEvents();

    engine::IntReactiveProperty m_selectViewEnemyIndex{0};
    engine::Handle<engine::Component> m_silhouettesLife;  // the component behind m_silhouettes, when it is one
    bool m_silhouettesTracked = false;
    bool m_silhouettesIsComponent = false;
    std::uint64_t m_subLevelStartToken = 0;
    engine::ListenerToken m_panelShowToken = 0;
    // The panel whose events this level listens to; valid while m_fightPanelLife is.
    IFightGamePanel* m_fightPanel = nullptr;
    engine::Handle<engine::Component> m_fightPanelLife;
    engine::ListenerToken m_weaponSelectedToken = 0;
    engine::ListenerToken m_exitToken = 0;
};

}  // namespace Mono::CustomLevels
