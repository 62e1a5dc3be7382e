#pragma once
// What the hierarchy bounds read of a renderer component: its mesh and its world-space box.
#include "framework/utils/Bounds.h"

namespace Korvo::Core::Utils {

/// Implemented by the renderer components whose boxes count for HierarchyTools::GetHierarchyBounds.
class IRendererBounds {
public:
    virtual ~IRendererBounds() = default;
    /// True when the renderer has a mesh (its mesh filter's mesh, else its skinned mesh's shared mesh).
    virtual bool HasMesh() const = 0;
    /// Recomputes the mesh's local box from its vertices.
    virtual void RecalculateMeshBounds() = 0;
    /// The renderer's axis-aligned box in world space.
    virtual Bounds WorldBounds() const = 0;
};

}  // namespace Korvo::Core::Utils
