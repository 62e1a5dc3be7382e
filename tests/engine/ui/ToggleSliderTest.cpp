/*
 * Drives toggles, a toggle group and sliders on a canvas and checks both the value they end with
 * and the exact list of change notifications. The toggles share one list in the fixture, to which
 * each listener appends its name with :on or :off, so the order across several toggles is checked
 * as well as the count. Slider listeners record plain numbers in a list local to the test. Clicks
 * are pushed as a press and a release and are looked at after the runtime has been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::MakeCanvas;
using testui::MakeImage;

struct Controls : ::testing::Test {
    Toggle* MakeToggle(const std::string& name, Vec2 min) {
        Image* image = MakeImage(rt, name, *canvas, min, {100, 100});
        auto* t = image->Object().AddComponent<Toggle>();
        // The name is captured by value because the parameter is a reference to the caller's
        // temporary string, which is gone by the time the listener runs.
        t->OnValueChanged().AddListener([this, name](bool on) { events.push_back(name + (on ? ":on" : ":off")); });
        return t;
    }
    TestRuntime rt;
    // Stays below rt: members are built in declaration order and this initialiser uses the
    // runtime.
    Canvas* canvas = MakeCanvas(rt, "Canvas");
    std::vector<std::string> events;
};

TEST_F(Controls, ToggleNotifiesOnlyOnChange) {
    Toggle* t = MakeToggle("sound", {0, 0});
    t->SetIsOn(true);
    t->SetIsOn(true);
    t->SetIsOn(false);
    t->SetIsOn(false);
    // Changes the value silently, so the toggle ends on while the last event is still sound:off.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"sound:on", "sound:off"}));
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Toggle* t = MakeToggle("vibration", {0, 0});
    Image* check = MakeImage(rt, "check", *t, {0, 0}, {50, 50});
    t->SetCheckGraphic(check);
    // Handing the graphic to a toggle that is off hides it at once, with no click or step needed.
    EXPECT_FALSE(check->Enabled());
    Input& in = rt.Rt().Get<Input>();
    in.PushPointerDown(0, {10, 10});
    in.PushPointerUp(0, {10, 10});
    rt.Step();
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->Enabled());
    t->SetInteractable(false);
    in.PushPointerDown(0, {10, 10});
    in.PushPointerUp(0, {10, 10});
    rt.Step();
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"vibration:on"}));
}

TEST_F(Controls, GroupKeepsOneOn) {
    auto* group = canvas->Object().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {0, 0});
    Toggle* b = MakeToggle("b", {200, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    a->SetIsOn(false);  // already off: nothing
    b->SetIsOn(false);  // the only one on stays on
    EXPECT_TRUE(b->IsOn());
    // The one b:off in the list below comes from the call after this; the refused switch-off above
    // left no event.
    group->SetAllowSwitchOff(true);
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // The toggle turned off by another one hears it first.
    EXPECT_EQ(events, (std::vector<std::string>{"a:on", "a:off", "b:on", "b:off"}));
}

struct SliderCase {
    std::string name;
    float min, max;
    bool wholeNumbers;
    std::vector<float> sets;
    float expectedValue;
    std::vector<float> expectedEvents;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

// Controls is a gtest Test already, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class SliderValue : public Controls, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, ClampedRoundedAndNotifiedOnChangeOnly) {
    const SliderCase& c = GetParam();
    auto* slider = rt.Create("slider", &canvas->GetTransform())->AddComponent<Slider>();
    slider->SetMaxValue(c.max);
    slider->SetMinValue(c.min);
    slider->SetWholeNumbers(c.wholeNumbers);
    std::vector<float> heard;
    // Added after the range is set, so a clamp during setup would not be recorded.
    slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    for (float v : c.sets) slider->SetValue(v);
    EXPECT_FLOAT_EQ(slider->Value(), c.expectedValue);
    EXPECT_EQ(heard, c.expectedEvents);
}

// An event is due only when the value after clamping and rounding differs from the current one. In
// WholeNumbers 2.4 gives 2, 2.6 gives 3, 3.4 gives 3 again and stays silent, and 7.5 gives 8. In
// UpsideDownRange the minimum 5 lies above the maximum -5, yet 7 is still held to 5 and -2 passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Slider, SliderValue,
    ::testing::Values(SliderCase{"Fraction", 0, 1, false, {0.25f, 0.25f, 0.5f}, 0.5f, {0.25f, 0.5f}},
                      SliderCase{"ClampedBothEnds", 0, 1, false, {2.0f, 3.0f, -1.0f}, 0.0f, {1.0f, 0.0f}},
                      SliderCase{"WholeNumbers", 0, 10, true, {2.4f, 2.6f, 3.4f, 7.5f}, 8.0f, {2.0f, 3.0f, 8.0f}},
                      SliderCase{"UpsideDownRange", 5, -5, false, {7.0f, -2.0f}, -2.0f, {5.0f, -2.0f}},
                      SliderCase{"NotANumberIsRefused", 0, 1, false, {0.3f, NAN}, 0.3f, {0.3f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Controls, SliderRangeChangesReclampAndDriveTheFill) {
    SceneObject* o = rt.Create("loading", &canvas->GetTransform());
    auto* slider = o->AddComponent<Slider>();
    auto* bar = o->AddComponent<RectTransform>();
    bar->SetSizeDelta(Vec2(400.0f, 40.0f));
    SceneObject* fillObject = rt.Create("fill", &o->GetTransform());
    auto* fill = fillObject->AddComponent<RectTransform>();
    // With no size of its own the fill is as wide as its anchors span: 0.75 of the 400 wide bar is
    // 300.
    fill->SetSizeDelta(Vec2(0.0f));
    slider->SetFillRect(fill);
    std::vector<float> heard;
    slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->Size().x, 300.0f);
    // The value 0.75 no longer fits, so it drops to 0.5 and listeners hear it, though nobody
    // called SetValue.
    slider->SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    // Half of the new range 0 to 0.5 is 0.25, while the fill covers half the bar, 200.
    slider->SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->Size().x, 200.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.75f, 0.5f, 0.25f}));
}

}  // namespace
}  // namespace engine
