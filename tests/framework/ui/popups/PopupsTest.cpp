// The three framework popups, shown and closed through the panel manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/ConfirmPopupPanel.h"
#include "framework/ui/popups/DialoguePopupPanel.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/ui/support/UiKitRig.h"

namespace FrameworkTests {
namespace {

using Korvo::Modules::Core::UI::MessageBoards::ConfirmPopupPanel;
using Korvo::Modules::Core::UI::MessageBoards::DialoguePopupPanel;
using Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel;
using T = UiMessageBoardButtonType;

// Helpers shared by the popup tests. Child paths such as "Button/Label" are relative to the
// panel's transform, so renaming a child in a template breaks the tests that name it.
struct PopupFixture : uikit::UiKitRig {
    // Waits at most 20 frames for the popup to be shown, then returns what the manager holds. The
    // outcome of the wait is not reported; callers see only null or a panel, and assert on that.
    template <class P>
    P* ShowAndWait(Korvo::Core::UI::UIPanelDataPtr data) {
        ui->ShowPanel<P>(std::move(data));
        rt.StepUntil([&] { return ui->IsShow<P>(); }, 20);
        return ui->TryGetPanel<P>();
    }
    // Both the manager's entry and the component in the world must be gone. Checking one alone
    // could succeed while the other still lingers.
    template <class P>
    bool StepUntilGone(int frames = 20) {
        return rt.StepUntil([&] { return !ui->TryGetPanel<P>() && !rt.World().FindObjectOfType<P>(true); }, frames);
    }
    std::string TextOf(engine::Component& panel, const char* path) {
        return panel.GetTransform().Find(path)->Object().GetComponent<engine::Text>()->GetText();
    }
    // Gives direct access to the button, so a test can invoke its click without sending pointer
    // input.
    engine::Button& ButtonOf(engine::Component& panel, const char* path) {
        return *panel.GetTransform().Find(path)->Object().GetComponent<engine::Button>();
    }
    /// Presses and releases the primary touch on the centre of the object, as a finger does.
    void Tap(engine::Component& panel, const char* path) {
        auto* rect = panel.GetTransform().Find(path)->Object().GetComponent<engine::RectTransform>();
        const auto corners = rect->GetScreenCorners();
        // The middle of two opposite corners is the centre: (100, 40) and (300, 80) give (200,
        // 60).
        const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        auto& input = rt.Rt().Get<engine::Input>();
        input.PushPointerDown(0, centre);
        // A frame runs between press and release so that they arrive as two separate events in
        // order, and another after the release so that the click is handled before Tap returns.
        rt.Step();
        input.PushPointerUp(0, centre);
        rt.Step();
    }
};

struct LabelCase {
    const char* name;
    T type;
    const char* label;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ConfirmPopupLabelTest : public ::testing::TestWithParam<LabelCase> {};

// For None the label stays as the template has it, "Got it"; each other kind in the list replaces
// it with its own name.
TEST_P(ConfirmPopupLabelTest, ButtonShowsTheTemplateTextForNoneElseTheKind) {
    PopupFixture f;
    auto data = std::make_shared<ConfirmPopupPanelData>();
    data->Message = "Saved!";
    data->Button = UiMessageBoardButton(GetParam().type);
    ConfirmPopupPanel* popup = f.ShowAndWait<ConfirmPopupPanel>(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(f.TextOf(*popup, "Message"), "Saved!");
    EXPECT_EQ(f.TextOf(*popup, "Button/Label"), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(ConfirmPopupPanel, ConfirmPopupLabelTest,
                         ::testing::Values(LabelCase{"None", T::None, "Got it"}, LabelCase{"Ok", T::Ok, "Ok"},
                                           LabelCase{"No", T::No, "No"}, LabelCase{"Confirm", T::Confirm, "Confirm"},
                                           LabelCase{"Exit", T::Exit, "Exit"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// The tap goes through the input system, so this also covers finding the button under the finger.
// The action must have run by the end of Tap, while the closing may take more frames.
TEST(ConfirmPopupPanel, TappingTheButtonRunsItsActionAndClosesThePopup) {
    PopupFixture f;
    int pressed = 0;
    auto data = std::make_shared<ConfirmPopupPanelData>();
    data->Button = UiMessageBoardButton(T::Ok, [&] { ++pressed; });
    ConfirmPopupPanel* popup = f.ShowAndWait<ConfirmPopupPanel>(data);
    ASSERT_NE(popup, nullptr);
    f.Tap(*popup, "Button");
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(f.StepUntilGone<ConfirmPopupPanel>());
}

// The data is left at its defaults, so the click has no action to call and must still close the
// popup.
TEST(ConfirmPopupPanel, ButtonWithoutActionJustCloses) {
    PopupFixture f;
    ConfirmPopupPanel* popup = f.ShowAndWait<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>());
    ASSERT_NE(popup, nullptr);
    f.ButtonOf(*popup, "Button").OnClick().Invoke();
    EXPECT_TRUE(f.StepUntilGone<ConfirmPopupPanel>());
}

TEST(ConfirmPopupPanel, SecondPressBeforeItIsGoneRunsTheActionAgainButHidesOnce) {
    PopupFixture f;
    int pressed = 0, hides = 0;
    // Counts the hide of any panel the manager reports; the popup is the only one this test shows.
    f.ui->EventPanelHide.AddListener([&](Korvo::Core::UI::UIPanel*) { ++hides; });
    auto data = std::make_shared<ConfirmPopupPanelData>();
    data->Button = UiMessageBoardButton(T::Confirm, [&] { ++pressed; });
    ConfirmPopupPanel* popup = f.ShowAndWait<ConfirmPopupPanel>(data);
    ASSERT_NE(popup, nullptr);
    engine::Button& button = f.ButtonOf(*popup, "Button");
    button.OnClick().Invoke();
    f.rt.Step();
    // This also guards the reference taken above: the button may be used again only while the
    // popup exists.
    ASSERT_NE(f.ui->TryGetPanel<ConfirmPopupPanel>(), nullptr);  // still hiding
    button.OnClick().Invoke();
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(f.StepUntilGone<ConfirmPopupPanel>());
    // Five extra frames leave time for a wrong second hide to show up in the count.
    f.rt.Step(5);
    EXPECT_EQ(hides, 1);
}

TEST(DialoguePopupPanel, EachButtonRunsItsOwnActionThenCloses) {
    // One press closes the popup, so each button gets a fixture and a popup of its own.
    for (const bool confirm : {true, false}) {
        PopupFixture f;
        std::vector<std::string> pressed;
        auto data = std::make_shared<DialoguePopupPanelData>();
        data->Message = "Leave the level?";
        data->ConfirmButton = UiMessageBoardButton(T::Exit, [&] { pressed.push_back("confirm"); });
        // None affects the label alone: it stays at the template's "Later", but the action given
        // with it still runs.
        data->DeclineButton = UiMessageBoardButton(T::None, [&] { pressed.push_back("decline"); });
        DialoguePopupPanel* popup = f.ShowAndWait<DialoguePopupPanel>(data);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(f.TextOf(*popup, "Message"), "Leave the level?");
        EXPECT_EQ(f.TextOf(*popup, "ConfirmButton/ConfirmLabel"), "Exit");
        EXPECT_EQ(f.TextOf(*popup, "DeclineButton/DeclineLabel"), "Later");
        f.Tap(*popup, confirm ? "ConfirmButton" : "DeclineButton");
        // Comparing the whole list also proves that the other button's action did not run.
        EXPECT_EQ(pressed, (std::vector<std::string>{confirm ? "confirm" : "decline"}));
        EXPECT_TRUE(f.StepUntilGone<DialoguePopupPanel>());
    }
}

TEST(DialoguePopupPanel, UpdateChangesTheMessageButKeepsTheFirstLabels) {
    PopupFixture f;
    auto first = std::make_shared<DialoguePopupPanelData>();
    first->Message = "first";
    first->ConfirmButton = UiMessageBoardButton(T::Ok);
    first->DeclineButton = UiMessageBoardButton(T::No);
    DialoguePopupPanel* popup = f.ShowAndWait<DialoguePopupPanel>(first);
    ASSERT_NE(popup, nullptr);
    bool confirmed = false;
    auto second = std::make_shared<DialoguePopupPanelData>();
    second->Message = "second";
    second->ConfirmButton = UiMessageBoardButton(T::Confirm, [&] { confirmed = true; });
    second->DeclineButton = UiMessageBoardButton(T::Exit);
    f.ui->ShowPanel<DialoguePopupPanel>(second);  // shown already: an update
    // The second show is not applied inside the call, so frames have to pass before the texts are
    // read. The old popup pointer stays in use because the same panel is updated, not replaced.
    f.rt.Step(2);
    EXPECT_EQ(f.TextOf(*popup, "Message"), "second");
    EXPECT_EQ(f.TextOf(*popup, "ConfirmButton/ConfirmLabel"), "Ok");
    EXPECT_EQ(f.TextOf(*popup, "DeclineButton/DeclineLabel"), "No");
    // The first data had no action at all, so the flag can only be set through the second one.
    f.ButtonOf(*popup, "ConfirmButton").OnClick().Invoke();
    EXPECT_TRUE(confirmed);  // the actions are the new data's
}

// Notes the frame in which a panel was last hidden; -1 means that none has been so far. Tests
// subtract a start frame from it to measure how long a notification lasted.
struct NotificationFixture : PopupFixture {
    std::int64_t hiddenAt = -1;
    NotificationFixture() {
        ui->EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel*) { hiddenAt = rt.Time().FrameCount(); });
    }
    std::shared_ptr<NotificationPopupPanelData> Data(const char* message) {
        // TryResolve may give null when no config is bound; the data then falls back to its
        // default life time and logs an error.
        auto* config = Container().TryResolve<Korvo::Core::UI::CoreUIConfig>();
        auto data = std::make_shared<NotificationPopupPanelData>(config);
        data->Message = message;
        return data;
    }
    /// The frame the popup's Initialize ran in (the frame its template was instantiated).
    std::int64_t ShowAndWaitForInitialize(const char* message) {
        // The frame is taken when the component first appears in the world, not when the panel
        // counts as shown, because the life time runs from Initialize.
        ui->ShowPanel<NotificationPopupPanel>(Data(message));
        rt.StepUntil([&] { return rt.World().FindObjectOfType<NotificationPopupPanel>() != nullptr; }, 20);
        return rt.Time().FrameCount();
    }
};

TEST(NotificationPopupPanel, ClosesItselfAfterTwoSecondsOfGameTime) {
    NotificationFixture f;
    // The frame counts below rest on this value: 2 s at 64 frames per second is 128 frames.
    EXPECT_FLOAT_EQ(f.Data("x")->LifeTime(), 2.0f);
    const std::int64_t start = f.ShowAndWaitForInitialize("Try again later");
    // Show must be reached first. The next wait looks for any state other than Show, and a popup
    // that is still appearing would end it at once.
    ASSERT_TRUE(f.rt.StepUntil([&] { return f.ui->IsShow<NotificationPopupPanel>(); }, 20));
    EXPECT_EQ(f.TextOf(*f.ui->TryGetPanel<NotificationPopupPanel>(), "Message"), "Try again later");
    // The life time counts from Initialize: 128 frames of 1/64 s; then the hide asks and runs its commands.
    ASSERT_TRUE(f.rt.StepUntil([&] { return f.ui->TryGetPanel<NotificationPopupPanel>() &&
                                            f.ui->TryGetPanel<NotificationPopupPanel>()->State() !=
                                                Korvo::Core::UI::UIPanel::PanelState::Show; }, 400));
    const std::int64_t hideStart = f.rt.Time().FrameCount();
    EXPECT_EQ(hideStart - start, 128 + 1);  // the hide command starts on the frame after the request
    EXPECT_TRUE(f.StepUntilGone<NotificationPopupPanel>());
}

TEST(NotificationPopupPanel, SecondShowChangesTheTextAndRestartsTheLifeTime) {
    NotificationFixture f;
    const std::int64_t start = f.ShowAndWaitForInitialize("first");
    // 96 frames at 1/64 s use up 1.5 s of the first life time, leaving 32 frames if the second
    // show did not restart it.
    f.rt.StepUntil([&] { return f.rt.Time().FrameCount() >= start + 96; }, 200);  // 1.5 s
    f.ui->ShowPanel<NotificationPopupPanel>(f.Data("second"));
    f.rt.Step();  // the update command applies the new data
    const std::int64_t update = f.rt.Time().FrameCount();
    NotificationPopupPanel* popup = f.ui->TryGetPanel<NotificationPopupPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(f.TextOf(*popup, "Message"), "second");
    ASSERT_TRUE(f.StepUntilGone<NotificationPopupPanel>(400));
    // Gone about 2 s after the second show, not 2 s after the first.
    EXPECT_GE(f.hiddenAt - update, 128);
    EXPECT_LE(f.hiddenAt - update, 128 + 4);
}

TEST(NotificationPopupPanel, LastsLongerInSlowMotion) {
    NotificationFixture f;
    // Set before the show so that the whole life time runs slowly. At half scale a frame adds
    // 1/128 s of game time, so 2 s take 256 frames.
    f.rt.Time().SetTimeScale(0.5f);
    const std::int64_t start = f.ShowAndWaitForInitialize("slow");
    ASSERT_TRUE(f.StepUntilGone<NotificationPopupPanel>(800));
    EXPECT_GE(f.hiddenAt - start, 256);
    EXPECT_LE(f.hiddenAt - start, 256 + 4);
}

TEST(NotificationPopupPanelData, LifeTimeComesFromTheBoundConfig) {
    // The runtime is created first because the data's constructor logs its error into it.
    engine::TestRuntime bare;
    bare.ExpectError("ERROR: NotificationPopupPanelData: CoreUIConfig is NULL!");
    NotificationPopupPanelData data(nullptr);  // nothing bound: the default, with an error
    EXPECT_FLOAT_EQ(data.LifeTime(), 2.0f);
    EXPECT_TRUE(bare.Log().Contains(engine::log::Level::Error, "NotificationPopupPanelData: CoreUIConfig is NULL"));

    Korvo::Core::UI::CoreUIConfig config;
    config.NotificationLifeTimeSeconds = 3.5f;
    // A value unlike the default of 2 shows that the life time is really read from the config.
    EXPECT_FLOAT_EQ(NotificationPopupPanelData(&config).LifeTime(), 3.5f);
}

}  // namespace
}  // namespace FrameworkTests
