#pragma once
// Puts a SignalBus into a container.
namespace engine {

class Container;

class SignalBusInstaller {
public:
    /// Binds a SignalBus as a single of `container` (created on first use). Its parent bus is the one the
    /// parent container resolves, if any, so the parent's declarations are visible through it.
    static void Install(Container& container);
};

}  // namespace engine
