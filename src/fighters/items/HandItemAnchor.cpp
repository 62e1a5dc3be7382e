/*
 * Registers the anchor and view components and their saved fields with the type registry, and
 * gives the anchor kinds their text names.
 */
#include "fighters/items/HandItemAnchor.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include "fighters/items/HandItemView.h"

void HandItemAnchor::Describe(engine::TypeBuilder<HandItemAnchor>& t) {
    t.Name("HandItemAnchor").Base<engine::Component>();
    t.Field("m_handAnchorType", &HandItemAnchor::m_handAnchorType);
    t.Field("m_uiLocalPosition", &HandItemAnchor::m_uiLocalPosition);
    t.Field("m_uiLocalEulerAngles", &HandItemAnchor::m_uiLocalEulerAngles);
}

void HandItemView::Describe(engine::TypeBuilder<HandItemView>& t) {
    t.Name("HandItemView").Base<engine::Component>();
    t.Field("m_handAnchorTypeList", &HandItemView::m_handAnchorTypeList);
}

std::span<const engine::EnumName> engine::EnumNames<HandItemAnchor::EHandAnchorType>::Get() {
    // Numbers and names must match EHandAnchorType entry by entry. The table is static because the
    // returned span only points at it.
    static constexpr EnumName kNames[] = {{0, "undefined"}, {1, "nails"}, {2, "bag"}, {3, "banana"}, {4, "throwWeapon"}};
    return kNames;
}
