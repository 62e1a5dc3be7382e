#include "modules/loading/Registrator.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Modules::Core::Modules::Scripts::Controller {

void Registrator::Describe(engine::TypeBuilder<Registrator>& t) {
    t.Name("Modules.Core.Modules.Scripts.Controller.Registrator").Interface<engine::di::IDisposable>();
    t.Inject(&Registrator::m_container);
    t.Inject(&Registrator::m_controller);
    t.Init(&Registrator::Register);
}

void Registrator::Register() {
    try {
        m_controller->AddModuleFromContainer(*m_container);
        m_registered = true;
    } catch (const std::exception& e) {
        // Bad module content (no module, or a second module of a registered class) must not stop the game.
        engine::log::Error(std::string("Registrator: the module was not registered: ") + e.what());
    }
}

void Registrator::Dispose() {
    if (!m_registered) return;
    m_registered = false;
    m_controller->RemoveModule(*m_container);
}

}  // namespace Modules::Core::Modules::Scripts::Controller
