/*
 * Starts the countdown to the current event window and records that it did. The stored record is
 * loaded first, since its started flag decides whether there is anything to do; flag and start
 * time are then set together and saved.
 */
#include "event/main/GameEventWaiter.h"

#include "engine/core/Log.h"
#include "event/configs/GameEventConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "framework/storage/DateTime.h"

namespace Korvo::Modules::GameEvent::Main {

void GameEventWaiter::Describe(engine::TypeBuilder<GameEventWaiter>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventWaiter").Base<Korvo::Core::Platform::Waiters::AbstractWaiter>();
    t.InjectOptional(&GameEventWaiter::m_gameEventConfig);
    t.InjectOptional(&GameEventWaiter::m_gameEventDataModel);
}

void GameEventWaiter::Execute() {
    // Both injections are optional, so either may be null; when both are, the log names only
    // GameEventConfig.
    if (!m_gameEventConfig || !m_gameEventDataModel) {
        engine::log::Error(std::string("GameEventWaiter -> Execute: ") +
                           (m_gameEventConfig ? "GameEventDataModel" : "GameEventConfig") +
                           " is NULL! The event's countdown is not started.");
        Complete(true);
        return;
    }
    m_gameEventDataModel->Load();
    Data::GameEventData* data = m_gameEventDataModel->Data();
    const Configs::TimeGameEvent* window =
        data ? Data::GameEventDataExtension::GetCurrentTimeGameEvent(*data, *m_gameEventConfig) : nullptr;
    // Without a record the window is null as well, so the flag is never read through a null
    // pointer.
    if (!window || data->IsStartCountingDownToGameEvent) {
        Complete(true);
        return;
    }
    data->IsStartCountingDownToGameEvent = true;
    // A countdown of 3600 seconds begun at 12:00 gives a start time of 13:00.
    data->EventStartDateTime = framework::DateTime::Now() +
                               framework::TimeSpan::FromSeconds(static_cast<double>(window->TimeForShowGameEventInSeconds));
    m_gameEventDataModel->Save();
    Complete(true);
}

}  // namespace Korvo::Modules::GameEvent::Main
