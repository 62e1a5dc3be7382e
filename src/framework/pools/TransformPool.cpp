/*
 * Registers the transform pool's type name and its inherited prototype field, a handle to an
 * object.
 */
#include "framework/pools/TransformPool.h"

#include "engine/core/TypeRegistry.h"

namespace Korvo::Dizo::Core::Pool {

void TransformPool::Describe(engine::TypeBuilder<TransformPool>& t) {
    t.Name("Korvo.Dizo.Core.Pool.TransformPool");
    t.Field("m_proto", &TransformPool::m_proto);
}

}  // namespace Korvo::Dizo::Core::Pool
