#include "levels/fight/CustomLevelInfo.h"

#include "engine/core/TypeRegistry.h"

namespace Mono::CustomLevels {

void CustomLevelInfo::Describe(engine::TypeBuilder<CustomLevelInfo>& t) {
    t.Name("Mono.CustomLevels.CustomLevelInfo").Base<WardrobeLevelInfo>();
}

}  // namespace Mono::CustomLevels
