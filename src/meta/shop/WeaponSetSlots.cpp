/*
 * Turns the way a set was obtained into a slot index, written straight onto the player's own item.
 * Place by id finds that item and hands over to Place by reference, which first counts or clears
 * the other sets and then writes the new index. The slot indexes on the user's items are the sole
 * state, so each placement depends on the ones before it. Saving is left to the caller.
 */
#include "meta/shop/WeaponSetSlots.h"

#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::Shop {

std::string_view ToString(WeaponSetGrantPath path) {
    switch (path) {
        case WeaponSetGrantPath::DefaultItems: return "DefaultItems";
        case WeaponSetGrantPath::ShopGrant: return "ShopGrant";
        case WeaponSetGrantPath::ShopChoice: return "ShopChoice";
        case WeaponSetGrantPath::WheelPrize: return "WheelPrize";
        case WeaponSetGrantPath::EventGift: return "EventGift";
        case WeaponSetGrantPath::BonusLevelGift: return "BonusLevelGift";
        case WeaponSetGrantPath::BonusGift: return "BonusGift";
        case WeaponSetGrantPath::StarsBagGift: return "StarsBagGift";
    }
    // Reached just for a value outside the enumerators.
    return "Unknown";
}

namespace {

// The player's other sets (not `item`) in a slot.
int CountInSlots(const WeaponSetSlots::User& user, const WeaponSetItem& item) {
    // This counts sets, not distinct slots: two sets sharing slot 0 give 2, and an index beyond
    // the current slot count is included.
    int n = 0;
    for (const auto& set : user.GetItems<WeaponSetItem>())
        if (set.get() != &item && set->SlotIndex >= 0) ++n;
    return n;
}

// The first of the player's other sets in slot 0 leaves it.
void FreeSlotZero(const WeaponSetSlots::User& user, const WeaponSetItem& item, bool all) {
    // The const user does not protect the sets: the items are reached through pointers, so their
    // SlotIndex can still be changed here.
    for (const auto& set : user.GetItems<WeaponSetItem>()) {
        if (set.get() == &item || set->SlotIndex != 0) continue;
        set->SlotIndex = -1;
        if (!all) return;
    }
}

}  // namespace

int WeaponSetSlots::Place(User& user, WeaponSetItem& item, WeaponSetGrantPath path, int slotsCount) {
    switch (path) {
        case WeaponSetGrantPath::DefaultItems: {
            const int n = CountInSlots(user, item);
            // With two slots, the first default set gets 0, the second 1 and a third -1.
            item.SlotIndex = n < slotsCount ? n : -1;
            break;
        }
        case WeaponSetGrantPath::ShopGrant:
            FreeSlotZero(user, item, true);
            item.SlotIndex = 0;
            break;
        case WeaponSetGrantPath::ShopChoice:
        case WeaponSetGrantPath::WheelPrize:
        case WeaponSetGrantPath::EventGift:
        case WeaponSetGrantPath::BonusLevelGift:
            FreeSlotZero(user, item, false);
            item.SlotIndex = 0;
            break;
        case WeaponSetGrantPath::BonusGift:
        case WeaponSetGrantPath::StarsBagGift: {
            // With every slot taken (or more sets in slots than there are slots, after the slot count fell)
            // the next index would be no slot of the choice: the set takes 0 instead.
            const int n = CountInSlots(user, item);
            // The count doubles as the next index, which names a free slot as long as the taken
            // ones run from 0 without gaps. With two slots, n = 1 gives slot 1, while n = 2 sends
            // the set to slot 0.
            if (n >= slotsCount) {
                FreeSlotZero(user, item, false);
                item.SlotIndex = 0;
            } else {
                item.SlotIndex = n;
            }
            break;
        }
    }
    // A path outside the enumerators matches no case, so the set's existing index comes back
    // unchanged.
    return item.SlotIndex;
}

std::optional<int> WeaponSetSlots::Place(User& user, std::string_view weaponSetId, WeaponSetGrantPath path,
                                         int slotsCount) {
    for (const auto& set : user.GetItems<WeaponSetItem>())
        if (set->Id() && *set->Id() == weaponSetId) return Place(user, *set, path, slotsCount);
    return std::nullopt;
}

std::shared_ptr<WeaponSetItem> WeaponSetSlots::FirstInSlot(const User& user, int slot) {
    for (const auto& set : user.GetItems<WeaponSetItem>())
        if (set->SlotIndex == slot) return set;
    return nullptr;
}

}  // namespace Korvo::Modules::Shop
