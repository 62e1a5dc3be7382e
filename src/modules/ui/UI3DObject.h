#pragma once
// A holder of a 3D model inside a panel: it shows one object template (or an existing object) as its only
// child, turned to a fixed angle and scaled and moved so that the model's visible extent fills a box set in
// the template, whatever the model's own size and pivot. Callers put the model on a layer the UI's camera
// draws.
#include "engine/core/Handle.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {
class TemplateAsset;
}

namespace Modules::Core::Modules::Scripts::UI {

/// View options of a shown item.
class IItemView {
public:
    virtual ~IItemView() = default;
    /// Times the fitted scale.
    virtual float MultipleScale() const = 0;
    virtual bool NeedOverrideRotation() const = 0;
    /// Local Euler angles in degrees, used in place of the holder's when NeedOverrideRotation.
    virtual engine::Vec3 OverrideRotation() const = 0;
};

class UI3DObject final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UI3DObject>& t);

    /// Removes every child of the holder (switched off at once, destroyed at the end of the frame).
    void ClearModel();
    /// Shows a copy of `objectTemplate` (instantiate) or the object itself, moved under the holder, fitted into
    /// the border box. Returns the model's transform; with no template, or a model without a visible mesh
    /// (removed), the previous model's transform, which this call has just removed (so null).
    engine::Transform* Setup(engine::SceneObject* objectTemplate, bool instantiate);
    /// The same with a copy of a template asset.
    engine::Transform* Setup(const engine::TemplateAsset* objectTemplate);
    /// Shows an existing object with `itemView`'s options (scale factor, rotation override); null options act as
    /// a factor of 1 without override. A model without a visible mesh is removed with an error.
    engine::Transform* SetupInstance(engine::SceneObject* targetObject, const IItemView* itemView);

    /// The box (holder space) the model is fitted into; the model's box as last measured (world space).
    const engine::Bounds& BorderBounds() const { return m_BorderBounds; }
    void SetBorderBounds(const engine::Bounds& box) { m_BorderBounds = box; }
    const engine::Bounds& NewObjectBounds() const { return m_NewObjectBounds; }
    /// The model's local rotation, Euler degrees.
    void SetEulerAngles(const engine::Vec3& degrees) { m_EulerAngles = degrees; }
    /// The last model set up; null once it is gone.
    engine::Transform* TargetTransform() const;

private:
    engine::Transform* Fit(engine::SceneObject& model, engine::Vec3 scale, const IItemView* view, bool logEmpty);

    engine::Bounds m_BorderBounds{engine::Vec3(0.0f), engine::Vec3(1.0f)};
    engine::Bounds m_NewObjectBounds;
    engine::Handle<engine::SceneObject> m_TargetTransform;
    engine::Vec3 m_EulerAngles{0.0f};
    engine::Vec3 m_LastEulerAngles{0.0f};
};

}  // namespace Modules::Core::Modules::Scripts::UI
