#pragma once
// What the result screens need of a class that the game screens provide: the holder of a 3D model shown inside
// a panel. It is optional: without a holder the screens show no model.
#include "engine/core/TypeRegistry.h"

namespace engine {
class SceneObject;
class TemplateAsset;
}  // namespace engine

namespace Korvo::ResultScreen {

/// A component that shows one 3D model inside a panel (the game's UI model holders).
class IModelHolder {
public:
    virtual ~IModelHolder() = default;
    /// Removes the holder's children, then places a copy of `model` (instantiate true) or `model` itself under
    /// the holder; returns the placed object, or the previous one when `model` is null.
    virtual engine::SceneObject* Setup(engine::SceneObject* model, bool instantiate) = 0;
    /// The same with a copy of an object template.
    virtual engine::SceneObject* Setup(engine::TemplateAsset* model) = 0;
    /// Removes every child of the holder.
    virtual void ClearModel() = 0;

    static void Describe(engine::TypeBuilder<IModelHolder>& t) { t.Name("Korvo.ResultScreen.IModelHolder"); }
};

}  // namespace Korvo::ResultScreen
