/*
 * Carries out the two ways to leave the event's lose panel: the restart callback travels in the
 * panel data, while the way back to the map is an injected service. If either is absent, the
 * request ends in a log line.
 */
#include "screens/event/GameEventLosePanel.h"

#include "engine/core/Log.h"
#include "event/states/GameEventInterfaces.h"
#include "event/ui/GameEventPanelsData.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

void GameEventLosePanel::Describe(engine::TypeBuilder<GameEventLosePanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventLosePanel").Base<Korvo::ResultScreen::UI::Panels::CustomLosePanel>();
    t.InjectOptional(&GameEventLosePanel::GameEventLevelExit);
}

void GameEventLosePanel::ContinueRestart() {
    // The cast gives null for data of another type as well as for none.
    const auto data = std::dynamic_pointer_cast<GameEventLosePanelData>(Data());
    if (data && data->EventLevelRestart) data->EventLevelRestart();
    else engine::log::Warning("GameEventLosePanel -> RestartLevel: no EventLevelRestart; nothing restarts.");
}

void GameEventLosePanel::ContinueReturn() {
    if (GameEventLevelExit) GameEventLevelExit->OnReturnToMap();
    else engine::log::Error("ERROR: GameEventLosePanel -> OnReturnToMenu: LevelExit is NULL!");
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
