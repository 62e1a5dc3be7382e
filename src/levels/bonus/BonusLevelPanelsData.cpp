/*
 * Registers both bonus panel records by name under the UIPanelData base; Duration is the sole
 * described field, so the callback and the skin pointer stay outside the description.
 */
#include "levels/bonus/BonusLevelPanelsData.h"

namespace UI::Panels {

void BonusLevelAnnouncerPanelData::Describe(engine::TypeBuilder<BonusLevelAnnouncerPanelData>& t) {
    t.Name("UI.Panels.BonusLevelAnnouncerPanelData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("Duration", &BonusLevelAnnouncerPanelData::Duration);
}

void BonusLevelGiftPanelData::Describe(engine::TypeBuilder<BonusLevelGiftPanelData>& t) {
    t.Name("UI.Panels.BonusLevelGiftPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

}  // namespace UI::Panels
