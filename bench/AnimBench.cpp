// Cost of animating posed fighters: one frame of 10 generated dolls (22 bones each) running a clip, with an
// IK pass that drives four limbs with their hints, the look-at and the body, and two rotation constraints per
// doll. Target: at most 20 µs per model per frame in Release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Model.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace {

constexpr int kModels = 10;

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::Vec3;

// What the pose handles do each pass: every goal and hint near the animated pose, full weights.
class Poser final : public engine::Component, public engine::IAnimatorIK {
public:
    float phase = 0.0f;
    void OnAnimatorIK(int) override {
        auto& a = *Object().GetComponent<engine::Animator>();
        phase += 0.05f;
        const Vec3 wobble(0.05f * std::sin(phase), 0.03f * std::cos(phase), 0.0f);
        for (AvatarIKGoal g :
             {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            a.SetIKPosition(g, a.GetIKPosition(g) + wobble);
            a.SetIKRotation(g, a.GetIKRotation(g));
            a.SetIKPositionWeight(g, 1.0f);
            a.SetIKRotationWeight(g, 1.0f);
        }
        for (AvatarIKHint h :
             {AvatarIKHint::LeftKnee, AvatarIKHint::RightKnee, AvatarIKHint::LeftElbow, AvatarIKHint::RightElbow}) {
            a.SetIKHintPosition(h, a.GetIKHintPosition(h) + Vec3(0, 0, 0.3f));
            a.SetIKHintPositionWeight(h, 1.0f);
        }
        a.SetBodyPosition(a.BodyPosition() + wobble);
        a.SetBodyRotation(a.BodyRotation() * engine::math::Euler(0, 10 * std::sin(phase), 0));
        a.SetLookAtPosition(a.BodyPosition() + Vec3(1, 0.5f, 2));
        a.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.5f);
    }
};

void BM_PosedDollsFrame(benchmark::State& state) {
    std::string error;
    auto model = engine::Model::Load(POSEFIGHT_CONTENT_DIR "/fighters/person/Doll.glb", error);
    if (!model) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::TestRuntime rt(1.0f / 60.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddLayer("Base").AddState("run", model->FindClip("run"));
    for (int i = 0; i < kModels; ++i) {
        engine::SceneObject* doll = model->Instantiate(rt.World(), nullptr);
        doll->GetTransform().SetLocalPosition(Vec3(1.5f * i, 0, 0));
        doll->GetComponent<engine::Animator>()->SetController(controller);
        doll->AddComponent<Poser>()->phase = 0.3f * i;
        // Two followers that turn with the chest and the head, as handle helpers do.
        for (const char* source : {"Hips/Spine/Chest", "Hips/Spine/Chest/UpperChest/Neck/Head"}) {
            engine::SceneObject* follower = rt.Create("Follower", &doll->GetTransform());
            auto* c = follower->AddComponent<engine::RotationConstraint>();
            c->AddSource(doll->GetTransform().Find(source)->Object());
            c->SetWeight(0.8f);
        }
    }
    rt.Step(2);
    for (auto _ : state) rt.Rt().Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kModels);
    state.counters["per_model"] =
        benchmark::Counter(kModels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PosedDollsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
