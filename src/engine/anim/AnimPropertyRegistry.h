#pragma once
// The properties a clip can animate, by name, and how each reaches its object. Process-wide: like the type
// registry it holds only code, never per-game state. Other libraries register their own properties
// (the UI adds "CanvasGroup.alpha", "Image.color.a", ...).
//
// Built in:
//   position.x / .y / .z           local position
//   localEulerAngles.x / .y / .z   local rotation as Euler degrees (z, then x, then y)
//   scale.x / .y / .z              local scale
//   active                         the object's own active flag; values > 0.5 mean on (not blended)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class SceneObject;

/// Reads and writes one float on one object. Closures must not keep raw pointers to the object or its
/// components: hold a Handle and skip the write when it reads null.
struct AnimPropertyBinding {
    std::function<float()> get;      ///< current value (cross-fades and layers blend from it)
    std::function<void(float)> set;  ///< writes a sampled value
    bool discrete = false;           ///< an on/off value: never blended, the destination wins at once

    explicit operator bool() const { return get && set; }
};

/// State shared by the bindings made in one bind pass of one animator, per target object and key (the three
/// Euler axes of a transform share one, so each axis write keeps the others' authored angles).
class AnimBindContext {
public:
    /// Empty on the first ask for this target and key; put whatever the binders need to share in it.
    std::shared_ptr<void>& Shared(const SceneObject& target, std::string_view key);

private:
    std::map<std::pair<const SceneObject*, std::string>, std::shared_ptr<void>> m_shared;
};

/// Makes the binding of one property on `target`; an empty binding when `target` lacks what it needs
/// (for example a component).
using AnimBinderFactory = std::function<AnimPropertyBinding(SceneObject& target, AnimBindContext& context)>;

class AnimPropertyRegistry {
public:
    /// Adds or replaces (with a warning) the binder of `property` ("CanvasGroup.alpha").
    static void Register(std::string property, AnimBinderFactory factory);
    static bool Contains(std::string_view property);
    /// The binding of `property` on `target`; empty when the property is unknown or `target` cannot take it.
    static AnimPropertyBinding Bind(std::string_view property, SceneObject& target, AnimBindContext& context);
};

}  // namespace engine
