// The camera stack components (map and UI cameras in the main camera's stack), the background that follows the
// active scene's fog, and the projection copied from the main camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "levels/cameras/stack/AddMapCameraToStack.h"
#include "levels/cameras/stack/AddUICameraToStack.h"
#include "levels/cameras/stack/CameraBackgroundFromFog.h"
#include "levels/cameras/stack/CameraParamsCopyFrom.h"

namespace levels_test {
namespace {

using namespace Mono::Cameras;

// Each test builds its cameras and the component under test on a fresh CameraRig, steps the
// runtime, and reads the outcome back from the cameras. MakeCamera supplies plain or tagged
// cameras, Make supplies a component that is configured before it wakes, and Stack flattens a
// camera's stack into one string for comparison. Cameras a component looks up by tag must exist
// before the step in which it is expected to find them.
class CameraStack : public ::testing::Test {
protected:
    engine::Camera* MakeCamera(const std::string& name, const char* tag = nullptr) {
        engine::SceneObject* object = rig.rt.Create(name);
        if (tag) object->SetTag(tag);
        return object->AddComponent<engine::Camera>();
    }
    /// A component of class C on an object of its own, its fields set by `set` before it wakes.
    template <class C, class F>
    C* Make(const std::string& name, F set) {
        // The object is inactive while the component is added, so waking waits until the fields
        // are set and the container has injected it. Activating earlier would let the component
        // wake with its camera pointers still unset.
        engine::SceneObject* object = rig.rt.Create(name);
        object->SetActive(false);
        C* c = object->AddComponent<C>();
        set(*c);
        rig.Container().Inject(*c);
        object->SetActive(true);
        return c;
    }
    // Joins the names in stack order with single spaces, so one comparison checks both membership
    // and order, as in "MapB MapA Ui". An empty stack gives "", and a handle that no longer
    // resolves shows as "?" instead of being dereferenced.
    std::string Stack(const engine::Camera& camera) const {
        std::string out;
        for (const auto& h : camera.CameraStack()) {
            if (!out.empty()) out += ' ';
            out += h.Get() ? h.Get()->Object().Name() : "?";
        }
        return out;
    }

    CameraRig rig;
};

TEST_F(CameraStack, MapCamerasGoInFrontAndTheUiCameraAtTheEndAndEachLeavesWithItsComponent) {
    engine::Camera* main = MakeCamera("Main", engine::Camera::kMainCameraTag);
    engine::Camera* ui = MakeCamera("Ui", AddUICameraToStack::kUiCameraTag);
    engine::Camera* first = MakeCamera("MapA");
    engine::Camera* second = MakeCamera("MapB");
    auto* addUi = Make<AddUICameraToStack>("UiStack", [&](AddUICameraToStack& c) { c.m_cameraWithStack = main; });
    auto* addFirst = Make<AddMapCameraToStack>("MapStackA", [&](AddMapCameraToStack& c) { c.m_mapCamera = first; });
    rig.rt.Step();
    // The first map camera has had its step before the second is made, which fixes the order: MapA
    // is already ahead of Ui when MapB goes in front of both.
    auto* addSecond = Make<AddMapCameraToStack>("MapStackB", [&](AddMapCameraToStack& c) { c.m_mapCamera = second; });
    rig.rt.Step();
    EXPECT_EQ(Stack(*main), "MapB MapA Ui") << "each map camera goes in front; the UI camera was appended";
    EXPECT_EQ(addUi->UiCamera(), ui) << "found by its tag";
    for (engine::Camera* c : {ui, first, second}) EXPECT_EQ(c->RenderType(), engine::CameraRenderType::Overlay);

    rig.rt.World().Destroy(&addSecond->Object());
    // Removal is checked after a step, once the destroyed object's component has had its chance to
    // take its camera out and turn it back to Base.
    rig.rt.Step();
    EXPECT_EQ(Stack(*main), "MapA Ui");
    EXPECT_EQ(second->RenderType(), engine::CameraRenderType::Base);
    rig.rt.World().Destroy(&addUi->Object());
    rig.rt.World().Destroy(&addFirst->Object());
    rig.rt.Step();
    EXPECT_EQ(Stack(*main), "");
    EXPECT_EQ(ui->RenderType(), engine::CameraRenderType::Base);
}

// The two components fail for different reasons here. The UI one is handed its stack camera
// directly but finds no tagged UI camera, while the map one has its map camera but no main camera
// to add it to. Both must warn and leave render types and stacks alone.
TEST_F(CameraStack, WithoutATaggedUiCameraOrAMainCameraTheStackIsLeftAsItIs) {
    engine::Camera* base = MakeCamera("Base");
    engine::Camera* map = MakeCamera("Map");
    Make<AddUICameraToStack>("UiStack", [&](AddUICameraToStack& c) { c.m_cameraWithStack = base; });
    Make<AddMapCameraToStack>("MapStack", [&](AddMapCameraToStack& c) { c.m_mapCamera = map; });
    rig.rt.Step();
    EXPECT_EQ(Stack(*base), "");
    EXPECT_EQ(map->RenderType(), engine::CameraRenderType::Base);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "no camera tagged \"UiCamera\""));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "AddMapCameraToStack on 'MapStack': no main camera"));
}

TEST_F(CameraStack, TheBackgroundTakesTheFogColourOfEachNewActiveScene) {
    auto& catalogue = rig.rt.Rt().Get<engine::AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(POSEFIGHT_TEST_DATA "/cameras/fog"));
    engine::Camera* camera = MakeCamera("Sky");
    Make<CameraBackgroundFromFog>("Fog", [&](CameraBackgroundFromFog& c) { c.m_targetCamera = camera; });
    auto& scenes = rig.rt.Rt().Get<engine::SceneManager>();
    // Additive loading keeps Dawn loaded when Dusk arrives, which the later switch back by name
    // depends on.
    auto dawn = scenes.LoadSceneAsync("Dawn", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return dawn->IsDone(); }, 10));
    // Comparing as 8-bit channels avoids exact equality on the float colour.
    EXPECT_EQ(engine::Color32::From(camera->BackgroundColor()), (engine::Color32{0xFF, 0xD8, 0xB0, 0xFF}));
    auto dusk = scenes.LoadSceneAsync("Dusk", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return dusk->IsDone(); }, 10));
    EXPECT_EQ(engine::Color32::From(camera->BackgroundColor()), (engine::Color32{0x6A, 0x5A, 0xCD, 0xFF}));
    // No step follows this call, so the background has to change within SetActiveScene itself and
    // not on a later frame.
    scenes.SetActiveScene(scenes.GetSceneByName("Dawn"));
    EXPECT_EQ(engine::Color32::From(camera->BackgroundColor()), (engine::Color32{0xFF, 0xD8, 0xB0, 0xFF})) << "at once";
}

TEST_F(CameraStack, TheProjectionIsCopiedFromTheMainCameraOnceThereIsOne) {
    engine::Camera* target = MakeCamera("Copy");
    engine::Camera* other = MakeCamera("Other");
    auto* copy = Make<CameraParamsCopyFrom>("CopyFrom", [&](CameraParamsCopyFrom& c) { c.m_targetCamera = target; });
    rig.rt.Step();
    // 60 is the field of view the target has without anyone setting it, so it shows that the step
    // left the camera alone.
    EXPECT_FLOAT_EQ(target->FieldOfView(), 60.0f) << "no main camera: nothing copied";

    // The main camera appears only after the component has already run a step without one, so the
    // component must look again later and not give up after the first miss.
    engine::Camera* main = MakeCamera("Main", engine::Camera::kMainCameraTag);
    main->SetFieldOfView(42.0f);
    main->SetFarClipPlane(77.0f);
    main->SetOrthographic(true);
    main->SetClearFlags(engine::CameraClearFlags::SolidColor);
    main->SetBackgroundColor(engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    rig.rt.Step();
    EXPECT_FLOAT_EQ(target->FieldOfView(), 42.0f);
    EXPECT_FLOAT_EQ(target->FarClipPlane(), 77.0f);
    EXPECT_TRUE(target->Orthographic());
    EXPECT_EQ(target->ClearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(target->BackgroundColor(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));

    // With the flag off the source is m_fromCamera. The main camera still exists with a field of
    // view of 42, so reading 30 on the target proves that the source was switched.
    copy->m_isMainCamera = false;
    copy->m_fromCamera = other;
    other->SetFieldOfView(30.0f);
    rig.rt.Step();
    EXPECT_FLOAT_EQ(target->FieldOfView(), 30.0f);
}

}  // namespace
}  // namespace levels_test
