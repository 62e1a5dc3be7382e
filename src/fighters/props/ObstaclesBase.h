#pragma once
// Marks an obstacle of a level: the training dummy's trigger looks for it on what it touches.
#include "engine/scene/Component.h"

namespace Mono {

class ObstaclesBase final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ObstaclesBase>& t);
};

}  // namespace Mono
