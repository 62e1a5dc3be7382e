#pragma once
// Registers every framework class that content files or saved data may name, so the closed type registry
// knows them before anything is read.

namespace Korvo::Core {

/// Idempotent; call once at start-up after engine::RegisterEngineTypes().
void RegisterFrameworkTypes();

}  // namespace Korvo::Core
