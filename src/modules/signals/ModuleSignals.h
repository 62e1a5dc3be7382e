#pragma once
// Announced on the project signal bus right after a module show or hide operation was executed, before it
// starts at the end of the frame: a subscriber may still chain a module or a panel into a hide.
#include <memory>
#include <string>
#include <utility>

namespace Modules::Core::Modules::Scripts::Operations {
class ShowModuleOperation;
class HideModuleOperation;
}  // namespace Modules::Core::Modules::Scripts::Operations

namespace Modules::Core::Modules::Scripts::Signals {

struct ShowModuleSignal {
    ShowModuleSignal(std::shared_ptr<Operations::ShowModuleOperation> operation, std::string moduleName)
        : Operation(std::move(operation)), ModuleName(std::move(moduleName)) {}
    std::shared_ptr<Operations::ShowModuleOperation> Operation;
    std::string ModuleName;  ///< the requested name
};

struct HideModuleSignal {
    HideModuleSignal(std::shared_ptr<Operations::HideModuleOperation> operation, std::string moduleName)
        : Operation(std::move(operation)), ModuleName(std::move(moduleName)) {}
    std::shared_ptr<Operations::HideModuleOperation> Operation;
    std::string ModuleName;  ///< the module's class name
};

}  // namespace Modules::Core::Modules::Scripts::Signals
