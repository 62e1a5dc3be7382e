// The awaiter with two overlays built in code and ticked by hand: it answers only for the overlay it tracks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Image.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/ui/support/UiKitRig.h"

namespace FrameworkTests {
namespace {

using Dizo::UI::MessageBoards::LoadingPanel;

// Points the Handle field `field` of `panel` at `target`, as content loading does.
void SetRef(LoadingPanel& panel, const char* field, engine::TrackedObject* target) {
    const engine::FieldInfo* info = engine::TypeOf<LoadingPanel>().FindField(field);
    ASSERT_NE(info, nullptr);
    const auto& ref = static_cast<const engine::ObjectRefFieldType&>(info->Type());
    ASSERT_TRUE(ref.SetTarget(info->Address(&panel), target));
}

struct TwoOverlays : uikit::UiKitRig {
    std::vector<LoadingPanel*> overlays;
    std::vector<std::string> journal;
    std::vector<engine::Disposable> subs;

    LoadingPanel* Make(const std::string& name) {
        engine::SceneObject* root = rt.Create(name);
        auto* panel = root->AddComponent<LoadingPanel>();
        SetRef(*panel, "m_bgImage", rt.Create("Background", &root->GetTransform())->AddComponent<engine::Image>());
        SetRef(*panel, "m_loadingTransform", rt.Create("Spinner", &root->GetTransform()));
        Container().Inject(*panel);
        overlays.push_back(panel);
        return panel;
    }
    /// One frame, then a tick of every shown overlay (the panel manager would tick them).
    void Frame() {
        rt.Step();
        for (LoadingPanel* p : overlays)
            if (p->State() != LoadingPanel::PanelState::Hide) p->Tick();
    }
    void FramesTo(double seconds) {
        while (Now() < seconds - 1e-9) Frame();
    }
    ~TwoOverlays() {
        for (auto& s : subs) s.Dispose();
    }
};

TEST(UILoadingAwaiter, AnswersOnlyForTheOverlayItTracksNow) {
    TwoOverlays f;
    f.subs.push_back(f.awaiter->LoadingVisualShow().Subscribe([&](const engine::Unit&) { f.journal.push_back("visual"); }));
    LoadingPanel* first = f.Make("First");
    LoadingPanel* second = f.Make("Second");
    const double start = f.Now();
    first->ShowPanel();
    ASSERT_EQ(f.awaiter->TrackedPanel(), first);

    f.FramesTo(start + 0.53);  // the first overlay's visual is up; its report is due at about 0.6 s
    ASSERT_FALSE(first->CanHide().Value());
    f.awaiter->Wait([&] { f.journal.push_back("one"); });
    f.FramesTo(start + 0.55);
    second->ShowPanel();
    ASSERT_EQ(f.awaiter->TrackedPanel(), second);

    // The first overlay reports its visual and then may hide: neither reaches the awaiter any more.
    f.FramesTo(start + 1.02);
    ASSERT_TRUE(first->CanHide().Value());
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.awaiter->WaitingCount(), 1u);

    // The second one comes up at 1.05 s, reports at about 1.15 s and may hide at 1.55 s.
    f.FramesTo(start + 1.2);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"visual"}));
    f.awaiter->Wait([&] { f.journal.push_back("two"); });
    f.FramesTo(start + 1.54);
    EXPECT_EQ(f.journal.size(), 1u);
    f.FramesTo(start + 1.56);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"visual", "one", "two"}));
    EXPECT_EQ(f.awaiter->WaitingCount(), 0u);
}

TEST(UILoadingAwaiter, TheHideSignalOfAnOverlayEndsTheTracking) {
    TwoOverlays f;
    LoadingPanel* overlay = f.Make("Overlay");
    overlay->ShowPanel();
    f.FramesTo(0.75);
    overlay->HidePanel();
    EXPECT_EQ(f.awaiter->TrackedPanel(), nullptr);
    bool called = false;
    f.awaiter->Wait([&] { called = true; });
    EXPECT_TRUE(called);
}

// Someone else hides the overlay while callers wait for it to be allowed to hide: they are released as it goes,
// not kept for the next overlay and run with it.
TEST(UILoadingAwaiter, CallersWaitingOnAnOverlayHiddenEarlyAreReleasedWhenItGoes) {
    TwoOverlays f;
    LoadingPanel* first = f.Make("First");
    LoadingPanel* second = f.Make("Second");
    first->ShowPanel();
    f.FramesTo(0.6);
    ASSERT_FALSE(first->CanHide().Value());
    f.awaiter->Wait([&] { f.journal.push_back("first"); });

    first->HidePanel();

    EXPECT_EQ(f.journal, (std::vector<std::string>{"first"}));
    EXPECT_EQ(f.awaiter->WaitingCount(), 0u);
    second->ShowPanel();
    f.FramesTo(1.3);
    ASSERT_FALSE(second->CanHide().Value());
    f.awaiter->Wait([&] { f.journal.push_back("second"); });
    f.FramesTo(2.0);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"first", "second"}));
}

TEST(UILoadingAwaiter, CallersWaitingOnAnOverlayThatIsDestroyedAreReleased) {
    TwoOverlays f;
    LoadingPanel* overlay = f.Make("Overlay");
    overlay->ShowPanel();
    f.FramesTo(0.6);
    f.awaiter->Wait([&] { f.journal.push_back("waiting"); });
    f.overlays.clear();

    f.rt.World().Destroy(&overlay->Object());
    f.rt.Step();

    EXPECT_EQ(f.journal, (std::vector<std::string>{"waiting"}));
    EXPECT_EQ(f.awaiter->WaitingCount(), 0u);
}

}  // namespace
}  // namespace FrameworkTests
