#pragma once
// Registration of the game event's and the levels zone's classes (configs, saved record, data model, waiter,
// installer, zones module).

namespace Korvo::Modules::GameEvent {

/// Registers every class of src/event; idempotent. Call after the layers below have registered theirs.
void RegisterEventTypes();

}  // namespace Korvo::Modules::GameEvent
