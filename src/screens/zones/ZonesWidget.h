#pragma once
// The zone row of the main menu: the current zone and the next one as two zone cells (the zone's gradient
// behind its icon), and a row of level cells with the numbers of the current zone around the player's level,
// "..." cells where levels are left out (the window rule of RowWindow).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "event/zones/ZonesConfig.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Image;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::Modules::LevelsZone::UI {

class GradientMaterialImage;
class ZonesWidgetLevelCell;

class ZonesWidgetZoneCell final : public engine::Component {
public:
    using ZoneItem = Configs::ZonesConfig::ZoneItem;

    /// The background takes zoneItem's gradient; the icon its PrevIconSprite for indexSprite 0, else its
    /// NextIconSprite. A null zone leaves the cell as it was (with an error in the log).
    void Setup(const ZoneItem* zoneItem, int indexSprite);

    static void Describe(engine::TypeBuilder<ZonesWidgetZoneCell>& t);

    engine::Handle<GradientMaterialImage> m_bgImage;
    engine::Handle<engine::Image> m_iconImage;
};

class ZonesWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// The base show, then both zone cells and the level cells for the player's current level index. Without
    /// a zone for that index (no zones, or past the finite ones with no endless zone), or without the profile
    /// or the zones, the row hides itself with an error in the log; a later show that finds its zone shows it
    /// again.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;

    /// Shows itself when m_showOnAwake is set.
    void Awake() override;

    const std::vector<engine::Handle<ZonesWidgetLevelCell>>& LevelCells() const { return m_zonesWidgetLevelCells; }

    static void Describe(engine::TypeBuilder<ZonesWidget>& t);

    bool m_showOnAwake = true;
    engine::Handle<ZonesWidgetZoneCell> m_zonesWidgetZoneCellCurrent;
    engine::Handle<ZonesWidgetZoneCell> m_zonesWidgetZoneCellNext;
    std::vector<engine::Handle<ZonesWidgetLevelCell>> m_zonesWidgetLevelCells;  ///< left to right

private:
    void HideRow(const char* why);

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected when bound
    Configs::ZonesConfig* m_zonesConfig = nullptr;                          // injected when bound
};

}  // namespace Korvo::Modules::LevelsZone::UI
