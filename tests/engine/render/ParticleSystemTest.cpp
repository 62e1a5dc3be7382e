// Particle systems headless: simulation by a time step, reading and recolouring live particles, bursts, loops
// and duration, the mesh shape with the mesh's colours, child systems and the stop actions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

/// A burst of `count` at time 0, no rate, lifetime `life`, seeded.
ParticleSystem* Burst(TestRuntime& rt, int count, float life, const char* name = "Burst",
                      Transform* parent = nullptr) {
    SceneObject* o = rt.Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    // A fixed seed makes the random start values repeat from run to run, which the position and
    // colour counts below depend on.
    ps->SetRandomSeed(3);
    ps->Main().playOnAwake = false;
    ps->Main().loop = false;
    ps->Main().duration = 1.0f;
    // Both ends of the range are equal, so a particle lives for exactly `life` seconds and its age
    // can be checked closely.
    ps->Main().startLifetime = {life, life};
    ps->Main().startSpeed = {1.0f, 1.0f};
    // With no rate, the burst is the only source of particles, so counts can be compared exactly.
    ps->Emission().rateOverTime = {0.0f, 0.0f};
    ps->Emission().bursts = {ParticleBurst{0.0f, count, count, 1, 0.01f, 1.0f}};
    ps->Shape().shapeType = ParticleShapeType::Sphere;
    ps->Shape().radius = 0.5f;
    return ps;
}

TEST(ParticleSystem, SimulateRestartsThenAdvancesAndLeavesItPaused) {
    TestRuntime rt;
    ParticleSystem* ps = Burst(rt, 20, 1.0f);
    // Restarts at time 0, fires the burst and advances 0.1 s, which leaves 1.0 - 0.1 = 0.9 s of
    // life.
    ps->Simulate(0.1f);
    EXPECT_TRUE(ps->IsPaused());
    ASSERT_EQ(ps->ParticleCount(), 20);
    for (const Particle& p : ps->Particles()) EXPECT_NEAR(p.remainingLifetime, 0.9f, 1e-4f);
    // Paused: frames move nothing.
    const Vec3 before = ps->Particles()[0].position;
    rt.Step(10);
    EXPECT_EQ(ps->Particles()[0].position, before);
    // A second restart gives the same burst again, not more.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    // Without restart it carries on: the burst does not fire again and the particles age.
    ps->Simulate(0.5f, true, false);
    EXPECT_EQ(ps->ParticleCount(), 20);
    // The call above takes the children along (second argument) but does not restart (third), so
    // 0.9 - 0.5 leaves 0.4 s.
    EXPECT_NEAR(ps->Particles()[0].remainingLifetime, 0.4f, 1e-4f);
    // Play carries on from the paused time, and the particles die at the end of their life.
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // The 0.4 s of life left run out, and the system's time reaches 0.1 + 0.5 + 0.45 = 1.05 s,
    // past the duration of 1. Both must happen before it counts as stopped.
    rt.StepSeconds(0.45);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped()) << "played out: not looping, duration over, nothing alive";
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, LiveParticlesAreReadRecolouredAndWrittenBack) {
    TestRuntime rt;
    ParticleSystem* ps = Burst(rt, 12, 2.0f);
    ps->Main().startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    ps->Simulate(0.1f);
    // Smaller than the 12 live particles, so the copy has to end at the size of the span.
    std::vector<Particle> particles(8);
    ASSERT_EQ(ps->GetParticles(particles), 8) << "no more than the span holds";
    particles.resize(static_cast<std::size_t>(ps->ParticleCount()));
    ASSERT_EQ(ps->GetParticles(particles), 12);
    for (const Particle& p : particles) EXPECT_EQ(p.startColor, (Color32{255, 0, 0, 255}));
    for (std::size_t i = 0; i < particles.size(); ++i)
        particles[i].startColor = i % 2 ? Color32{0, 0, 255, 255} : Color32{255, 255, 255, 128};
    particles[0].remainingLifetime = 0.0f;  // a dead particle is dropped when written
    // Only the first 10 of the 12 entries are written, and entry 0 is dead, so 9 remain. The rest
    // move down in order: old entry 1, blue, becomes 0, and old entry 2, half-transparent white,
    // becomes 1.
    ps->SetParticles(particles, 10);
    ASSERT_EQ(ps->ParticleCount(), 9);
    EXPECT_EQ(ps->Particles()[0].startColor, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(ps->Particles()[1].startColor, (Color32{255, 255, 255, 128}));
    EXPECT_EQ(ps->CurrentColor(ps->Particles()[1]), (Color32{255, 255, 255, 128}.ToColor()));
    ps->Play();
    rt.Step();
    EXPECT_EQ(ps->Particles()[0].startColor, (Color32{0, 0, 255, 255})) << "the colour stays while it plays";
}

TEST(ParticleSystem, LoopsFireTheirBurstsEachLoopAndRatesEmitOverTime) {
    TestRuntime rt;
    ParticleSystem* ps = Burst(rt, 5, 10.0f);
    ps->Main().loop = true;
    ps->Main().duration = 0.5f;
    // Particles live for 10 s, so none dies in the 1.2 s and the count is the sum of three bursts
    // of 5.
    ps->Simulate(1.2f);
    EXPECT_EQ(ps->ParticleCount(), 15) << "bursts at 0, 0.5 and 1.0";
    EXPECT_TRUE(ps->IsEmitting());

    ParticleSystem* rate = Burst(rt, 0, 10.0f, "Rate");
    rate->Emission().bursts.clear();
    rate->Emission().rateOverTime = {20.0f, 20.0f};
    rate->Simulate(0.5f);
    // 20 a second for 0.5 s is 10; the tolerance of one allows for a particle falling due right at
    // the end.
    EXPECT_NEAR(rate->ParticleCount(), 10, 1);
    rate->Main().maxParticles = 12;
    // The one-second duration has 0.5 s left, enough for about 10 more particles on top of the
    // first 10, so the limit of 12 is what stops the count.
    rate->Simulate(1.0f, true, false);
    EXPECT_EQ(rate->ParticleCount(), 12) << "capped";
}

TEST(ParticleSystem, AMeshShapeStartsParticlesOnTheSurfaceInTheMeshsColours) {
    TestRuntime rt;
    ParticleSystem* ps = Burst(rt, 200, 1.0f);
    // Without speed the particles stay where they were born, so their positions can be checked
    // against the surface.
    ps->Main().startSpeed = {0.0f, 0.0f};
    ps->Main().startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    // A plane whose left half is red and right half blue (per vertex, no blending across the middle).
    Mesh m;
    // Two separate rectangles with a gap between x = -1 and x = 1. They share no vertices, so no
    // triangle mixes red with blue and no particle may start in the gap.
    m.vertices = {{-2, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {-2, 0, 1}, {1, 0, -1}, {2, 0, -1}, {2, 0, 1}, {1, 0, 1}};
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    m.colors = {red, red, red, red, blue, blue, blue, blue};
    m.indices = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    // The vertices were written directly, so the bounds have to be brought up to date before the
    // mesh is shared as const.
    m.RecalculateBounds();
    ps->Shape().shapeType = ParticleShapeType::Mesh;
    ps->Shape().mesh = std::make_shared<const Mesh>(m);
    ps->Simulate(0.01f);
    int reds = 0, blues = 0;
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
        ASSERT_GE(std::abs(p.position.x), 1.0f - 1e-4f);
        // The mesh colour is multiplied by the start colour: alpha 255 * 0.5 = 127.5, hence 128
        // with a tolerance of one for rounding.
        const Color32 expected = p.position.x < 0 ? Color32{255, 0, 0, 128} : Color32{0, 0, 255, 128};
        EXPECT_NEAR(p.startColor.r, expected.r, 1);
        EXPECT_NEAR(p.startColor.b, expected.b, 1);
        EXPECT_NEAR(p.startColor.a, expected.a, 1) << "times the start colour";
        (p.position.x < 0 ? reds : blues)++;
    }
    EXPECT_EQ(reds + blues, 200);
    // Each half covers 1 by 2 units, so about 100 of the 200 particles fall on each; 60 leaves
    // room for the random spread.
    EXPECT_GT(reds, 60) << "both halves have the same area";
    EXPECT_GT(blues, 60);
}

TEST(ParticleSystem, ChildSystemsFollowAndTheStopActionDestroysTheObjectWhenAllIsOver) {
    TestRuntime rt;
    ParticleSystem* parent = Burst(rt, 4, 0.3f, "Explosion");
    ParticleSystem* child = Burst(rt, 6, 0.6f, "Sparks", &parent->GetTransform());
    parent->Main().duration = 0.2f;
    child->Main().duration = 0.2f;
    // Children are included by default, so the child's burst fires as well.
    parent->Simulate(0.1f);
    EXPECT_EQ(child->ParticleCount(), 6) << "simulated with its parent";
    parent->Simulate(0.1f, false);
    EXPECT_EQ(child->ParticleCount(), 6) << "not restarted without children";
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);

    // The object is destroyed further down; the handle then reads as null, where a plain pointer
    // would dangle.
    Handle<SceneObject> object = &parent->Object();
    // Stops parent and child and clears their particles, so that Play starts both from the
    // beginning and their bursts fire again.
    parent->Stop(true, true);
    parent->Main().stopAction = ParticleStopAction::Destroy;
    parent->Play();
    // At 0.45 s the parent's particles, living 0.3 s, are gone while the child's, living 0.6 s,
    // are not. The 0.5 s after that ends them too, and only then does the stop action run.
    rt.StepSeconds(0.45);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_GT(child->ParticleCount(), 0);
    EXPECT_TRUE(object.Get()) << "a child still has particles alive";
    rt.StepSeconds(0.5);
    EXPECT_FALSE(object.Get()) << "destroyed once the child played out too";
}

TEST(ParticleSystem, PlayOnAwakeStartsWhenEnabledAndStopKeepsTheLiveParticles) {
    TestRuntime rt;
    SceneObject* o = rt.Create("Effect");
    // Inactive while the component is added and set up, so it cannot start before its burst is in
    // place; activating the object is what starts it.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Emission().bursts = {ParticleBurst{}};
    EXPECT_TRUE(ps->IsStopped());
    o->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    rt.Step();
    EXPECT_EQ(ps->ParticleCount(), 30) << "the default burst; the rate of 10 a second owes less than one yet";
    // By default a stop only ends emission. The system is then stopped and alive at once, and the
    // live particles go on ageing.
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_TRUE(ps->IsAlive());
    const int alive = ps->ParticleCount();
    rt.Step();
    EXPECT_EQ(ps->ParticleCount(), alive) << "nothing new after stop";
    // The second argument also removes the live particles.
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    o->SetActive(false);
    EXPECT_TRUE(ps->IsStopped());
}

}  // namespace
}  // namespace engine
