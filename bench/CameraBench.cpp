// Cost of one frame of the fight rig at 540x960 while the silhouettes frame: the player's doll and four enemies
// on a floor, the fight rig's run-pose shot live (its group framed by the brain), and five silhouette cameras
// (four enemies and the damaging objects) rendering into their 250x310 textures, their framing started again
// every frame (the first frames of a show, when every follower moves). With the window backend on this
// machine's renderer (Mesa's software renderer under Xvfb), waiting for the picture each frame;
// BM_FightRigFrameWithoutSilhouettes is the same frame with the silhouette cameras off, so the difference is
// what the silhouettes cost. The Headless pair is the CPU side alone (framing, cameras, no drawing). Target: the
// whole frame within 16.7 ms, the silhouettes at most 25 % of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/backend/NullBackend.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "fighters/FightersTestSupport.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "levels/LevelsTypes.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "levels/fight/CustomLevelInfo.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherTypes.h"
#if POSEFIGHT_WINDOW
#include <epoxy/gl.h>

#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace {

#if POSEFIGHT_WINDOW

constexpr int kEnemies = 4;

/// The fight scene built from the shipped content in a runtime of its own, attached to `backend`.
struct FightRigScene {
    explicit FightRigScene(engine::IBackend& backend) {
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        Publisher::RegisterPublisherTypes();
        Korvo::Modules::Shop::RegisterShopItemTypes();
        Levels::RegisterLevelsTypes();
        engine::Runtime& runtime = rig.rt.Rt();
        auto& catalogue = runtime.Get<engine::AssetCatalogue>();
        if (!catalogue.Index(POSEFIGHT_CONTENT_DIR)) {
            Fail("the content did not index");
            return;
        }
        engine::LayerSettings::Apply(runtime);
        engine::PhysicsSettings::Apply(runtime);
        backend.Attach(runtime);

        engine::SceneObject* sun = rig.rt.Create("Sun");
        sun->GetTransform().SetRotation(engine::math::Euler(45.0f, 30.0f, 0.0f));
        sun->AddComponent<engine::Light>();
        engine::SceneObject* floor = rig.rt.Create("Floor");
        floor->GetTransform().SetPosition(engine::Vec3(1.0f, -0.1f, 4.0f));
        floor->GetTransform().SetLocalScale(engine::Vec3(24.0f, 0.2f, 34.0f));
        floor->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
        floor->AddComponent<engine::MeshRenderer>();

        // The level with the player at x = -1 and the enemies from x = 0.8 on, 1.5 apart, facing each other.
        engine::SceneObject* levelObject = rig.rt.Create("Level");
        level = levelObject->AddComponent<Mono::CustomLevels::CustomLevelInfo>();
        engine::SceneObject* playerObject = rig.rt.Create("Player");
        playerObject->GetTransform().SetPositionAndRotation(engine::Vec3(-1.0f, 0.0f, 0.0f), engine::math::Euler(0.0f, 90.0f, 0.0f));
        auto* player = playerObject->AddComponent<Mono::Person::Player::Player>();
        if (auto* doll = Load<engine::TemplateAsset>("Fighters/Persons/Person_girl_0"))
            engine::Instantiate(*doll, &playerObject->GetTransform(), &rig.Container());
        rig.Container().Bind<Mono::Person::Player::Player>().FromInstance(player);
        const char* poses[kEnemies] = {"Fighters/Enemies/Enemy_guard", "Fighters/Enemies/Enemy_overhead",
                                       "Fighters/Enemies/Enemy_lunge", "Fighters/Enemies/Enemy_kick"};
        std::vector<engine::Transform*> seconds;
        for (int i = 0; i < kEnemies; ++i) {
            auto* asset = Load<engine::TemplateAsset>(poses[i]);
            engine::SceneObject* enemy = asset ? engine::Instantiate(*asset, &levelObject->GetTransform(), &rig.Container()) : nullptr;
            if (!enemy) {
                Fail(std::string("no enemy ") + poses[i]);
                return;
            }
            enemy->GetTransform().SetPositionAndRotation(engine::Vec3(0.8f + 1.5f * static_cast<float>(i), 0.0f, 0.0f),
                                                         engine::math::Euler(0.0f, -90.0f, 0.0f));
            seconds.push_back(&enemy->GetTransform());
        }
        level->SetFollowSecondCameraTransforms(seconds);
        rig.Container().Inject(*level);
        // A saw beside the runway for the damaging-objects picture.
        engine::SceneObject* saw = rig.rt.Create("Saw");
        saw->GetTransform().SetPosition(engine::Vec3(1.5f, 0.4f, 1.6f));
        saw->GetTransform().SetLocalScale(engine::Vec3(0.8f));
        saw->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cylinder));
        saw->AddComponent<engine::MeshRenderer>();
        auto* sawBox = saw->AddComponent<engine::BoxCollider>();
        auto* sawBounds = saw->AddComponent<Mono::Cameras::DamagingObjectsSilhouetteBounds>();
        sawBounds->m_boxCollider = sawBox;

        // The game camera with its brain, and the level's fight rig in its run-pose shot.
        engine::SceneObject* gameCamera = rig.rt.Create("Main Camera");
        gameCamera->SetTag(engine::Camera::kMainCameraTag);
        gameCamera->AddComponent<engine::Camera>()->SetFieldOfView(50.0f);
        gameCamera->AddComponent<engine::CameraBrain>();
        auto* rigAsset = Load<engine::TemplateAsset>("Levels/Cameras/FightCameraRig");
        engine::SceneObject* rigObject = rigAsset ? engine::Instantiate(*rigAsset, &levelObject->GetTransform(), &rig.Container()) : nullptr;
        auto* states = rigObject ? rigObject->GetComponent<Mono::CameraStates::CameraStatesManager>() : nullptr;
        if (!states) {
            Fail("no fight rig");
            return;
        }
        states->Init(level);
        states->SetAnimatorTrigger(Mono::CameraStates::Triggers::kRunPose);

        // The silhouette rig of the game scene: four enemy cameras and the damaging objects' one.
        engine::SceneObject* root = rig.rt.Create("Silhouettes");
        root->SetActive(false);
        silhouettes = root->AddComponent<Managers::SilhouetteCamerasManager>();
        for (int i = 0; i <= kEnemies; ++i) {
            engine::SceneObject* object = rig.rt.Create("SilhouetteCamera" + std::to_string(i), &root->GetTransform());
            auto* camera = object->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
            camera->SetBackgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
            camera->SetFarClipPlane(14.0f);
            auto* follower = object->AddComponent<Mono::Cameras::CameraSilhouetteFollower>();
            follower->m_camera = camera;
            follower->m_cameraSilhouetteFollowerSettings.PosOffset = engine::Vec3(0.0f, 0.0f, -7.0f);
            cameras.push_back(camera);
            if (i == kEnemies) {
                silhouettes->m_damagingObjectsSilhouetteCamera = camera;
                silhouettes->m_cameraDamagingObjectsSilhouetteFollower = follower;
            } else {
                silhouettes->m_enemySilhouetteCameras.emplace_back(camera);
                silhouettes->m_cameraEnemySilhouetteFollowers.emplace_back(follower);
            }
        }
        root->SetActive(true);
        std::vector<Mono::Person::Enemy::Enemy*> enemies = level->Enemies();
        silhouettes->SetupEnemies(enemies);
        std::vector<Mono::Cameras::DamagingObjectsSilhouetteBounds*> damaging{sawBounds};
        silhouettes->SetupDamagingObjects(damaging);
        for (engine::Camera* camera : cameras) silhouettes->SetSilhouetteCamera(camera, 250, 310);
        rig.rt.Step(60);  // the models in place, the shot settled
        ok = level->Enemies().size() == static_cast<std::size_t>(kEnemies);
        if (!ok) error = "the enemies did not come up";
    }

    template <class T>
    T* Load(const std::string& key) {
        auto& catalogue = rig.rt.Rt().Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.Find(key);
        return location ? engine::AssetTraits<T>::Cast(catalogue.LoadNow(*location)) : nullptr;
    }
    void Fail(std::string why) { error = std::move(why); }
    /// The silhouettes drawing and framing from the start of a show (every follower moves), or all off.
    void Silhouettes(bool on) {
        for (engine::Camera* camera : cameras) camera->SetEnabled(on);
        silhouettes->SetIsBoundsCalculating(on);
    }

    fighters_test::FightersRig rig;
    Mono::CustomLevels::CustomLevelInfo* level = nullptr;
    Managers::SilhouetteCamerasManager* silhouettes = nullptr;
    std::vector<engine::Camera*> cameras;
    bool ok = false;
    std::string error;
};

/// Frames of the scene; in the window waiting for each picture, headless (nothing drawn) for the CPU side alone.
void RunFightRigFrames(benchmark::State& state, bool silhouettes, bool window) {
    std::unique_ptr<engine::IBackend> backend;
    engine::BackendOptions options;  // 540x960
    options.vsync = false;
    if (window) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            state.SkipWithError("no display: DISPLAY is not set");
            return;
        }
        backend = std::make_unique<engine::SdlGlBackend>();
    } else {
        backend = std::make_unique<engine::NullBackend>();
    }
    if (!backend->Open(options)) {
        state.SkipWithError("no window could be opened");
        return;
    }
    FightRigScene scene(*backend);
    if (!scene.ok) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.Silhouettes(silhouettes);
    for (auto _ : state) {
        // Every frame as the first of a show: the common range and size start again, so every follower frames.
        if (silhouettes) scene.silhouettes->SetIsBoundsCalculating(true);
        scene.rig.rt.Rt().Frame(1.0f / 60.0f);
        if (window) glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const engine::FrameDrawCounts counts = backend->LastFrameCounts();
    state.counters["draw_calls"] = counts.drawCalls;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
}

void BM_FightRigFrameWithSilhouettes(benchmark::State& state) { RunFightRigFrames(state, true, true); }
void BM_FightRigFrameWithoutSilhouettes(benchmark::State& state) { RunFightRigFrames(state, false, true); }
void BM_FightRigFrameWithSilhouettesHeadless(benchmark::State& state) { RunFightRigFrames(state, true, false); }
void BM_FightRigFrameWithoutSilhouettesHeadless(benchmark::State& state) { RunFightRigFrames(state, false, false); }
BENCHMARK(BM_FightRigFrameWithSilhouettes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FightRigFrameWithoutSilhouettes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FightRigFrameWithSilhouettesHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRigFrameWithoutSilhouettesHeadless)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
