#pragma once
// Bound in every module container: registers the container's module with the controller when the container
// starts, and removes it when the container is disposed (the module template destroyed or its scene unloaded).
#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"

namespace engine {
class Container;
}

namespace Modules::Core::Modules::Scripts::Controller {

/// What a Registrator registers with: the part of ModulesController that module loading needs, so that loading
/// does not depend on the controller that drives it.
class IModulesRegistry {
public:
    virtual ~IModulesRegistry() = default;
    /// Registers the module of a module container; throws for a container without a module or with the second
    /// module of a registered class.
    virtual void AddModuleFromContainer(engine::Container& container) = 0;
    /// Removes the module of a module container.
    virtual void RemoveModule(engine::Container& container) = 0;

    static void Describe(engine::TypeBuilder<IModulesRegistry>& t) {
        t.Name("Modules.Core.Modules.Scripts.Controller.IModulesRegistry");
    }
};

class Registrator final : public engine::di::IDisposable {
public:
    Registrator() = default;
    void Dispose() override;
    /// Before the module container's other disposables: the module leaves the registry while its services
    /// still stand.
    int DisposeOrder() const override { return -1; }

    static void Describe(engine::TypeBuilder<Registrator>& t);

private:
    void Register();

    engine::Container* m_container = nullptr;
    IModulesRegistry* m_controller = nullptr;  // the ModulesController
    bool m_registered = false;
};

}  // namespace Modules::Core::Modules::Scripts::Controller
