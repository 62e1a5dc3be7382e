#pragma once
// Registers every engine class that content files may name, so the closed type registry knows them before
// any content is read.

namespace engine {

/// Idempotent; call once at start-up (the game and the content check do).
void RegisterEngineTypes();

}  // namespace engine
