#pragma once
// A marker placed on UI objects in templates; it has no members and does nothing by itself.
#include "engine/scene/Component.h"

class RaycastPaddingHelper : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RaycastPaddingHelper>& t);
};
