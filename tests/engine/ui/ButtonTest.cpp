/*
 * Drives a button through queued pointer events and runtime steps, then compares how often its
 * listeners ran. The fixture builds a canvas, a button and a child label afresh for each test, and
 * its own listener raises the counter that many of the tests read. A test pushes events, steps the
 * runtime and only then checks. The first tests vary where and when the pointer goes down and up,
 * and the later ones cover the listener list, listener owners, the press hook and destruction in
 * mid-press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::MakeCanvas;
using testui::MakeImage;

// A 540 x 960 screen (scale 0.5) with one button whose image covers canvas units (100..500, 100..300), i.e.
// screen pixels (50..250, 50..150), and a label image inside it.
struct ButtonScene : ::testing::Test {
    // The screen is sized before the canvas is made, and 540 pixels for 1080 canvas units give the
    // 0.5 scale that the pixel constants below depend on. The listener captures this, so the
    // button must not outlive the fixture, which holds because the runtime is a member.
    ButtonScene() {
        rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(540.0f, 960.0f));
        canvas = MakeCanvas(rt, "Canvas");
        Image* image = MakeImage(rt, "Play", *canvas, {100, 100}, {400, 200});
        button = image->Object().AddComponent<Button>();
        MakeImage(rt, "Label", *image, {10, 10}, {100, 100});
        button->OnClick().AddListener([this] { ++clicks; });
    }
    Input& In() { return rt.Rt().Get<Input>(); }
    // Steps after each event, so the press and the release fall in different frames.
    void Tap(Vec2 down, Vec2 up, int pointer = 0) {
        In().PushPointerDown(pointer, down);
        rt.Step();
        In().PushPointerUp(pointer, up);
        rt.Step();
    }
    TestRuntime rt;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// This point lies over the label too: the label spans canvas units 110..210, which is pixels
// 55..105 on both axes. Adding (30, 10) gives (130, 110), which is past the label but still on the
// button's image.
const Vec2 kOnButton{100.0f, 100.0f};
const Vec2 kOnLabel{15.0f + 50.0f, 60.0f};  // inside the label, which is inside the button
const Vec2 kOffButton{400.0f, 600.0f};

struct ClickCase {
    std::string name;
    Vec2 down, up;
    bool interactable;
    bool groupInteractable;
    int expectedClicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ButtonClick : public ButtonScene, public ::testing::WithParamInterface<ClickCase> {};

// The group sits on the canvas object, above the button, so the last case shows that a group's
// setting reaches buttons further down the tree.
TEST_P(ButtonClick, ClickNeedsDownAndUpOnTheButtonWhileInteractable) {
    const ClickCase& c = GetParam();
    button->SetInteractable(c.interactable);
    canvas->Object().AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Input, ButtonClick,
    ::testing::Values(ClickCase{"DownAndUpOnButton", kOnButton, kOnButton + Vec2(30.0f, 10.0f), true, true, 1},
                      ClickCase{"ThroughChildLabel", kOnLabel, kOnButton, true, true, 1},
                      ClickCase{"UpElsewhere", kOnButton, kOffButton, true, true, 0},
                      ClickCase{"DownElsewhere", kOffButton, kOnButton, true, true, 0},
                      ClickCase{"NotInteractable", kOnButton, kOnButton, false, true, 0},
                      ClickCase{"GroupNotInteractable", kOnButton, kOnButton, true, false, 0}),
    [](const auto& info) { return info.param.name; });

// Both events wait in the same frame, so a press must not be lost when its release is handled in
// the same step.
TEST_F(ButtonScene, ATapWithinOneFrameClicks) {
    In().PushPointerDown(0, kOnButton);
    In().PushPointerUp(0, kOnButton);
    rt.Step();
    EXPECT_EQ(clicks, 1);
}

// The cover is a later sibling of the button, so it is hit first, and as it is no child of the
// button the tap does not pass on to it.
TEST_F(ButtonScene, AGraphicOnTopTakesTheTap) {
    MakeImage(rt, "Cover", *canvas, {0, 0}, {1080, 1920});
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScene, ACoverThatLetsTouchesThroughDoesNot) {
    Image* cover = MakeImage(rt, "Cover", *canvas, {0, 0}, {1080, 1920});
    cover->Object().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(clicks, 1);
}

// The press was accepted while the button was interactable, so the state has to be looked at again
// on release.
TEST_F(ButtonScene, DisablingBetweenDownAndUpCancelsTheClick) {
    In().PushPointerDown(0, kOnButton);
    rt.Step();
    button->SetInteractable(false);
    In().PushPointerUp(0, kOnButton);
    rt.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScene, TwoFingersClickIndependently) {
    In().PushPointerDown(0, kOnButton);
    In().PushPointerDown(1, kOnButton + Vec2(20.0f, 0.0f));
    rt.Step();
    In().PushPointerUp(1, kOffButton);  // finger 1 slides off: no click
    In().PushPointerUp(0, kOnButton);
    rt.Step();
    EXPECT_EQ(clicks, 1);
}

// Changes the listener list from inside a running click. The tokens are captured by reference
// because they get their values only after the first lambda is created.
TEST_F(ButtonScene, ListenersRemovedDuringAClickAreSkipped) {
    std::vector<std::string> calls;
    ListenerToken second = 0;
    ListenerToken first = 0;
    first = button->OnClick().AddListener([&] {
        calls.push_back("first");
        button->OnClick().RemoveListener(second);  // removes a later one in the same click
        button->OnClick().RemoveListener(first);   // and itself
    });
    second = button->OnClick().AddListener([&] { calls.push_back("second"); });
    button->OnClick().AddListener([&] {
        calls.push_back("third");
        button->OnClick().AddListener([&] { calls.push_back("added"); });  // first heard on the next click
    });
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // The third listener runs again here and adds another "added" listener, which stays silent in
    // this click, so the list holds "added" once.
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->OnClick().RemoveListener(first));
}

TEST_F(ButtonScene, ListenersAreRemovedByOwnerAndDropWithTheirOwner) {
    SceneObject* presenter = rt.Create("Presenter");
    int owned = 0;
    int ownerless = 0;
    int other = 0;
    const int key = 0;  // any address works as an owner
    button->OnClick().AddListener([&] { ++owned; }, presenter);
    button->OnClick().AddListener([&] { ++owned; }, presenter);
    button->OnClick().AddListener([&] { ++other; }, &key);
    button->OnClick().AddListener([&] { ++ownerless; });
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(button->OnClick().RemoveListeners(&key), 1);
    Destroy(presenter);  // its listeners stop at once
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(ownerless, 2);
    button->OnClick().RemoveAllListeners();
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

TEST_F(ButtonScene, PressAnimationHookGetsTheTriggerWhenInteractable) {
    std::vector<std::string> triggers;
    button->SetPressAnimation([&](const std::string& trigger) { triggers.push_back(trigger); });
    Tap(kOnButton, kOffButton);  // a press, even without a click
    button->SetPressedTrigger("Squash");
    Tap(kOnButton, kOnButton);
    button->SetInteractable(false);
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Pressed", "Squash"}));
}

// The press is remembered across frames while the button goes away, so the release must cope with
// a pressed target that no longer exists.
TEST_F(ButtonScene, ADestroyedButtonIsNeverCalled) {
    In().PushPointerDown(0, kOnButton);
    rt.Step();
    Destroy(&button->Object());
    In().PushPointerUp(0, kOnButton);
    rt.Step();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
