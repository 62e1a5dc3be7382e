// The transition curtain, frame by frame through the panel manager and its animator graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/SceneWorld.h"
#include "framework/ui/popups/ConfirmPopupPanel.h"
#include "framework/ui/support/UiKitRig.h"
#include "framework/ui/transition/TransactPanel.h"
#include "framework/ui/transition/TransactPanelExtension.h"

namespace FrameworkTests {
namespace {

using Korvo::TransactScreen::UI::Panels::TransactData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using Korvo::TransactScreen::UI::Panels::TransactPanelExtension;

std::shared_ptr<TransactData> Curtain(bool open, bool instant = false) {
    auto data = std::make_shared<TransactData>();
    data->IsOpen = open;
    data->IsInstant = instant;
    return data;
}

// The curtain shown open, with a journal of its two end events ("closed@<frame>", "opened@<frame>").
struct CurtainFixture : uikit::UiKitRig {
    TransactPanel* curtain = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Disposable> subs;

    CurtainFixture() {
        ui->ShowPanel<TransactPanel>(Curtain(true));
        rt.StepUntil([&] { return ui->IsShow<TransactPanel>(); }, 20);
        curtain = ui->TryGetPanel<TransactPanel>();
        if (!curtain) return;
        subs.push_back(curtain->EventCloseAnimationFinished().Subscribe([this](TransactPanel* const& p) {
            events.push_back("closed@" + std::to_string(rt.Time().FrameCount()) + (p == curtain ? "" : "?"));
        }));
        subs.push_back(curtain->EventOpenAnimationFinished().Subscribe([this](TransactPanel* const& p) {
            events.push_back("opened@" + std::to_string(rt.Time().FrameCount()) + (p == curtain ? "" : "?"));
        }));
    }
    ~CurtainFixture() {
        for (auto& s : subs) s.Dispose();
    }
    engine::Animator& Graph() { return *curtain->Object().GetComponent<engine::Animator>(); }
    engine::SceneObject& Cloth() { return curtain->Object().GetTransform().Find("Cloth")->Object(); }
    std::string Frame(std::int64_t offset = 0) { return std::to_string(rt.Time().FrameCount() + offset); }
    /// Requests a state through the manager and steps to the frame the update command applies it.
    void Request(bool open, bool instant = false) {
        ui->UpdatePanel<TransactPanel>(Curtain(open, instant));
        rt.Step();
    }
};

TEST(TransactPanel, FirstShowComesUpInTheEntryStateWithoutEvents) {
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    EXPECT_TRUE(f.Graph().IsInState(0, "opened"));
    EXPECT_FALSE(f.Cloth().ActiveSelf());
    EXPECT_TRUE(f.curtain->IsOpen());
    EXPECT_FALSE(f.curtain->IsShow());
    f.rt.Step(30);
    EXPECT_TRUE(f.events.empty());
}

TEST(TransactPanel, CloseSwapOpenProtocolWithItsEvents) {
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    // 1. subscribe to the close event; 2. close; 3. in the handler unsubscribe, swap, open.
    std::vector<std::string> protocol;
    engine::Disposable onClosed;
    onClosed = f.curtain->EventCloseAnimationFinished().Subscribe([&](TransactPanel* const&) {
        onClosed.Dispose();
        protocol.push_back("swap");
        f.ui->UpdatePanel<TransactPanel>(Curtain(true));
    });
    f.Request(false);
    const std::int64_t closeStart = f.rt.Time().FrameCount();
    EXPECT_FALSE(f.curtain->IsOpen());  // requested at once
    EXPECT_FALSE(f.curtain->IsShow());  // reached only at the end of the close animation
    EXPECT_TRUE(f.Cloth().ActiveSelf());
    ASSERT_TRUE(f.rt.StepUntil([&] { return f.curtain->IsShow(); }, 64));
    // The close clip lasts 0.25 s: 16 frames of animator time from the frame the close started.
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0], "closed@" + std::to_string(closeStart + 15));
    EXPECT_EQ(protocol, (std::vector<std::string>{"swap"}));
    EXPECT_NEAR(f.Cloth().GetTransform().LocalPosition().y, 0.0f, 1e-3f);

    ASSERT_TRUE(f.rt.StepUntil([&] { return !f.curtain->IsShow(); }, 64));
    ASSERT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.events[1].rfind("opened@", 0), 0u);
    EXPECT_TRUE(f.curtain->IsOpen());
    f.rt.Step(4);
    EXPECT_TRUE(f.Graph().IsInState(0, "opened"));
    EXPECT_FALSE(f.Cloth().ActiveSelf());
    EXPECT_EQ(f.events.size(), 2u);
}

TEST(TransactPanel, InstantCloseAndOpenReportInTheFrameOfTheUpdate) {
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    f.Request(false, true);
    EXPECT_EQ(f.events, (std::vector<std::string>{"closed@" + f.Frame()}));
    EXPECT_TRUE(f.curtain->IsShow());
    f.rt.Step();
    EXPECT_TRUE(f.Graph().IsInState(0, "closed"));
    f.Request(true, true);
    EXPECT_EQ(f.events.back(), "opened@" + f.Frame());
    EXPECT_FALSE(f.curtain->IsShow());
    f.rt.Step();
    EXPECT_TRUE(f.Graph().IsInState(0, "opened"));
}

// Requests made in a row, each `frames` frames after the previous one; then the curtain is left alone.
struct SequenceCase {
    const char* name;
    std::vector<std::pair<bool, int>> requests;  // (open, frames to wait after it)
    const char* finalState;
    int closes;
    int opens;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class TransactPanelSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TransactPanelSequenceTest, APendingOppositeRequestNeverFiresLater) {
    const SequenceCase& c = GetParam();
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    for (const auto& [open, frames] : c.requests) {
        f.Request(open);
        f.rt.Step(frames);
    }
    f.rt.Step(120);  // long enough for any animation left to run, twice over
    EXPECT_TRUE(f.Graph().IsInState(0, c.finalState)) << f.Graph().GetCurrentStateName(0);
    int closes = 0, opens = 0;
    for (const auto& e : f.events) (e.rfind("closed", 0) == 0 ? closes : opens)++;
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(opens, c.opens);
    EXPECT_EQ(f.curtain->IsShow(), std::string(c.finalState) == "closed");
}

INSTANTIATE_TEST_SUITE_P(
    TransactPanel, TransactPanelSequenceTest,
    ::testing::Values(
        // The second close is left pending while the first one plays; the open that follows drops it.
        SequenceCase{"TwoClosesThenOpen", {{false, 4}, {false, 40}, {true, 0}}, "opened", 1, 1},
        // The open made during the close is left pending; the close that follows drops it.
        SequenceCase{"OpenDuringCloseThenClose", {{false, 4}, {true, 2}, {false, 0}}, "closed", 1, 0},
        SequenceCase{"CloseThenOpenAfterIt", {{false, 40}, {true, 0}}, "opened", 1, 1},
        // An open during the close is taken once the curtain has closed.
        SequenceCase{"OpenDuringClose", {{false, 4}, {true, 0}}, "opened", 1, 1}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(TransactPanel, UpdateMovesTheCurtainInFrontOfLaterPanelsOfItsLayer) {
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    auto data = std::make_shared<ConfirmPopupPanelData>();
    f.ui->ShowPanel<Korvo::Modules::Core::UI::MessageBoards::ConfirmPopupPanel>(data);
    ASSERT_TRUE(f.rt.StepUntil([&] { return f.ui->IsShow<Korvo::Modules::Core::UI::MessageBoards::ConfirmPopupPanel>(); }, 20));
    engine::Transform* layer = f.curtain->GetTransform().Parent();
    ASSERT_EQ(layer, f.ui->TryGetPanel<Korvo::Modules::Core::UI::MessageBoards::ConfirmPopupPanel>()->GetTransform().Parent());
    EXPECT_NE(f.curtain->GetTransform().SiblingIndex(), static_cast<int>(layer->ChildCount()) - 1);
    f.Request(false);
    EXPECT_EQ(f.curtain->GetTransform().SiblingIndex(), static_cast<int>(layer->ChildCount()) - 1);
}

TEST(TransactPanel, UpdateOfACurtainNotShownDoesNothing) {
    uikit::UiKitRig rig;
    rig.ui->UpdatePanel<TransactPanel>(Curtain(false));
    rig.rt.Step(10);
    EXPECT_EQ(rig.rt.World().FindObjectOfType<TransactPanel>(true), nullptr);
}

TEST(TransactPanelExtension, ShowsAMissingCurtainInstantlyAndCallsBackOneSecondLater) {
    uikit::UiKitRig rig;
    std::int64_t calledAt = -1;
    const std::int64_t start = rig.rt.Time().FrameCount();
    TransactPanelExtension::SetTransactPanelOpen(*rig.ui, false, [&] { calledAt = rig.rt.Time().FrameCount(); });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return calledAt >= 0; }, 200));
    EXPECT_EQ(calledAt - start, 64);  // 1 s of game time
    TransactPanel* curtain = rig.ui->TryGetPanel<TransactPanel>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(curtain->IsOpen());  // the data was stored...
    EXPECT_TRUE(curtain->Object().GetComponent<engine::Animator>()->IsInState(0, "opened"));  // ...but no trigger set
    EXPECT_FALSE(curtain->IsShow());
}

TEST(TransactPanelExtension, UpdatesAShownCurtainInThisFrame) {
    CurtainFixture f;
    ASSERT_NE(f.curtain, nullptr);
    TransactPanelExtension::SetTransactPanelOpen(*f.ui, false);
    EXPECT_FALSE(f.curtain->IsOpen());
    EXPECT_TRUE(f.Graph().IsInState(0, "closing"));
}

struct TextCase {
    bool open;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << (c.open ? "open" : "closed"); }

class TransactDataTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TransactDataTextTest, TextFormShowsIsOpen) {
    EXPECT_EQ(Curtain(GetParam().open)->ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(TransactData, TransactDataTextTest,
                         ::testing::Values(TextCase{true, "[TransactData IsOpen=True]"},
                                           TextCase{false, "[TransactData IsOpen=False]"}));

}  // namespace
}  // namespace FrameworkTests
