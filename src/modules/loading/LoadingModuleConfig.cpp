/*
 * Maps a module's description from content and turns it into answers and bindings: whether its
 * template can be loaded, whether it can be shown, and what it adds to a container. Injection runs
 * InitFromContainer, which passes the container to Init so that the validator is queued for its
 * own injection before IsCanShow relies on it.
 */
#include "modules/loading/LoadingModuleConfig.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/di/Container.h"
#include "modules/loading/ModuleInstallers.h"

namespace Modules::Core::Modules::Scripts::Loading {

void SceneLoadingSettings::Describe(engine::TypeBuilder<SceneLoadingSettings>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.SceneLoadingSettings");
    t.Field("m_mode", &SceneLoadingSettings::m_mode);
    t.Field("m_name", &SceneLoadingSettings::m_name);
}

void LoadingModuleConfig::Describe(engine::TypeBuilder<LoadingModuleConfig>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoadingModuleConfig");
    t.Field("m_validator", &LoadingModuleConfig::m_validator);
    t.Field("m_installer", &LoadingModuleConfig::m_installer);
    t.Field("m_configs", &LoadingModuleConfig::m_configs);
    t.Field("m_name", &LoadingModuleConfig::m_name);
    t.Field("m_loadMode", &LoadingModuleConfig::m_loadMode);
    t.Field("m_scenes", &LoadingModuleConfig::m_scenes);
    t.Field("m_moduleRef", &LoadingModuleConfig::m_moduleRef);
    t.InjectOptional(&LoadingModuleConfig::m_injectedContainer);
    t.Init(&LoadingModuleConfig::InitFromContainer);
}

// An already resolved asset is enough without a catalogue. An unresolved reference needs its key
// to be known there, so with a null catalogue the answer is false.
bool LoadingModuleConfig::IsAssetRefValid(const engine::AssetCatalogue* catalogue) const {
    if (!m_moduleRef.IsValid()) return false;
    return m_moduleRef.GetAsset() || (catalogue && catalogue->IsValidKey(m_moduleRef.Key()));
}

// The container is an optional injection and may be null. The pointer is dropped after use, so the
// config keeps no link to a container it does not own.
void LoadingModuleConfig::InitFromContainer() {
    if (m_injectedContainer) Init(*m_injectedContainer);
    m_injectedContainer = nullptr;
}

void LoadingModuleConfig::Init(engine::Container& container) {
    if (!m_validator.Get()) return;
    // Queueing needs the object together with its class, which the asset wrapper carries; an asset
    // of another kind fails the cast and is not queued.
    if (const auto* asset = dynamic_cast<const engine::ConfigAsset*>(m_validator.GetAsset()))
        container.QueueForInject(asset->Object(), asset->Class());
}

bool LoadingModuleConfig::IsCanShow(const Base::BaseModule::ArgsPtr& args) const {
    Base::ModuleShowValidator* validator = m_validator.Get();
    return !validator || validator->CanShow(args);
}

// The address of a member is never null, so the null-list exception of ConfigsInstaller cannot
// arise from here.
void LoadingModuleConfig::InstallConfigs(engine::Container& container) const {
    ConfigsInstaller::InstallBindings(container, &m_configs);
}

void LoadingModuleConfig::InstallBindings(engine::Container& container) const {
    if (auto* installer = m_installer.Get()) installer->InstallBindings(container);
}

}  // namespace Modules::Core::Modules::Scripts::Loading
