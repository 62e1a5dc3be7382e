#pragma once
// The base of the debug-console pages that open feature modules: each page is one option container of the
// console, its options grouped under the category "Modules".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/DebugConsole.h"

namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}

namespace Modules::Core::Modules::Scripts::Debug {

/// Made and queued for injection by ScriptableModuleInstaller::InitDebug; lives for the run.
class ModuleDebugShow {
public:
    static constexpr const char* DebugCategory = "Modules";

    virtual ~ModuleDebugShow() = default;

    /// Run by the container when it injects the page: adds the page's options to the debug console.
    void Init();

    /// The injected controller the options open modules through; null before injection.
    Controller::ModulesController* ModulesController() const { return m_modulesController; }

    static void Describe(engine::TypeBuilder<ModuleDebugShow>& t);

protected:
    /// The page's options (each in the category DebugCategory).
    virtual std::vector<engine::DebugOption> Options() = 0;

private:
    Controller::ModulesController* m_modulesController = nullptr;  // injected
    engine::DebugConsole* m_debugConsole = nullptr;                // injected
    // The console may outlive the page: its options do nothing once this is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Modules::Core::Modules::Scripts::Debug
