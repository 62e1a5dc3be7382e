/*
 * Turns show and hide requests into operations, and the start and end of module containers into
 * registry changes and events. A request creates an operation through its factory, keeps it alive
 * in m_running, executes it and then fires a signal carrying it. A starting container has its
 * module registered, its IsShowed watched and its arrival announced; a disposed one goes through
 * the reverse. The registry and m_subscribes must change together, since each subscription belongs
 * to one registered module.
 */
#include "modules/controller/ModulesController.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/time/Runtime.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/signals/ModuleSignals.h"
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::Controller {

ModulesController::~ModulesController() {
    // The handlers capture this controller, so they must be cut off before it is destroyed.
    for (auto& [module, subscription] : m_subscribes) subscription.Dispose();
}

void ModulesController::Describe(engine::TypeBuilder<ModulesController>& t) {
    t.Name("Modules.Core.Modules.Scripts.Controller.ModulesController").Interface<IModulesRegistry>();
    t.Inject(&ModulesController::m_loaderConfigs);
    t.Inject(&ModulesController::m_hideModuleOperationFactory);
    t.Inject(&ModulesController::m_showModuleOperationFactory);
    t.Inject(&ModulesController::m_signalBus);
    t.Inject(&ModulesController::m_container);
    t.Inject(&ModulesController::m_loader);
    t.Inject(&ModulesController::m_runtime);
}

const Loading::LoadingModuleConfig* ModulesController::MainModuleConfig() const {
    return m_loaderConfigs ? m_loaderConfigs->MainModuleConfig() : nullptr;
}

// Holds a strong reference so that an operation outlives a caller who drops the returned pointer.
// It is called before Execute, so a completion during Execute still schedules the release.
void ModulesController::Keep(std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> operation) {
    m_running.push_back(operation);
    // The handler is stored in the operation itself; a strong capture would make the operation own
    // itself and never be freed.
    std::weak_ptr<Korvo::Core::Platform::Commands::AbstractCommand> weak = operation;
    engine::Runtime* runtime = m_runtime;
    operation->AddCompleted([this, weak, runtime](Korvo::Core::Platform::Commands::ICommand&, bool) {
        // Released after the frame: the operation is still inside its own completion here.
        runtime->Tasks().EndOfFrame([this, weak] {
            // The local strong copy keeps the operation alive until the erase has finished, so its
            // destructor does not run while the vector is being changed.
            auto op = weak.lock();
            if (op) std::erase(m_running, op);
        });
    });
}

std::shared_ptr<Operations::ShowModuleOperation> ModulesController::TryShowModule(const std::string& moduleName,
                                                                                  Base::BaseModule::ArgsPtr args) {
    const Loading::LoadingModuleConfig* config = m_loader->GetLoadModuleConfig(moduleName);
    // The validator sees the arguments before they are moved into the operation. On a refusal
    // nothing is created and no signal is fired.
    if (!config || !config->IsCanShow(args)) return nullptr;
    std::shared_ptr<Operations::ShowModuleOperation> operation =
        m_showModuleOperationFactory->Create(moduleName, std::move(args));
    Keep(operation);
    operation->Execute();
    m_signalBus->Fire(Signals::ShowModuleSignal(operation, moduleName));
    return operation;
}

std::shared_ptr<Operations::ShowModuleOperation> ModulesController::TryShowModule(
    const Loading::LoadingModuleConfig& config, Base::BaseModule::ArgsPtr args) {
    // Only the name is used and the config is looked up again, so a config that is not in the
    // loader's list gives null.
    return TryShowModule(config.Name(), std::move(args));
}

std::shared_ptr<Operations::HideModuleOperation> ModulesController::HideModule(const std::string& moduleName) {
    // The search is in the registry, not the configs: a module that is configured but not loaded
    // throws here.
    return HideModule(m_container->GetModule(moduleName));
}

std::shared_ptr<Operations::HideModuleOperation> ModulesController::HideModule(Base::Module& module) {
    std::shared_ptr<Operations::HideModuleOperation> operation = m_hideModuleOperationFactory->Create(&module);
    Keep(operation);
    operation->Execute();
    m_signalBus->Fire(Signals::HideModuleSignal(operation, module.TypeName()));
    return operation;
}

void ModulesController::AddModuleFromContainer(engine::Container& container) {
    std::vector<Base::Module*> modules = container.ResolveAll<Base::Module>();
    // Only this container's own bindings count; a parent's would be another module's.
    std::erase_if(modules, [&container](Base::Module* m) { return m->Container() != &container; });
    if (modules.empty()) throw std::logic_error("Sequence contains no elements: the module container holds no Module");
    // Several modules in one container are reported but not fatal: the first one resolved is
    // registered and the others are ignored.
    if (modules.size() > 1) {
        std::ostringstream text;
        text << "Found many modules for " << reinterpret_cast<std::uintptr_t>(&container) << " that: ";
        for (std::size_t i = 0; i < modules.size(); ++i)
            text << (i ? ", " : "") << modules[i]->Object().Name() << " (" << modules[i]->Type()->FullName() << ")";
        engine::log::Error(text.str());
    }
    Base::Module* module = modules.front();
    Controller::Container record;
    record.Module = module;
    record.View = container.TryResolve<UI::ModuleViewBase>();
    record.Ui = container.TryResolve<UI::DependedUiBase>();
    // Registration comes before the subscription and the event. If the class is already
    // registered, this throws and neither of them happens.
    m_container->AddModuleFromContainer(container, record);
    // Skip(1) drops the value delivered on subscribing, the current state, so only later changes
    // raise events. A module registered while hidden has its first false skipped, and the next
    // true raises OnModuleShowEvent.
    m_subscribes[module] = module->IsShowed().AsObservable().Skip(1).Subscribe([this, module](const bool& shown) {
        if (shown) OnModuleShowEvent.Invoke(module);
        else OnModuleHideEvent.Invoke(module);
    });
    // Raised last, so listeners already find the module in the registry.
    ModuleAddedEvent.Invoke(module);
}

void ModulesController::RemoveModule(engine::Container& container) {
    Base::Module* module = nullptr;
    try {
        module = &m_container->GetModule(container);
    } catch (const ModuleNotFound&) {
        return;  // its registration failed
    }
    // An unloaded module is destroyed (but still readable) when its container goes; at shutdown its memory
    // may be gone first, and then nobody hears of it.
    if (Base::Module* existing = m_container->TryGetExistingModule(container)) ModuleRemoveEvent.Invoke(existing);
    // The pointer serves only as a key here, since the module may already be freed.
    if (auto it = m_subscribes.find(module); it != m_subscribes.end()) {
        it->second.Dispose();
        m_subscribes.erase(it);
    }
    // The record goes last, so listeners of ModuleRemoveEvent can still look the module up.
    m_container->RemoveContainer(container);
}

}  // namespace Modules::Core::Modules::Scripts::Controller
