#pragma once
// Script commands that stand in for the shop screen: grant a shop item as the shop does and present it on its
// random panel's reel.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Stands {

/// "shop-random weapon|skin ID": grants the weapon set or skin with that id (the player's inventory with
/// auto-equip, a weapon set placed by the shop-grant slot rule, the id appended to its acquisition list, both
/// records saved) and shows WeaponSetRandomPanel or PersonSkinRandomPanel with it. "wait-shop-reel
/// [MAX_FRAMES]": waits until that panel's reel has landed and the panel has hidden, then fails unless the
/// panel reported its result exactly once and the player's count of the item grew by exactly one.
void RegisterShopScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Stands
