#include "modules/ui/UI3DObject.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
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

engine::Transform* UI3DObject::Fit(engine::SceneObject& model, engine::Vec3 scale, const IItemView* view,
                                   bool logEmpty) {
    engine::Transform& holder = GetTransform();
    engine::Transform& t = model.GetTransform();
    t.SetLocalScale(scale);
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::math::Euler(m_EulerAngles));
    m_LastEulerAngles = m_EulerAngles;

    const Utils::Bounds box = Utils::HierarchyTools::GetHierarchyBounds(model);
    m_NewObjectBounds = engine::Bounds(box.center, box.size);
    if (glm::dot(box.size, box.size) == 0.0f) {
        if (logEmpty)
            engine::log::Error(engine::Format("Not found any renderer on {0} - so just remove it", model.Name()));
        model.SetActive(false);
        World().Destroy(&model);
        return TargetTransform();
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
