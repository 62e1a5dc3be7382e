// The touch driver: one finger grabs and drags one handle of the doll through the main camera.
#include <gtest/gtest.h>

#include "PoseTestSupport.h"

namespace pose_test {
namespace {

namespace m = engine::math;

// Every test drives the manager through queued pointer events, as real input would, and then reads
// the state of the manager and the handles. The helpers step one frame after each event, so its
// effect is visible to the next assertion.
class TouchDriver : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use hand without
    // a null check.
    void SetUp() override {
        ASSERT_TRUE(scene.model);
        ASSERT_TRUE(scene.Ready());
        scene.rig.rt.Step();
        hand = scene.HandleNamed("RightHand");
        ASSERT_TRUE(hand);
    }
    void Down(int id, Vec3 world) {
        // The world point is turned into a screen point at the moment of the call, so a test names
        // places in the scene and never pixels.
        scene.Input().PushPointerDown(id, scene.ScreenOf(world));
        scene.rig.rt.Step();
    }
    void Move(int id, Vec3 world) {
        scene.Input().PushPointerMove(id, scene.ScreenOf(world));
        scene.rig.rt.Step();
    }
    void Up(int id, Vec3 world) {
        scene.Input().PushPointerUp(id, scene.ScreenOf(world));
        scene.rig.rt.Step();
    }
    int Releases() const { return releases; }
    void CountSignals() {
        // Only deselect signals are counted. Selections arrive on the same signal type with
        // isSelect true and are passed over.
        token = scene.rig.Bus().Subscribe<DummySignalData>([this](const DummySignalData& d) {
            if (!d.isSelect) ++releases;
        });
    }
    // The handler captures this and writes to releases. Members are destroyed in reverse order, so
    // releases would go before the scene and its bus; unsubscribing here ends the link while both
    // still exist.
    void TearDown() override { scene.rig.Bus().Unsubscribe(token); }

    PoseScene scene;
    DummyController* hand = nullptr;
    int releases = 0;
    engine::SignalToken token;
};

TEST_F(TouchDriver, AFingerOnAHandleDragsItInItsPlaneAndInsideItsClamp) {
    const Vec3 start = hand->GetTransform().Position();
    Down(0, start);
    EXPECT_EQ(scene.manager->SelectedDummy(), hand);
    EXPECT_TRUE(hand->IsSelected());
    EXPECT_NEAR(scene.manager->Distance(), m::Distance(scene.camera->GetTransform().Position(), start), 1e-4f);
    // The target goes to the screen and back to the world at the distance stored on the grab,
    // hence the looser 0.01 tolerance.
    Move(0, start + Vec3(0.15f, 0.1f, 0.0f));
    const Vec3 at = hand->GetTransform().Position();
    EXPECT_NEAR(at.x, start.x + 0.15f, 0.01f);
    EXPECT_NEAR(at.y, start.y + 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(at.z, start.z) << "the Fight plane keeps z";
    // Far outside the clamp on both axes, so the handle stops in the corner at (0.6, 1.5) while
    // the finger goes on.
    Move(0, start + Vec3(3.0f, 3.0f, 0.0f));
    EXPECT_NEAR(hand->GetTransform().Position().x, 0.6f, 1e-4f) << "the clamp's right edge around the model";
    EXPECT_NEAR(hand->GetTransform().Position().y, 1.5f, 1e-4f) << "its top edge";
    Up(0, start + Vec3(3.0f, 3.0f, 0.0f));
    EXPECT_FALSE(hand->IsSelected());
    EXPECT_EQ(scene.manager->SelectedDummy(), nullptr);
    EXPECT_EQ(scene.manager->FingerIndex(), DummyManager::FINGER_INDEX_DEFAULT);
    EXPECT_TRUE(hand->IsReturning());
}

TEST_F(TouchDriver, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
    // Despite the variable's name, this is the handle called "Centre"; it only has to be a
    // different one from hand.
    DummyController* left = scene.HandleNamed("Centre");
    const Vec3 start = hand->GetTransform().Position();
    Down(0, start);
    Down(1, left->GetTransform().Position());
    EXPECT_EQ(scene.manager->SelectedDummy(), hand);
    EXPECT_FALSE(left->IsSelected());
    Move(1, left->GetTransform().Position() + Vec3(0.2f, 0.0f, 0.0f));
    Up(1, left->GetTransform().Position());
    EXPECT_TRUE(hand->IsSelected()) << "the second finger's lift releases nothing";
    Up(0, start);
    EXPECT_FALSE(hand->IsSelected());
}

TEST_F(TouchDriver, AFingerThatMissesBlocksOtherFingersUntilItIsLifted) {
    // A miss still claims the finger index, though no handle is selected. Finger 1 is then ignored
    // even right on the hand, and its lift does not free the index; only lifting finger 0 does.
    Down(0, Vec3(-2.0f, 2.5f, 0.0f));  // empty space
    EXPECT_EQ(scene.manager->FingerIndex(), 0);
    EXPECT_EQ(scene.manager->SelectedDummy(), nullptr);
    Down(1, hand->GetTransform().Position());
    EXPECT_FALSE(hand->IsSelected());
    Up(1, hand->GetTransform().Position());
    EXPECT_EQ(scene.manager->FingerIndex(), 0);
    Up(0, Vec3(-2.0f, 2.5f, 0.0f));
    Down(1, hand->GetTransform().Position());
    EXPECT_TRUE(hand->IsSelected());
}

TEST_F(TouchDriver, AHandleSwitchedOffWhileHeldIsLetGoWithoutARelease) {
    CountSignals();
    const Vec3 start = hand->GetTransform().Position();
    Down(0, start);
    // No frame is stepped between this call and the two checks below, so the selection has to be
    // dropped inside the call itself.
    hand->SetDummyActive(false);
    EXPECT_FALSE(hand->IsSelected()) << "its flag is cleared directly";
    EXPECT_EQ(scene.manager->SelectedDummy(), nullptr);
    const Vec3 stopped = hand->GetTransform().Position();
    Move(0, start + Vec3(0.2f, 0.0f, 0.0f));
    EXPECT_TRUE(m::Approximately(hand->GetTransform().Position(), stopped)) << "it no longer follows the finger";
    // The finger index outlives the lost handle and is reset only by this lift, which sends no
    // release signal because nothing is held any more.
    Up(0, start);
    EXPECT_EQ(Releases(), 0);
    EXPECT_EQ(scene.manager->FingerIndex(), DummyManager::FINGER_INDEX_DEFAULT);
    // Another handle switched off later is no concern of the driver's.
    DummyController* leg = scene.HandleNamed("Centre");
    Down(0, leg->GetTransform().Position());
    ASSERT_EQ(scene.manager->SelectedDummy(), leg);
    // The hand is still off from above, so it is switched on first to make the next call a real
    // switch-off while finger 0 holds the other handle.
    hand->SetDummyActive(true);
    hand->SetDummyActive(false);
    EXPECT_EQ(scene.manager->SelectedDummy(), leg);
    EXPECT_TRUE(leg->IsSelected());
}

TEST_F(TouchDriver, TheDragDistanceIsFixedAtTheGrab) {
    const Vec3 start = hand->GetTransform().Position();
    Down(0, start);
    const float distance = scene.manager->Distance();
    // The camera moves in mid-drag, so a distance measured afresh on the next move would no longer
    // match the one stored at the grab.
    scene.camera->GetTransform().SetPosition(scene.camera->GetTransform().Position() + Vec3(0.0f, 0.0f, -1.0f));
    Move(0, start);
    EXPECT_FLOAT_EQ(scene.manager->Distance(), distance);
    Up(0, start);
}

TEST_F(TouchDriver, TheMouseDragsAHandleAsAFingerDoes) {
    // The mouse is just another pointer id in the same event queue, so the finger helpers serve it
    // unchanged.
    const int mouse = engine::Input::kMousePointerId;
    const Vec3 start = hand->GetTransform().Position();
    Down(mouse, start);
    ASSERT_EQ(scene.manager->SelectedDummy(), hand);
    Move(mouse, start + Vec3(0.0f, 0.15f, 0.0f));
    EXPECT_NEAR(hand->GetTransform().Position().y, start.y + 0.15f, 0.01f);
    Up(mouse, start + Vec3(0.0f, 0.15f, 0.0f));
    EXPECT_FALSE(hand->IsSelected());
    EXPECT_EQ(scene.manager->FingerIndex(), DummyManager::FINGER_INDEX_DEFAULT);
}

TEST_F(TouchDriver, WithoutListenersFingersDoNothing) {
    // After DeInit a press does not even claim the finger index, unlike a press that misses while
    // the manager is listening.
    scene.manager->DeInit();
    Down(0, hand->GetTransform().Position());
    EXPECT_FALSE(hand->IsSelected());
    EXPECT_EQ(scene.manager->FingerIndex(), DummyManager::FINGER_INDEX_DEFAULT);
}

}  // namespace
}  // namespace pose_test
