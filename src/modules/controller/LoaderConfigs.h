#pragma once
// The module framework's configuration installer asset (the built-in resource "LoaderConfigs"): every module
// config in load order and the main module; its install binds the controller, the registry and the loader,
// each module's project-wide bindings, and the module framework's own services (MetaCoreInstaller).
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/di/Installer.h"
#include "framework/interfaces/IOrder.h"
#include "modules/loading/LoadingModuleConfig.h"

namespace engine {
class ProjectContext;
class Runtime;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::Loading {

class LoaderConfigs final : public engine::ConfigInstaller, public Korvo::Core::Platform::Interfaces::IOrder {
public:
    static constexpr const char* kResourcePath = "LoaderConfigs";
    /// The optional configuration installer the pre-install hook appends.
    static constexpr const char* kConfigsInstallerPath = "ConfigsInstaller";

    /// The asset from the built-in resources; null (error in the log) when missing.
    static LoaderConfigs* Load(engine::Runtime& runtime);
    /// Registers OnPreInstallProjectScope with the project context; run once before it installs.
    static void ProjectScopeRegistration(engine::Runtime& runtime);
    /// Puts "LoaderConfigs" first among the configuration installers, appends "ConfigsInstaller" when it
    /// exists, and sorts the list by Order.
    static void OnPreInstallProjectScope(engine::ProjectContext& context);
    /// Reads both installers' lists of configuration assets (every module's and those of "ConfigsInstaller")
    /// without installing anything, and answers one line for each entry that does not resolve to a config:
    /// the install would skip it and leave whatever injects it uninitialised. Each line is also an error in
    /// the log. Empty when everything is there, or when neither resource exists.
    static std::vector<std::string> MissingRequiredConfigs(engine::Runtime& runtime);

    /// The module shown at the end of start-up; null when none is set.
    LoadingModuleConfig* MainModuleConfig() const { return m_mainModuleConfig.Get(); }
    void SetMainModuleConfig(engine::AssetRef<LoadingModuleConfig> config) { m_mainModuleConfig = std::move(config); }
    /// Every module config, in load order (entries that did not resolve are left out).
    std::vector<LoadingModuleConfig*> Configs() const;

    /// Always -50: after the framework's CoreLoaderConfigs, before the game's installers.
    int Order() const override { return -50; }
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<LoaderConfigs>& t);

    std::vector<engine::AssetRef<LoadingModuleConfig>> m_configs;
    engine::AssetRef<LoadingModuleConfig> m_mainModuleConfig;
};

/// Binds the player's data models, the factories of the module commands and operations, the module signals
/// and the start-up sub-loader.
class MetaCoreInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Modules::Core::Modules::Scripts::Loading
