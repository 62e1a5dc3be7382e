#pragma once
// The zone look on a UI graphic: the zone's cell gradient written into the graphic's own material.
#include "event/zones/ZonesConfig.h"

namespace Korvo::Modules::LevelsZone::UI {
class GradientMaterialImage;
}

namespace Korvo::Modules::LevelsZone::Extensions {

class MaskableGraphicExt {
public:
    using ZoneItem = Configs::ZonesConfig::ZoneItem;

    /// Writes zoneItem's CellBgGradient into the graphic's own material instance: made on the first call (a
    /// copy of the material the graphic had, or a new one on the gradient shader) and reused by every later
    /// call, so showing a row again makes no new material; it goes with the graphic. A null graphic or zone
    /// logs an error and changes nothing.
    static void SetupBgGradient(UI::GradientMaterialImage* graphic, const ZoneItem* zoneItem);
    /// The same with the zone of `levelIndex` in `zonesConfig`.
    static void SetupBgGradient(UI::GradientMaterialImage* graphic, int levelIndex, Configs::ZonesConfig& zonesConfig);
};

}  // namespace Korvo::Modules::LevelsZone::Extensions
