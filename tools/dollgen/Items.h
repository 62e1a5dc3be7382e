#pragma once
// The hand items the fighters hold: each an intact mesh and the pieces it breaks into, in the item's own frame
// (its anchor's frame: +x points out of the hand, +y up), with the item's kind, anchor and flags.
#include <string>
#include <vector>

#include "Geometry.h"

namespace dollgen {

struct ItemDef {
    std::string name;
    std::string kind;    ///< "WeaponController" or "ShieldController"
    std::string anchor;  ///< "nails", "bag", ...
    bool destroyEnemy = false, destroyPlayer = false, destroyShield = false, destroyableShield = false;
    bool destroyEnemyWeapon = false, destroyPlayerWeapon = false, rv = false;
    float mass = 0.3f;           ///< kg of the held item and, shared out, of its pieces
    float forceMin = 1.0f, forceMax = 2.0f;  ///< N·s given to each piece at the break
    std::vector<MeshBuilder> intact;  ///< parts of the intact mesh, merged into one
    std::vector<MeshBuilder> pieces;  ///< one mesh per loose piece
};

/// Long, middle and short nails, the mace and the axe on nails, the jedy blade, the shield bag and suitcase.
std::vector<ItemDef> HandItems();

}  // namespace dollgen
