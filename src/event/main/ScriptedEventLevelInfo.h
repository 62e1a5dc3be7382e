#pragma once
// The test level of the event's loader: it wins or loses when a script tells it (level-win, level-lose) and
// reports to the event's hub instead of the game flow's. A win leaves the level's result for the event's result
// panel, as an event level does: the title, the level number and the coins of a completed level with the
// multiplier 2.
#include "engine/core/TypeRegistry.h"
#include "gamecore/ScriptedLevelInfo.h"

namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelResult;
}

namespace Configs {
class GameConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}

namespace Korvo::Modules::GameEvent::Main {

class ScriptedEventLevelInfo final : public Korvo::GameCore::Gameplay::ScriptedLevelInfo {
public:
    static void Describe(engine::TypeBuilder<ScriptedEventLevelInfo>& t);

protected:
    bool Report(bool win) override;

private:
    States::Interfaces::IGameEventLevelResult* m_eventLevelResult = nullptr;  // injected (the event's hub)
    Data::GameEventDataModel* m_gameEventDataModel = nullptr;                 // when bound
    const ::Configs::GameConfig* m_gameConfig = nullptr;                      // when bound
};

}  // namespace Korvo::Modules::GameEvent::Main
