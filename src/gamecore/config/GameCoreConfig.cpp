/*
 * Describes the game-flow configuration, its result-screen entries and the analytics switches to
 * the engine's type registry, and passes injection on to the level list. The Describe functions
 * pair text names with C++ members, and some fields also get a remote key. GameCoreConfig's
 * description names m_container as injected and Init as the method to run afterwards, so Init can
 * use the container to inject the referenced LevelsConfig. The enum name table serves
 * ResultScreenItem::ToString, which looks up the screen type's name there.
 */
#include "gamecore/config/GameCoreConfig.h"

#include <array>

#include "engine/di/Container.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/LevelsConfigAssets.h"

namespace Korvo::GameCore::Model {

using ResultScreenType = GameCoreConfig::ResultScreenItem::ResultScreenType;

// The quoted names stand apart from the member pointers, so renaming a C++ member does not rename
// the registered field.
void GameCoreConfig::ResultScreenItem::Describe(engine::TypeBuilder<ResultScreenItem>& t) {
    t.Name("Korvo.GameCore.Model.GameCoreConfig.ResultScreenItem");
    t.Field("m_resultType", &ResultScreenItem::m_resultType);
    t.Field("m_moduleName", &ResultScreenItem::m_moduleName);
    t.Field("m_panelReference", &ResultScreenItem::m_panelReference);
    t.Field("m_onDefeat", &ResultScreenItem::m_onDefeat);
    t.Field("m_onWin", &ResultScreenItem::m_onWin);
}

std::string GameCoreConfig::ResultScreenItem::ToString() const {
    // Stays in place when m_resultType holds a number the name table does not list, for example 9.
    std::string name = "Undefined";
    for (const engine::EnumName& n : engine::EnumNames<ResultScreenType>::Get())
        if (n.value == static_cast<std::int64_t>(m_resultType)) name = std::string(n.name);
    std::string text = "[ResultScreenItem m_resultType=" + name;
    // Only the member that belongs to the type is added; a Result entry gives just
    // "[ResultScreenItem m_resultType=Result]", even if a module name is set.
    if (m_resultType == ResultScreenType::Module) text += " m_moduleName=" + m_moduleName;
    if (m_resultType == ResultScreenType::UiPanel) text += " m_panelReference=" + m_panelReference.Key();
    return text + "]";
}

void GameCoreConfig::Describe(engine::TypeBuilder<GameCoreConfig>& t) {
    t.Name("Korvo.GameCore.Model.GameCoreConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("UnloadLevelBeforeResult", &GameCoreConfig::UnloadLevelBeforeResult);
    t.Field("LevelPreLoads", &GameCoreConfig::LevelPreLoads);
    t.Field("ShowMenu", &GameCoreConfig::ShowMenu);
    t.Field("ShowLevelOnMenu", &GameCoreConfig::ShowLevelOnMenu);
    t.Field("ShowRateUs", &GameCoreConfig::ShowRateUs);
    t.Field("ShowResultScreen", &GameCoreConfig::ShowResultScreen);
    t.Field("Restarts", &GameCoreConfig::Restarts);
    t.Field("m_debugConsoleEnabled", &GameCoreConfig::m_debugConsoleEnabled).RemoteKey("debug_console_enabled");
    t.Field("m_levelsConfig", &GameCoreConfig::m_levelsConfig);
    t.Field("m_levelsConfigAssets", &GameCoreConfig::m_levelsConfigAssets);
    t.Field("m_retryTimerSeconds", &GameCoreConfig::m_retryTimerSeconds);
    t.Field("m_resultScreenItems", &GameCoreConfig::m_resultScreenItems);
    t.Field("m_showLosePanelOnLose", &GameCoreConfig::m_showLosePanelOnLose);
    t.Inject(&GameCoreConfig::m_container);
    t.Init(&GameCoreConfig::Init);
}

Configs::LevelsConfig* GameCoreConfig::LevelsConfig() const { return m_levelsConfig.Get(); }
Configs::LevelsConfigAssets* GameCoreConfig::LevelsConfigAssets() const { return m_levelsConfigAssets.Get(); }

// A config without a level list is accepted and nothing is injected. For a list that is set, this
// pass is what fills its own m_container, which its Init needs in turn.
void GameCoreConfig::Init() {
    // An init method runs only once every required member is in: the container is there.
    if (Configs::LevelsConfig* levels = m_levelsConfig.Get()) m_container->Inject(*levels);
}

}  // namespace Korvo::GameCore::Model

std::span<const engine::EnumName>
engine::EnumNames<Korvo::GameCore::Model::GameCoreConfig::ResultScreenItem::ResultScreenType>::Get() {
    // Static storage is required because the returned span only points at the array. The numbers
    // must match the enumerators in the header, since ToString compares by value.
    static constexpr std::array<EnumName, 4> kNames{{{0, "Undefined"}, {1, "Result"}, {2, "Module"}, {3, "UiPanel"}}};
    return kNames;
}

namespace Modules::GameCore::Configs {

void GameCoreAnalyticsConfig::Describe(engine::TypeBuilder<GameCoreAnalyticsConfig>& t) {
    t.Name("Modules.GameCore.Configs.GameCoreAnalyticsConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("SendEventGameStart", &GameCoreAnalyticsConfig::SendEventGameStart).RemoteKey("send_event_game_start");
    t.Field("SendEventGameFail", &GameCoreAnalyticsConfig::SendEventGameFail).RemoteKey("send_event_game_fail");
    t.Field("SendEventCompleteLevel", &GameCoreAnalyticsConfig::SendEventCompleteLevel)
        .RemoteKey("send_event_complete_level");
    t.Field("SendEventCompleteLoad", &GameCoreAnalyticsConfig::SendEventCompleteLoad)
        .RemoteKey("send_event_complete_load");
}

}  // namespace Modules::GameCore::Configs
