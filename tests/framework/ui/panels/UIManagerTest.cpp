/*
 * Drives UIManager one frame at a time and checks when panels are instantiated, registered,
 * ticked, hidden and unloaded. A typical test builds a PanelRuntime, attaches an EventLog, makes
 * requests and steps until a state is reached. Requests create commands that start on a later
 * frame, so a test can act between a request and its start. Repeated, overlapping, cancelled and
 * failing requests are covered, as are layers, class look-ups, start panels and destruction. Many
 * expectations count frames exactly, so an added or removed step shifts those that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "framework/ui/panels/PanelTestSupport.h"

namespace PanelTests {
namespace {

// Collects the manager's show, hide and change events and the start-hide signal, one list for
// each. The pointers serve for identity checks: a panel in the hidden list may be destroyed by the
// time a test reads it, so it must not be dereferenced then.
struct EventLog {
    std::vector<UIPanel*> shown;
    std::vector<UIPanel*> hidden;
    std::vector<UIPanel*> changed;
    std::vector<UIPanel*> startHide;
    std::vector<std::string> hidingDeinit;  // "<deinitializes>" read inside EventPanelHide, before the memory goes

    // The listeners capture this, so the log must stay at the same address once attached. Calling
    // Manager() here also creates the manager if nothing has asked for it before.
    void Attach(PanelRuntime& p) {
        UIManager& m = p.Manager();
        m.EventPanelShow.AddListener([this](UIPanel* panel) { shown.push_back(panel); });
        m.EventPanelHide.AddListener([this](UIPanel* panel) {
            hidden.push_back(panel);
            // Only a PlainPanel counts its deinitialisations, so hiding an AnimatedPanel adds to
            // hidden but not to hidingDeinit.
            if (auto* plain = dynamic_cast<PlainPanel*>(panel)) hidingDeinit.push_back(std::to_string(plain->deinitializes));
        });
        m.EventPanelChange.AddListener([this](UIPanel* panel) { changed.push_back(panel); });
        p.Bus().Subscribe<Signals::StartHidePanelSignal>(
            [this](const Signals::StartHidePanelSignal& s) { startHide.push_back(s.Panel()); });
    }
};

// ---- Show, update and hide, by class and by GUID ----

struct AddressCase {
    const char* name;
    // True takes the template overloads, which find the GUID through the class name in the panel
    // table; false passes kPlainGuid itself. Both must reach the same registry entry.
    bool byClass;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Routes the requests through one of the two address forms, so a single test body holds both to
// the same frame sequence.
class ShowUpdateHide : public ::testing::TestWithParam<AddressCase> {
protected:
    UIManager::PanelCommandPtr Show(UIManager& m, UIPanelDataPtr data, std::function<void()> action) {
        return GetParam().byClass ? m.ShowPanel<PlainPanel>(data, nullptr, action)
                                  : m.ShowPanel(kPlainGuid, data, nullptr, action);
    }
    void Hide(UIManager& m, std::function<void()> action) {
        if (GetParam().byClass) {
            m.HidePanel<PlainPanel>(action);
        } else {
            m.HidePanel(kPlainGuid, action);
        }
    }
    void Update(UIManager& m, UIPanelDataPtr data) {
        if (GetParam().byClass) {
            m.UpdatePanel<PlainPanel>(data);
        } else {
            m.UpdatePanel(kPlainGuid, data);
        }
    }
    bool IsShow(UIManager& m) { return GetParam().byClass ? m.IsShow<PlainPanel>() : m.IsShow(kPlainGuid); }
};

// Follows one panel from request to unload. With an animated template the show and the hide would
// take longer; the plain one makes the frame numbers below exact.
TEST_P(ShowUpdateHide, FollowsTheFrameSequence) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    int showActions = 0;
    auto first = std::make_shared<CountData>(1);

    auto show = Show(m, first, [&] { ++showActions; });
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->Started());  // frame 0: executed, not started

    p.rt.Step();  // frame 1: the template load starts
    EXPECT_TRUE(show->Started());
    EXPECT_EQ(p.CountObjects("PlainPanel"), 0);

    p.rt.Step();  // frame 2: loaded, instantiated, initialised, shown (no animators: Show at once)
    ASSERT_EQ(p.CountObjects("PlainPanel"), 1);
    // The instance exists and is already in state Show, yet the manager does not hand it out.
    // Registration waits for the state check one frame later, so callers never get a panel whose
    // show command is still open.
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), nullptr);
    EXPECT_FALSE(IsShow(m));
    EXPECT_FALSE(show->IsCompleted());

    p.rt.Step();  // frame 3: the state check sees Show: completed and registered
    auto* panel = m.TryGetPanel<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(show->IsCompleted());
    EXPECT_TRUE(IsShow(m));
    EXPECT_EQ(panel->PanelId(), kPlainGuid);
    EXPECT_EQ(panel->Data(), first);
    EXPECT_EQ(panel->initializes, 1);
    EXPECT_EQ(showActions, 1);
    EXPECT_EQ(events.shown, std::vector<UIPanel*>{panel});
    // The panel was registered during this frame but not ticked in it, so the next two steps bring
    // the count to exactly 2.
    EXPECT_EQ(panel->ticks, 0);
    EXPECT_TRUE(m.CommandsInProgress().empty());

    p.rt.Step(2);  // ticked once per frame while registered
    EXPECT_EQ(panel->ticks, 2);

    // A show of a shown panel is an update on the next frame: no show, no action, no event.
    auto second = std::make_shared<CountData>(2);
    auto update = Show(m, second, [&] { ++showActions; });
    // The returned pointer has a common command type; its dynamic type tells whether the manager
    // chose an update or a show.
    EXPECT_NE(dynamic_cast<Commands::UpdatePanelCommand*>(update.get()), nullptr);
    EXPECT_TRUE(panel->updates.empty());
    p.rt.Step();
    EXPECT_EQ(panel->updates, std::vector<UIPanelDataPtr>{second});
    auto third = std::make_shared<CountData>(3);
    Update(m, third);
    p.rt.Step();
    // The data arrives in request order, once through a repeated show and once through a plain
    // update. Neither initialises the panel again.
    EXPECT_EQ(panel->updates, (std::vector<UIPanelDataPtr>{second, third}));
    EXPECT_EQ(showActions, 1);
    EXPECT_EQ(events.shown.size(), 1u);
    EXPECT_EQ(panel->initializes, 1);

    // Hide: the signal in the call, the hide on frame 1, the unload on frame 2, gone on frame 3.
    int hideActions = 0;
    Hide(m, [&] { ++hideActions; });
    EXPECT_EQ(events.startHide, std::vector<UIPanel*>{panel});
    EXPECT_EQ(panel->State(), PanelState::Show);
    p.rt.Step();
    EXPECT_EQ(panel->State(), PanelState::Hide);
    // IsShow looks at the panel's state while TryGetPanel looks at the registry, so between the
    // hide and the unload the first says no and the second still returns the panel.
    EXPECT_FALSE(IsShow(m));
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), panel);
    p.rt.Step();
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), panel);
    EXPECT_EQ(hideActions, 0);
    p.rt.Step();
    EXPECT_EQ(p.CountObjects("PlainPanel"), 0);
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), nullptr);
    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(events.hidden, std::vector<UIPanel*>{panel});
    // Read inside the event: DeInitialize had already run once, and the panel object could still
    // be accessed.
    EXPECT_EQ(events.hidingDeinit, std::vector<std::string>{"1"});
    EXPECT_TRUE(m.CommandsInProgress().empty());
    EXPECT_TRUE(m.RegisteredGuids().empty());
}

INSTANTIATE_TEST_SUITE_P(UIManager, ShowUpdateHide,
                         ::testing::Values(AddressCase{"ByClass", true}, AddressCase{"ByGuid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Repeated requests ----

TEST(UIManager, SecondShowInProgressGetsTheFirstCommand) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    int firstActions = 0, secondActions = 0, thirdActions = 0;
    auto first = m.ShowPanel(kPlainGuid, nullptr, nullptr, [&] { ++firstActions; });
    // Asked by class this time, but the class maps to the same GUID, so the pending command is
    // found and returned. Its original data and action stay in force.
    auto second = m.ShowPanel<PlainPanel>(std::make_shared<CountData>(9), nullptr, [&] { ++secondActions; });
    EXPECT_EQ(first, second);
    EXPECT_EQ(m.CommandsInProgress().size(), 1u);
    // The command has now started, and a third request must still join it: sharing lasts until
    // completion, not just until the start frame.
    p.rt.Step();  // loading
    auto third = m.ShowPanel(kPlainGuid, nullptr, nullptr, [&] { ++thirdActions; });
    EXPECT_EQ(first, third);
    ASSERT_TRUE(p.rt.StepUntil([&] { return first->IsCompleted(); }, 10));
    EXPECT_EQ(p.CountObjects("PlainPanel"), 1);
    EXPECT_EQ(firstActions, 1);
    EXPECT_EQ(secondActions, 0);
    EXPECT_EQ(thirdActions, 0);
    EXPECT_EQ(m.TryGetPanel<PlainPanel>()->Data(), nullptr);  // the second call's data was dropped
}

// A repeated hide is dropped, not queued: its action does not run later, and neither the signal
// nor the hide event is raised twice.
TEST(UIManager, SecondHideInProgressDoesNothing) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    auto show = m.ShowPanel(kPlainGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kPlainGuid); }, 10));
    int firstActions = 0, secondActions = 0;
    m.HidePanel(kPlainGuid, [&] { ++firstActions; });
    // One frame in, the panel is in state Hide but still registered, so the second request does
    // find a panel and must be turned away because of the running command.
    p.rt.Step();
    m.HidePanel(kPlainGuid, [&] { ++secondActions; });
    EXPECT_EQ(m.CommandsInProgress().size(), 1u);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.TryGetPanel(kPlainGuid) == nullptr; }, 10));
    EXPECT_EQ(firstActions, 1);
    EXPECT_EQ(secondActions, 0);
    EXPECT_EQ(events.startHide.size(), 1u);
    EXPECT_EQ(events.hidden.size(), 1u);
}

// Hide, update and change each need a panel that is there. Without one they leave no command,
// signal or action behind, and the change does not bring up its new panel either.
TEST(UIManager, HideOfAPanelNotShownDoesNothing) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    int actions = 0;
    m.HidePanel(kPlainGuid, [&] { ++actions; });
    m.UpdatePanel<PlainPanel>(std::make_shared<CountData>());
    m.ChangePanel<PlainPanel, AnimatedPanel>(nullptr, nullptr, [&] { ++actions; }, false);
    // A plain show has its object after two frames, so five would expose a request that was queued
    // after all.
    p.rt.Step(5);
    EXPECT_TRUE(m.CommandsInProgress().empty());
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(events.startHide.empty());
    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 0);
}

// ---- A hide vetoed by a listener of StartHidePanelSignal ----

TEST(UIManager, HideCancelledByStartHidePanelSignalKeepsThePanelShown) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    m.ShowPanel<PlainPanel>();
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow<PlainPanel>(); }, 10));
    auto* panel = m.TryGetPanel<PlainPanel>();

    Completions hideResults;
    // The signal is raised inside HidePanel and carries the command before it starts. That makes
    // it the point where a listener can still veto the hide, and where this test attaches its
    // recorder.
    p.Bus().Subscribe<Signals::StartHidePanelSignal>([&](const Signals::StartHidePanelSignal& s) {
        ASSERT_NE(s.Command(), nullptr);
        EXPECT_EQ(s.Command()->Panel(), panel);
        hideResults.Attach(*s.Command());
        s.Command()->Cancel();
    });
    int hideActions = 0;
    m.HidePanel<PlainPanel>([&] { ++hideActions; });
    // Checked without a step: Cancel completes the command with false during the HidePanel call.
    EXPECT_EQ(hideResults.results, std::vector<bool>{false});
    const int ticksBefore = panel->ticks;
    p.rt.Step(6);
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), panel);
    EXPECT_EQ(panel->State(), PanelState::Show);
    EXPECT_TRUE(m.IsShow<PlainPanel>());
    // Six frames must give exactly six ticks. Fewer would mean that the cancelled hide had
    // interrupted the panel's registration.
    EXPECT_EQ(panel->ticks, ticksBefore + 6);
    EXPECT_EQ(hideActions, 0);
    EXPECT_TRUE(events.hidden.empty());
    // Still one result after six frames: a command that was cancelled does not complete a second
    // time.
    EXPECT_EQ(hideResults.Count(), 1);
    EXPECT_TRUE(m.CommandsInProgress().empty());
}

/// AnimatedPanel shown, asked to hide and two frames into its hide animation.
class HidingAnimatedPanel : public ::testing::Test {
protected:
    // Attached before any show, so the log also holds the events of the first instance, which the
    // tests below count.
    HidingAnimatedPanel() { events.Attach(p); }
    void StartHiding(std::function<void()> hideAction = nullptr) {
        m.ShowPanel(kAnimatedGuid);
        ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kAnimatedGuid); }, 120));
        panel = m.TryGetPanel(kAnimatedGuid);
        m.HidePanel(kAnimatedGuid, std::move(hideAction));
        // The hide starts on the first of these frames; after the second the animation is under
        // way. The assert below keeps the tests from running on a panel that has already finished
        // hiding.
        p.rt.Step(2);
        ASSERT_EQ(panel->State(), PanelState::Hiding);
    }

    // The order of these members matters: m is bound through p, so p has to be constructed first,
    // and the constructor body needs both p and events ready.
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    // Set by StartHiding. After the unload it is only good for comparison with the logged
    // pointers.
    UIPanel* panel = nullptr;
};

// Cancelled once it has started, the hide cannot be undone: the panel goes on hiding and is unloaded, and when it
// goes the caller's hide action still runs and EventPanelHide is raised, so nothing waits for a hide that happened.
TEST_F(HidingAnimatedPanel, AHideCancelledAfterItStartedStillReportsThePanelGone) {
    std::shared_ptr<Commands::HidePanelCommand> hide;
    // Subscribed before StartHiding, because the signal is raised within the HidePanel call made
    // there. Keeping the shared pointer gives the test a handle for cancelling later.
    p.Bus().Subscribe<Signals::StartHidePanelSignal>(
        [&](const Signals::StartHidePanelSignal& s) { hide = s.Command(); });
    int hideActions = 0;
    StartHiding([&] { ++hideActions; });
    ASSERT_NE(hide, nullptr);
    ASSERT_TRUE(hide->Started());

    hide->Cancel();
    ASSERT_TRUE(p.rt.StepUntil([&] { return p.CountObjects("AnimatedPanel") == 0; }, 120));
    // Leaves two frames after the object is gone, so that completion work or a wrongly repeated
    // event still falls before the checks.
    p.rt.Step(2);

    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(events.hidden, std::vector<UIPanel*>{panel});
    EXPECT_EQ(m.TryGetPanel(kAnimatedGuid), nullptr);
    EXPECT_TRUE(m.CommandsInProgress().empty());
}

// The panel is shown again while its old instance still hides, and hidden again before that re-show has come: the
// old hide in progress must not swallow the new request, or the re-shown panel stays on screen.
TEST_F(HidingAnimatedPanel, AHideAskedDuringAReShowIsHonouredOnceTheShowCompletes) {
    StartHiding();
    int showActions = 0, hideActions = 0;
    m.ShowPanel(kAnimatedGuid, nullptr, nullptr, [&] { ++showActions; });
    // Two instances share this GUID now: one still hiding, one not shown yet. This request is
    // meant for the second.
    m.HidePanel(kAnimatedGuid, [&] { ++hideActions; });
    // The list runs empty only when the old hide, the re-show and the postponed hide are finished,
    // which makes it the one condition that covers the whole chain.
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.CommandsInProgress().empty(); }, 300));
    p.rt.Step(2);

    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 0);
    EXPECT_EQ(m.TryGetPanel(kAnimatedGuid), nullptr);
    EXPECT_TRUE(m.RegisteredGuids().empty());
    EXPECT_EQ(showActions, 1) << "the re-show completed before it was hidden";
    EXPECT_EQ(hideActions, 1);
    // Two shows and two hides: the original instance and the re-shown one each went through the
    // full cycle.
    EXPECT_EQ(events.shown.size(), 2u);
    EXPECT_EQ(events.hidden.size(), 2u);
}

// ---- Cancelled shows ----

struct CancelCase {
    const char* name;
    int framesBeforeHide;  // 0: before the start frame; 1: while the template loads
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledShowBeforeLoad : public ::testing::TestWithParam<CancelCase> {};

// Hiding a panel whose show is still pending cancels that show instead of creating a hide command,
// which is why no start-hide signal is expected.
TEST_P(CancelledShowBeforeLoad, CompletesFalseAtOnceAndShowsNothing) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    int showActions = 0;
    auto show = m.ShowPanel(kAnimatedGuid, nullptr, nullptr, [&] { ++showActions; });
    Completions results;
    results.Attach(*show);
    // Step(0) leaves the show unstarted; Step(1) starts it, so its template load is open when the
    // cancel arrives.
    p.rt.Step(GetParam().framesBeforeHide);
    m.HidePanel(kAnimatedGuid);
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_TRUE(show->Canceled);
    EXPECT_TRUE(m.CommandsInProgress().empty());
    // Time for an open load to finish. Its late result must not instantiate the panel, create a
    // layer or complete the command again.
    p.rt.Step(6);
    // A show cancelled before its start frame must stay unstarted even after the six frames; one
    // cancelled while loading keeps its started mark.
    EXPECT_EQ(show->Started(), GetParam().framesBeforeHide > 0);
    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 0);
    EXPECT_EQ(m.TryGetPanel(kAnimatedGuid), nullptr);
    EXPECT_EQ(results.Count(), 1);
    EXPECT_EQ(showActions, 0);
    EXPECT_TRUE(events.startHide.empty());
    EXPECT_TRUE(events.shown.empty());
    EXPECT_EQ(m.LayerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(UIManager, CancelledShowBeforeLoad,
                         ::testing::Values(CancelCase{"BeforeItsStartFrame", 0}, CancelCase{"WhileLoading", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the cancel comes late enough that an instance and its layer exist. The command reports
// false at once, while the clean-up is left to the next frame.
TEST(UIManager, ShowCancelledAfterInstantiationCompletesOnceAndRemovesItsEmptyLayer) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    auto show = m.ShowPanel(kAnimatedGuid);
    Completions results;
    results.Attach(*show);
    ASSERT_TRUE(p.rt.StepUntil([&] { return p.CountObjects("AnimatedPanel") == 1; }, 10));
    ASSERT_NE(show->Panel(), nullptr);
    // The animated template is needed here: it is still in Showing when its object first exists,
    // which leaves room to cancel between instantiation and registration.
    EXPECT_EQ(show->Panel()->State(), PanelState::Showing);
    ASSERT_NE(m.FindLayer(1), nullptr);

    m.HidePanel(kAnimatedGuid);
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 1);
    p.rt.Step();  // the state check destroys the instance and the layer it leaves empty
    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 0);
    EXPECT_EQ(m.FindLayer(1), nullptr);
    EXPECT_EQ(p.CountObjects("PanelLayer_1"), 0);
    // Gives an overlooked animation or state check time to report or register the destroyed
    // instance.
    p.rt.Step(40);
    EXPECT_EQ(results.Count(), 1);
    EXPECT_EQ(m.TryGetPanel(kAnimatedGuid), nullptr);
}

// ---- Layers ----

TEST(UIManager, LayersAreMadePerSortOrderAndGoWithTheirLastPanel) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    // Neither template is listed under its layer; the layer follows from the panel's own sort
    // order, here 5 and 1.
    m.ShowPanel(kLayerFiveGuid);
    m.ShowPanel(kPlainGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kLayerFiveGuid) && m.IsShow(kPlainGuid); }, 10));
    PanelLayer* five = m.FindLayer(5);
    PanelLayer* one = m.FindLayer(1);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(m.LayerCount(), 2u);
    EXPECT_EQ(five->Object().Name(), "PanelLayer_5");
    EXPECT_EQ(one->Object().Name(), "PanelLayer_1");
    EXPECT_TRUE(five->Object().ActiveSelf());
    EXPECT_EQ(five->LayerOrder(), 5);
    ASSERT_NE(five->Canvas(), nullptr);
    // The canvas takes its sorting order from the layer, so order 5 is drawn above order 1
    // although both hang under the same manager.
    EXPECT_EQ(five->Canvas()->SortingOrder(), 5);
    EXPECT_EQ(one->Canvas()->SortingOrder(), 1);
    UIPanel* fivePanel = m.TryGetPanel(kLayerFiveGuid);
    // A panel has no canvas of its own here; it gets the canvas and scaler of its layer and is
    // parented directly to it.
    EXPECT_EQ(fivePanel->Canvas(), five->Canvas());
    EXPECT_EQ(fivePanel->CanvasScaler(), five->CanvasScaler());
    EXPECT_EQ(fivePanel->Object().GetTransform().Parent(), &five->GetTransform());
    // The layer sits under the manager's second child, which acts as the layers root in this
    // template.
    EXPECT_EQ(&five->Object().GetTransform().Parent()->Object(), &m.Object().GetTransform().Children()[1]->Object());

    // A second panel of order 5 shares the layer; the layer goes only with the last one.
    m.ShowPanel(kSecondLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kSecondLayerFiveGuid); }, 10));
    EXPECT_EQ(m.FindLayer(5), five);
    EXPECT_EQ(five->Panels().size(), 2u);
    m.HidePanel(kLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.TryGetPanel(kLayerFiveGuid) == nullptr; }, 10));
    // One of the two panels is still on the layer, so the same layer object must remain. Removing
    // it now would take the second panel along.
    EXPECT_EQ(m.FindLayer(5), five);
    m.HidePanel(kSecondLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.TryGetPanel(kSecondLayerFiveGuid) == nullptr; }, 10));
    // The manager forgets the layer in the same frame as its last panel; the layer's scene object
    // is counted one step later.
    EXPECT_EQ(m.FindLayer(5), nullptr);
    EXPECT_EQ(m.LayerCount(), 1u);
    p.rt.Step();
    EXPECT_EQ(p.CountObjects("PanelLayer_5"), 0);

    // The next panel of that order gets a new layer.
    m.ShowPanel(kLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kLayerFiveGuid); }, 10));
    // The new layer is not compared with five, which points to the destroyed one and must not be
    // used any more.
    ASSERT_NE(m.FindLayer(5), nullptr);
    EXPECT_EQ(p.CountObjects("PanelLayer_5"), 1);
}

// ---- A show during a running hide ----

struct ReshowCase {
    const char* name;
    int framesIntoHide;    // the old panel's hide takes 1 s, the new show 0.3 s
    // Which command is expected to end first; it is compared with what a hide listener sees at the
    // moment of the event.
    bool showEndsFirst;
};
void PrintTo(const ReshowCase& c, std::ostream* os) { *os << c.name; }

class ShowDuringHide : public ::testing::TestWithParam<ReshowCase> {};

// The old and the new instance share a GUID, so the end of the old hide could remove the registry
// entry of the new panel. The two cases let the commands end in either order, and the outcome has
// to be the same.
TEST_P(ShowDuringHide, TheNewPanelStaysRegisteredTickedAndHideable) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    m.ShowPanel(kSlowHideGuid, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kSlowHideGuid); }, 60));
    auto* oldPanel = dynamic_cast<AnimatedPanel*>(m.TryGetPanel(kSlowHideGuid));
    ASSERT_NE(oldPanel, nullptr);

    m.HidePanel(kSlowHideGuid);
    p.rt.Step(GetParam().framesIntoHide);
    // Guards the premise: if the old panel had finished hiding by now, the show would no longer
    // overlap it.
    ASSERT_EQ(oldPanel->State(), PanelState::Hiding);
    auto reshow = m.ShowPanel(kSlowHideGuid);
    // The old panel is still registered under this GUID, but it is on its way out. The request
    // must therefore become a real show, not an update of the old instance.
    ASSERT_NE(dynamic_cast<Commands::ShowPanelCommand*>(reshow.get()), nullptr);
    std::vector<bool> reshowDoneAtHide;
    // Notes at the hide event whether the re-show had completed by then, the only moment at which
    // the order of the two ends can be seen.
    m.EventPanelHide.AddListener([&](UIPanel*) { reshowDoneAtHide.push_back(reshow->IsCompleted()); });
    ASSERT_TRUE(p.rt.StepUntil([&] { return reshow->IsCompleted() && events.hidden.size() == 1; }, 120));
    EXPECT_EQ(events.hidden, std::vector<UIPanel*>{oldPanel});
    EXPECT_EQ(reshowDoneAtHide, std::vector<bool>{GetParam().showEndsFirst});

    auto* newPanel = dynamic_cast<AnimatedPanel*>(m.TryGetPanel(kSlowHideGuid));
    ASSERT_NE(newPanel, nullptr);
    // Whichever command ended last, the registry must now hold the instance made by the re-show.
    EXPECT_EQ(newPanel, reshow->Panel());
    EXPECT_EQ(newPanel->State(), PanelState::Show);
    EXPECT_TRUE(m.IsShow(kSlowHideGuid));
    EXPECT_EQ(p.CountObjects("SlowHidePanel"), 1);
    const int ticks = newPanel->ticks;
    p.rt.Step(3);
    // Exactly one tick per frame: none would mean a lost registration, more than three a double
    // one.
    EXPECT_EQ(newPanel->ticks, ticks + 3);

    int hideActions = 0;
    m.HidePanel(kSlowHideGuid, [&] { ++hideActions; });
    // The signal comes inside HidePanel, so it can be checked without a step. It must name the new
    // panel, not the one hidden before.
    EXPECT_EQ(events.startHide.back(), newPanel);
    ASSERT_TRUE(p.rt.StepUntil([&] { return hideActions == 1; }, 120));
    EXPECT_EQ(m.TryGetPanel(kSlowHideGuid), nullptr);
    EXPECT_EQ(p.CountObjects("SlowHidePanel"), 0);
    EXPECT_EQ(events.hidden.size(), 2u);
    EXPECT_EQ(events.hidden.back(), newPanel);
}

// After 2 frames nearly the whole 1 s hide remains, so the 0.3 s show ends first. After 50 frames
// less of the hide remains than the show needs, so the order is reversed.
INSTANTIATE_TEST_SUITE_P(UIManager, ShowDuringHide,
                         ::testing::Values(ReshowCase{"ShowEndsBeforeTheHide", 2, true},
                                           ReshowCase{"ShowEndsAfterTheHide", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Entries without an animator ----

TEST(UIManager, PanelWhoseAnimatorEntriesHaveNoAnimatorStillShowsAndHides) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    auto show = m.ShowPanel(kMissingAnimatorGuid);
    Completions showResults;
    showResults.Attach(*show);
    ASSERT_TRUE(p.rt.StepUntil([&] { return show->IsCompleted(); }, 30));
    EXPECT_EQ(showResults.results, std::vector<bool>{true});
    EXPECT_TRUE(m.IsShow(kMissingAnimatorGuid));
    // An entry without an animator costs a warning only. The show must not wait for an animation
    // that can never finish.
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Warning, "m_animators[0] has no animator"));
    int hidden = 0;
    m.HidePanel(kMissingAnimatorGuid, [&] { ++hidden; });
    ASSERT_TRUE(p.rt.StepUntil([&] { return hidden == 1; }, 30));
    EXPECT_EQ(p.CountObjects("MissingAnimatorPanel"), 0);
}

// ---- Templates that cannot be shown ----

struct BadTemplateCase {
    const char* name;
    // Points to one of the shared GUID constants, which live as long as the program.
    const std::string* guid;
    // A fragment that must occur in the error text, not the full message. For example,
    // kUnknownGuid starts with 7e57, so the first case matches on the start of the quoted key.
    const char* logged;
};
void PrintTo(const BadTemplateCase& c, std::ostream* os) { *os << c.name; }

class UnshowableTemplate : public ::testing::TestWithParam<BadTemplateCase> {};

// The cases fail at different stages: one GUID has no asset to load, the other loads a template
// whose root has no UIPanel. Both have to leave the manager as if nothing had been asked.
TEST_P(UnshowableTemplate, CompletesFalseRegistersNothingAndTriesAgainNextTime) {
    PanelRuntime p;
    p.rt.ExpectError(GetParam().logged);
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    int actions = 0;
    auto show = m.ShowPanel(*GetParam().guid, nullptr, nullptr, [&] { ++actions; });
    Completions results;
    results.Attach(*show);
    ASSERT_TRUE(p.rt.StepUntil([&] { return show->IsCompleted(); }, 10));
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, GetParam().logged));
    EXPECT_EQ(m.TryGetPanel(*GetParam().guid), nullptr);
    EXPECT_TRUE(m.CommandsInProgress().empty());
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(events.shown.empty());
    EXPECT_EQ(m.LayerCount(), 0u);

    // Cleared so that the last check can be met only by an error from the second attempt.
    p.rt.Log().Clear();
    auto again = m.ShowPanel(*GetParam().guid);
    // A failed command must not be handed out again. Since show is still held here, a new command
    // cannot reuse its address.
    EXPECT_NE(again, show);
    ASSERT_TRUE(p.rt.StepUntil([&] { return again->IsCompleted(); }, 10));
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    UIManager, UnshowableTemplate,
    ::testing::Values(BadTemplateCase{"UnknownGuid", &kUnknownGuid, "Error on load template by key '7e57"},
                      BadTemplateCase{"NoPanelOnTheRoot", &kNoPanelGuid, "has no UIPanel on its root"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Loading without showing ----

TEST(UIManager, WithoutItsRequiredMembersItIsNotInitialisedAndEveryOperationDoesNothing) {
    engine::TestRuntime rt;
    rt.ExpectError("' while injecting 'Korvo.Core.UI.UIManager'");  // each of its members
    rt.ExpectError("DI: 'Korvo.Core.UI.UIManager' is left uninitialised");
    rt.ExpectError("UIManager: ShowPanel('" + kPlainGuid + "'): the panel manager is not initialised");
    rt.ExpectError("UIManager: LoadPanel('" + kPlainGuid + "'): the panel manager is not initialised");
    rt.ExpectError("UIManager: HidePanel('" + kPlainGuid + "'): the panel manager is not initialised");
    auto* m = rt.Create("UI")->AddComponent<UIManager>();
    // An empty container can supply none of the required members, so the injection fails and the
    // manager stays uninitialised.
    engine::Container empty;
    EXPECT_FALSE(empty.Inject(*m));
    EXPECT_EQ(m->ShowPanel(kPlainGuid), nullptr);
    std::vector<bool> loaded;
    m->LoadPanel(kPlainGuid, [&](bool ok) { loaded.push_back(ok); });
    // The callback runs inside LoadPanel with false, so a caller waiting for the load is not left
    // hanging even by an unusable manager.
    EXPECT_EQ(loaded, std::vector<bool>{false});
    m->HidePanel(kPlainGuid);
    // Lets the uninitialised component live through a few frames, which must not create commands
    // either.
    rt.Step(3);
    EXPECT_TRUE(m->CommandsInProgress().empty());
}

TEST(UIManager, LoadPanelLoadsTheTemplateSoTheShowNeedsNoWait) {
    PanelRuntime p;
    p.rt.ExpectError("Error on load template by key '7e57000000000000000000000000dead': no asset has this");
    UIManager& m = p.Manager();
    std::vector<bool> loaded;
    m.LoadPanel(kPlainGuid, [&](bool ok) { loaded.push_back(ok); });
    m.LoadPanel(kUnknownGuid, [&](bool ok) { loaded.push_back(ok); });
    EXPECT_TRUE(m.CommandsInProgress().empty());  // load commands are not tracked
    p.rt.Step(3);
    // One result per request, and the failed load does not affect the other one. Loading alone
    // creates no panel object.
    EXPECT_EQ(loaded, (std::vector<bool>{true, false}));
    EXPECT_EQ(p.CountObjects("PlainPanel"), 0);

    auto show = m.ShowPanel(kPlainGuid);
    // Without the earlier load this takes two frames to the object and three to IsShow; here it is
    // one and two.
    p.rt.Step();  // the start finds the template loaded and instantiates at once
    EXPECT_EQ(p.CountObjects("PlainPanel"), 1);
    p.rt.Step();
    EXPECT_TRUE(m.IsShow(kPlainGuid));
}

// ---- Change ----

TEST(UIManager, ChangePanelHidesTheOldPanelOnceTheNewTemplateHasLoaded) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    EventLog events;
    events.Attach(p);
    m.ShowPanel<PlainPanel>();
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow<PlainPanel>(); }, 10));
    auto* oldPanel = m.TryGetPanel<PlainPanel>();
    int changed = 0;
    // The new template is loaded first and the old panel hidden afterwards, so the screen is not
    // left empty during the load.
    m.ChangePanel<PlainPanel, AnimatedPanel>(nullptr, nullptr, [&] { ++changed; }, false);

    p.rt.Step();  // frame 1: the change starts and executes its show
    EXPECT_EQ(oldPanel->State(), PanelState::Show);
    p.rt.Step();  // frame 2: the show starts loading
    p.rt.Step();  // frame 3: loaded: the old panel's hide is executed, the new panel instantiated and showing
    EXPECT_EQ(p.CountObjects("AnimatedPanel"), 1);
    EXPECT_EQ(oldPanel->State(), PanelState::Show);
    p.rt.Step();  // frame 4: the old panel starts hiding while the new one shows
    EXPECT_EQ(oldPanel->State(), PanelState::Hide);
    ASSERT_TRUE(p.rt.StepUntil([&] { return changed == 1; }, 90));
    // The event passes the old panel, not the new one. By now its object is gone, so only the
    // pointer is compared.
    EXPECT_EQ(events.changed, std::vector<UIPanel*>{oldPanel});
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(), nullptr);
    ASSERT_NE(m.TryGetPanel<AnimatedPanel>(), nullptr);
    EXPECT_TRUE(m.IsShow<AnimatedPanel>());
    EXPECT_EQ(p.CountObjects("PlainPanel"), 0);
    // A change reports through its own event: the old panel goes without the start-hide signal, so
    // signal listeners get no chance to veto it, and without the hide event.
    EXPECT_TRUE(events.startHide.empty());
    EXPECT_TRUE(events.hidden.empty());
}

// ---- Class look-ups ----

TEST(UIManager, ClassLookUpsShareTheRegistryEntryOfTheirTemplate) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    m.ShowPanel<PlainPanel>();
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow<PlainPanel>(); }, 10));
    auto* panel = m.TryGetPanel<PlainPanel>();
    // IsShow goes from class to GUID to entry and does not test the instance's class, unlike
    // TryGetPanel below.
    EXPECT_TRUE(m.IsShow<DerivedPanel>());           // the same GUID, the same entry
    EXPECT_EQ(m.TryGetPanel<DerivedPanel>(), nullptr);  // but the panel is not a DerivedPanel
    // UIPanel has no row in the test table, so this look-up cannot go through a GUID; it matches
    // the class of the registered instance.
    EXPECT_EQ(m.TryGetPanel<UIPanel>(), panel);         // a base class matches
    EXPECT_EQ(m.TryGetPanel<PlainPanel>(kPlainGuid), panel);
    // With a GUID given, the entry is found but the panel in it is not a TypedPanel, so the result
    // is null instead of a wrong cast.
    EXPECT_EQ(m.TryGetPanel<TypedPanel>(kPlainGuid), nullptr);
    EXPECT_EQ(m.TryGetPanel(kPlainGuid), panel);
    EXPECT_EQ(m.GetGuidByPanelType<DerivedPanel>(), kPlainGuid);
}

// Two different mistakes: UnlistedPanel has a registered name but no table row and gives
// out_of_range; NamelessPanel has no name to look up and gives invalid_argument.
TEST(UIManager, ClassesWithoutAnEntryOrANameAreProgrammingErrors) {
    PanelRuntime p;
    p.rt.ExpectError("The given key 'Tests.Panels.UnlistedPanel' was not present in the panel table.");
    p.rt.ExpectError("Name null for type PanelTests.NamelessPanel");
    UIManager& m = p.Manager();
    EXPECT_THROW(m.ShowPanel<UnlistedPanel>(), std::out_of_range);
    // Hiding and querying throw as well, although nothing is shown: the table look-up comes before
    // any check of the registry.
    EXPECT_THROW(m.HidePanel<UnlistedPanel>(), std::out_of_range);
    EXPECT_THROW((void)m.IsShow<UnlistedPanel>(), std::out_of_range);
    EXPECT_THROW(m.ShowPanel<NamelessPanel>(), std::invalid_argument);
    EXPECT_TRUE(p.rt.Log().Contains("Name null for type "));
    EXPECT_TRUE(p.rt.Log().Contains("Tests.Panels.UnlistedPanel"));
    EXPECT_TRUE(m.CommandsInProgress().empty());  // the look-up fails before any load starts
}

// ---- Destruction ----

TEST(UIManager, DestroyingTheManagerTakesItsLayersAndPanelsWithIt) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    m.ShowPanel(kPlainGuid);
    m.ShowPanel(kSecondLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kPlainGuid) && m.IsShow(kSecondLayerFiveGuid); }, 10));
    EXPECT_EQ(m.RegisteredGuids(), (std::vector<std::string>{kPlainGuid, kSecondLayerFiveGuid}));
    // Destroys the whole object, not just the component, so the layers and panels below it go too.
    // The reference m must not be used after this.
    engine::Destroy(&m.Object());
    p.rt.Step(3);
    EXPECT_EQ(p.CountObjects("PlainPanel"), 0);
    EXPECT_EQ(p.CountObjects("SecondLayerFivePanel"), 0);
    EXPECT_EQ(p.CountObjects("PanelLayer_1"), 0);
    // Teardown has to be quiet: panels that disappear together with their manager are no error.
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST(UIManager, ShowsItsStartPanelsWhenItStarts) {
    PanelRuntime p;
    const engine::AssetLocation* location = p.Catalogue().FindByGuid(kStartPanelsManagerGuid);
    ASSERT_NE(location, nullptr);
    auto* managerTemplate = dynamic_cast<engine::TemplateAsset*>(p.Catalogue().LoadNow(*location));
    ASSERT_NE(managerTemplate, nullptr);
    // The one manager of this run is made from the test template (commands reach the bound manager).
    p.Container()
        .Rebind<UIManager>()
        .FromComponentFactory([managerTemplate](engine::Container& c) -> engine::Component* {
            return engine::Instantiate(*managerTemplate, nullptr, &c)->GetComponent<UIManager>();
        })
        .AsSingle();
    // The first Manager() call creates the single instance, so it has to come after the Rebind; an
    // earlier call would have built the manager from the default binding.
    UIManager* m = &p.Manager();
    ASSERT_EQ(m->Object().Name(), "StartPanelsManager");
    // This template supplies no camera, and the manager must start and show its panels without
    // one.
    EXPECT_EQ(m->UiCamera(), nullptr);
    EXPECT_TRUE(m->CommandsInProgress().empty());
    p.rt.Step();  // Start: one show per start panel, in list order
    // Two commands are open at once, because the start panels are requested in the same frame
    // rather than one after the other.
    ASSERT_EQ(m->CommandsInProgress().size(), 2u);
    EXPECT_EQ(m->CommandsInProgress()[0]->PanelId(), kPlainGuid);
    EXPECT_EQ(m->CommandsInProgress()[1]->PanelId(), kLayerFiveGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m->IsShow(kPlainGuid) && m->IsShow(kLayerFiveGuid); }, 10));
    // Layers without a layers root go under the manager itself.
    ASSERT_NE(m->FindLayer(5), nullptr);
    EXPECT_EQ(m->FindLayer(5)->GetTransform().Parent(), &m->GetTransform());
}

}  // namespace
}  // namespace PanelTests
