#pragma once
// Registers every class of the player-data and module framework that content files or saved data may name,
// so the closed type registry knows them before anything is read.

namespace engine {
class Runtime;
}  // namespace engine

namespace Modules::Core {

/// Idempotent; call once at start-up after engine::RegisterEngineTypes() and
/// Korvo::Core::RegisterFrameworkTypes(). Also declares the data models that BindData may bind by class.
void RegisterModulesTypes();

/// Registers the module framework's start-up hook (LoaderConfigs into the project container) with `runtime`.
/// Idempotent.
void RegisterModulesStartupHooks(engine::Runtime& runtime);

}  // namespace Modules::Core
