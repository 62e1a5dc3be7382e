#pragma once
// A 3D model shown inside the UI: the holder keeps one model as its only child, at its origin, turned to a
// fixed angle and at the model's own scale. Callers put the model on a layer the UI's camera draws.
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class TemplateAsset;
class Transform;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::UI {
class IItemView;
}

namespace UI {

class CustomUI3DObject final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CustomUI3DObject>& t);

    /// Empties the holder and shows `objectTemplate`: a new copy of it under the holder with
    /// `instantiateNewObject`, else the object itself moved under the holder. The model sits at the holder's
    /// origin with the rotation m_EulerAngles and the template's own local scale. Returns the model's transform;
    /// nullptr without a template (the holder is left empty), so callers must check it.
    engine::Transform* Setup(engine::SceneObject* objectTemplate, bool instantiateNewObject);
    /// The same with a new copy of a template asset.
    engine::Transform* Setup(const engine::TemplateAsset* objectTemplate);
    /// Places an existing object as the model: the holder emptied, the object under it at scale one, position
    /// zero and rotation m_EulerAngles. `itemView` is not used. nullptr for a null or destroyed object.
    engine::Transform* SetupInstance(engine::SceneObject* targetObject,
                                     const ::Modules::Core::Modules::Scripts::UI::IItemView* itemView = nullptr);
    /// Removes every child of the holder (switched off at once, destroyed at the end of the frame).
    void ClearModel();

    /// The model shown; nullptr when there is none or it is gone.
    engine::Transform* TargetTransform() const;
    /// The model's local rotation, Euler degrees.
    void SetEulerAngles(const engine::Vec3& degrees) { m_EulerAngles = degrees; }
    const engine::Vec3& LastEulerAngles() const { return m_LastEulerAngles; }

    void Awake() override;

private:
    /// Clears the holder, keeping `keep` (when it is a child) out of the way.
    void ClearAllBut(engine::SceneObject* keep);
    engine::Transform* Place(engine::SceneObject& model, const engine::Vec3& localScale);

    engine::Handle<engine::SceneObject> m_TargetTransform;
    engine::Handle<engine::SceneObject> m_CachedTransform;  // the holder itself
    engine::Vec3 m_EulerAngles{0.0f};
    engine::Vec3 m_LastEulerAngles{0.0f};
};

}  // namespace UI
