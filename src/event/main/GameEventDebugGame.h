#pragma once
// The event's options of the in-game debug console: the current event level by number (written as an index,
// saved) and the id of its level entry.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"

namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}

namespace Korvo::Modules::GameEvent::Main {

class GameEventDebugGame {
public:
    /// Raised with the name of the property that changed ("LevelId").
    engine::ListenerList<const std::string&> PropertyChanged;

    /// CurrentLevelIndex + 1; 0 without a record.
    int LevelNumber() const;
    /// CurrentLevelIndex = value - 1, never below 0 (a number of 0 or less stores index 0); saved; then
    /// PropertyChanged("LevelId").
    void SetLevelNumber(int value);
    /// The LevelId of the event level entry for CurrentLevelIndex; empty without one.
    std::string LevelId() const;

    static void Describe(engine::TypeBuilder<GameEventDebugGame>& t);

private:
    Data::GameEventDataModel* m_gameEventDataModel = nullptr;  // injected
    Configs::GameEventConfig* m_gameEventConfig = nullptr;     // injected
};

}  // namespace Korvo::Modules::GameEvent::Main
