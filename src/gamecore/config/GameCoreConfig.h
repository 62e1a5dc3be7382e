#pragma once
// The switches of the game flow, the level list, the level content table and the result-screen sequence; and
// the analytics switches of the framework's default states.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "modules/references/ModuleReferences.h"

namespace engine {
class Container;
}

namespace Korvo::GameCore::Configs {
class LevelsConfig;
class LevelsConfigAssets;
}  // namespace Korvo::GameCore::Configs

namespace Korvo::GameCore::Model {

class GameCoreConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// One screen of the result sequence.
    struct ResultScreenItem {
        enum class ResultScreenType : int { Undefined = 0, Result = 1, Module = 2, UiPanel = 3 };

        ResultScreenType m_resultType = ResultScreenType::Undefined;  ///< Undefined: the entry is skipped
        std::string m_moduleName;  ///< the module shown for Module
        ::Modules::Core::Modules::Scripts::References::PanelAssetReference m_panelReference;  ///< the panel for UiPanel
        bool m_onDefeat = true;  ///< takes part after a lost level
        bool m_onWin = true;     ///< takes part after a won level

        /// "[ResultScreenItem m_resultType=Module m_moduleName=X]", with the panel reference for UiPanel.
        std::string ToString() const;

        static void Describe(engine::TypeBuilder<ResultScreenItem>& t);
    };

    virtual ~GameCoreConfig() = default;

    bool DebugConsoleEnabled() const { return m_debugConsoleEnabled; }
    /// Null when the asset names none.
    Configs::LevelsConfig* LevelsConfig() const;
    Configs::LevelsConfigAssets* LevelsConfigAssets() const;
    const std::vector<ResultScreenItem>& ResultScreenItems() const { return m_resultScreenItems; }
    float RetryTimerSeconds() const { return m_retryTimerSeconds; }
    bool ShowLosePanelOnLose() const { return m_showLosePanelOnLose; }

    /// Injection method: injects the level list (and through it the repeat policy) from the same container.
    void Init();

    static void Describe(engine::TypeBuilder<GameCoreConfig>& t);

    bool UnloadLevelBeforeResult = false;  ///< the level-complete state hides the level before the result screens
    bool LevelPreLoads = true;             ///< the loading and level-complete states preload the next sub-level
    bool ShowMenu = true;                  ///< false skips the menu
    bool ShowLevelOnMenu = false;          ///< the framework menu state shows the level behind the menu
    bool ShowRateUs = true;                ///< the menu asks for "RateUsModule" after a completed level
    bool ShowResultScreen = true;          ///< the framework level-end states run the result screens
    int Restarts = 0;                      ///< restarts per level (the int "restarts" at level start)

    bool m_debugConsoleEnabled = false;  ///< carries a remote key; nothing reads it
    engine::AssetRef<Configs::LevelsConfig> m_levelsConfig;
    engine::AssetRef<Configs::LevelsConfigAssets> m_levelsConfigAssets;
    float m_retryTimerSeconds = 5.0f;  ///< seconds of the lose panel's retry countdown
    std::vector<ResultScreenItem> m_resultScreenItems;
    bool m_showLosePanelOnLose = true;

private:
    engine::Container* m_container = nullptr;  // injected: the container that injects the asset
};

}  // namespace Korvo::GameCore::Model

template <>
struct engine::EnumNames<Korvo::GameCore::Model::GameCoreConfig::ResultScreenItem::ResultScreenType> {
    static std::span<const EnumName> Get();
};

namespace Modules::GameCore::Configs {

/// Which events the framework's default states send; the game's states do not read it.
class GameCoreAnalyticsConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    virtual ~GameCoreAnalyticsConfig() = default;

    static void Describe(engine::TypeBuilder<GameCoreAnalyticsConfig>& t);

    bool SendEventGameStart = true;      ///< "game_start_level"
    bool SendEventGameFail = true;       ///< "game_fail_level"
    bool SendEventCompleteLevel = true;  ///< "game_complete_level"
    bool SendEventCompleteLoad = true;   ///< "game_complete_load"
};

}  // namespace Modules::GameCore::Configs
