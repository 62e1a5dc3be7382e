// The debug console's panel: it opens on F1 or three taps in the top-right corner only once the console has
// started, lists the rows under their category labels, edits through its controls and redraws a row on a change
// notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "screens/ScreensTypes.h"
#include "screens/debug/DebugConsoleView.h"

namespace screens_test {
namespace {

using Screens::Debug::DebugConsoleView;

// An option container with a switch, a number and an action. The two counters are public so that a
// test can read them, or change one without the console knowing.
class Settings {
public:
    bool Sound() const { return m_sound; }
    void SetSound(bool on) { m_sound = on; }
    int Lives() const { return m_lives; }
    void SetLives(int value) { m_lives = value; }
    void Ping() { ++pings; }

    int pings = 0;
    int m_lives = 3;

    // Sound has the Audio category to itself while Lives and Ping share Game, which is why the
    // panel test looks for two labels over three rows.
    static void Describe(engine::TypeBuilder<Settings>& t) {
        t.Name("Tests.Screens.Debug.Settings");
        t.Option("Sound", &Settings::Sound, &Settings::SetSound).Category("Audio");
        t.Option("Lives", &Settings::Lives, &Settings::SetLives).Category("Game");
        t.Action("Ping", &Settings::Ping).Category("Game");
    }

private:
    bool m_sound = false;
};

// Builds the console and its view in one go. The flag decides whether the console is started
// before the view is created, so both sides of the switch can be tested.
class ViewRig {
public:
    explicit ViewRig(bool started) {
        engine::RegisterEngineTypes();
        Screens::RegisterScreensTypes();
        // On a screen of 540 by 960 the top-right corner is at (540, 960), so the taps at (530,
        // 950) fall 10 units inside it on both axes and one at (270, 480) hits the middle.
        rt.Rt().Get<engine::UiSystem>().SetScreenSize(engine::Vec2(540.0f, 960.0f));
        if (started) Console().Start();
        Console().AddOptionContainer(&settings);
        Screens::Debug::CreateDebugConsoleView(rt.Rt());
        rt.Step();
    }
    engine::DebugConsole& Console() { return rt.Rt().Get<engine::DebugConsole>(); }
    engine::Input& Input() { return rt.Rt().Get<engine::Input>(); }
    // Null when the scene has no view, which is what a console that was not started leaves.
    DebugConsoleView* View() {
        auto views = rt.Rt().Get<engine::SceneWorld>().FindObjectsOfType<DebugConsoleView>();
        return views.empty() ? nullptr : views.front();
    }
    engine::SceneObject* Find(const std::string& name) { return rt.Rt().Get<engine::SceneWorld>().Find(name); }
    // The key press is queued and then read in the step, so the panel has already answered when
    // this returns.
    void PressF1() {
        Input().PushDebugKey();
        rt.Step();
    }
    // Fires the button's click event directly, without a pointer. A failed ASSERT in a helper
    // leaves just the helper, so the test itself runs on after a name that is not found.
    void Click(const std::string& name) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->OnClick().Invoke();
        rt.Step();
    }

    engine::TestRuntime rt;
    Settings settings;
};

// The options are registered here too, so it is the console not being started that keeps the panel
// away, not an empty list.
TEST(DebugConsoleView, WithTheSwitchOffThereIsNoPanelAndF1DoesNothing) {
    ViewRig rig(false);
    EXPECT_EQ(rig.View(), nullptr);
    rig.PressF1();
    EXPECT_FALSE(rig.Console().IsOpen());
    EXPECT_EQ(rig.Find("DebugConsolePanel"), nullptr);
}

// The second F1 takes the panel out of the scene: afterwards it cannot be found by name, while the
// view that made it still exists and reports itself as not shown.
TEST(DebugConsoleView, F1OpensThePanelWithItsCategoryLabelsAndRowsAndF1ClosesIt) {
    ViewRig rig(true);
    ASSERT_NE(rig.View(), nullptr);
    EXPECT_FALSE(rig.View()->IsShown());
    rig.PressF1();
    ASSERT_TRUE(rig.View()->IsShown());
    for (const char* name : {"DebugConsole_Category_0", "DebugConsole_Sound_Toggle", "DebugConsole_Category_2",
                             "DebugConsole_Lives_Plus", "DebugConsole_Ping_Button"})
        EXPECT_NE(rig.Find(name), nullptr) << name;
    EXPECT_EQ(rig.View()->ShownValue("Lives"), "3");
    rig.PressF1();
    EXPECT_FALSE(rig.View()->IsShown());
    EXPECT_EQ(rig.Find("DebugConsolePanel"), nullptr);
}

// Goes both ways: presses write to the settings, with Lives going from 3 to 5 in two steps of one,
// and a value changed in the settings reaches the row through a notice.
TEST(DebugConsoleView, TheControlsWriteTheOptionsAndAChangeNoticeRedrawsTheRow) {
    ViewRig rig(true);
    rig.PressF1();
    rig.Click("DebugConsole_Lives_Plus");
    rig.Click("DebugConsole_Lives_Plus");
    EXPECT_EQ(rig.settings.Lives(), 5);
    EXPECT_EQ(rig.View()->ShownValue("Lives"), "5");
    rig.Click("DebugConsole_Ping_Button");
    EXPECT_EQ(rig.settings.pings, 1);
    // The option is written within the call, so no step is needed before it is read.
    rig.Find("DebugConsole_Sound_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(rig.settings.Sound());

    rig.settings.m_lives = 9;  // changed by other means
    EXPECT_EQ(rig.View()->ShownValue("Lives"), "5") << "not redrawn without a notice";
    // The notice carries the container and the option's name, and the row shows 9 at once, without
    // a step.
    rig.Console().OnPropertyChanged(&rig.settings, "Lives");
    EXPECT_EQ(rig.View()->ShownValue("Lives"), "9");
}

// The taps must follow each other. The first corner tap counts one, the tap in the middle starts
// the count again, the next two bring it to two and the panel stays shut, and the last makes three
// and opens it.
TEST(DebugConsoleView, ThreeTapsInTheTopRightCornerOpenThePanelTapsElsewhereDoNot) {
    ViewRig rig(true);
    // The press and the release get a step each, so they are seen as two events in separate
    // frames.
    auto tap = [&](engine::Vec2 at) {
        rig.Input().PushPointerDown(0, at);
        rig.rt.Step();
        rig.Input().PushPointerUp(0, at);
        rig.rt.Step();
    };
    tap(engine::Vec2(530.0f, 950.0f));
    tap(engine::Vec2(270.0f, 480.0f));  // breaks the run
    tap(engine::Vec2(530.0f, 950.0f));
    tap(engine::Vec2(530.0f, 950.0f));
    EXPECT_FALSE(rig.Console().IsOpen());
    tap(engine::Vec2(530.0f, 950.0f));
    EXPECT_TRUE(rig.Console().IsOpen());
    EXPECT_TRUE(rig.View()->IsShown());
}

}  // namespace
}  // namespace screens_test
