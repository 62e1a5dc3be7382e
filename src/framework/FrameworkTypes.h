#pragma once
// Registers every framework class that content files or saved data may name, so the closed type registry
// knows them before anything is read.

namespace engine {
class Runtime;
}  // namespace engine

namespace Korvo::Core {

/// Idempotent; call once at start-up after engine::RegisterEngineTypes().
void RegisterFrameworkTypes();

/// Registers the framework's hooks that run before the first scene loads (they put the framework's installers
/// into the project container) with `runtime`. Idempotent.
void RegisterFrameworkStartupHooks(engine::Runtime& runtime);

}  // namespace Korvo::Core
