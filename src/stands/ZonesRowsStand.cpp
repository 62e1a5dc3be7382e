/*
 * Feeds one shared profile with a series of level positions and shows a row after each, which
 * makes the order of writes and calls the heart of the code. Describe exposes the parallel lists
 * and requests the user model; Start walks the lists once by index. The user must be injected
 * before Start, which uses it unchecked.
 */
#include "stands/ZonesRowsStand.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "modules/model/user/User.h"
#include "screens/zones/SublevelsWidget.h"
#include "screens/zones/ZonesWidget.h"

namespace Korvo::Modules::LevelsZone::Testing {

void ZonesRowsStand::Describe(engine::TypeBuilder<ZonesRowsStand>& t) {
    t.Name("Korvo.Modules.LevelsZone.Testing.ZonesRowsStand").Base<engine::Component>();
    t.Field("m_zoneRows", &ZonesRowsStand::m_zoneRows);
    t.Field("m_zoneRowLevelIndexes", &ZonesRowsStand::m_zoneRowLevelIndexes);
    t.Field("m_subLevelRows", &ZonesRowsStand::m_subLevelRows);
    t.Field("m_subLevelRowLevelIndexes", &ZonesRowsStand::m_subLevelRowLevelIndexes);
    t.Field("m_subLevelRowSubLevels", &ZonesRowsStand::m_subLevelRowSubLevels);
    t.Inject(&ZonesRowsStand::m_user);
}

void ZonesRowsStand::Start() {
    auto* profile = m_user->Data();
    if (!profile) {
        engine::log::Error("ZonesRowsStand: the player's profile is NULL!");
        return;
    }
    // The profile is the stand's own (a fresh data folder) and is never saved here.
    for (std::size_t i = 0; i < m_zoneRows.size() && i < m_zoneRowLevelIndexes.size(); ++i) {
        UI::ZonesWidget* row = m_zoneRows[i].Get();
        if (!row) continue;
        // Must precede ShowWidget, since the row takes its position from the profile.
        profile->CurrentLevelIndex().SetValue(m_zoneRowLevelIndexes[i]);
        row->ShowWidget();
    }
    UI::SublevelsWidget* last = nullptr;
    // The three lists are matched by index, so the shortest sets the count: sizes 4, 4 and 3 show
    // three rows.
    const std::size_t subLevelRows =
        std::min({m_subLevelRows.size(), m_subLevelRowLevelIndexes.size(), m_subLevelRowSubLevels.size()});
    for (std::size_t i = 0; i < subLevelRows; ++i) {
        UI::SublevelsWidget* row = m_subLevelRows[i].Get();
        if (!row) continue;
        profile->CurrentLevelIndex().SetValue(m_subLevelRowLevelIndexes[i]);
        profile->CurrentSubLevel().SetValue(m_subLevelRowSubLevels[i]);
        row->ShowWidget();
        last = row;
    }
    // Skipped rows never write to the profile, so it still holds the values of this row. If that
    // was sub-level 2, it becomes 3.
    if (last) {
        // The next sub-level of the same level: the cell of the one just finished plays its completion.
        profile->CurrentSubLevel().SetValue(profile->CurrentSubLevel().Value() + 1);
        last->SetupWidget();
    }
    engine::log::Info(engine::Format("ZonesRowsStand: {0} zone rows and {1} sub-level rows shown", m_zoneRows.size(),
                                     m_subLevelRows.size()));
}

}  // namespace Korvo::Modules::LevelsZone::Testing
