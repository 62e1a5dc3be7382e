#pragma once
// Switching the scene object a component sits on.
namespace engine {
class Component;
}

namespace Korvo::TechArt::Tools::Extensions {

class ComponentExtensions {
public:
    /// Switches the object holding `component` on (true) or off (false), with everything below it. A null
    /// or destroyed component is an error in the log and changes nothing.
    static void SetActive(engine::Component* component, bool value);
};

}  // namespace Korvo::TechArt::Tools::Extensions
