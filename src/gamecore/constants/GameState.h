#pragma once
// The parameter names of the game-core module's state graph: the triggers and ints the game states set. They
// must match the animator graph in content exactly.
namespace Korvo::GameCore::Constants {

struct GameState {
    /// Every state that is done and leaves the next node to the graph.
    static constexpr const char* OnNext = "OnNext";
    /// Back to the menu (sub-level, level-complete and level-fail states).
    static constexpr const char* ToMenu = "OnMenu";
    /// The sub-level was won.
    static constexpr const char* OnLevelComplete = "OnLevelComplete";
    /// The sub-level was lost.
    static constexpr const char* OnLevelFail = "OnLevelFail";
    /// The level-fail state replays the lost sub-level.
    static constexpr const char* OnLevelRestart = "OnLevelRestart";

    struct Parameters {
        /// Sub-levels still to win: the level's count at level start, minus 1 per won sub-level.
        static constexpr const char* SubLevels = "sublevels";
        /// Restarts left: GameCoreConfig::Restarts at level start, minus 1 per level fail while above 0.
        static constexpr const char* Restarts = "restarts";
    };
};

}  // namespace Korvo::GameCore::Constants
