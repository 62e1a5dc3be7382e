#pragma once
// A start-up loader run beside the others once the waiters are done; its progress goes into the loading bar.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/commands/AbstractCommand.h"

namespace Korvo::Core::Platform::Interfaces {

class IAppSubLoader {
public:
    virtual ~IAppSubLoader() = default;
    /// 0 to 1.
    virtual engine::ReadOnlyReactiveProperty<float> LoadingProgress() const = 0;
    /// The command doing the loading; nullptr leaves this loader out.
    virtual std::shared_ptr<Commands::AbstractCommand> GetLoader() = 0;

    static void Describe(engine::TypeBuilder<IAppSubLoader>& t) {
        t.Name("Korvo.Core.Platform.Interfaces.IAppSubLoader");
    }
};

}  // namespace Korvo::Core::Platform::Interfaces
