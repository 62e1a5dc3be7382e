#pragma once
// The properties a clip can animate, by name, and how each reaches its object: one table per runtime
// (rt.Get<AnimPropertyRegistry>()), which its animators bind through. Other libraries register their own
// properties with it (the game's UI adds "CanvasGroup.alpha", "RectTransform.anchoredPosition.x", ...).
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
#include <unordered_map>
#include <utility>

namespace engine {

class Runtime;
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
    /// Holds the built-in properties above.
    explicit AnimPropertyRegistry(Runtime& runtime);
    AnimPropertyRegistry(const AnimPropertyRegistry&) = delete;
    AnimPropertyRegistry& operator=(const AnimPropertyRegistry&) = delete;

    /// Adds or replaces (with a warning) the binder of `property` ("CanvasGroup.alpha").
    void Register(std::string property, AnimBinderFactory factory);
    bool Contains(std::string_view property) const;
    /// The binding of `property` on `target`; empty when the property is unknown or `target` cannot take it.
    AnimPropertyBinding Bind(std::string_view property, SceneObject& target, AnimBindContext& context) const;

private:
    std::unordered_map<std::string, AnimBinderFactory> m_factories;
};

}  // namespace engine
