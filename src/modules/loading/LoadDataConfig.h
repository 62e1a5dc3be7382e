#pragma once
// A configuration asset naming a module whose data is loaded by a runnable command. Nothing in the game
// creates or reads one; the class exists so that content naming it still loads.
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/commands/AbstractCommand.h"

namespace Modules::Core::Modules::Scripts::Loading {

class LoadDataConfig {
public:
    virtual ~LoadDataConfig() = default;

    const std::string& ModuleName() const { return moduleName; }
    /// Has no implementation: always throws std::logic_error (a programming error to call it).
    virtual std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> GetRunnable();

    static void Describe(engine::TypeBuilder<LoadDataConfig>& t);

private:
    std::string moduleName;
};

}  // namespace Modules::Core::Modules::Scripts::Loading
