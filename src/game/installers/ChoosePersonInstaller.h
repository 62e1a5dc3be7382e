#pragma once
// The choose-person level's configuration installer: the configs it lists (the task texts among them), then the
// level's four signals in its container. Signals its container sees declared already (the game installer
// declares every game signal for the run) are left as they are, so no declaration hides the run's one.
#include "engine/core/TypeRegistry.h"
#include "modules/loading/ModuleInstallers.h"

namespace ChoosePerson::Installers {

class ChoosePersonInstaller final : public Modules::Core::Modules::Scripts::Loading::ConfigsInstaller {
public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<ChoosePersonInstaller>& t);
};

}  // namespace ChoosePerson::Installers
