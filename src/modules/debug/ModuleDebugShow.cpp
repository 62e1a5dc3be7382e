/*
 * Gives the page's options to the debug console after injection, wrapping every action so that it
 * runs only while the page exists.
 */
#include "modules/debug/ModuleDebugShow.h"

#include "modules/controller/ModulesController.h"

namespace Modules::Core::Modules::Scripts::Debug {

void ModuleDebugShow::Describe(engine::TypeBuilder<ModuleDebugShow>& t) {
    t.Name("Modules.Core.Modules.Scripts.Debug.ModuleDebugShow");
    t.Inject(&ModuleDebugShow::m_modulesController);
    t.Inject(&ModuleDebugShow::m_debugConsole);
    t.Init(&ModuleDebugShow::Init);
}

void ModuleDebugShow::Init() {
    if (!m_debugConsole) return;
    std::vector<engine::DebugOption> options = Options();
    for (engine::DebugOption& option : options) {
        // The old action moves into the closure before the assignment replaces it. Capturing
        // m_alive itself would keep it from ever expiring.
        option.action = [alive = std::weak_ptr<int>(m_alive), action = std::move(option.action)] {
            if (!alive.expired() && action) action();
        };
    }
    m_debugConsole->AddOptionContainer(this, std::move(options));
}

}  // namespace Modules::Core::Modules::Scripts::Debug
