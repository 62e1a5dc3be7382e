#pragma once
// The feature module of the levels zone: its loading config brings the zones' config asset into the project
// container; the module itself does nothing of its own.
#include "engine/core/TypeRegistry.h"
#include "modules/base/Module.h"

namespace Korvo::Modules::LevelsZone::Main {

class LevelsZoneModule final : public ::Modules::Core::Modules::Scripts::Base::Module {
public:
    static void Describe(engine::TypeBuilder<LevelsZoneModule>& t);
};

}  // namespace Korvo::Modules::LevelsZone::Main
