#pragma once
// What the event's parts ask of its saved record and its configuration together: the sub-level to show now,
// and the current event window (the first of the configured windows whose name is not completed; the list
// order is the order in which windows run).
#include <string>

#include "event/configs/GameEventConfig.h"

namespace Korvo::Modules::GameEvent::Data {

class GameEventData;
class GameEventDataModel;

class GameEventDataExtension {
public:
    /// Sub-level CurrentSubLevel of the event level entry of CurrentLevelIndex. An index outside the entry logs
    /// "Can't start levelIndex(..) with subLevelIndex(..), because total sublevels .." and gives the entry's
    /// first sub-level. Empty when that entry has no sub-levels, and (with an error) when the record is not
    /// loaded, the configuration names no level list or there is no entry for the index.
    static std::string GetTargetLevelId(const GameEventDataModel& model, const Configs::GameEventConfig& config);

    /// The first window of config.TimeGameEvents whose Name is not among data.CompletedGameEventNames; null
    /// when every window is over or there is none.
    static const Configs::TimeGameEvent* GetCurrentTimeGameEvent(const GameEventData& data,
                                                                 const Configs::GameEventConfig& config);
};

}  // namespace Korvo::Modules::GameEvent::Data
