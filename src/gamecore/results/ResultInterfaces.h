#pragma once
// What the result screens need of two classes that other parts of the game provide: the two values of the
// game's tuning asset that the lose panel and the coin-profit widget read, and the holder of a 3D model shown
// inside a panel. Both are optional: without a binding (or a holder) the screens use the tuning's defaults
// and show no model.
#include "engine/core/TypeRegistry.h"

namespace engine {
class SceneObject;
class TemplateAsset;
}  // namespace engine

namespace Korvo::ResultScreen {

/// The game's tuning asset as the result screens read it (the values are its properties of the same names).
class IResultScreenTuning {
public:
    virtual ~IResultScreenTuning() = default;
    /// The lose panel offers a revive on sub-levels after the first; default false.
    virtual bool IsAdsReloadSegment() const = 0;
    /// Seconds before the coin-profit widget's no-thanks button shows; default 2.5.
    virtual float DelayShowButtonNoThanks() const = 0;

    static constexpr bool kDefaultIsAdsReloadSegment = false;
    static constexpr float kDefaultDelayShowButtonNoThanks = 2.5f;

    static void Describe(engine::TypeBuilder<IResultScreenTuning>& t) {
        t.Name("Korvo.ResultScreen.IResultScreenTuning");
    }
};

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
