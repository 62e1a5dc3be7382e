#pragma once
// A pool of transforms: clones of a prototype object.
#include "engine/scene/Transform.h"
#include "framework/pools/ComponentPool.h"

namespace Korvo::Dizo::Core::Pool {

class TransformPool : public ComponentPool<engine::Transform> {
public:
    static void Describe(engine::TypeBuilder<TransformPool>& t);
};

}  // namespace Korvo::Dizo::Core::Pool
