/*
 * Reads and grows the child list of a transform. SetChildrenCount relies on AddChild to append
 * clones at the end, so child 0 remains the template and existing cells keep their indices. Cells
 * beyond the count are switched off rather than destroyed, ready to be shown again by a later
 * call.
 */
#include "framework/utils/TransformExtension.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

std::vector<engine::Transform*> TransformExtension::GetAllChildrenList(const engine::Transform& parent) {
    return parent.Children();
}

std::vector<engine::Transform*> TransformExtension::GetActiveChildren(const engine::Transform& parent) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : parent.Children())
        if (child->Object().ActiveSelf()) out.push_back(child);
    return out;
}

engine::SceneObject* TransformExtension::AddChild(engine::Transform& parent, const engine::SceneObject* templateObject) {
    if (!templateObject || !templateObject->IsAlive()) return nullptr;
    engine::SceneObject* clone = templateObject->World().Instantiate(*templateObject, &parent, false);
    if (!clone) return nullptr;
    engine::Transform& t = clone->GetTransform();
    const engine::Transform& source = templateObject->GetTransform();
    t.SetAsLastSibling();
    t.SetLocalPosition(source.LocalPosition());
    t.SetLocalScale(source.LocalScale());
    t.SetLocalEulerAngles(source.LocalEulerAngles());
    // The template may itself be switched off, as child 0 is after SetChildrenCount, so the clone
    // is switched on explicitly.
    clone->SetActive(true);
    return clone;
}

void TransformExtension::SetChildrenCount(engine::Transform& parent, int cellsCount) {
    const std::vector<engine::Transform*> before = parent.Children();
    const int n = static_cast<int>(before.size());
    if (n == 0) return;
    if (cellsCount < 0) {
        engine::log::Warning("TransformExtension: SetChildrenCount(" + std::to_string(cellsCount) +
                             ") on '" + parent.Object().Name() + "'; taken as 0.");
        cellsCount = 0;
    }
    // One child is the template, so n children hold n - 1 cells. With n = 3 and cellsCount = 4, 4
    // - 3 + 1 = 2 clones are added, making 5 children.
    if (n - 1 < cellsCount) {
        const engine::SceneObject* cellTemplate = &before[0]->Object();
        for (int i = 0; i < cellsCount - n + 1; ++i) AddChild(parent, cellTemplate);
    }
    // Read again because `before` is a copy without the new clones.
    const std::vector<engine::Transform*> children = parent.Children();
    // Capped by the real child count, as AddChild can return nullptr and leave fewer cells than
    // asked for.
    const int shown = std::min(cellsCount, static_cast<int>(children.size()) - 1);
    for (int i = 1; i <= shown; ++i) children[static_cast<std::size_t>(i)]->Object().SetActive(true);
    for (int i = cellsCount + 1; i < n; ++i) children[static_cast<std::size_t>(i)]->Object().SetActive(false);
    engine::SceneObject& cellTemplate = children[0]->Object();
    if (cellTemplate.ActiveSelf()) cellTemplate.SetActive(false);
}
