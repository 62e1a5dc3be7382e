#include "event/main/ScriptedEventLevelInfo.h"

#include "event/states/GameEventInterfaces.h"

namespace Korvo::Modules::GameEvent::Main {

void ScriptedEventLevelInfo::Describe(engine::TypeBuilder<ScriptedEventLevelInfo>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.ScriptedEventLevelInfo").Base<Korvo::GameCore::Gameplay::ScriptedLevelInfo>();
    t.Inject(&ScriptedEventLevelInfo::m_eventLevelResult);
}

bool ScriptedEventLevelInfo::Report(bool win) {
    if (!m_eventLevelResult) return false;
    if (win) m_eventLevelResult->OnLevelComplete();
    else m_eventLevelResult->OnLevelFail();
    return true;
}

}  // namespace Korvo::Modules::GameEvent::Main
