/*
 * Registers the pose config and its items with the type system under their field names, and looks
 * up a stored handle position by name.
 */
#include "fighters/pose/DummyPositionConfig.h"

namespace Fighters {

void DummyPositionConfig::DummyControllerPositionItem::Describe(engine::TypeBuilder<DummyControllerPositionItem>& t) {
    t.Name("Fighters.DummyPositionConfig.DummyControllerPositionItem");
    t.Field("DummyControllerName", &DummyControllerPositionItem::DummyControllerName);
    t.Field("Position", &DummyControllerPositionItem::Position);
}

void DummyPositionConfig::Describe(engine::TypeBuilder<DummyPositionConfig>& t) {
    t.Name("Fighters.DummyPositionConfig");
    t.Field("m_dummyControllerPositions", &DummyPositionConfig::m_dummyControllerPositions);
}

const DummyPositionConfig::DummyControllerPositionItem* DummyPositionConfig::GetDummyControllerPosition(
    std::string_view name) const {
    // The result points into the vector, so it is valid only until the items are replaced or the
    // vector is changed.
    for (const auto& item : m_dummyControllerPositions)
        if (item.DummyControllerName == name) return &item;
    return nullptr;
}

}  // namespace Fighters
