#pragma once
// The framework's run-time services, bound in the project container.

namespace engine {
class Container;
}

namespace Korvo::Core {

/// Binds in `project` (the project container, with the engine services bound in it already) the framework's
/// services that stand for process-wide state: the claimed root singletons, the network check settings, the
/// device change state, the screen, HTTP, pointer and network sources, the panel tables, the animator graph
/// cache and the pending template loads of asset references. Each is one object of the container, made on its
/// first resolve. Also gives the runtime's animators the UI properties (UI::RegisterUIAnimProperties). Runs once
/// per container; later calls do nothing. The game's start-up calls it before the project container installs;
/// so do tests that use these classes.
void BindFrameworkServices(engine::Container& project);

}  // namespace Korvo::Core
