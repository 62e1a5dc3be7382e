/*
 * Makes a runtime's engine services available for injection and teaches its asset kinds how to
 * handle engine content. The asset half stands apart, so a runtime that only loads content can
 * take it without the container bindings. The binding half runs the asset half first, then fills
 * the project container, and a check at its top keeps both from running twice for one runtime.
 */
#include "engine/EngineServices.h"

#include "engine/anim/ModelAsset.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Localization.h"
#include "engine/platform/audio/AudioClip.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Has no guard of its own: a second call on the same `kinds` repeats each registration, so call
// either this or BindEngineServices for a runtime.
void RegisterEngineAssetKinds(AssetKinds& kinds) {
    ModelAsset::RegisterKind(kinds);
    MaterialAsset::RegisterKind(kinds);
    RenderTextureAsset::RegisterKind(kinds);
    RenderSettings::RegisterSceneSection(kinds);
    AudioClip::RegisterKind(kinds);
}

void BindEngineServices(Runtime& runtime) {
    ProjectContext& project = runtime.Get<ProjectContext>();
    // The SceneManager binding doubles as the "already done" mark. It is tested before the asset
    // kinds are registered, so a repeat call skips both halves; binding SceneManager elsewhere
    // first would skip them too.
    if (project.GetContainer().HasBinding<SceneManager>()) return;
    RegisterEngineAssetKinds(runtime.Get<AssetKinds>());
    project.BindService<SceneManager>();
    project.BindService<AssetCatalogue>();
    project.BindService<TweenManager>();
    project.BindService<UiSystem>();
    project.BindService<Input>();
    project.BindService<Localization>();
    project.BindService<HttpClient>();
    project.BindService<DebugConsole>();
    project.BindService<AudioSystem>();
    project.BindService<Haptics>();
    project.BindService<HostBridge>();
    project.BindService<ApplicationState>();
    project.BindService<RenderSystem>();
    project.BindService<PhysicsWorld>();
    project.BindService<RenderSettings>();
}

}  // namespace engine
