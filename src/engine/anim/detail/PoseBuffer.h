#pragma once
// The local and world placements of the objects below an animator that its bone tracks and its avatar
// reach, with their ancestors, in depth-first order: the sampler writes locals, the IK pass reads and moves
// world placements, and the result goes back to the transforms in one write.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::anim_detail {

struct Placement {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

enum ChannelBits : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

class PoseBuffer {
public:
    /// Collects the objects at `paths` below `root` and their ancestors; `index` gets each path's node, or -1
    /// when no object has that path.
    void Build(Transform& root, const std::vector<std::string>& paths, std::vector<int>& index);
    std::size_t Size() const { return m_objects.size(); }
    bool Empty() const { return m_objects.empty(); }

    /// Reads every node's local placement and the root's world placement from the transforms; clears the
    /// written marks. False when an object of the buffer is gone (the buffer must be rebuilt).
    bool Read(const Transform& root);
    /// Every node's local placement as its transform holds it now (a destroyed node's entry is left alone).
    void ReadLocals(std::vector<Placement>& out) const;
    /// The object of node i; null once destroyed.
    SceneObject* Object(int i) const { return m_objects[static_cast<std::size_t>(i)].Get(); }
    /// Recomputes every world placement from the locals.
    void UpdateWorld();

    Placement& Local(int i) { return m_local[static_cast<std::size_t>(i)]; }
    const Placement& Local(int i) const { return m_local[static_cast<std::size_t>(i)]; }
    const Placement& World(int i) const { return m_world[static_cast<std::size_t>(i)]; }
    const Placement& Root() const { return m_root; }
    int Parent(int i) const { return m_parent[static_cast<std::size_t>(i)]; }
    /// Marks channels of node i to be written back.
    void Mark(int i, std::uint8_t channels) { m_written[static_cast<std::size_t>(i)] |= channels; }

    /// Moves node i to a world rotation (and position), keeping its children's locals; its subtree's world
    /// placements follow.
    void SetWorldRotation(int i, const Quat& rotation);
    void SetWorldPlacement(int i, const Vec3& position, const Quat& rotation);

    /// Writes the marked channels of every node to its transform.
    void Write() const;

private:
    const Placement& ParentWorld(int i) const;
    void UpdateSubtree(int i);

    std::vector<Handle<SceneObject>> m_objects;
    std::vector<int> m_parent;  // -1: the root
    std::vector<int> m_end;     // node i's subtree is [i, m_end[i])
    std::vector<Placement> m_local, m_world;
    std::vector<std::uint8_t> m_written;
    Placement m_root;
};

/// World placement of a child at `local` under `parent`. Scale multiplies per axis (exact for uniform scale).
Placement Compose(const Placement& parent, const Placement& local);

}  // namespace engine::anim_detail
