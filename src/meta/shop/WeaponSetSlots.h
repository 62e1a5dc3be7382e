#pragma once
// Where a weapon set the player has just been given (or has chosen) goes among the weapon slots of the in-level
// choice. Every path that grants or chooses a set places it here, by that path's rule. Slots run from 0 to the
// slot count - 1; a set at -1 is owned but in no slot. Nothing keeps slot indexes unique: each rule moves only
// what it says.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

class WeaponSetItem;

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::Modules::Shop {

/// The ways a weapon set reaches the player, each with its own placement rule.
enum class WeaponSetGrantPath {
    /// Start-up default items: slot n, the number of sets already in a slot, while n is below the slot count;
    /// else -1.
    DefaultItems,
    /// The shop's purchase or video grant: every set in slot 0 leaves it (-1); the set takes 0.
    ShopGrant,
    /// A tap on an owned set in the shop, and the shop's other choices (its free next item): the first set in
    /// slot 0 leaves it (-1); the set takes 0.
    ShopChoice,
    /// A fortune-wheel prize: as ShopChoice.
    WheelPrize,
    /// The game event's level gift: as ShopChoice.
    EventGift,
    /// The bonus level's skin gift, for each of the skin's sets: as ShopChoice.
    BonusLevelGift,
    /// The bonus progress gift: the next slot, n (the number of sets in a slot); when every slot is taken the
    /// first set in slot 0 leaves it (-1) and the set takes 0.
    BonusGift,
    /// The stars-bag gift: as BonusGift.
    StarsBagGift,
};

/// The path's name as logs write it ("ShopGrant").
std::string_view ToString(WeaponSetGrantPath path);

class WeaponSetSlots {
public:
    using User = ::Modules::Core::Modules::Scripts::Model::User::User;

    /// Places `item`, the player's own entry of the set (after User::AddItem), by the rule of `path`;
    /// `slotsCount` is GameConfig::WeaponSetSlotsCount (1 or 2). The set itself is never counted among the
    /// others or moved out of slot 0 by its own placement. Returns the set's slot. Does not save.
    static int Place(User& user, WeaponSetItem& item, WeaponSetGrantPath path, int slotsCount);
    /// The same for the player's entry with that id; nullopt (nothing moves) when the player owns no such set.
    static std::optional<int> Place(User& user, std::string_view weaponSetId, WeaponSetGrantPath path, int slotsCount);
    /// The player's first set (inventory order) in slot `slot`; null when none.
    static std::shared_ptr<WeaponSetItem> FirstInSlot(const User& user, int slot);
};

}  // namespace Korvo::Modules::Shop
