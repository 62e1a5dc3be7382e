/*
 * Holds one model under its own transform and swaps it on request. The setup calls share one
 * order: empty the holder, attach or create the model, then let Place set its scale, position and
 * rotation and remember it. A setup that gets no usable object still empties the holder and
 * forgets the old model. A new angle takes effect only at the next setup, because only Place
 * applies it.
 */
#include "screens/widgets/CustomUI3DObject.h"

#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "framework/utils/TransformTools.h"

namespace UI {

void CustomUI3DObject::Describe(engine::TypeBuilder<CustomUI3DObject>& t) {
    t.Name("UI.CustomUI3DObject").Base<engine::Component>();
    t.Field("m_TargetTransform", &CustomUI3DObject::m_TargetTransform);
    t.Field("m_CachedTransform", &CustomUI3DObject::m_CachedTransform);
    t.Field("m_EulerAngles", &CustomUI3DObject::m_EulerAngles);
    t.Field("m_LastEulerAngles", &CustomUI3DObject::m_LastEulerAngles);
}

void CustomUI3DObject::Awake() {
    // Fills in the holder itself only when the field has not been set already.
    if (!m_CachedTransform.Get()) m_CachedTransform = &Object();
}

engine::Transform* CustomUI3DObject::TargetTransform() const {
    engine::SceneObject* model = m_TargetTransform.Get();
    return model ? &model->GetTransform() : nullptr;
}

void CustomUI3DObject::ClearModel() { Korvo::Core::Utils::TransformTools::RemoveAllChildren(GetTransform()); }

void CustomUI3DObject::ClearAllBut(engine::SceneObject* keep) {
    // Detached first, because ClearModel would otherwise destroy the very object about to be shown
    // again. An object under another parent is in no danger and stays where it is.
    if (keep && keep->GetTransform().Parent() == &GetTransform()) keep->GetTransform().SetParent(nullptr, true);
    ClearModel();
}

engine::Transform* CustomUI3DObject::Setup(engine::SceneObject* objectTemplate, bool instantiateNewObject) {
    const bool usable = objectTemplate && objectTemplate->IsAlive();
    // The template is spared only when it is itself going to be the model; when a copy is wanted,
    // a template under the holder is cleared with the rest.
    ClearAllBut(usable && !instantiateNewObject ? objectTemplate : nullptr);
    m_LastEulerAngles = m_EulerAngles;
    if (!usable) {
        m_TargetTransform = nullptr;
        return nullptr;
    }
    // Taken before the model is attached, so Place can restore the template's own local scale
    // afterwards.
    const engine::Vec3 scale = objectTemplate->GetTransform().LocalScale();
    engine::SceneObject* model = objectTemplate;
    if (instantiateNewObject) model = World().Instantiate(*objectTemplate, &GetTransform());
    else model->GetTransform().SetParent(&GetTransform(), false);
    return Place(*model, scale);
}

engine::Transform* CustomUI3DObject::Setup(const engine::TemplateAsset* objectTemplate) {
    // An asset is not a child of the holder, so there is nothing to spare and a plain clear will
    // do.
    ClearModel();
    m_LastEulerAngles = m_EulerAngles;
    engine::SceneObject* model = objectTemplate ? engine::Instantiate(*objectTemplate, &GetTransform()) : nullptr;
    if (!model) {
        m_TargetTransform = nullptr;
        return nullptr;
    }
    // The fresh copy's own scale is passed back in, so Place leaves its size unchanged.
    return Place(*model, model->GetTransform().LocalScale());
}

engine::Transform* CustomUI3DObject::SetupInstance(engine::SceneObject* targetObject,
                                                   const ::Modules::Core::Modules::Scripts::UI::IItemView*) {
    const bool usable = targetObject && targetObject->IsAlive();
    ClearAllBut(usable ? targetObject : nullptr);
    if (!usable) {
        m_TargetTransform = nullptr;
        return nullptr;
    }
    targetObject->GetTransform().SetParent(&GetTransform(), false);
    // Unlike Setup, this ignores the object's own scale: one that came in at 0.5 ends up at 1.
    return Place(*targetObject, engine::Vec3(1.0f));
}

engine::Transform* CustomUI3DObject::Place(engine::SceneObject& model, const engine::Vec3& localScale) {
    // Our engine has no cloth simulation, so there is nothing to hold still while the model moves.
    engine::Transform& t = model.GetTransform();
    // These values are relative to the parent, so the callers must have put the model under the
    // holder before this.
    t.SetLocalScale(localScale);
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::math::Euler(m_EulerAngles));
    m_TargetTransform = &model;
    m_LastEulerAngles = m_EulerAngles;
    return &t;
}

}  // namespace UI
