#pragma once
// The test level of the event's loader: it wins or loses when a script tells it (level-win, level-lose) and
// reports to the event's hub instead of the game flow's.
#include "engine/core/TypeRegistry.h"
#include "gamecore/ScriptedLevelInfo.h"

namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelResult;
}

namespace Korvo::Modules::GameEvent::Main {

class ScriptedEventLevelInfo final : public Korvo::GameCore::Gameplay::ScriptedLevelInfo {
public:
    static void Describe(engine::TypeBuilder<ScriptedEventLevelInfo>& t);

protected:
    bool Report(bool win) override;

private:
    States::Interfaces::IGameEventLevelResult* m_eventLevelResult = nullptr;  // injected (the event's hub)
};

}  // namespace Korvo::Modules::GameEvent::Main
