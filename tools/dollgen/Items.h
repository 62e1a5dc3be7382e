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
    /// The shooting kinds ("ShootWeaponController", "BowWeaponController", "ThrownWeaponController") carry a
    /// projectile with the same flags: its intact parts and pieces, in the item's frame where it waits.
    std::vector<MeshBuilder> bulletIntact;
    std::vector<MeshBuilder> bulletPieces;
    float flyDistance = 3.0f;  ///< world units
    float flyDuration = 1.0f;  ///< seconds
    /// The bow's string: its three points in the item's frame (point 1 is pulled); empty for no string.
    std::vector<Vec3> string;

    bool Shoots() const { return !bulletIntact.empty(); }
};

/// Long, middle and short nails, the mace and the axe on nails, the jedy blade, the shield bag and suitcase,
/// the banana shooter, the bow and the throwing knife.
std::vector<ItemDef> HandItems();

}  // namespace dollgen
