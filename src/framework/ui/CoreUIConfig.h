#pragma once
// Configuration asset of the UI framework.
#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::UI {

class CoreUIConfig {
public:
    static void Describe(engine::TypeBuilder<CoreUIConfig>& t);

    float NotificationLifeTimeSeconds = 2.0f;  ///< seconds a notification popup stays before closing itself
};

}  // namespace Korvo::Core::UI
