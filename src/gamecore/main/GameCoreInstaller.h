#pragma once
// The game-core module's installer assets: they run once, in the project container, when the project installs
// the module framework, and bind the flow's services for the whole run.
#include "engine/core/TypeRegistry.h"
#include "modules/loading/ModuleInstallers.h"

namespace Korvo::GameCore::Main {

/// The game's installer: the game-core data model, the level resource loader factory, the state hub (as itself
/// and all its interfaces), the SessionArgs signal, the result-screen sequence (CustomResultScreenController), the
/// result-data filler and the result screens' data model.
class CustomGameCoreInstaller final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<CustomGameCoreInstaller>& t);
};

/// The framework's default; the same bindings with the library's ResultScreenController.
class Installer final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<Installer>& t);
};

}  // namespace Korvo::GameCore::Main
