#pragma once
// The game's own start in a benchmark's runtime, as the executable starts it: the framework's, the modules'
// and the game's start-up hooks and services, the content indexed, the saved data opened, the layer and physics
// settings applied, the before-scene-load hooks run and the project installed. The caller loads the start scene.
#include <filesystem>

#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "game/GameStartup.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherServices.h"

namespace bench {

/// False when the content folder did not index (nothing else is done then).
inline bool BootGame(engine::Runtime& runtime, const std::filesystem::path& content, const std::filesystem::path& data) {
    engine::Container& project = runtime.Get<engine::ProjectContext>().GetContainer();
    Korvo::Core::RegisterFrameworkStartupHooks(runtime);
    Modules::Core::RegisterModulesStartupHooks(runtime);
    Game::RegisterGameStartupHooks(runtime);
    Korvo::Core::BindFrameworkServices(project);
    Modules::Core::BindModulesServices(project);
    Publisher::BindPublisherServices(project);
    if (!runtime.Get<engine::AssetCatalogue>().Index(content)) return false;
    runtime.Get<engine::PreferencesService>().Open(data);
    engine::LayerSettings::Apply(runtime);
    engine::PhysicsSettings::Apply(runtime);
    runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
    runtime.Get<engine::ProjectContext>().Install();
    return true;
}

}  // namespace bench
