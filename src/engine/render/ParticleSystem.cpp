/*
 * Emits, moves and retires the particles of one system, either frame by frame or in a single
 * Simulate call. Update scales the frame time and gives it to Advance, which emits for that span
 * of the loop, moves the live particles and lets AfterStep decide whether the system has finished.
 * m_state says whether time runs, m_emitting whether new particles are still due, and m_played
 * whether a stop action is owed; Restart prepares them for each fresh run. Random values all come
 * from m_random, so the number and order of draws are part of what a fixed seed repeats.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// A positive magnitude: MoveParticles adds the minus sign, so a negative gravityModifier makes
// particles rise.
constexpr float kGravity = 9.81f;
// Simulate advances in steps of this many seconds, so rates and gravity act as they do frame by frame.
constexpr float kSimulateStep = 1.0f / 50.0f;
// A loop shorter than this would emit its bursts without end within one frame.
constexpr float kShortestLoop = 0.05f;

}  // namespace

// The numbers must match the enumerators' values in the header. The table is static, so the
// returned span stays valid after the call.
std::span<const EnumName> EnumNames<ParticleSimulationSpace>::Get() {
    static constexpr EnumName kNames[] = {{0, "Local"}, {1, "World"}};
    return kNames;
}

std::span<const EnumName> EnumNames<ParticleStopAction>::Get() {
    static constexpr EnumName kNames[] = {{0, "None"}, {1, "Disable"}, {2, "Destroy"}};
    return kNames;
}

// A new shape needs an entry here and a case in EmitOne; without the case its particles would
// start at the origin, heading along +z.
std::span<const EnumName> EnumNames<ParticleShapeType>::Get() {
    static constexpr EnumName kNames[] = {{0, "Sphere"}, {1, "Hemisphere"}, {2, "Cone"}, {3, "Box"}, {4, "Mesh"}};
    return kNames;
}

void MinMaxFloat::Describe(TypeBuilder<MinMaxFloat>& t) {
    t.Name("Engine.MinMaxFloat");
    t.Field("min", &MinMaxFloat::min);
    t.Field("max", &MinMaxFloat::max);
}

// No ranges are enforced on these fields here. EmitBetween corrects them at use: a negative count
// becomes 0, a maxCount below minCount becomes minCount, and cycleCount counts as at least 1.
void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
    t.Name("Engine.ParticleBurst");
    t.Field("time", &ParticleBurst::time);
    t.Field("minCount", &ParticleBurst::minCount);
    t.Field("maxCount", &ParticleBurst::maxCount);
    t.Field("cycleCount", &ParticleBurst::cycleCount);
    t.Field("repeatInterval", &ParticleBurst::repeatInterval);
    t.Field("probability", &ParticleBurst::probability);
}

void ParticleMainModule::Describe(TypeBuilder<ParticleMainModule>& t) {
    t.Name("Engine.ParticleMainModule");
    t.Field("duration", &ParticleMainModule::duration);
    t.Field("loop", &ParticleMainModule::loop);
    t.Field("startLifetime", &ParticleMainModule::startLifetime);
    t.Field("startSpeed", &ParticleMainModule::startSpeed);
    t.Field("startSize", &ParticleMainModule::startSize);
    t.Field("startColor", &ParticleMainModule::startColor);
    t.Field("gravityModifier", &ParticleMainModule::gravityModifier);
    t.Field("simulationSpace", &ParticleMainModule::simulationSpace);
    t.Field("playOnAwake", &ParticleMainModule::playOnAwake);
    t.Field("maxParticles", &ParticleMainModule::maxParticles);
    t.Field("stopAction", &ParticleMainModule::stopAction);
    t.Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
    t.Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
}

void ParticleEmissionModule::Describe(TypeBuilder<ParticleEmissionModule>& t) {
    t.Name("Engine.ParticleEmissionModule");
    t.Field("enabled", &ParticleEmissionModule::enabled);
    t.Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
    t.Field("rateOverDistance", &ParticleEmissionModule::rateOverDistance);
    t.Field("bursts", &ParticleEmissionModule::bursts);
}

void ParticleShapeModule::Describe(TypeBuilder<ParticleShapeModule>& t) {
    t.Name("Engine.ParticleShapeModule");
    t.Field("enabled", &ParticleShapeModule::enabled);
    t.Field("shapeType", &ParticleShapeModule::shapeType);
    t.Field("radius", &ParticleShapeModule::radius);
    t.Field("angle", &ParticleShapeModule::angle);
    t.Field("boxSize", &ParticleShapeModule::boxSize);
    t.Field("mesh", &ParticleShapeModule::mesh);
    t.Field("useMeshColors", &ParticleShapeModule::useMeshColors);
    t.Field("texture", &ParticleShapeModule::texture);
}

void ParticleColorOverLifetime::Describe(TypeBuilder<ParticleColorOverLifetime>& t) {
    t.Name("Engine.ParticleColorOverLifetime");
    t.Field("enabled", &ParticleColorOverLifetime::enabled);
    t.Field("start", &ParticleColorOverLifetime::start);
    t.Field("end", &ParticleColorOverLifetime::end);
}

void ParticleSizeOverLifetime::Describe(TypeBuilder<ParticleSizeOverLifetime>& t) {
    t.Name("Engine.ParticleSizeOverLifetime");
    t.Field("enabled", &ParticleSizeOverLifetime::enabled);
    t.Field("start", &ParticleSizeOverLifetime::start);
    t.Field("end", &ParticleSizeOverLifetime::end);
}

// Only settings are registered. Run state such as m_state, m_time and the live particles is left
// out.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Name("Engine.ParticleSystem").Base<Component>();
    t.Field("m_main", &ParticleSystem::m_main);
    t.Field("m_emission", &ParticleSystem::m_emission);
    t.Field("m_shape", &ParticleSystem::m_shape);
    t.Field("m_colorOverLifetime", &ParticleSystem::m_colorOverLifetime);
    t.Field("m_sizeOverLifetime", &ParticleSystem::m_sizeOverLifetime);
    t.Field("m_material", &ParticleSystem::m_material);
    t.Field("m_useAutoRandomSeed", &ParticleSystem::m_useAutoRandomSeed);
    t.Field("m_randomSeed", &ParticleSystem::m_randomSeed);
}

// Asks for the Update tick, which drives playback between direct calls.
ParticleSystem::ParticleSystem() { SetTicks(kTickUpdate); }

// Seeds once, before any playback. With the automatic seed each system takes the next one from the
// render system; otherwise m_randomSeed makes the draws repeatable.
void ParticleSystem::Awake() {
    m_system = &Rt().Get<RenderSystem>();
    m_random.InitState(static_cast<std::int32_t>(m_useAutoRandomSeed ? m_system->NextParticleSeed() : m_randomSeed));
}

// Pairs with OnDisable: Add here, Remove there. Play leaves the children out because each child's
// own OnEnable follows its own playOnAwake.
void ParticleSystem::OnEnable() {
    if (!m_system) m_system = &Rt().Get<RenderSystem>();
    m_system->Add(*this);
    if (m_main.playOnAwake && IsStopped()) Play(false);
}

void ParticleSystem::OnDisable() {
    if (m_system) m_system->Remove(*this);
    // Switched off, a system is over: it starts afresh when switched on again.
    m_state = State::Stopped;
    // m_time and m_rateCarry can stay as they are: the state is now Stopped, so the next Play goes
    // through Restart, which resets both.
    m_emitting = false;
    m_particles.clear();
}

// Turning the automatic seed off matters when this is called before Awake, which would otherwise
// replace the seed. Live particles are kept; only later draws change.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    m_useAutoRandomSeed = false;
    m_randomSeed = seed;
    m_random.InitState(static_cast<std::int32_t>(seed));
}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    // This system goes first, then those below it. The child list may contain this system as well,
    // so it is skipped there and fn runs once per system.
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : Object().GetComponentsInChildren<ParticleSystem>())
        if (child != this) fn(*child);
}

// Begins a run from time 0. Setting m_played arms the stop action, which AfterStep carries out
// once at the end of the run.
void ParticleSystem::Restart() {
    m_particles.clear();
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_emitting = true;
    m_played = true;
}

// A playing system is left alone and a paused one resumes with its time and particles intact. A
// stopped one restarts, which also removes particles still alive from the previous run.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) return;
        if (p.m_state == State::Stopped) p.Restart();
        p.m_state = State::Playing;
    });
}

// AfterStep runs at once, so a system with no particles left can carry out its stop action inside
// this call. If particles or child systems are still alive, the action waits and Update asks
// again.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& p) {
        p.m_state = State::Stopped;
        p.m_emitting = false;
        p.m_time = 0.0f;
        if (clear) p.m_particles.clear();
        p.AfterStep();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

// State and loop time are untouched, so a playing system goes on emitting. The fractional particle
// owed by the rate is dropped too.
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.m_particles.clear();
        p.m_rateCarry = 0.0f;
    });
}

// simulationSpeed and useUnscaledTime play no part here: `seconds` is the system's own time.
// Negative, infinite or NaN input counts as 0, which leaves the system paused without advancing.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    ForEach(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart || p.m_state == State::Stopped) p.Restart();
        p.m_state = State::Playing;
        // The last step takes the remainder: 0.05 seconds runs as 0.02, 0.02 and about 0.01.
        for (float left = seconds; left > 0.0f;) {
            const float step = std::min(left, kSimulateStep);
            p.Advance(step);
            left -= step;
        }
        // If the system played out during the steps, AfterStep has already made it Stopped. It
        // must stay so, or Play would resume a finished run instead of starting a new one.
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

// A count of 0 or less emits nothing, and EmitOne still applies maxParticles. Particles emitted
// while stopped are moved by Update; while paused they wait.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsEmitting() || !m_particles.empty()) return true;
    if (!withChildren) return false;
    // The list already reaches the systems below, so each child is asked only about itself.
    for (ParticleSystem* child : Object().GetComponentsInChildren<ParticleSystem>())
        if (child != this && child->IsAlive(false)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), m_particles.size());
    std::copy_n(m_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

// The count is clamped to the size of `in`, so a negative one empties the system. maxParticles is
// not applied here; when the list is over it, EmitOne adds nothing until enough particles have
// died.
void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(in.size())));
    m_particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(m_particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor.ToColor();
    if (m_colorOverLifetime.enabled) {
        // Age runs from 0 at birth to 1 at death: a lifetime of 4 with 1 second left gives 0.75.
        // The clamp covers particles written back with more time left than their lifetime, and a
        // lifetime of 0 counts as fully aged.
        const float age = p.startLifetime > 0.0f ? math::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
        c *= m_colorOverLifetime.start + (m_colorOverLifetime.end - m_colorOverLifetime.start) * age;
    }
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!m_sizeOverLifetime.enabled) return p.startSize;
    const float age = p.startLifetime > 0.0f ? math::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
    // With the default blend from 1 to 0, a particle of start size 2 at age 0.75 is 0.5 across.
    return p.startSize * (m_sizeOverLifetime.start + (m_sizeOverLifetime.end - m_sizeOverLifetime.start) * age);
}

// Local particles go through the object's current matrix, so they follow it when it moves; world
// ones are already placed.
Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (m_main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return Vec3(GetTransform().LocalToWorldMatrix() * Vec4(p.position, 1.0f));
}

void ParticleSystem::Update() {
    const Clock& clock = Rt().Time();
    const float dt = (m_main.useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()) *
                     std::max(m_main.simulationSpeed, 0.0f);
    // Written as !(dt > 0) so that NaN is turned away along with zero. A simulationSpeed of 0 or
    // less therefore freezes the system, including any stop action still waiting.
    if (m_state == State::Paused || !(dt > 0.0f)) return;
    if (m_state == State::Playing) {
        Advance(dt);
    } else {
        // A stopped system still ages the particles left by Stop or Emit. AfterStep is asked again
        // even with none left, because the stop action may be waiting for child systems.
        if (!m_particles.empty()) MoveParticles(dt);
        if (m_played) AfterStep();
    }
}

// Emission comes before movement, so new particles are moved and aged by the whole dt in the same
// step.
void ParticleSystem::Advance(float dt) {
    EmitOverDistance();
    if (m_emitting) {
        const float duration = std::max(m_main.duration, kShortestLoop);
        float left = dt;
        while (left > 0.0f) {
            // Steps are cut at the end of the loop so bursts fire in the right pass. With duration
            // 5, time 4.99 and dt 0.02, it emits for 4.99 to 5, wraps, then emits for 0 to 0.01.
            const float step = std::min(left, duration - m_time);
            EmitBetween(m_time, m_time + step);
            m_time += step;
            left -= step;
            if (m_time >= duration) {
                if (m_main.loop) {
                    m_time = 0.0f;
                } else {
                    m_time = duration;
                    m_emitting = false;
                    break;
                }
            }
            // Ends the loop when a step makes no progress, as when duration was lowered below the
            // current time during play.
            if (step <= 0.0f) break;
        }
    }
    MoveParticles(dt);
    AfterStep();
}

void ParticleSystem::EmitOverDistance() {
    const Vec3 here = GetTransform().Position();
    const bool had = m_hasLastEmitPosition;
    const Vec3 last = m_lastEmitPosition;
    // Stored before the early returns, so distance covered while the emission module is off is not
    // paid out later. The first emitting step has no earlier position and only records one.
    m_lastEmitPosition = here;
    m_hasLastEmitPosition = m_emitting;
    if (!had || !m_emitting || !m_emission.enabled) return;
    // No draw for a system without a distance rate: seeded systems keep their sequence.
    if (!(m_emission.rateOverDistance.max > 0.0f) && !(m_emission.rateOverDistance.min > 0.0f)) return;
    const float rate = m_random.Range(m_emission.rateOverDistance.min, m_emission.rateOverDistance.max);
    if (!(rate > 0.0f)) return;
    // A rate of 2 per unit and a move of 0.75 gives 1.5: one particle now, and 0.5 carried to the
    // next step.
    m_distanceCarry += rate * glm::length(here - last);
    const int n = static_cast<int>(std::floor(m_distanceCarry));
    m_distanceCarry -= static_cast<float>(n);
    Emit(n);
}

// Covers the half-open span from `from` up to but not including `to`. Neighbouring steps share a
// boundary without firing a burst twice, and a burst timed exactly at the loop's end does not
// fire.
void ParticleSystem::EmitBetween(float from, float to) {
    if (!m_emission.enabled || !(to > from)) return;
    const float rate = m_random.Range(m_emission.rateOverTime.min, m_emission.rateOverTime.max);
    if (rate > 0.0f) {
        // The carry makes the rate independent of the frame length. At 10 per second and
        // 0.016-second steps, 0.16 is added each time, so the seventh step reaches 1.12, emits one
        // and keeps 0.12.
        m_rateCarry += rate * (to - from);
        const int n = static_cast<int>(std::floor(m_rateCarry));
        m_rateCarry -= static_cast<float>(n);
        Emit(n);
    }
    for (const ParticleBurst& b : m_emission.bursts)
        for (int c = 0; c < std::max(b.cycleCount, 1); ++c) {
            // Time 1, interval 0.5 and three cycles fire at 1, 1.5 and 2. Cycles that fall at or
            // past the loop's end are lost, not moved into the next loop.
            const float at = b.time + static_cast<float>(c) * std::max(b.repeatInterval, 0.0f);
            if (at < from || at >= to) continue;
            // Each cycle has its own chance. A certain burst makes no draw here, so the random
            // sequence is not shifted.
            if (b.probability < 1.0f && m_random.Value() > b.probability) continue;
            const int lo = std::max(b.minCount, 0), hi = std::max(b.maxCount, lo);
            Emit(m_random.Range(lo, hi + 1));
        }
}

// Builds running totals, so triangles of area 1 and 3 are stored as 1 and 4. A triangle with an
// index out of range adds no area but still gets an entry, because entry k must stand for the
// three indices from 3k.
void ParticleSystem::BuildMeshArea() {
    m_areaMesh = m_shape.mesh.get();
    m_triangleArea.clear();
    if (!m_areaMesh) return;
    const Mesh& m = *m_areaMesh;
    float total = 0.0f;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        float area = 0.0f;
        if (a < m.vertices.size() && b < m.vertices.size() && c < m.vertices.size())
            area = 0.5f * glm::length(glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]));
        total += area;
        m_triangleArea.push_back(total);
    }
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed, and no random values are drawn for it.
    if (static_cast<int>(m_particles.size()) >= std::max(m_main.maxParticles, 0)) return;
    Particle p;
    Vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    Color color = m_main.startColor;
    if (m_shape.enabled) {
        switch (m_shape.shapeType) {
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                direction = m_random.OnUnitSphere();
                if (m_shape.shapeType == ParticleShapeType::Hemisphere) direction.z = std::abs(direction.z);
                // The cube root spreads particles evenly through the volume; a plain random radius
                // would crowd the centre. A draw of 0.125 gives half the radius, and the half-size
                // ball holds an eighth of the volume.
                position = direction * (m_shape.radius * std::cbrt(m_random.Value()));
                break;
            }
            case ParticleShapeType::Cone: {
                const Vec2 disc = m_random.InsideUnitCircle();
                position = Vec3(disc * m_shape.radius, 0.0f);
                // The spread grows from the axis to the rim, as the disc point does.
                const float tilt = glm::radians(std::clamp(m_shape.angle, 0.0f, 90.0f));
                // At the rim the disc vector has length 1, so the direction leans by exactly the
                // cone's angle; at the centre it is straight along +z.
                direction = math::Normalized(Vec3(disc * std::sin(tilt), std::cos(tilt)));
                break;
            }
            case ParticleShapeType::Box:
                position = (Vec3(m_random.Value(), m_random.Value(), m_random.Value()) - 0.5f) * m_shape.boxSize;
                break;
            case ParticleShapeType::Mesh: {
                if (m_shape.mesh.get() != m_areaMesh) BuildMeshArea();
                // With no mesh or no surface area, the particle keeps its defaults: the system's
                // origin, heading along +z.
                if (!m_areaMesh || m_triangleArea.empty() || !(m_triangleArea.back() > 0.0f)) break;
                const Mesh& m = *m_areaMesh;
                // Larger triangles are picked more often. With totals 1 and 4, a draw of 0.5 gives
                // 2, and the first total not below it belongs to the second triangle.
                const float pick = m_random.Value() * m_triangleArea.back();
                const auto it = std::lower_bound(m_triangleArea.begin(), m_triangleArea.end(), pick);
                const std::size_t t = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
                                          it - m_triangleArea.begin(),
                                          static_cast<std::ptrdiff_t>(m_triangleArea.size()) - 1)) * 3;
                const std::uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
                // The three weights add up to 1, which keeps the point inside the triangle. The
                // square root spreads points evenly; without it they would crowd towards the first
                // corner. Draws of 0.25 and 0.5 give weights 0.5, 0.25 and 0.25.
                const float r1 = std::sqrt(m_random.Value()), r2 = m_random.Value();
                const float wa = 1.0f - r1, wb = r1 * (1.0f - r2), wc = r1 * r2;
                position = m.vertices[ia] * wa + m.vertices[ib] * wb + m.vertices[ic] * wc;
                // Without one normal per vertex, the triangle's own face normal is used, whose
                // side depends on the winding order.
                if (m.normals.size() == m.vertices.size())
                    direction = math::Normalized(m.normals[ia] * wa + m.normals[ib] * wb + m.normals[ic] * wc);
                else
                    direction = math::Normalized(
                        glm::cross(m.vertices[ib] - m.vertices[ia], m.vertices[ic] - m.vertices[ia]));
                if (m_shape.useMeshColors) {
                    if (m.colors.size() == m.vertices.size())
                        color *= m.colors[ia].ToColor() * wa + m.colors[ib].ToColor() * wb + m.colors[ic].ToColor() * wc;
                    if (m_shape.texture && m.uv.size() == m.vertices.size()) {
                        const Vec2 uv = m.uv[ia] * wa + m.uv[ib] * wb + m.uv[ic] * wc;
                        color *= m_shape.texture->GetPixelBilinear(uv.x, uv.y);
                    }
                }
                break;
            }
        }
    }
    const float speed = m_random.Range(m_main.startSpeed.min, m_main.startSpeed.max);
    // The small floor keeps the lifetime above zero, so the age calculations can divide by it.
    p.startLifetime = std::max(m_random.Range(m_main.startLifetime.min, m_main.startLifetime.max), 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = m_random.Range(m_main.startSize.min, m_main.startSize.max);
    p.startColor = Color32::From(color);
    p.randomSeed = m_random.NextUInt();
    p.velocity = direction * speed;
    p.position = position;
    if (m_main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        // The full matrix places the particle, but only the rotation turns its velocity, so the
        // object's scale changes where particles start and not how fast they fly.
        p.position = Vec3(t.LocalToWorldMatrix() * Vec4(position, 1.0f));
        p.velocity = t.Rotation() * p.velocity;
    }
    m_particles.push_back(p);
}

void ParticleSystem::MoveParticles(float dt) {
    Vec3 gravity(0.0f, -kGravity * m_main.gravityModifier, 0.0f);
    // Local velocities are in the object's space, so world-down gravity is turned into that space;
    // otherwise particles of a tilted object would fall sideways.
    if (m_main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = math::Inverse(GetTransform().Rotation()) * gravity;
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so this step's gravity already counts in the move. The
        // result depends on step length, which is why Simulate uses small fixed steps.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
}

// Does nothing while particles are due or alive. After that the system counts as stopped, even if
// its stop action must still wait.
void ParticleSystem::AfterStep() {
    if (m_emitting || !m_particles.empty()) return;
    // Played out (or stopped) and the last particle gone.
    m_state = State::Stopped;
    m_time = 0.0f;
    // The stop action waits for the child systems too; Update keeps asking while it is due.
    if (!m_played || IsAlive(true)) return;
    // Cleared before the action, so it happens once per run and anything the action triggers finds
    // it already settled.
    m_played = false;
    switch (m_main.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: Object().SetActive(false); break;
        case ParticleStopAction::Destroy: World().Destroy(&Object()); break;
    }
}

}  // namespace engine
