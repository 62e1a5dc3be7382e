/*
 * Ties each saved name of the event's progress record to the member that holds it.
 */
#include "event/data/GameEventData.h"

#include "framework/storage/StorageFieldTypes.h"

namespace Korvo::Modules::GameEvent::Data {

void GameEventData::Describe(engine::TypeBuilder<GameEventData>& t) {
    t.Name("Korvo.Modules.GameEvent.Data.GameEventData");
    t.Field("IsStartCountingDownToGameEvent", &GameEventData::IsStartCountingDownToGameEvent);
    t.Field("IsGameEventHasBegun", &GameEventData::IsGameEventHasBegun);
    t.Field("EventStartDateTime", &GameEventData::EventStartDateTime);
    t.Field("EventFinishDateTime", &GameEventData::EventFinishDateTime);
    // The spelling is part of the saved format; correcting it would lose the rewards already
    // stored under this name.
    t.Field("NoApplyedRewardIds", &GameEventData::NoApplyedRewardIds);
    t.Field("CompletedGameEventNames", &GameEventData::CompletedGameEventNames);
    t.Property("CurrentLevelNumber", &GameEventData::CurrentLevelNumber);
    // The level index and sub-level are registered through their private reactive members, under
    // the names of the public accessors.
    t.Property("CurrentLevelIndex", &GameEventData::m_currentLevelIndex);
    t.Property("CurrentSubLevel", &GameEventData::m_currentSubLevel);
    t.Property("AttemptsLevel", &GameEventData::AttemptsLevel);
    t.Property("AttemptsCount", &GameEventData::AttemptsCount);
    t.Property("PrevStepIndex", &GameEventData::PrevStepIndex);
}

}  // namespace Korvo::Modules::GameEvent::Data
