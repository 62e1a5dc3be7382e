#pragma once
// A Bezier path component on an object of its own, reset to the default path (two straight segments along +z
// with anchors at z = -1, 4 and 9), for the Bezier tests.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/Asserts.h"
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

}  // namespace TechArtTests
