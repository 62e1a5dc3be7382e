#pragma once
// The module framework's run-time services, bound in the project container.

namespace engine {
class Container;
}

namespace Modules::Core {

/// Binds in `project` (the project container) the game's layer indices, looked up by name on the first resolve.
/// Runs once per container; later calls do nothing. The game's start-up calls it before the project container
/// installs, after Korvo::Core::BindFrameworkServices; so do tests that use these classes.
void BindModulesServices(engine::Container& project);

}  // namespace Modules::Core
