/*
 * Builds the backend test screen on a headless NullBackend and checks its draw count, widget state
 * and response to simulated taps. The fixture opens and attaches the backend, builds the screen
 * and runs one frame before each test body. Taps go through the runtime's UiSystem, not straight
 * to the button.
 */
#include <gtest/gtest.h>

#include "engine/backend/BackendTestScreen.h"
#include "engine/backend/NullBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class TestScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.Open({}));
        backend.Attach(rt);
        screen = BuildBackendTestScreen(rt);
        rt.Step();
    }
    Vec2 ButtonCentre() {
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
        auto corners = screen.button->Object().GetComponent<RectTransform>()->GetScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Steps after each event, so press and release fall in separate frames.
    void Tap(Vec2 at) {
        UiSystem& ui = rt.Rt().Get<UiSystem>();
        ui.QueuePointerEvent(UiPointerAction::Down, 0, at);
        rt.Step();
        ui.QueuePointerEvent(UiPointerAction::Up, 0, at);
        rt.Step();
    }

    TestRuntime rt;
    NullBackend backend;
    BackendTestScreen screen;
};

TEST_F(TestScreen, DrawsThePanelTitleButtonAndLabel) {
    ASSERT_TRUE(screen.root && screen.background && screen.title && screen.button && screen.buttonLabel);
    EXPECT_EQ(backend.LastDrawItemCount(), 4u);
    EXPECT_EQ(screen.buttonLabel->GetText(), "Tap me");
    EXPECT_EQ(screen.background->Sprite(), "rounded-rect");
    // Laid out for the reference resolution and scaled to the 540 x 960 window: the button sits in the lower
    // half, inside the screen.
    Vec2 c = ButtonCentre();
    EXPECT_NEAR(c.x, 270.0f, 0.5f);
    EXPECT_GT(c.y, 0.0f);
    EXPECT_LT(c.y, 480.0f);
}

TEST_F(TestScreen, ATapOnTheButtonChangesItsLabel) {
    Tap(ButtonCentre());
    EXPECT_EQ(screen.buttonLabel->GetText(), "Tapped!");
}

TEST_F(TestScreen, ATapBesideTheButtonChangesNothing) {
    // With the centre near x = 270, the last miss lands near x = 470, beside the button but still
    // inside the 540-pixel window.
    const Vec2 misses[] = {{10.0f, 10.0f}, ButtonCentre() + Vec2(0.0f, 200.0f), ButtonCentre() + Vec2(200.0f, 0.0f)};
    for (Vec2 at : misses) Tap(at);
    EXPECT_EQ(screen.buttonLabel->GetText(), "Tap me");
}

}  // namespace
}  // namespace engine
