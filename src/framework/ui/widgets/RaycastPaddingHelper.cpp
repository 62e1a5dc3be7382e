/*
 * Registers the marker under its type name with the plain component base and no fields.
 */
#include "framework/ui/widgets/RaycastPaddingHelper.h"

#include "engine/core/TypeRegistry.h"

void RaycastPaddingHelper::Describe(engine::TypeBuilder<RaycastPaddingHelper>& t) {
    t.Name("RaycastPaddingHelper").Base<engine::Component>();
}
