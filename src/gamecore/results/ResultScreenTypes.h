#pragma once
// Registers every class of the result screens (part of Korvo::GameCore::RegisterGameCoreTypes).

namespace Korvo::ResultScreen {

/// Idempotent.
void RegisterResultScreenTypes();

}  // namespace Korvo::ResultScreen
