/*
 * Fills the engine's type registry with the classes of the game flow: interfaces, configs, levels,
 * session data, states, panels, then modules and installers. Its one function makes a TypeOf call
 * per class and hands the result screen's classes to their own registration function on the way.
 * Other code depends on these entries at run time: StateClassName in gamecore/ScriptCommands.cpp
 * looks a state up by its type and answers "?" when the registry has no entry for it.
 */
#include "gamecore/GameCoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/LevelsConfigAssets.h"
#include "gamecore/config/RepeatLevelsConfig.h"
#include "gamecore/gameplay/AudioListenerVolume.h"
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/gameplay/GraphState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/interfaces/GameCoreInterfaces.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelLoader.h"
#include "gamecore/levels/LevelResourceLoader.h"
#include "gamecore/ScriptedLevelInfo.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "gamecore/main/GameCoreInstaller.h"
#include "gamecore/results/ResultScreenTypes.h"
#include "gamecore/states/CustomLevelStartState.h"
#include "gamecore/states/CustomLoadingState.h"
#include "gamecore/states/CustomMenuState.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/ui/MenuPanel.h"

namespace Korvo::GameCore {

void RegisterGameCoreTypes() {
    using engine::TypeOf;
    namespace Gameplay = Korvo::GameCore::Gameplay;
    namespace Interfaces = Korvo::GameCore::Gameplay::Interfaces;
    namespace States = Korvo::GameCore::Gameplay::States;

    TypeOf<Interfaces::IStateComplete>();
    TypeOf<Interfaces::ILevelResult>();
    TypeOf<Interfaces::ILevelExit>();
    TypeOf<Interfaces::IGameState>();
    TypeOf<Interfaces::ILoadingState>();
    TypeOf<Interfaces::ILevelCompleteListener>();
    TypeOf<Interfaces::IMasterVolume>();
    TypeOf<Gameplay::AudioListenerVolume>();
    TypeOf<Main::IGameStateListener>();
    TypeOf<Main::IGameCore>();
    TypeOf<Main::IResultScreenController>();

    // Nested classes come ahead of the class that encloses them. This LevelConfig and the
    // Gameplay::LevelConfig further down are separate types, so each needs its own call; the same
    // goes for the two LevelInfo classes.
    TypeOf<Configs::LevelsConfig::LevelConfig>();
    TypeOf<Configs::LevelsConfig>();
    TypeOf<Configs::LevelsConfigAssets::LevelInfo>();
    TypeOf<Configs::LevelsConfigAssets>();
    TypeOf<Configs::RepeatLevelsConfig>();
    TypeOf<Configs::RepeatQueueLevelsConfig>();
    TypeOf<Configs::RepeatRandomLevelsConfig>();
    TypeOf<Configs::RepeatRandomUniqueLevelsConfig>();
    TypeOf<Configs::RepeatRandomHalfLevelsConfig>();
    TypeOf<Model::GameCoreConfig::ResultScreenItem>();
    TypeOf<Model::GameCoreConfig>();
    TypeOf<::Modules::GameCore::Configs::GameCoreAnalyticsConfig>();

    TypeOf<Gameplay::LevelConfig>();
    TypeOf<Gameplay::LevelInfo>();
    TypeOf<Gameplay::LevelResourceLoader>();
    TypeOf<Gameplay::LevelLoader>();
    // Its Describe names LevelInfo, registered above, as the base.
    TypeOf<Gameplay::ScriptedLevelInfo>();

    TypeOf<Gameplay::SessionArgs>();
    TypeOf<Main::Data>();
    TypeOf<Main::DataModel>();
    TypeOf<Gameplay::StateManagerProxy>();

    // A new state class needs a line in this group: without a registry entry, wait-game-state
    // cannot match its name and runs out of frames even while the state is active.
    TypeOf<States::GraphState>();
    TypeOf<States::BaseGameState>();
    TypeOf<States::LoadingState>();
    TypeOf<States::CustomLoadingState>();
    TypeOf<States::MenuState>();
    TypeOf<States::CustomMenuState>();
    TypeOf<States::LevelStartState>();
    TypeOf<States::CustomLevelStartState>();
    TypeOf<States::SubLevelStartState>();
    TypeOf<States::CustomSubLevelStartState>();
    TypeOf<States::SubLevelCompleteState>();
    // Declared in the global namespace, unlike the States classes around it.
    TypeOf<::CustomSubLevelCompleteState>();
    TypeOf<States::LevelEnd::LevelEndState>();
    TypeOf<States::LevelCompleteState>();
    TypeOf<States::LevelFailState>();
    TypeOf<States::CustomLevelCompleteState>();
    TypeOf<States::CustomLevelFailState>();

    TypeOf<UI::Data::MenuPanelData>();
    TypeOf<UI::Panels::MenuPanel>();

    // Result screen classes are listed in that function, not here.
    Korvo::ResultScreen::RegisterResultScreenTypes();

    TypeOf<Main::CustomGameCoreModule>();
    TypeOf<Main::GameCoreModule>();
    TypeOf<Main::CustomGameCoreInstaller>();
    TypeOf<Main::Installer>();
}

}  // namespace Korvo::GameCore
