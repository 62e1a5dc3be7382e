/*
 * Registers the star animation's durations, eases and scale settings with the type registry under
 * literal names, so renaming a member in C++ does not by itself change the name it is registered
 * under.
 */
#include "meta/shop/configs/ItemStarViewConfig.h"

namespace Configs {

void ItemStarViewConfig::Describe(engine::TypeBuilder<ItemStarViewConfig>& t) {
    t.Name("Configs.ItemStarViewConfig");
    t.Field("m_showDuration", &ItemStarViewConfig::m_showDuration);
    t.Field("m_showEase", &ItemStarViewConfig::m_showEase);
    t.Field("m_delay", &ItemStarViewConfig::m_delay);
    t.Field("m_flyDuration", &ItemStarViewConfig::m_flyDuration);
    t.Field("m_scaleFactor", &ItemStarViewConfig::m_scaleFactor);
    t.Field("m_flyEase", &ItemStarViewConfig::m_flyEase);
    t.Field("m_scaleCurve", &ItemStarViewConfig::m_scaleCurve);
}

}  // namespace Configs
