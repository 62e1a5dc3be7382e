// Perlin noise: the same value for the same point, about 0..1, 0.5 on the lattice, and smooth between.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Noise.h"

namespace engine {
namespace {

TEST(PerlinNoise, IsRepeatableBoundedAndSmooth) {
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 40; ++j) {
            const float x = i * 0.137f - 20.0f, y = j * 0.291f + 3.0f;
            const float v = math::PerlinNoise(x, y);
            EXPECT_EQ(v, math::PerlinNoise(x, y));
            low = std::min(low, v);
            high = std::max(high, v);
            EXPECT_LT(std::abs(math::PerlinNoise(x + 0.001f, y) - v), 0.01f) << "no jumps";
        }
    EXPECT_GE(low, -0.05f);
    EXPECT_LE(high, 1.05f);
    EXPECT_LT(low, 0.3f) << "it spreads over the range";
    EXPECT_GT(high, 0.7f);
    EXPECT_FLOAT_EQ(math::PerlinNoise(3.0f, -7.0f), 0.5f);
}

}  // namespace
}  // namespace engine
