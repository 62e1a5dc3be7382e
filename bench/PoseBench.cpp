// Cost of posing the doll with one finger: per frame, the finger's ray and world point, the held handle's plane,
// clamp and minimum height, then the doll's animator step with its IK pass, in which every pose handle acts.
// BM_PoseDragFrame measures those pieces; BM_PoseDragWholeFrame a whole frame of a scene holding only the doll,
// its camera and the touch driver. Target: at most 50 µs per drag frame in Release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/IPlayerInfo.h"
#include "modules/ModulesTypes.h"

namespace {

using engine::Vec3;

class BenchPerson final : public engine::Component, public Fighters::IPlayerInfo {
public:
    bool IsLanding() const override { return false; }
    bool NeedStartPose() const override { return false; }
    void SetNeedStartPose(bool) override {}
    engine::Quat ChestRotation() const override { return m_chest; }
    Vec3 PersonMeshPosition() const override { return GetTransform().Position(); }
    bool IsPlayer() const override { return false; }
    static void Describe(engine::TypeBuilder<BenchPerson>& t) { t.Name("Bench.Pose.Person").Base<engine::Component>(); }

private:
    engine::Quat m_chest = engine::math::Euler(0.0f, 90.0f, 0.0f);
};

/// The doll facing +x at the origin, a camera in front of it, the rig set up and the right hand held by finger 0.
struct DragScene {
    engine::TestRuntime rt;
    engine::Camera* camera = nullptr;
    Fighters::IKController* rig = nullptr;
    Fighters::DummyManager* manager = nullptr;
    Fighters::DummyController* hand = nullptr;
    std::string error;

    DragScene() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Modules::Core::RegisterModulesTypes();
        engine::TypeOf<BenchPerson>();
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        catalogue.Index(POSEFIGHT_CONTENT_DIR);
        engine::LayerSettings::Apply(rt.Rt());
        engine::PhysicsSettings::Apply(rt.Rt());
        engine::SceneObject* eye = rt.Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->GetTransform().SetPosition(Vec3(0.1f, 0.85f, -2.6f));
        camera = eye->AddComponent<engine::Camera>();
        const engine::AssetLocation* location = catalogue.Find("Fighters/Persons/Person_girl_0");
        auto* asset = location ? engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*location)) : nullptr;
        engine::SceneObject* doll = asset ? engine::Instantiate(*asset, nullptr, nullptr) : nullptr;
        if (!doll) {
            error = "the doll template did not load";
            return;
        }
        doll->GetTransform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
        auto* person = doll->AddComponent<BenchPerson>();
        rig = doll->GetComponent<Fighters::IKController>();
        manager = rt.Create("DummyManager")->AddComponent<Fighters::DummyManager>();
        rt.Rt().Get<engine::ProjectContext>().GetContainer().Inject(*manager);
        rig->InitDummies(person);
        rt.Step(3);
        manager->Init(rig);
        manager->AddFingerEventListeners();
        for (Fighters::DummyController* d : rig->DummyControllers()) {
            d->OnWeaponSetItemSelected();
            if (d->Object().Name() == "RightHand") hand = d;
        }
        rt.Step();
        if (!hand) {
            error = "no right-hand handle";
            return;
        }
        const Vec3 at = camera->WorldToScreenPoint(hand->GetTransform().Position());
        rt.Rt().Get<engine::Input>().PushPointerDown(0, engine::Vec2(at.x, at.y));
        rt.Step();
        if (manager->SelectedDummy() != hand) error = "the finger did not take the right hand";
    }

    /// A screen point on a small circle around the hand's start, for frame `i`.
    engine::Vec2 Point(int i) const {
        const Vec3 centre = camera->WorldToScreenPoint(Vec3(0.25f, 1.05f, -0.2f));
        const float a = 0.2f * static_cast<float>(i);
        return engine::Vec2(centre.x + 60.0f * std::cos(a), centre.y + 60.0f * std::sin(a));
    }
};

void BM_PoseDragFrame(benchmark::State& state) {
    DragScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    engine::Animator* animator = scene.rig->Animator();
    engine::Finger finger;
    finger.index = 0;
    int i = 0;
    for (auto _ : state) {
        finger.screenPosition = scene.Point(i++);
        scene.manager->OnFingerUpdate(finger);
        animator->Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(scene.hand->GetTransform().Position());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseDragFrame)->Unit(benchmark::kMicrosecond);

void BM_PoseDragWholeFrame(benchmark::State& state) {
    DragScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    engine::Input& input = scene.rt.Rt().Get<engine::Input>();
    int i = 0;
    for (auto _ : state) {
        input.PushPointerMove(0, scene.Point(i++));
        scene.rt.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseDragWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
