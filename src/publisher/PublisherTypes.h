#pragma once
// Registers every class of the publisher layer that content files may name, so the closed type registry
// knows them before anything is read.

namespace Publisher {

/// Idempotent; call once at start-up after Modules::Core::RegisterModulesTypes().
void RegisterPublisherTypes();

}  // namespace Publisher
