#pragma once
// The saved record of the player's progress in the timed game event. Saved members, fields first, then
// properties: "IsStartCountingDownToGameEvent", "IsGameEventHasBegun", "EventStartDateTime",
// "EventFinishDateTime", "NoApplyedRewardIds", "CompletedGameEventNames", then "CurrentLevelNumber",
// "CurrentLevelIndex", "CurrentSubLevel", "AttemptsLevel", "AttemptsCount", "PrevStepIndex". Nothing resets
// the level progress, the attempts or the pending rewards when a window ends: a later window goes on from them.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/storage/DateTime.h"

namespace Korvo::Modules::GameEvent::Data {

class GameEventData {
public:
    bool IsStartCountingDownToGameEvent = false;  ///< the countdown to the current window was started
    bool IsGameEventHasBegun = false;             ///< the current window began and has not ended yet
    framework::DateTime EventStartDateTime;       ///< local time from which the event may begin by time
    framework::DateTime EventFinishDateTime;      ///< local time at which the running event ends
    int CurrentLevelNumber = 1;                   ///< 1-based number of the current event level, for display
    /// 0-based index of the current event level in the event's level list.
    engine::IntReactiveProperty& CurrentLevelIndex() { return m_currentLevelIndex; }
    const engine::IntReactiveProperty& CurrentLevelIndex() const { return m_currentLevelIndex; }
    /// 0-based index of the current sub-level of that level.
    engine::IntReactiveProperty& CurrentSubLevel() { return m_currentSubLevel; }
    const engine::IntReactiveProperty& CurrentSubLevel() const { return m_currentSubLevel; }
    int AttemptsLevel = -1;                        ///< the event level index AttemptsCount counts for
    int AttemptsCount = 0;                         ///< attempts at that level, the first included
    std::vector<std::string> NoApplyedRewardIds;   ///< rewards won and not yet owned
    std::vector<std::string> CompletedGameEventNames;  ///< Names of the windows that are over
    int PrevStepIndex = -1;                        ///< level index the map last showed as current

    static void Describe(engine::TypeBuilder<GameEventData>& t);

private:
    engine::IntReactiveProperty m_currentLevelIndex{0};
    engine::IntReactiveProperty m_currentSubLevel{0};
};

}  // namespace Korvo::Modules::GameEvent::Data
