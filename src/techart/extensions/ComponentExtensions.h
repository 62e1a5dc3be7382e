#pragma once
// The toolkit's one helper that the game's own code calls: switching the object a component sits on.
namespace engine {
class Component;
}

namespace Korvo::TechArt::Tools::Extensions {

struct ComponentExtensions {
    /// Switches the scene object that holds `component` on or off (with its children, as SceneObject::SetActive
    /// does), not the component alone. A null component logs an error and changes nothing.
    static void SetActive(engine::Component* component, bool value);
};

}  // namespace Korvo::TechArt::Tools::Extensions
