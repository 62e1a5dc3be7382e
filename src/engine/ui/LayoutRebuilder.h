#pragma once
// Immediate and deferred layout rebuilds.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutGroup;
class RectTransform;
class SceneObject;

class LayoutRebuilder {
public:
    /// Lays out every active layout group in `rect`'s subtree now: sizes are gathered from the deepest groups
    /// up, then children are placed from the top down, widths first, then heights. Groups above `rect` are
    /// not touched.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Asks for the layout `rect` takes part in (its own group and the group of its parent) to be rebuilt
    /// before the next draw or hit test.
    static void MarkLayoutForRebuild(RectTransform& rect);

private:
    /// A ContentSizeFitter on the group's object sizes the group's rect along `axis`.
    static void FitContent(LayoutGroup& group, RectAxis axis);
    static void CollectGroups(const SceneObject& object, std::vector<LayoutGroup*>& out);
    static void CollectGroups(const RectTransform& rect, std::vector<LayoutGroup*>& out);
};

}  // namespace engine
