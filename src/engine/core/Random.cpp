/*
 * Turns four words of state into integers, floats, rotations and points. Each sampler draws
 * through NextUInt, the float ones by way of Value, so one call shifts the results of all later
 * ones. Draws sit in separate statements, which fixes their order; swapping two changes seeded
 * results.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::uint32_t kSeedMultiplier = 1812433253u;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

Random::Random() { InitState(0); }

Random::Random(std::int32_t seed) { InitState(seed); }

void Random::InitState(std::int32_t seed) {
    // Negative seeds wrap: -1 becomes 4294967295. Seed 0 gives s1 = 1, so no seed produces an
    // all-zero state.
    m_state.s0 = static_cast<std::uint32_t>(seed);
    m_state.s1 = m_state.s0 * kSeedMultiplier + 1u;
    m_state.s2 = m_state.s1 * kSeedMultiplier + 1u;
    m_state.s3 = m_state.s2 * kSeedMultiplier + 1u;
}

Random::State Random::GetState() const { return m_state; }

void Random::SetState(const State& state) {
    // Shifts and xors of zeros give zero, so such a state would return 0 forever.
    if (state == State{}) {
        log::Warning("Random: an all-zero state is invalid for xorshift128; seeding with 0 instead.");
        InitState(0);
        return;
    }
    m_state = state;
}

std::uint32_t Random::NextUInt() {
    // Must be taken before s0 is overwritten. From state (1, 0, 0, 0), t is 2049 and the result
    // 2049 ^ 8 = 2057.
    const std::uint32_t t = m_state.s0 ^ (m_state.s0 << 11);
    m_state.s0 = m_state.s1;
    m_state.s1 = m_state.s2;
    m_state.s2 = m_state.s3;
    m_state.s3 = m_state.s3 ^ (m_state.s3 >> 19) ^ t ^ (t >> 8);
    return m_state.s3;
}

// 23 bits convert to float exactly, and dividing by their maximum makes 1 reachable.
float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // Unsigned arithmetic: the span of any two ints fits in uint32, and the sum wraps back into range.
    const auto umin = static_cast<std::uint32_t>(min);
    // Range(-2, 3) has a span of 5; remainder 4 gives 4294967294 + 4, which wraps to 2.
    const auto umax = static_cast<std::uint32_t>(maxExclusive);
    if (maxExclusive > min) return static_cast<int>(umin + NextUInt() % (umax - umin));
    if (maxExclusive < min) return static_cast<int>(umax + 1u + NextUInt() % (umin - umax));
    return min;
}

Quat Random::Rotation() {
    const float u1 = Value();
    const float u2 = Value();
    const float u3 = Value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    const float t2 = kTwoPi * u2;
    const float t3 = kTwoPi * u3;
    // The squares of a and b sum to 1, so normalising only removes rounding error.
    return glm::normalize(Quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

Vec3 Random::OnUnitSphere() {
    const float z = 2.0f * Value() - 1.0f;
    const float phi = kTwoPi * Value();
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

Vec3 Random::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5, which encloses
    // an eighth of the ball.
    return direction * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    const float angle = kTwoPi * Value();
    // Area grows with the square, so a draw of 0.25 gives radius 0.5.
    const float radius = std::sqrt(Value());
    return Vec2(radius * std::cos(angle), radius * std::sin(angle));
}

}  // namespace engine
