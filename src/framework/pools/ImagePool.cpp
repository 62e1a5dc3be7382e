/*
 * Registers the image pool's type name and its inherited prototype field, which content fills in.
 */
#include "framework/pools/ImagePool.h"

#include "engine/core/TypeRegistry.h"

namespace Korvo::Dizo::Core::Pool {

void ImagePool::Describe(engine::TypeBuilder<ImagePool>& t) {
    t.Name("Korvo.Dizo.Core.Pool.ImagePool");
    t.Field("m_proto", &ImagePool::m_proto);
}

}  // namespace Korvo::Dizo::Core::Pool
