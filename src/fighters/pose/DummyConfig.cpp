/*
 * Registers the two release settings by name, so the type registry can reach their members.
 */
#include "fighters/pose/DummyConfig.h"

namespace Fighters {

void DummyConfig::Describe(engine::TypeBuilder<DummyConfig>& t) {
    t.Name("Fighters.DummyConfig");
    t.Field("m_returnDuration", &DummyConfig::m_returnDuration);
    t.Field("m_changeMagnitudeToMove", &DummyConfig::m_changeMagnitudeToMove);
}

}  // namespace Fighters
