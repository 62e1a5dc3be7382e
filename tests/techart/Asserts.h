#pragma once
// Assertions of the tech-art tests on vectors and rotations, with readable failure texts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

namespace TechArtTests {

/// Component-wise closeness of vectors.
inline ::testing::AssertionResult Near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-5f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), engine::Vec3(tolerance)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

/// The same rotation (either sign).
inline ::testing::AssertionResult SameRotation(const engine::Quat& a, const engine::Quat& b) {
    if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.w
                                         << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace TechArtTests
