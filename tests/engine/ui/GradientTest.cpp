// Colour gradients: the blend between keys, the ends held, the time clamped, keys in any order, no keys.
#include <gtest/gtest.h>

#include "engine/ui/Gradient.h"

namespace engine {
namespace {

TEST(Gradient, BlendsBetweenItsKeysAndHoldsTheEnds) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color(1.0f)) << "no keys: opaque white";
    g.colorKeys = {{Color(0, 0, 1, 1), 0.8f}, {Color(1, 0, 0, 1), 0.2f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1)) << "before the first key its colour";
    const Color after = g.Evaluate(0.9f);
    EXPECT_EQ(Vec3(after), Vec3(0, 0, 1)) << "after the last colour key its colour";
    EXPECT_NEAR(after.a, 0.1f, 1e-6f) << "alpha blends on its own keys";
    const Color middle = g.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.a, 0.5f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-3.0f), g.Evaluate(0.0f)) << "clamped";
    EXPECT_EQ(g.Evaluate(7.0f), g.Evaluate(1.0f));
}

}  // namespace
}  // namespace engine
