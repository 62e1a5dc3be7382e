/*
 * Fills the zone row from the player's level index and the zones config. ShowWidget finds the zone
 * that holds the index, hands it and the following zone to the two zone cells, and then spreads
 * the zone's level numbers over the level cells through RowWindow. If the profile, the config or
 * the zone is missing, the row logs the reason and switches its own object off; a later successful
 * show switches it on again.
 */
#include "screens/zones/ZonesWidget.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "event/zones/RowWindow.h"
#include "modules/model/user/User.h"
#include "screens/zones/GradientMaterialImage.h"
#include "screens/zones/MaskableGraphicExt.h"
#include "screens/zones/ZonesWidgetLevelCell.h"
#include "techart/extensions/ComponentExtensions.h"

namespace Korvo::Modules::LevelsZone::UI {

using Korvo::TechArt::Tools::Extensions::ComponentExtensions;

void ZonesWidgetZoneCell::Describe(engine::TypeBuilder<ZonesWidgetZoneCell>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.ZonesWidgetZoneCell").Base<engine::Component>();
    t.Field("m_bgImage", &ZonesWidgetZoneCell::m_bgImage);
    t.Field("m_iconImage", &ZonesWidgetZoneCell::m_iconImage);
}

void ZonesWidgetZoneCell::Setup(const ZoneItem* zoneItem, int indexSprite) {
    // Runs ahead of the null check on purpose of the log: for a null zone this call reports the
    // error, and the return below then leaves the icon alone.
    Extensions::MaskableGraphicExt::SetupBgGradient(m_bgImage.Get(), zoneItem);
    if (!zoneItem) return;
    if (engine::Image* icon = m_iconImage.Get())
        icon->SetSprite(indexSprite == 0 ? zoneItem->PrevIconSprite : zoneItem->NextIconSprite);
}

void ZonesWidget::Describe(engine::TypeBuilder<ZonesWidget>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.ZonesWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_showOnAwake", &ZonesWidget::m_showOnAwake);
    t.Field("m_zonesWidgetZoneCellCurrent", &ZonesWidget::m_zonesWidgetZoneCellCurrent);
    t.Field("m_zonesWidgetZoneCellNext", &ZonesWidget::m_zonesWidgetZoneCellNext);
    t.Field("m_zonesWidgetLevelCells", &ZonesWidget::m_zonesWidgetLevelCells);
    t.InjectOptional(&ZonesWidget::m_user);
    t.InjectOptional(&ZonesWidget::m_zonesConfig);
}

void ZonesWidget::Awake() {
    if (m_showOnAwake) ShowWidget();
}

// The widget is hidden through its base first and its object switched off after that. The reason
// is copied into the log text at once, so a caller may pass a pointer into a temporary string, as
// ShowWidget does.
void ZonesWidget::HideRow(const char* why) {
    engine::log::Error(std::string("ZonesWidget -> ShowWidget: ") + why + " The zone row hides itself.");
    HideWidget(true);
    ComponentExtensions::SetActive(this, false);
}

void ZonesWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget<>::ShowWidget(std::move(data), immediate);
    const auto* profile = m_user ? m_user->Data() : nullptr;
    if (!profile || !m_zonesConfig) {
        // When both are missing, the profile is the one reported.
        HideRow(profile ? "ZonesConfig is NULL!" : "the player's profile is NULL!");
        return;
    }
    const int cur = profile->CurrentLevelIndex().Value();
    const Configs::ZonesConfig::ZoneItem* zone = m_zonesConfig->GetZoneItem(cur);
    if (!zone) {
        HideRow(engine::Format("no zone holds level index {0}.", cur).c_str());
        return;
    }
    // A row hidden by an earlier show comes back once its zone is found.
    if (!Object().ActiveSelf()) ComponentExtensions::SetActive(this, true);
    // Read before the next-zone look-up, which writes the range of the zone it answers.
    const int first = zone->MinLevelIndex();
    // May come back null when no zone follows; the next cell then keeps its earlier look.
    const Configs::ZonesConfig::ZoneItem* next = m_zonesConfig->GetNextZoneItem(zone);
    if (auto* cell = m_zonesWidgetZoneCellCurrent.Get()) cell->Setup(zone, 0);
    if (auto* cell = m_zonesWidgetZoneCellNext.Get()) cell->Setup(next, 1);

    // An endless zone has no fixed length, so its span is measured from the player's index and
    // grows as the player advances.
    const int span = zone->IsEndless ? cur + Configs::ZonesConfig::ENDLESS_LEVELS_COUNT_OFFSET : zone->LevelsCount;
    // The window works with positions inside the zone, while the numbers shown run over the whole
    // game. For a zone starting at index 10 and a player at index 12, the position is 2 and the
    // first number is 11, so the player's own cell reads 13.
    const std::vector<RowCell> window = RowWindow::Build(static_cast<int>(m_zonesWidgetLevelCells.size()), span,
                                                         cur - first, first + 1);
    for (std::size_t i = 0; i < window.size(); ++i) {
        ZonesWidgetLevelCell* cell = m_zonesWidgetLevelCells[i].Get();
        if (!cell) continue;
        const RowCell& setup = window[i];
        ComponentExtensions::SetActive(cell, setup.kind != RowCell::Kind::Off);
        // The cells get the overall index cur, not the position in the zone, because they compare
        // it with overall level numbers: 13 is current for index 12.
        if (setup.kind == RowCell::Kind::Number) cell->Setup(setup.number, cur);
        else if (setup.kind == RowCell::Kind::Dots) cell->SetupDots(setup.number, cur);
    }
}

}  // namespace Korvo::Modules::LevelsZone::UI
