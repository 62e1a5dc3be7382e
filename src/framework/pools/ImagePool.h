#pragma once
// A pool of UI images: clones of a prototype image.
#include "engine/ui/Image.h"
#include "framework/pools/ComponentPool.h"

namespace Korvo::Dizo::Core::Pool {

class ImagePool : public ComponentPool<engine::Image> {
public:
    static void Describe(engine::TypeBuilder<ImagePool>& t);
};

}  // namespace Korvo::Dizo::Core::Pool
