#pragma once
// The game event module's installer asset: it runs once, in the project container, when the project installs
// the module framework, so what it binds is project-wide.
#include "engine/core/TypeRegistry.h"
#include "modules/loading/ModuleInstallers.h"

namespace Korvo::Modules::GameEvent::Main {

/// Binds the event's data model (loaded at start-up with every other data model), the event's state hub (single,
/// as itself and its interfaces) and the start-up waiter GameEventWaiter (as an IWaiter, cached).
class Installer final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<Installer>& t);
};

}  // namespace Korvo::Modules::GameEvent::Main
