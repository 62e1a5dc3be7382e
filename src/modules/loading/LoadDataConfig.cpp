/*
 * Registers the module name as a content field and makes GetRunnable throw, so a derived class has
 * to override it before a command can be obtained.
 */
#include "modules/loading/LoadDataConfig.h"

#include <stdexcept>

namespace Modules::Core::Modules::Scripts::Loading {

void LoadDataConfig::Describe(engine::TypeBuilder<LoadDataConfig>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadDataConfig");
    t.Field("moduleName", &LoadDataConfig::moduleName);
}

std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> LoadDataConfig::GetRunnable() {
    throw std::logic_error("LoadDataConfig.GetRunnable has no implementation");
}

}  // namespace Modules::Core::Modules::Scripts::Loading
