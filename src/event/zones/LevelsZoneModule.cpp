/*
 * Registers the module class under its full dotted name with the common module base; nothing else
 * runs here.
 */
#include "event/zones/LevelsZoneModule.h"

namespace Korvo::Modules::LevelsZone::Main {

void LevelsZoneModule::Describe(engine::TypeBuilder<LevelsZoneModule>& t) {
    t.Name("Korvo.Modules.LevelsZone.Main.LevelsZoneModule").Base<::Modules::Core::Modules::Scripts::Base::Module>();
}

}  // namespace Korvo::Modules::LevelsZone::Main
