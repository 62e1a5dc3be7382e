#pragma once
// The key under which panels and modules file their reactive subscriptions.
#include <cstdint>

namespace Korvo::Core {

/// What is subscribed while initialised (Inactive) lives until de-initialisation; what is subscribed while
/// shown (Show) lives until the next hide. None: before initialisation (never freed by the panel base).
enum class SubscriptionStage : std::int32_t { None = 0, Inactive = 1, Show = 2 };

}  // namespace Korvo::Core
