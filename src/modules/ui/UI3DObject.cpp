#include "modules/ui/UI3DObject.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "framework/utils/HierarchyTools.h"
#include "framework/utils/TransformTools.h"

namespace Modules::Core::Modules::Scripts::UI {

namespace Utils = Korvo::Core::Utils;

void UI3DObject::Describe(engine::TypeBuilder<UI3DObject>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.UI3DObject").Base<engine::Component>();
    t.Field("m_BorderBounds", &UI3DObject::m_BorderBounds);
    t.Field("m_NewObjectBounds", &UI3DObject::m_NewObjectBounds);
    t.Field("m_TargetTransform", &UI3DObject::m_TargetTransform);
    t.Field("m_EulerAngles", &UI3DObject::m_EulerAngles);
    t.Field("m_LastEulerAngles", &UI3DObject::m_LastEulerAngles);
}

engine::Transform* UI3DObject::TargetTransform() const {
    engine::SceneObject* o = m_TargetTransform.Get();
    return o ? &o->GetTransform() : nullptr;
}

void UI3DObject::ClearModel() { Utils::TransformTools::RemoveAllChildren(GetTransform()); }

engine::Transform* UI3DObject::Setup(engine::SceneObject* objectTemplate, bool instantiate) {
    ClearModel();
    if (!objectTemplate || !objectTemplate->IsAlive()) return TargetTransform();
    engine::Transform& holder = GetTransform();
    const engine::Vec3 scale = objectTemplate->GetTransform().LocalScale();
    engine::SceneObject* model = nullptr;
    if (instantiate) {
        model = World().Instantiate(*objectTemplate, &holder);
        model->GetTransform().SetPositionAndRotation(engine::Vec3(0.0f), engine::math::Identity());
    } else {
        model = objectTemplate;
        model->GetTransform().SetParent(&holder, true);
    }
    return Fit(*model, scale, nullptr, false);
}

engine::Transform* UI3DObject::Setup(const engine::TemplateAsset* objectTemplate) {
    ClearModel();
    if (!objectTemplate) return TargetTransform();
    engine::SceneObject* model = engine::Instantiate(*objectTemplate, &GetTransform());
    if (!model) return TargetTransform();
    return Fit(*model, model->GetTransform().LocalScale(), nullptr, false);
}

engine::Transform* UI3DObject::SetupInstance(engine::SceneObject* targetObject, const IItemView* itemView) {
    ClearModel();
    if (!targetObject || !targetObject->IsAlive()) return TargetTransform();
    targetObject->GetTransform().SetParent(&GetTransform(), false);
    return Fit(*targetObject, engine::Vec3(1.0f), itemView, true);
}

namespace {

/// True when the transform's world matrix squashes an axis to nothing (a parent scaled to zero, as a pop-in
/// clip's first key does): world boxes under it have no size and its inverse does not exist.
bool IsDegenerate(const engine::Transform& t) {
    const engine::Vec3 s = t.LossyScale();
    constexpr float kTiny = 1e-6f;
    return std::abs(s.x) < kTiny || std::abs(s.y) < kTiny || std::abs(s.z) < kTiny;
}

/// True when `object` and every parent up to `model` are switched on: it shows once the holder does.
bool ShownWithin(const engine::SceneObject& object, const engine::SceneObject& model) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (!t->Object().ActiveSelf()) return false;
        if (&t->Object() == &model) return true;
    }
    return true;
}

/// The box of every renderer under `model` that shows once the holder does, in the space of `holder`, its
/// parent: each mesh's own box carried by the local matrices from the renderer up to the holder, so neither
/// the holder's own parents, whatever their scale, nor whether they are switched on play a part. A skinned
/// mesh counts with its bind pose.
Utils::Bounds BoxInHolderSpace(engine::SceneObject& model, const engine::Transform& holder) {
    Utils::Bounds box;
    for (engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Mesh* mesh = renderer->HasMesh() ? renderer->DrawnMesh() : nullptr;
        if (!mesh || !renderer->Enabled() || !ShownWithin(renderer->Object(), model)) continue;
        engine::Mat4 toHolder(1.0f);
        for (const engine::Transform* t = &renderer->GetTransform(); t && t != &holder; t = t->Parent())
            toHolder = engine::math::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * toHolder;
        const engine::Bounds local = engine::TransformBounds(mesh->bounds, toHolder);
        const Utils::Bounds part(local.center, local.Size());
        if (glm::dot(part.size, part.size) == 0.0f) continue;
        if (glm::dot(box.size, box.size) == 0.0f)
            box = part;
        else
            box.Encapsulate(part);
    }
    return Utils::Bounds(box.center, glm::abs(box.size));
}

}  // namespace

engine::Transform* UI3DObject::Fit(engine::SceneObject& model, engine::Vec3 scale, const IItemView* view,
                                   bool logEmpty) {
    engine::Transform& holder = GetTransform();
    engine::Transform& t = model.GetTransform();
    t.SetLocalScale(scale);
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::math::Euler(m_EulerAngles));
    m_LastEulerAngles = m_EulerAngles;

    // Measured in the world, unless a parent of the holder squashes it to nothing for now (a panel's pop-in
    // starting at scale 0) or the holder is switched off (a widget set up before it shows): then in the
    // holder's own space, where the border box is set.
    const bool inHolderSpace = IsDegenerate(holder) || !holder.Object().ActiveInHierarchy();
    const Utils::Bounds box =
        inHolderSpace ? BoxInHolderSpace(model, holder) : Utils::HierarchyTools::GetHierarchyBounds(model);
    m_NewObjectBounds = engine::Bounds(box.center, box.size);
    if (glm::dot(box.size, box.size) == 0.0f) {
        if (logEmpty)
            engine::log::Error(engine::Format("Not found any renderer on {0} - so just remove it", model.Name()));
        model.SetActive(false);
        World().Destroy(&model);
        return TargetTransform();
    }
    if (inHolderSpace) {
        const Utils::Bounds border(m_BorderBounds.center, m_BorderBounds.Size());
        const float s = Utils::TransformTools::Calculate3DObjectScale(box, border);
        t.SetLocalScale(scale * s * (view ? view->MultipleScale() : 1.0f));
        if (view && view->NeedOverrideRotation()) t.SetLocalRotation(engine::math::Euler(view->OverrideRotation()));
        t.SetLocalPosition(border.center - s * box.center);
        m_TargetTransform = &model;
        return &t;
    }
    const engine::Vec3 p = holder.Position();
    const Utils::Bounds border(holder.TransformPoint(m_BorderBounds.center), holder.TransformVector(m_BorderBounds.Size()));
    const float s = Utils::TransformTools::Calculate3DObjectScale(box, border);
    t.SetLocalScale(scale * s * (view ? view->MultipleScale() : 1.0f));
    if (view && view->NeedOverrideRotation()) t.SetLocalRotation(engine::math::Euler(view->OverrideRotation()));
    // Puts the centre of the scaled model's box on the border's centre (the view's extra scale left out).
    t.SetLocalPosition(holder.InverseTransformVector(border.center - p - s * (box.center - p)));
    m_TargetTransform = &model;
    return &t;
}

}  // namespace Modules::Core::Modules::Scripts::UI
