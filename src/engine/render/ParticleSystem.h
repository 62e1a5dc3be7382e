#pragma once
// A particle system: emits particles over time and in bursts from a shape, moves them each frame (their
// speed, gravity), and draws them as camera-facing squares in its material. It simulates headless too, so
// effects can be stepped, read and recoloured in tests.
//
// Timing: while playing, the system's time runs from 0 to the main module's duration (then starts over when
// looping, or stops emitting); particles emitted so far live on for their lifetime. Particles move in the
// Update stage by the frame's scaled time (unscaled with useUnscaledTime). "withChildren" calls reach every
// particle system on the objects below this one too (each with its own settings).
//
// States: stopped (time 0, nothing emitted until Play), playing, paused (after Simulate or Pause: nothing
// moves until Play, which carries on from the paused time).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSystem;

/// A value that is a constant (min == max) or drawn uniformly between two constants for each particle.
struct MinMaxFloat {
    float min = 1.0f;
    float max = 1.0f;
    static void Describe(TypeBuilder<MinMaxFloat>& t);
};

/// A timed emission of a number of particles.
struct ParticleBurst {
    float time = 0.0f;          ///< seconds from the start of each loop
    int minCount = 30;
    int maxCount = 30;          ///< the count is drawn between min and max (inclusive)
    int cycleCount = 1;         ///< how many times it fires per loop
    float repeatInterval = 0.01f;  ///< seconds between cycles
    float probability = 1.0f;   ///< chance of each cycle firing
    static void Describe(TypeBuilder<ParticleBurst>& t);
};

enum class ParticleSimulationSpace : std::uint8_t {
    Local,  ///< particles move with the system's object
    World,  ///< particles stay where they were emitted in the world
};
enum class ParticleStopAction : std::uint8_t {
    None,
    Disable,  ///< the object is switched off when the system has stopped and its last particle died
    Destroy,  ///< the object is destroyed then
};
enum class ParticleShapeType : std::uint8_t {
    Sphere,      ///< from inside a ball of the radius, outwards
    Hemisphere,  ///< the half of the ball towards +z
    Cone,        ///< from a disc of the radius, along +z spread by the angle
    Box,         ///< from inside the box, along +z
    Mesh,        ///< from a random point on the mesh's surface, along its normal
};
template <>
struct EnumNames<ParticleSimulationSpace> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<ParticleStopAction> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<ParticleShapeType> {
    static std::span<const EnumName> Get();
};

struct ParticleMainModule {
    float duration = 5.0f;  ///< seconds of one loop
    bool loop = true;
    MinMaxFloat startLifetime{5.0f, 5.0f};  ///< seconds
    MinMaxFloat startSpeed{5.0f, 5.0f};     ///< world units per second
    MinMaxFloat startSize{1.0f, 1.0f};      ///< world units across
    Color startColor{1.0f};
    float gravityModifier = 0.0f;  ///< times the physics gravity (9.81 down)
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    static void Describe(TypeBuilder<ParticleMainModule>& t);
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxFloat rateOverTime{10.0f, 10.0f};  ///< particles per second
    MinMaxFloat rateOverDistance{0.0f, 0.0f};  ///< particles per world unit the system's object moves (trails)
    std::vector<ParticleBurst> bursts;
    static void Describe(TypeBuilder<ParticleEmissionModule>& t);
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  ///< cone: degrees from +z at the rim
    Vec3 boxSize{1.0f};
    /// Mesh shape: the surface particles start on (in the system's space); null emits from the system's
    /// position.
    std::shared_ptr<const Mesh> mesh;
    /// Mesh shape: multiply the start colour by the mesh's colour where the particle starts (and by the
    /// texture's colour at that point when a texture is set).
    bool useMeshColors = true;
    std::shared_ptr<Texture2D> texture;
    static void Describe(TypeBuilder<ParticleShapeModule>& t);
};

/// A straight blend over each particle's life, multiplied with its start colour.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start{1.0f};
    Color end{1.0f, 1.0f, 1.0f, 0.0f};
    static void Describe(TypeBuilder<ParticleColorOverLifetime>& t);
};

/// A straight blend over each particle's life, multiplied with its start size.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
    static void Describe(TypeBuilder<ParticleSizeOverLifetime>& t);
};

/// One live particle, as read and written by Get/SetParticles.
struct Particle {
    Vec3 position{0.0f};  ///< in the system's simulation space
    Vec3 velocity{0.0f};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  ///< seconds left; a particle at 0 or below is removed when written back
    float startSize = 1.0f;
    Color32 startColor{255, 255, 255, 255};
    std::uint32_t randomSeed = 0;
};

class ParticleSystem final : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);
    ParticleSystem();

    ParticleMainModule& Main() { return m_main; }
    const ParticleMainModule& Main() const { return m_main; }
    ParticleEmissionModule& Emission() { return m_emission; }
    ParticleShapeModule& Shape() { return m_shape; }
    ParticleColorOverLifetime& ColorOverLifetime() { return m_colorOverLifetime; }
    ParticleSizeOverLifetime& SizeOverLifetime() { return m_sizeOverLifetime; }
    /// What the particles draw with ("Engine/Particles"); null draws soft white dots tinted by each particle.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    void Play(bool withChildren = true);
    /// Stops emitting; the live particles go on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// With `restart`: back to time 0 with no particles, then `seconds` advanced at once (as if played); the
    /// system is left paused, so Play carries on from there. Without: advances from where it is.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now, whatever the state.
    void Emit(int count);

    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return m_state == State::Stopped; }
    /// True while it will still emit (playing or paused within its duration).
    bool IsEmitting() const { return m_state != State::Stopped && m_emitting; }
    /// True while it emits or has live particles (with the child systems, when asked).
    bool IsAlive(bool withChildren = true) const;
    /// Seconds into the current loop.
    float Time() const { return m_time; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    /// Copies up to out.size() live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Every live particle.
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Replaces the live particles with the first `count` of `in` (the rest are removed); particles with no
    /// life left are dropped.
    void SetParticles(std::span<const Particle> in, int count);
    /// The colour a particle draws with now: its start colour times the colour over its lifetime.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    /// Where `p` is in the world.
    Vec3 WorldPosition(const Particle& p) const;

    /// The seed of this system's random draws; a fixed seed (with useAutoRandomSeed off) repeats exactly.
    void SetRandomSeed(std::uint32_t seed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void Restart();
    void Advance(float dt);
    void EmitBetween(float from, float to);
    /// Emits for the distance the object moved since the last emitting step (rate over distance).
    void EmitOverDistance();
    void EmitOne();
    void MoveParticles(float dt);
    void AfterStep();
    void BuildMeshArea();

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetime m_colorOverLifetime;
    ParticleSizeOverLifetime m_sizeOverLifetime;
    std::shared_ptr<Material> m_material;
    bool m_useAutoRandomSeed = true;
    std::uint32_t m_randomSeed = 0;

    State m_state = State::Stopped;
    bool m_emitting = false;
    bool m_played = false;  // played since it last finished: the stop action is still to come
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;  // fractional particles owed by the rate
    float m_distanceCarry = 0.0f;  // fractional particles owed by the rate over distance
    Vec3 m_lastEmitPosition{0.0f};
    bool m_hasLastEmitPosition = false;  // m_lastEmitPosition holds where the last emitting step was
    std::vector<Particle> m_particles;
    Random m_random;
    // Mesh shape: the running triangle areas, built when the mesh changes.
    const Mesh* m_areaMesh = nullptr;
    std::vector<float> m_triangleArea;
    RenderSystem* m_system = nullptr;
};

}  // namespace engine
