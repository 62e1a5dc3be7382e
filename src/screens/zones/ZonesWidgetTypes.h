#pragma once
// Registration of the levels zone's widgets (the zone row, the sub-level row and their cells).

namespace Korvo::Modules::LevelsZone {

/// Registers every class of src/screens/zones; idempotent. Call after RegisterEventTypes.
void RegisterZonesWidgetTypes();

}  // namespace Korvo::Modules::LevelsZone
