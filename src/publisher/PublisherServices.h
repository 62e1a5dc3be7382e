#pragma once
// The publisher layer's run-time services, bound in the project container.

namespace engine {
class Container;
}

namespace Publisher {

/// Binds in `project` (the project container, with the engine services bound in it already) the publisher's
/// services that stand for process-wide state: the bridge library's managers and plain singletons, its hold on
/// the listener pause, the desktop ads platform's switches, the tool's static instances, the preferences cache,
/// the host flags, the analytics facade and its counters, the placement manager and the sound switches. Each is
/// one object of the container, made on its first resolve. Runs once per container; later calls do nothing.
/// The game's start-up calls it before the project container installs; so do tests that use these classes.
void BindPublisherServices(engine::Container& project);

/// The binding id of the game's own ads (`CallBackADS`, the scene singleton) as the ads contract: the game-flow
/// states that show the game's interstitials inject it under this id, beside the plain contract (the framework's
/// simulator) that the level-fail state and the framework's panels use.
/// BindPublisherServices binds it to the CallBackADS singleton (made on the first resolve).
inline constexpr const char* kCallBackAdsId = "CallBackADS";

}  // namespace Publisher
