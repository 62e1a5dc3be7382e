#pragma once
// What a stored pose's authoring names ask of the lists a posed person stands in: the fight level's enemies and
// the bonus level's walls. The level classes, in a library above this one, implement them.
#include "engine/core/TypeRegistry.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Fighters {

/// A fight level's list of enemies.
class IEnemyList {
public:
    virtual ~IEnemyList() = default;
    /// The index of `person` in the level's enemy list; -1 when it is not listed.
    virtual int IndexOfEnemy(const engine::Component& person) const = 0;

    static void Describe(engine::TypeBuilder<IEnemyList>& t) { t.Name("Fighters.IEnemyList"); }
};

/// The bonus level's walls, in the order the player meets them.
class IWallList {
public:
    virtual ~IWallList() = default;
    /// The index of the wall whose object is `member`'s or one above it; -1 when no wall holds it.
    virtual int IndexOfWallHolding(const engine::Transform& member) const = 0;

    static void Describe(engine::TypeBuilder<IWallList>& t) { t.Name("Fighters.IWallList"); }
};

}  // namespace Fighters
