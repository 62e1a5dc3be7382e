#pragma once
// Registers every class of the game flow that content files or saved data may name.

namespace Korvo::GameCore {

/// Idempotent; call after Modules::Core::RegisterModulesTypes().
void RegisterGameCoreTypes();

}  // namespace Korvo::GameCore
