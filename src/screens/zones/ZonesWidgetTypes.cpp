/*
 * Asks TypeOf for each widget and cell class of the two level rows and drops the results, since
 * the calls matter only for the registration they bring about.
 */
#include "screens/zones/ZonesWidgetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/zones/GradientMaterialImage.h"
#include "screens/zones/SublevelsWidget.h"
#include "screens/zones/ZonesWidget.h"
#include "screens/zones/ZonesWidgetLevelCell.h"

namespace Korvo::Modules::LevelsZone {

void RegisterZonesWidgetTypes() {
    using engine::TypeOf;
    TypeOf<UI::GradientMaterialImage>();
    TypeOf<UI::ZonesWidgetZoneCell>();
    TypeOf<UI::ZonesWidgetLevelCell>();
    TypeOf<UI::ZonesWidget>();
    TypeOf<UI::SubLevelCell>();
    TypeOf<UI::SublevelsWidget>();
}

}  // namespace Korvo::Modules::LevelsZone
