/*
 * Keeps the per-level attempt count in the saved event record and registers the model's type name.
 */
#include "event/data/GameEventDataModel.h"

#include "engine/core/Log.h"

namespace Korvo::Modules::GameEvent::Data {

void GameEventDataModel::Describe(engine::TypeBuilder<GameEventDataModel>& t) {
    t.Name("Korvo.Modules.GameEvent.Data.GameEventDataModel")
        .Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
}

void GameEventDataModel::IncAttemptsCount() {
    GameEventData* data = Data();
    if (!data) {
        engine::log::Error("GameEventDataModel -> IncAttemptsCount: the record is not loaded; nothing is counted.");
        return;
    }
    const int levelIndex = data->CurrentLevelIndex().Value();
    // With AttemptsLevel 2 and a count of 3, another attempt at index 2 gives 4; the first at
    // index 3 gives level 3, count 1.
    if (data->AttemptsLevel == levelIndex) {
        ++data->AttemptsCount;
    } else {
        data->AttemptsLevel = levelIndex;
        data->AttemptsCount = 1;
    }
    Save();
}

}  // namespace Korvo::Modules::GameEvent::Data
