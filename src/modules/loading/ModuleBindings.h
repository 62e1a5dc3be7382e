#pragma once
// Installing a module's components into its container: shared by module templates and module scenes.
#include <vector>

namespace engine {
class Container;
class SceneObject;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::Base {
class BaseModule;
}

namespace Modules::Core::Modules::Scripts::Loading {

/// 1 for a module, 2 for a view, 3 for a UI; any other component logs "Unknown base type for <full name>"
/// and sorts last.
int GetClassOrder(const Base::BaseModule& component);

/// Binds the state behaviours of every animator under the roots (inactive ones included) as their classes
/// and interfaces (queued for injection at the container's start), installs every module component under them (modules, then views, then UIs), and binds
/// the Registrator that registers the module when the container starts and removes it when it is disposed.
void ExtraBindingsFromRootObjects(engine::Container& container, const std::vector<engine::SceneObject*>& roots);

}  // namespace Modules::Core::Modules::Scripts::Loading
