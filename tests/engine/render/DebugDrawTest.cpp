// The frame's debug shapes: lines, boxes and spheres as lines in the current or a given colour, labels, and the
// list emptied when the next frame begins.
#include <gtest/gtest.h>

#include "engine/render/DebugDraw.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

TEST(DebugDraw, ShapesBecomeLinesAndTheNextFrameStartsEmpty) {
    TestRuntime rt;
    DebugDraw& draw = rt.Rt().Get<DebugDraw>();
    draw.SetColor(Color(1, 0, 0, 1));
    draw.Line(Vec3(0.0f), Vec3(1.0f));
    draw.WireBox(Vec3(0, 1, 0), Vec3(2, 4, 6), Color(0, 0, 1, 1));
    draw.Sphere(Vec3(3, 0, 0), 0.5f);
    draw.Text(Vec3(0, 2, 0), "7", Color(0, 0, 0, 1));
    ASSERT_EQ(draw.Lines().size(), 1u + 12u + 72u);
    EXPECT_EQ(draw.Lines()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(draw.Lines()[1].color, Color(0, 0, 1, 1));
    for (std::size_t i = 1; i < 13; ++i) {
        const DebugDrawLine& l = draw.Lines()[i];
        EXPECT_NEAR(glm::length(l.to - l.from), (std::abs(l.to.x - l.from.x) > 0 ? 2.0f : std::abs(l.to.y - l.from.y) > 0 ? 4.0f : 6.0f), 1e-5f);
        EXPECT_NEAR(std::abs(l.from.y - 1.0f), 2.0f, 1e-5f);
    }
    for (std::size_t i = 13; i < draw.Lines().size(); ++i) EXPECT_NEAR(glm::distance(draw.Lines()[i].from, Vec3(3, 0, 0)), 0.5f, 1e-5f);
    ASSERT_EQ(draw.Texts().size(), 1u);
    EXPECT_EQ(draw.Texts()[0].text, "7");
    rt.Step();
    EXPECT_TRUE(draw.Lines().empty());
    EXPECT_TRUE(draw.Texts().empty());
}

}  // namespace
}  // namespace engine
