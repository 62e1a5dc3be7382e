// The silhouette widget: a live picture for half a second, then a frozen one; one render texture per camera
// however often it shows, released when it hides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelsTypes.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "screens/ScreensTypes.h"
#include "screens/widgets/SilhouetteWidget.h"

namespace screens_test {
namespace {

using UI::Widgets::SilhouetteWidget;
using UI::Widgets::SilhouetteWidgetData;

// Sets up by hand the smallest scene the widget can run in: one enemy camera with its follower,
// known to the silhouette manager, and a widget with a picture to fill. GoogleTest makes a new
// fixture per test, so no camera or texture carries over from one test to the next.
class SilhouetteWidgetRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        Levels::RegisterLevelsTypes();
        Screens::RegisterScreensTypes();
        engine::SceneObject* cameras = rt.Create("Cameras");
        // Inactive while its components are added and their fields wired, so that they wake with
        // their references in place when it is switched on below. The widget's object is treated
        // the same way.
        cameras->SetActive(false);
        auto* manager = cameras->AddComponent<Managers::CamerasManager>();
        silhouettes = cameras->AddComponent<Managers::SilhouetteCamerasManager>();
        engine::SceneObject* follow = rt.Create("EnemyCamera0", &cameras->GetTransform());
        camera = follow->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        auto* follower = follow->AddComponent<Mono::Cameras::CameraSilhouetteFollower>();
        follower->m_camera = camera;
        // The camera and its follower go in at the same index of two separate lists, so an entry
        // added to one needs its partner in the other.
        silhouettes->m_enemySilhouetteCameras.emplace_back(camera);
        silhouettes->m_cameraEnemySilhouetteFollowers.emplace_back(follower);
        manager->m_silhouetteCamerasManager = silhouettes;
        cameras->SetActive(true);
        // Bound before the widget is injected further down, so the container can already resolve
        // the manager by then.
        Container().Bind<Managers::CamerasManager>().FromInstance(manager);

        engine::SceneObject* object = rt.Create("Silhouette");
        object->SetActive(false);
        engine::SceneObject* picture = rt.Create("Picture", &object->GetTransform());
        // A fractional size shows which way the texture size is rounded: 180.4 x 239.2 must give
        // 181 x 240, where rounding to the nearest would give 180 x 239.
        picture->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vec2(180.4f, 239.2f));
        widget = object->AddComponent<SilhouetteWidget>();
        widget->m_rawImage = picture->AddComponent<engine::RawImage>();
        Container().Inject(*widget);
        object->SetActive(true);
    }
    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    // Makes a new data object per call, with the same camera. Two shows therefore share the camera
    // but not the data, which is what the single texture is tested against.
    std::shared_ptr<SilhouetteWidgetData> Data() {
        auto data = std::make_shared<SilhouetteWidgetData>();
        data->Camera = camera;
        return data;
    }

    engine::TestRuntime rt;
    Managers::SilhouetteCamerasManager* silhouettes = nullptr;
    engine::Camera* camera = nullptr;
    SilhouetteWidget* widget = nullptr;
};

TEST_F(SilhouetteWidgetRig, ShowsALivePictureForHalfASecondAndThenAFrozenOne) {
    widget->ShowWidget(Data());
    EXPECT_TRUE(silhouettes->IsBoundsCalculating());
    EXPECT_TRUE(camera->Enabled());
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_EQ(camera->TargetTexture()->Width(), 181) << "the picture's size rounded up";
    EXPECT_EQ(camera->TargetTexture()->Height(), 240);
    EXPECT_EQ(widget->RawImage()->Texture(), camera->TargetTexture()->Id());
    // The two steps bracket the half second: at 0.45 s the picture is still live, at 0.55 s it
    // must be frozen.
    rt.StepSeconds(0.45);
    EXPECT_TRUE(camera->Enabled());
    rt.StepSeconds(0.1);
    EXPECT_FALSE(camera->Enabled()) << "frozen";
    EXPECT_FALSE(silhouettes->IsBoundsCalculating());
    EXPECT_TRUE(camera->TargetTexture()->IsCreated()) << "the frozen picture stays in its texture";
}

TEST_F(SilhouetteWidgetRig, ShowingTwiceMakesOneTextureAndHidingSwitchesTheCameraOffAndReleasesIt) {
    widget->ShowWidget(Data());
    // The first show would freeze at 0.5 s. The second comes at 0.2 s, so the check after another
    // 0.4 s falls 0.6 s after the first show but 0.4 s after the second; a timer left over from
    // the first would have switched the camera off.
    rt.StepSeconds(0.2);
    widget->ShowWidget(Data());
    EXPECT_EQ(silhouettes->SilhouetteRenderTextures().size(), 1u);
    // Held here so that the texture object outlives the hide and can still be asked whether it was
    // released.
    const std::shared_ptr<engine::RenderTexture> texture = camera->TargetTexture();
    rt.StepSeconds(0.4);
    EXPECT_TRUE(camera->Enabled()) << "the second show has its own half second";
    widget->HideWidget();
    EXPECT_FALSE(camera->Enabled()) << "off at once";
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(silhouettes->SilhouetteRenderTextures().empty());
    EXPECT_EQ(widget->RawImage()->Texture(), 0u);
}

TEST_F(SilhouetteWidgetRig, WithoutDataNoCameraIsTouched) {
    // Switched on by the test itself, so that a hide which wrongly switched a camera off would
    // show.
    camera->SetEnabled(true);
    widget->ShowWidget(nullptr);
    widget->HideWidget();
    EXPECT_TRUE(camera->Enabled());
    EXPECT_FALSE(silhouettes->IsBoundsCalculating());
    EXPECT_TRUE(silhouettes->SilhouetteRenderTextures().empty());
}

}  // namespace
}  // namespace screens_test
