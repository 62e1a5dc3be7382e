#pragma once
// What one fly-in carries: the amount to fly, where from and to, and the pool of item images.
#include "engine/core/Math.h"
#include "framework/pools/TransformPool.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

struct FlyItemData {
    FlyItemData(double itemsCount, engine::Vec3 targetPosition, engine::Vec3 startPosition,
                Korvo::Dizo::Core::Pool::TransformPool* pool)
        : ItemsCount(itemsCount), TargetPosition(targetPosition), StartPosition(startPosition), Pool(pool) {}

    const double ItemsCount;                        ///< the amount to fly (its shares add up to it)
    const engine::Vec3 TargetPosition;              ///< world point the items land on
    const engine::Vec3 StartPosition;               ///< world point they start from
    Korvo::Dizo::Core::Pool::TransformPool* const Pool;  ///< the item images (UI rectangles)
};

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
