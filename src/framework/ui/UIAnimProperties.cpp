/*
 * Lets animator clips drive a canvas group's alpha and the two axes of a rect's anchored position.
 * A registered factory is given a target object, looks for the component on it and returns a
 * getter and a setter. Both hold a handle, so a binding that outlasts its component reads 0 and
 * writes nothing.
 */
#include "framework/ui/UIAnimProperties.h"

#include <string>

#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Core::UI {

namespace {

void RegisterOnce(engine::AnimPropertyRegistry& registry, const std::string& property,
                  engine::AnimBinderFactory factory) {
    // The UI library may provide its own binder one day; keep that one.
    if (!registry.Contains(property)) registry.Register(property, std::move(factory));
}

// Makes the factory for one axis of the position, where 0 is x and 1 is y.
engine::AnimBinderFactory AnchoredPositionAxis(int axis) {
    return [axis](engine::SceneObject& target, engine::AnimBindContext&) -> engine::AnimPropertyBinding {
        auto* rect = target.GetComponent<engine::RectTransform>();
        // A target without the component gets an empty binding, with neither getter nor setter.
        if (!rect) return {};
        engine::Handle<engine::RectTransform> handle(rect);
        engine::AnimPropertyBinding binding;
        binding.get = [handle, axis] {
            auto* r = handle.Get();
            return r ? r->AnchoredPosition()[axis] : 0.0f;
        };
        binding.set = [handle, axis](float value) {
            auto* r = handle.Get();
            if (!r) return;
            // The position can be set only as a whole here, so the current one is read first to
            // keep the other axis: (10, 20) with axis 1 and value 5 becomes (10, 5).
            engine::Vec2 position = r->AnchoredPosition();
            position[axis] = value;
            r->SetAnchoredPosition(position);
        };
        return binding;
    };
}

}  // namespace

void RegisterUIAnimProperties(engine::Runtime& runtime) {
    auto& registry = runtime.Get<engine::AnimPropertyRegistry>();
    RegisterOnce(registry, "CanvasGroup.alpha", [](engine::SceneObject& target, engine::AnimBindContext&) -> engine::AnimPropertyBinding {
        auto* group = target.GetComponent<engine::CanvasGroup>();
        if (!group) return {};
        engine::Handle<engine::CanvasGroup> handle(group);
        engine::AnimPropertyBinding binding;
        binding.get = [handle] {
            auto* g = handle.Get();
            return g ? g->Alpha() : 0.0f;
        };
        binding.set = [handle](float value) {
            if (auto* g = handle.Get()) g->SetAlpha(value);
        };
        return binding;
    });
    RegisterOnce(registry, "RectTransform.anchoredPosition.x", AnchoredPositionAxis(0));
    RegisterOnce(registry, "RectTransform.anchoredPosition.y", AnchoredPositionAxis(1));
}

}  // namespace Korvo::Core::UI
