/*
 * Binds a SignalBus that is created when first resolved and linked to the parent container's bus;
 * without one it becomes a root.
 */
#include "engine/di/SignalBusInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace engine {

void SignalBusInstaller::Install(Container& container) {
    container.Bind<SignalBus>()
        .FromMethod([](Container& c) {
            SignalBus* parent = c.Parent() ? c.Parent()->TryResolve<SignalBus>() : nullptr;
            return std::make_unique<SignalBus>(parent);
        })
        .AsSingle();
}

}  // namespace engine
