/*
 * Ties each public tuning field to a text name in the type registry; the private per-level values
 * get no entry and keep their in-class defaults until a setter runs.
 */
#include "gameconfig/PersonConfig.h"

namespace Configs {

void PersonConfig::Describe(engine::TypeBuilder<PersonConfig>& t) {
    t.Name("Configs.PersonConfig");
    t.Field("m_ease", &PersonConfig::m_ease);
    t.Field("m_angleRotationDuration", &PersonConfig::m_angleRotationDuration);
    t.Field("m_platformEndPointOffsetOy", &PersonConfig::m_platformEndPointOffsetOy);
    t.Field("m_jumpForce", &PersonConfig::m_jumpForce);
    t.Field("m_jumpDuration", &PersonConfig::m_jumpDuration);
}

}  // namespace Configs
