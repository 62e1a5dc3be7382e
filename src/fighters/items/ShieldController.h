#pragma once
// The hand items that are shields.
#include "fighters/items/BaseHandItem.h"

class ShieldController : public BaseHandItem {
public:
    static void Describe(engine::TypeBuilder<ShieldController>& t);
};
