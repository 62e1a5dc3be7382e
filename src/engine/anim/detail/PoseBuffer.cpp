/*
 * Keeps a flat copy of part of a transform tree, so that a pose can be changed and written back in
 * one go. Build picks the nodes, Read loads their locals and clears the marks, UpdateWorld derives
 * world placements, and Write stores the marked nodes. Parents come before their children in the
 * arrays, which lets one forward loop update a tree or a subtree. Read doesn't refresh world
 * placements, so UpdateWorld must run before they are used.
 */
#include "engine/anim/detail/PoseBuffer.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::anim_detail {

// Scale, then rotate, then move: under an unrotated parent at x = 1 with scale 2, a local x of 3
// lands at 7.
Placement Compose(const Placement& parent, const Placement& local) {
    Placement w;
    w.position = parent.position + parent.rotation * (parent.scale * local.position);
    w.rotation = parent.rotation * local.rotation;
    w.scale = parent.scale * local.scale;
    return w;
}

void PoseBuffer::Build(Transform& root, const std::vector<std::string>& paths, std::vector<int>& index) {
    m_objects.clear();
    m_parent.clear();
    m_end.clear();
    std::unordered_set<const Transform*> wanted;
    std::vector<const Transform*> found(paths.size(), nullptr);
    for (std::size_t p = 0; p < paths.size(); ++p) {
        // An empty path gets no node; its index stays -1.
        if (paths[p].empty()) continue;
        const Transform* t = root.Find(paths[p]);
        found[p] = t;
        // Climbs until the root or an ancestor already collected, whose own ancestors are then in
        // the set too. The set must have no gaps, because the walk below doesn't descend past an
        // object outside it.
        for (; t && t != &root && wanted.insert(t).second; t = t->Parent()) {
        }
    }
    // Depth first in sibling order, so a subtree is one run of nodes that starts with its root.
    std::unordered_map<const Transform*, int> at;
    // For A with child B, followed by sibling C, the nodes are 0, 1, 2 and m_end becomes 2, 2, 3.
    std::function<void(const Transform&, int)> visit = [&](const Transform& t, int parent) {
        for (const Transform* child : t.Children()) {
            if (!wanted.count(child)) continue;
            const int i = static_cast<int>(m_objects.size());
            at.emplace(child, i);
            m_objects.emplace_back(&child->Object());
            m_parent.push_back(parent);
            m_end.push_back(0);
            visit(*child, i);
            // Known only once the descendants are added. It is indexed afresh because the vector
            // may have reallocated meanwhile.
            m_end[static_cast<std::size_t>(i)] = static_cast<int>(m_objects.size());
        }
    };
    visit(root, -1);
    index.assign(paths.size(), -1);
    for (std::size_t p = 0; p < paths.size(); ++p)
        if (found[p]) index[p] = at.at(found[p]);
    m_local.assign(m_objects.size(), {});
    m_world.assign(m_objects.size(), {});
    m_written.assign(m_objects.size(), 0);
}

bool PoseBuffer::Read(const Transform& root) {
    m_root = {root.Position(), root.Rotation(), root.LossyScale()};
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const SceneObject* o = m_objects[i].Get();
        // Stops partway: earlier locals are already overwritten and the old marks remain, so the
        // pose must not be used.
        if (!o) return false;
        const Transform& t = o->GetTransform();
        m_local[i] = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    }
    std::fill(m_written.begin(), m_written.end(), 0);
    return true;
}

// Fills the caller's vector and leaves the buffer's own locals and marks untouched.
void PoseBuffer::ReadLocals(std::vector<Placement>& out) const {
    out.resize(m_objects.size());
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (const SceneObject* o = m_objects[i].Get()) {
            const Transform& t = o->GetTransform();
            out[i] = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
        }
}

const Placement& PoseBuffer::ParentWorld(int i) const {
    const int p = m_parent[static_cast<std::size_t>(i)];
    return p < 0 ? m_root : m_world[static_cast<std::size_t>(p)];
}

void PoseBuffer::UpdateWorld() {
    for (int i = 0; i < static_cast<int>(m_objects.size()); ++i)
        m_world[static_cast<std::size_t>(i)] = Compose(ParentWorld(i), m_local[static_cast<std::size_t>(i)]);
}

// Node i's parent lies outside the range and must already be current.
void PoseBuffer::UpdateSubtree(int i) {
    for (int j = i; j < m_end[static_cast<std::size_t>(i)]; ++j)
        m_world[static_cast<std::size_t>(j)] = Compose(ParentWorld(j), m_local[static_cast<std::size_t>(j)]);
}

// The local position is untouched, so the node turns in place and its descendants swing around it.
void PoseBuffer::SetWorldRotation(int i, const Quat& rotation) {
    const Placement& parent = ParentWorld(i);
    m_local[static_cast<std::size_t>(i)].rotation = glm::normalize(glm::inverse(parent.rotation) * rotation);
    Mark(i, kRotation);
    UpdateSubtree(i);
}

void PoseBuffer::SetWorldPlacement(int i, const Vec3& position, const Quat& rotation) {
    const Placement& parent = ParentWorld(i);
    Placement& local = m_local[static_cast<std::size_t>(i)];
    const Quat inverse = glm::inverse(parent.rotation);
    local.rotation = glm::normalize(inverse * rotation);
    Vec3 offset = inverse * (position - parent.position);
    // Undoes Compose: with the parent at 1 and scale 2, a world x of 7 gives (7 - 1) / 2 = 3. An
    // axis with zero scale can't be inverted, so its offset stays undivided rather than becoming
    // infinite.
    for (int axis = 0; axis < 3; ++axis)
        if (parent.scale[axis] != 0.0f) offset[axis] /= parent.scale[axis];
    local.position = offset;
    Mark(i, kPosition | kRotation);
    UpdateSubtree(i);
}

void PoseBuffer::Write() const {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const std::uint8_t w = m_written[i];
        if (!w) continue;
        SceneObject* o = m_objects[i].Get();
        if (!o) continue;
        Transform& t = o->GetTransform();
        // Position and rotation share one call, so marking either writes both; the unmarked one
        // goes out as m_local holds it.
        if (w & (kPosition | kRotation)) t.SetLocalPositionAndRotation(m_local[i].position, m_local[i].rotation);
        if (w & kScale) t.SetLocalScale(m_local[i].scale);
    }
}

}  // namespace engine::anim_detail
