#pragma once
// Immediate and deferred layout rebuilds.
#include <vector>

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
    static void CollectGroups(const SceneObject& object, std::vector<LayoutGroup*>& out);
    static void CollectGroups(const RectTransform& rect, std::vector<LayoutGroup*>& out);
};

}  // namespace engine
