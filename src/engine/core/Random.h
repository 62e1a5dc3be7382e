#pragma once
// The engine's seedable random number generator.
//
// Algorithm (fixed): Marsaglia's xorshift128 on four 32-bit words x, y, z, w. Each step computes
//   t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8)
// and returns the new w. Seeding with s sets x = uint32(s) and each following word to the previous one
// times 1812433253 plus 1. Seeded results and saved generator states depend on this exact sequence and on
// the number of draws each call makes (stated on each call below): neither may ever change.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    /// The four xorshift128 words (x, y, z, w); never all zero.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    /// Seeded with 0; callers that want varying results seed from the clock themselves.
    Random();
    explicit Random(std::int32_t seed);

    /// Restarts the sequence for `seed`.
    void InitState(std::int32_t seed);
    State GetState() const;
    /// Continues from a state saved by GetState. An all-zero state is invalid: logs a warning and seeds 0.
    void SetState(const State& state);

    /// One xorshift128 step: the next 32-bit word of the sequence.
    std::uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included (one draw: 23 low bits / 8388607).
    float Value();
    /// a + (b - a) * Value(): in [a, b] inclusive, also for a > b (one draw).
    float Range(float a, float b);
    /// Uniform int in [min, maxExclusive) (one draw). For maxExclusive < min the result is in
    /// (maxExclusive, min]; equal bounds return min without drawing.
    int Range(int min, int maxExclusive);
    /// Uniformly distributed unit rotation (three Value() draws, Shoemake's method).
    Quat Rotation();
    /// Uniform point on the unit sphere's surface (two Value() draws).
    Vec3 OnUnitSphere();
    /// Uniform point inside the unit ball (three Value() draws).
    Vec3 InsideUnitSphere();
    /// Uniform point inside the unit disc (two Value() draws).
    Vec2 InsideUnitCircle();

private:
    State m_state;
};

}  // namespace engine
