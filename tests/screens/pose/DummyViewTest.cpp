// The handle overlay: one marker per active handle of the player's rig, following its handle on the screen,
// showing its picture and sound, switched with its handle, and gone when the overlay hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/audio/AudioDevice.h"
#include "engine/platform/audio/AudioSystem.h"
#include "fighters/player/Player.h"
#include "fighters/pose/PoseTestSupport.h"
#include "levels/LevelsTypes.h"
#include "publisher/PublisherTypes.h"
#include "levels/cameras/CamerasManager.h"
#include "screens/ScreensTypes.h"
#include "screens/pose/DummyView.h"
#include "screens/pose/DummyViewElement.h"

namespace screens_test {
namespace {

using UI::Widgets::DummyView;
using UI::Widgets::DummyViewElement;
using Fighters::DummyController;
using pose_test::PoseScene;

// Builds a posed doll as the player's model, puts the handle overlay over it and checks the
// markers against the doll's handles. SetUp wires player, camera and overlay through one
// container, in an order where each piece finds what it needs. The tests then show the overlay,
// step once so that the marker template loads, and act on handles directly or through the signal
// bus. Markers are matched to handles by pointer, and sounds are counted on the audio device that
// plays nothing.
class HandleOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        Publisher::RegisterPublisherTypes();
        Levels::RegisterLevelsTypes();
        Screens::RegisterScreensTypes();
        ASSERT_TRUE(scene.model);
        auto& rt = scene.rig.rt;
        rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/screens");
        // The tool's sound player, which plays the handle-move sound.
        if (auto* sounds = scene.Load<engine::TemplateAsset>("Publisher/SoundPlayer"))
            engine::Instantiate(*sounds, nullptr, &scene.rig.Container());

        // The player's fighter takes the doll as its model, as a loaded skin gives it one.
        engine::SceneObject* playerObject = rt.Create("Player");
        player = playerObject->AddComponent<Mono::Person::Player::Player>();
        scene.model->GetTransform().SetParent(&playerObject->GetTransform(), true);
        player->m_personMesh = scene.model->GetComponent<Fighters::PersonMesh>();
        // Called by hand because no skin is loaded here; the mesh has to be assigned first.
        player->OnMeshReady();
        ASSERT_TRUE(rt.StepUntil([&] {
            // One handle that is not ready keeps the wait going, so the tests start with the whole
            // rig initialised.
            for (DummyController* d : scene.ik->DummyControllers())
                if (!d->IsInited()) return false;
            return true;
        }, 30));

        engine::SceneObject* camerasObject = rt.Create("Cameras");
        auto* cameras = camerasObject->AddComponent<Managers::CamerasManager>();
        cameras->m_gameCamera = scene.camera;
        // Both bindings have to be in the container before it injects the view further down.
        scene.rig.Container().Rebind<Mono::Person::Player::Player>().FromInstance(player);
        scene.rig.Container().Bind<Managers::CamerasManager>().FromInstance(cameras);

        engine::SceneObject* overlay = rt.Create("DummyView");
        // The object stays inactive while the view gets its template, parent and injected
        // services, so that it becomes active with all of them in place.
        overlay->SetActive(false);
        parent = rt.Create("Markers", &overlay->GetTransform());
        view = overlay->AddComponent<DummyView>();
        view->m_viewReference = engine::AssetRef<engine::TemplateAsset>("Tests/Screens/DummyViewMarker");
        view->m_viewParentTransform = parent;
        scene.rig.Container().Inject(*view);
        overlay->SetActive(true);
        rt.Step();
    }
    // Keeps the rig's own order, which the first test relies on when it compares markers and
    // handles index by index.
    std::vector<DummyController*> ActiveHandles() const {
        std::vector<DummyController*> out;
        for (DummyController* d : scene.ik->DummyControllers())
            if (d->IsActive()) out.push_back(d);
        return out;
    }
    // A running total since the device started, so the tests compare it with an earlier count.
    int MoveSounds() { return scene.rig.rt.Rt().Get<engine::AudioSystem>().NullDevice()->CountPlayed("Move"); }

    PoseScene scene;
    Mono::Person::Player::Player* player = nullptr;
    // Parent of the markers. Its child count also includes markers already dropped from Elements()
    // but not yet destroyed.
    engine::SceneObject* parent = nullptr;
    DummyView* view = nullptr;
};

TEST_F(HandleOverlay, ShowsOneMarkerPerActiveHandleEvenWhenShownTwice) {
    const std::vector<DummyController*> active = ActiveHandles();
    ASSERT_GE(active.size(), 5u);
    // With every handle active, a view that ignored the active state would pass as well.
    ASSERT_LT(active.size(), scene.ik->DummyControllers().size()) << "the head handle is inactive";
    view->ShowWidget();
    EXPECT_TRUE(view->Elements().empty()) << "the marker template loads on a later frame";
    scene.rig.rt.Step();
    // A copy, because the second show replaces the view's own list.
    std::vector<DummyViewElement*> markers = view->Elements();
    ASSERT_EQ(markers.size(), active.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->DummyController(), active[i]);
        EXPECT_EQ(markers[i]->GetTransform().Parent(), &parent->GetTransform());
    }
    view->ShowWidget();
    EXPECT_EQ(view->Elements().size(), active.size()) << "built at once from the loaded template";
    // Only the addresses are compared; the old marker is not read, as it is on its way out.
    EXPECT_NE(view->Elements().front(), markers.front()) << "rebuilt";
    // Destruction takes effect during the step. With 5 active handles, a surviving first set would
    // leave 10 children instead of 5.
    scene.rig.rt.Step();
    EXPECT_EQ(view->Elements().size(), active.size()) << "the earlier show's markers are gone";
    EXPECT_EQ(parent->GetTransform().ChildCount(), active.size());
}

TEST_F(HandleOverlay, MarkersStandOverTheirHandlesOnTheScreen) {
    view->ShowWidget();
    scene.rig.rt.Step(2);  // the template loads, then the markers follow
    for (DummyViewElement* marker : view->Elements()) {
        // The expected point comes from the handle's current world position through the same
        // camera the view uses; depth is not compared.
        const engine::Vec3 screen = scene.camera->WorldToScreenPoint(marker->DummyController()->GetTransform().Position());
        EXPECT_NEAR(marker->GetTransform().Position().x, screen.x, 1e-3f) << marker->DummyController()->Object().Name();
        EXPECT_NEAR(marker->GetTransform().Position().y, screen.y, 1e-3f);
    }
}

TEST_F(HandleOverlay, PicturesFollowTheSelectionAndTheNamedPicturesPlayTheMoveSound) {
    view->ShowWidget();
    scene.rig.rt.Step();
    std::vector<DummyViewElement*> markers = view->Elements();
    int circles = 0;
    DummyViewElement* limb = nullptr;
    for (DummyViewElement* m : markers) {
        const bool body = m->DummyController()->PartType() == DummyController::EPartType::body;
        EXPECT_EQ(m->ShownSprite(), body ? "icn-body" : "icn-circle");
        if (!body) {
            ++circles;
            // The first marker that is not the body's serves as the one to select.
            if (!limb) limb = m;
        }
    }
    ASSERT_TRUE(limb);
    // The body's picture is silent. With 5 markers, one of them the body's, 4 sounds are expected
    // here, then 5 after the selection and 6 after the release.
    EXPECT_EQ(MoveSounds(), circles) << "each marker built with a named picture plays the sound";

    // The signal goes out on the shared bus, so each marker has to pick out its own handle. The
    // picture is checked without a step, so it changes within the call.
    scene.rig.Bus().Fire(Fighters::DummySignalData{limb->DummyController(), true});
    EXPECT_EQ(limb->ShownSprite(), "icn-arrows-active");
    EXPECT_EQ(MoveSounds(), circles + 1);
    for (DummyViewElement* m : markers) {
        if (m != limb) {
            EXPECT_NE(m->ShownSprite(), "icn-arrows-active") << "only its own handle's marker changes";
        }
    }
    scene.rig.Bus().Fire(Fighters::DummySignalData{limb->DummyController(), false});
    EXPECT_EQ(limb->ShownSprite(), "icn-circle");
    EXPECT_EQ(MoveSounds(), circles + 2);
}

TEST_F(HandleOverlay, AMarkerIsSwitchedWithItsHandleAndHidingDestroysThemAll) {
    view->ShowWidget();
    scene.rig.rt.Step();
    DummyViewElement* marker = view->Elements().front();
    // The marker follows within the call, again without a step, and is only switched off, not
    // removed.
    marker->DummyController()->SetDummyActive(false);
    EXPECT_FALSE(marker->Object().ActiveSelf());
    marker->DummyController()->SetDummyActive(true);
    EXPECT_TRUE(marker->Object().ActiveSelf());

    view->HideWidget();
    // The list empties at once, while the marker objects need the next step to go.
    EXPECT_TRUE(view->Elements().empty());
    scene.rig.rt.Step();
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    marker = nullptr;
    // Nothing is expected afterwards: the call itself is the check, since a listener left on this
    // handle would run on a destroyed marker.
    scene.ik->DummyControllers().front()->SetDummyActive(false);  // nothing listens any more
}

}  // namespace
}  // namespace screens_test
