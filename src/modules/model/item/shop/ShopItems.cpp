/*
 * Builds the bracketed texts of the three shop item classes. They share one helper for the id, so
 * an entry with a null id prints as if it were empty, such as "[ClothItem Id=]".
 */
#include "engine/core/Format.h"
#include "modules/model/item/shop/ClothItem.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace {
std::string IdText(const Modules::Core::Modules::Scripts::Model::Item::IItem& item) {
    return item.Id().value_or(std::string());
}
}  // namespace

std::string PersonSkinItem::ToString() const { return "[PersonSkinItem Id=" + IdText(*this) + "]"; }

std::string ClothItem::ToString() const { return "[ClothItem Id=" + IdText(*this) + "]"; }

std::string WeaponSetItem::ToString() const {
    return engine::Format("[WeaponSetItem Id={0} SlotIndex={1}]", IdText(*this), SlotIndex);
}
