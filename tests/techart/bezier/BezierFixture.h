#pragma once
// A Bezier path component on an object of its own, reset to the default path (two straight segments along +z
// with anchors at z = -1, 4 and 9), for the Bezier tests.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/bezier/BezierData.h"

namespace TechArtTests {

class BezierPath : public ::testing::Test {
protected:
    void SetUp() override {
        object = rt.Create("Path");
        path = object->AddComponent<Korvo::TechArt::Tools::BezierTool::Data::BezierData>();
        path->Reset();
    }
    Korvo::TechArt::Tools::BezierTool::Base::BezierTransform& Evaluator() { return *path->BezierTransform(); }

    engine::TestRuntime rt;
    engine::SceneObject* object = nullptr;
    Korvo::TechArt::Tools::BezierTool::Data::BezierData* path = nullptr;
};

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
