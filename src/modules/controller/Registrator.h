#pragma once
// Bound in every module container: registers the container's module with the controller when the container
// starts, and removes it when the container is disposed (the module template destroyed or its scene unloaded).
#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"

namespace engine {
class Container;
}

namespace Modules::Core::Modules::Scripts::Controller {

class ModulesController;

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
    ModulesController* m_controller = nullptr;
    bool m_registered = false;
};

}  // namespace Modules::Core::Modules::Scripts::Controller
