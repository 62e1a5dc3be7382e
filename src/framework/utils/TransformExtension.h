#pragma once
// Lists of direct children, cloning a template into a parent, and a grid of cells grown from a hidden
// template child.
#include <cstddef>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class TransformExtension {
public:
    /// The direct children in sibling order.
    static std::vector<engine::Transform*> GetAllChildrenList(const engine::Transform& parent);
    /// The direct children whose own active flag is set, in sibling order (the parent's state does not matter).
    static std::vector<engine::Transform*> GetActiveChildren(const engine::Transform& parent);

    /// For each direct child in order, its T component; children without one are skipped.
    template <class T>
    static std::vector<T*> GetAllChildrenList(const engine::Transform& parent) {
        return ComponentsOfChildren<T>(parent, false);
    }
    /// The same for the children whose own active flag is set.
    template <class T>
    static std::vector<T*> GetActiveChildren(const engine::Transform& parent) {
        return ComponentsOfChildren<T>(parent, true);
    }

    /// Clones the template's whole object as the last child of `parent`, with the template's local position,
    /// scale and rotation angles, switched on. nullptr (nothing added) when the template is absent or destroyed.
    static engine::SceneObject* AddChild(engine::Transform& parent, const engine::SceneObject* templateObject);
    /// The same from a component; returns the clone's matching component.
    template <class T>
    static T* AddChild(engine::Transform& parent, const T* templateComponent) {
        if (!templateComponent || !templateComponent->IsAlive()) return nullptr;
        const engine::SceneObject& source = templateComponent->Object();
        // The template's place among the object's T components finds its copy in the clone.
        const std::vector<T*> own = source.template GetComponents<T>();
        std::size_t index = 0;
        while (index < own.size() && own[index] != templateComponent) ++index;
        engine::SceneObject* clone = AddChild(parent, &source);
        if (!clone) return nullptr;
        const std::vector<T*> copies = clone->template GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }

    /// Keeps child 0 as a hidden template and shows cells 1..cellsCount, cloning child 0 until there are
    /// cellsCount + 1 children. Children are never destroyed, so the count only grows. A parent without
    /// children is left alone; a negative count is taken as 0 with a warning.
    static void SetChildrenCount(engine::Transform& parent, int cellsCount);

private:
    template <class T>
    static std::vector<T*> ComponentsOfChildren(const engine::Transform& parent, bool activeOnly) {
        std::vector<T*> out;
        for (engine::Transform* child : parent.Children()) {
            if (activeOnly && !child->Object().ActiveSelf()) continue;
            if (T* c = child->Object().template GetComponent<T>()) out.push_back(c);
        }
        return out;
    }
};
