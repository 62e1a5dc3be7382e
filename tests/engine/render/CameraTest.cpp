// Cameras headless: conversions between world, viewport and screen for both projections, rays, culling masks,
// the registry of live cameras and the camera stack.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Compares axis by axis; the label tells which of a test's several comparisons failed.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << what << " axis " << i;
}

// One camera set-up and one point in front of it. The size and field of view are the same for all
// rows and are set in SetUp.
struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;      // degrees
    UiRect rect;     // viewport rect of the camera
    Vec3 viewport;   // a point to send round: viewport x, y and depth
};

void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    void SetUp() override {
        // Pixel coordinates and the aspect depend on this size. It is not square, so mixing up
        // width and height would show in the results.
        rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(540.0f, 960.0f));
        const ProjectionCase& c = GetParam();
        SceneObject* o = rt.Create("Camera");
        o->GetTransform().SetPosition(c.position);
        o->GetTransform().SetEulerAngles(c.euler);
        camera = o->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        // Both values are set whichever projection is used, so a table row needs only the
        // orthographic flag to choose.
        camera->SetOrthographicSize(3.0f);
        camera->SetFieldOfView(55.0f);
        camera->SetRect(c.rect);
    }
    TestRuntime rt;
    // Points to a component that lives in the runtime's world, so it must not be used after rt is
    // gone.
    Camera* camera = nullptr;
};

// A viewport point goes to the world and back unchanged; so does the same point as a screen point; the ray
// through it passes the world point, and its depth is the distance along the camera's forward.
TEST_P(CameraProjection, PointsGoRoundTheSpacesAndRaysPassThroughThem) {
    const Vec3 v = GetParam().viewport;
    const Vec3 world = camera->ViewportToWorldPoint(v);
    ExpectNear(camera->WorldToViewportPoint(world), v, 1e-4f, "viewport round trip");
    const Vec3 screen = camera->ViewportToScreenPoint(v);
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, "screen to world");
    // The tolerance is wider than for viewport points because pixel coordinates run into the
    // hundreds, where float rounding is larger.
    ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f, "world to screen");
    // Depth is measured along the forward axis, not as the straight distance from the camera; for
    // an off-centre point in perspective the latter would be longer.
    EXPECT_NEAR(glm::dot(world - camera->GetTransform().Position(), camera->Forward()), v.z, 1e-4f);

    const ScreenRay ray = camera->ViewportPointToRay(v);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const Vec3 toWorld = world - ray.origin;
    // The direction has unit length, so the dot product is the distance to the spot on the ray
    // nearest the point. Walking that far from the origin lands on the point only if the ray
    // passes through it, wherever along the line the ray starts.
    const float along = glm::dot(toWorld, ray.direction);
    // Rules out a ray on the right line but pointing backwards.
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.origin + ray.direction * along, world, 1e-3f, "ray passes the point");
    // Only the pixel is passed on; the depth is dropped, since a ray covers all depths.
    const ScreenRay screenRay = camera->ScreenPointToRay(Vec2(screen));
    ExpectNear(screenRay.origin, ray.origin, 1e-3f, "screen ray origin");
    ExpectNear(screenRay.direction, ray.direction, 1e-4f, "screen ray direction");
}

// The centre rows have no rotation or offset, so a failure there points to the projection itself;
// the others add position, rotation or a partial viewport. The perspective row with a rect uses
// half the width and half the height, which is 270 by 480 pixels of the 540 by 960 screen.
INSTANTIATE_TEST_SUITE_P(
    Projections, CameraProjection,
    ::testing::Values(
        ProjectionCase{"PerspectiveCentre", false, Vec3(0), Vec3(0), {0, 0, 1, 1}, Vec3(0.5f, 0.5f, 4.0f)},
        ProjectionCase{"PerspectiveCorner", false, Vec3(1, 2, -3), Vec3(15, 30, 0), {0, 0, 1, 1}, Vec3(0.1f, 0.9f, 7.5f)},
        ProjectionCase{"PerspectiveInARect", false, Vec3(0, 1, 0), Vec3(0, -40, 10), {0.25f, 0.5f, 0.5f, 0.5f},
                       Vec3(0.8f, 0.3f, 2.0f)},
        ProjectionCase{"OrthographicCentre", true, Vec3(0), Vec3(0), {0, 0, 1, 1}, Vec3(0.5f, 0.5f, 4.0f)},
        ProjectionCase{"OrthographicTurned", true, Vec3(-2, 5, 1), Vec3(60, 120, 0), {0, 0, 1, 1},
                       Vec3(0.95f, 0.05f, 12.0f)},
        ProjectionCase{"OrthographicInARect", true, Vec3(0), Vec3(0, 180, 0), {0, 0, 0.5f, 1}, Vec3(0.3f, 0.6f, 1.0f)}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return std::string(info.param.name); });

TEST(Camera, ProjectionsPlaceKnownPointsWhereTheyBelong) {
    TestRuntime rt;
    rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(500.0f, 1000.0f));
    auto* camera = rt.Create("Camera")->AddComponent<Camera>();
    // The angle is vertical: half the height at depth d is d * tan(45 degrees) = d, and with an
    // aspect of 500 / 1000 = 0.5 half the width is d / 2.
    camera->SetFieldOfView(90.0f);
    // Straight ahead lands in the middle, at its depth; at 90 degrees the top edge at depth d is d up.
    ExpectNear(camera->WorldToViewportPoint(Vec3(0, 0, 10)), Vec3(0.5f, 0.5f, 10.0f), 1e-5f, "centre");
    ExpectNear(camera->WorldToViewportPoint(Vec3(0, 10, 10)), Vec3(0.5f, 1.0f, 10.0f), 1e-5f, "top edge");
    // World +x is the picture's right.
    EXPECT_GT(camera->WorldToViewportPoint(Vec3(1, 0, 10)).x, 0.5f);
    // The viewport middle times the screen size gives 250 and 500; the depth passes through
    // unchanged.
    ExpectNear(camera->WorldToScreenPoint(Vec3(0, 0, 10)), Vec3(250.0f, 500.0f, 10.0f), 1e-3f, "screen centre");

    camera->SetOrthographic(true);
    // The picture is now 4 units high and 2 wide, so the point (1, 2) is exactly its upper right
    // corner at any depth.
    camera->SetOrthographicSize(2.0f);
    // Half the height is the size; half the width is the size times the aspect (0.5).
    ExpectNear(camera->WorldToViewportPoint(Vec3(1, 2, 3)), Vec3(1.0f, 1.0f, 3.0f), 1e-5f, "ortho corner");
    // The full height of 2 * 2 = 4 units is spread over 1000 pixels; the first argument does not
    // enter the orthographic result.
    EXPECT_FLOAT_EQ(camera->WorldUnitsPerPixel(5.0f, 1000.0f), 4.0f / 1000.0f);

    // A target texture gives the picture its size.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 8));
    // The texture's 200 / 100 replaces the screen's 0.5, and the point straight ahead moves to
    // pixel (100, 50).
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_TRUE(camera->TargetTexture()->IsCreated());
    ExpectNear(camera->WorldToScreenPoint(Vec3(0, 0, 3)), Vec3(100.0f, 50.0f, 3.0f), 1e-3f, "target centre");
}

TEST(Camera, CullingMasksPickLayersAndOnlyEnabledCamerasAreListed) {
    TestRuntime rt;
    RenderSystem& system = rt.Rt().Get<RenderSystem>();
    SceneObject* mainObject = rt.Create("Main");
    // The tag is what MainCamera looks for, so the second camera is deliberately left without it.
    mainObject->SetTag(Camera::kMainCameraTag);
    auto* main = mainObject->AddComponent<Camera>();
    auto* other = rt.Create("Other")->AddComponent<Camera>();

    // The mask has one bit per layer: shifting 1 by 5 marks layer 5, and the inversion leaves
    // every other bit set.
    main->SetCullingMask(~(1u << 5));  // everything but the UI layer
    EXPECT_TRUE(main->SeesLayer(0));
    EXPECT_FALSE(main->SeesLayer(5));
    EXPECT_TRUE(main->SeesLayer(31));
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 or by a negative count is undefined
    // in C++, so these inputs need an answer that does not depend on the shift.
    EXPECT_FALSE(main->SeesLayer(32)) << "no such layer";
    EXPECT_FALSE(main->SeesLayer(-1));
    other->SetCullingMask(1u << 16);
    EXPECT_TRUE(other->SeesLayer(16));
    EXPECT_FALSE(other->SeesLayer(0));

    EXPECT_EQ(system.Cameras().size(), 2u);
    EXPECT_EQ(system.MainCamera(), main);
    // Disabling takes the camera out of the list right away, without a frame being stepped.
    main->SetEnabled(false);
    EXPECT_EQ(system.Cameras().size(), 1u);
    EXPECT_EQ(system.MainCamera(), nullptr) << "the other camera is not tagged";
    main->SetEnabled(true);
    // Destroys the component and not its scene object; the Step lets the destruction finish before
    // the list is read.
    rt.World().Destroy(other->Object().GetComponent<Camera>());
    rt.Step();
    // An ASSERT, because calling front() on an empty list would be undefined.
    ASSERT_EQ(system.Cameras().size(), 1u);
    EXPECT_EQ(system.Cameras().front(), main);
}

TEST(Camera, TheStackTakesOverlaysInOrderAndDropsThemByCamera) {
    TestRuntime rt;
    auto* base = rt.Create("Base")->AddComponent<Camera>();
    auto* map = rt.Create("Map")->AddComponent<Camera>();
    auto* ui = rt.Create("UI")->AddComponent<Camera>();
    map->SetRenderType(CameraRenderType::Overlay);
    ui->SetRenderType(CameraRenderType::Overlay);
    // A reference to the camera's own list: the edits below change the camera, and removals made
    // through the camera show up here.
    auto& stack = base->CameraStack();
    stack.push_back(ui);
    // Inserted in front of ui, which makes the order map, then ui.
    stack.insert(stack.begin(), map);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].Get(), map);
    EXPECT_EQ(stack[1].Get(), ui);
    EXPECT_TRUE(base->RemoveFromStack(map));
    // The result tells whether the camera was found, so removing it again gives false and changes
    // nothing.
    EXPECT_FALSE(base->RemoveFromStack(map));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].Get(), ui);
    // A destroyed overlay reads null in the stack.
    rt.World().Destroy(&ui->Object());
    // The entry stays in the list and reads null as soon as Destroy returns, with no Step needed,
    // so code walking the stack has to check each entry.
    EXPECT_EQ(stack[0].Get(), nullptr);
}

TEST(Camera, OnDemandRendersAskTheDeviceAndHeadlessRunsDrawNothing) {
    TestRuntime rt;
    auto* camera = rt.Create("Photo")->AddComponent<Camera>();
    auto texture = std::make_shared<RenderTexture>(64, 64, 8);
    camera->SetTargetTexture(texture);
    RenderSystem& system = rt.Rt().Get<RenderSystem>();
    EXPECT_EQ(system.Device(), nullptr);
    // With no device present nothing is drawn, but the request is still counted, which is what the
    // test can observe.
    camera->Render();
    EXPECT_EQ(system.RenderRequests(), 1u);
    // Starts with one pixel in it, so the empty check below proves that a failed read clears the
    // output and does not leave old data behind.
    std::vector<Color32> pixels{Color32{}};
    EXPECT_FALSE(system.ReadPixels(*texture, pixels));
    EXPECT_TRUE(pixels.empty());
}

}  // namespace
}  // namespace engine
