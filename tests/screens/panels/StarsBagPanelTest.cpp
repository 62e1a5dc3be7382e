// The stars bag on its shipped template: the pop-in with its end event, each landing star counted into the
// counter and the run's CollectedStars with a shake of the bag, and counting switched off.
#include "screens/panels/StarsBagPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/RectTransform.h"
#include "gameconfig/GameSignals.h"
#include "screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using StarsBagPanel = UI::Panels::StarsBagPanel;

// Runs the stars bag from its first frame by stepping game time and firing one bus signal per
// star, then reads back the counter text, the bag's scale and the run's total. The constructor
// stops as soon as the panel object exists, so each test starts inside the pop-in and chooses how
// far to step. Everything is read through the bag pointer, which must point at the panel on show.
struct BagRig : ScreensRig {
    StarsBagPanel* bag = nullptr;
    int showFinished = 0;

    BagRig() {
        Start();
        auto data = std::make_shared<StarsBagPanel::StarsBagPanelData>();
        // The pointer is compared when the event arrives, not when the callback is made, so bag
        // may still be null here.
        data->EventShowFinished = [this](StarsBagPanel* panel) {
            if (panel == bag) ++showFinished;
        };
        Ui().ShowPanel<StarsBagPanel>(data);
        // Taken as soon as it is made: its pop-in starts with its show, before the panel manager registers it.
        EXPECT_TRUE(rt.StepUntil([&] { return (bag = Made()) != nullptr; }, 10));
    }
    StarsBagPanel* Made() {
        auto found = rt.Rt().Get<engine::SceneWorld>().FindObjectsOfType<StarsBagPanel>();
        return found.empty() ? nullptr : found.front();
    }
    // One call stands for one landed star; the signal carries no star view.
    void Land() { Bus().Fire<Levels::Signals::ItemStarViewPayload>(nullptr); }
    float BagScale() const { return bag->BagDummy()->GetTransform().LocalScale().x; }
    std::string Counter() const { return TextOf(Find(*bag, "Content/BagRect/Counter")); }
};

TEST(StarsBagPanel, PopsInOverItsShowTimeFromNothingThenSaysSo) {
    BagRig rig;
    EXPECT_EQ(rig.Counter(), "0");
    EXPECT_LT(rig.BagScale(), 0.5f);
    EXPECT_EQ(rig.showFinished, 0);
    rig.rt.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(rig.BagScale(), 1.0f);
    EXPECT_EQ(rig.showFinished, 1);
    rig.rt.StepSeconds(1.0);
    EXPECT_EQ(rig.showFinished, 1);
}

TEST(StarsBagPanel, AStarDuringThePopInEndsItAtFullSizeAndEachStarCountsAndShakesTheBag) {
    BagRig rig;
    rig.rt.StepSeconds(0.2);
    rig.Land();
    // No step lies between the star and this check, so the pop-in is ended inside the signal
    // itself.
    EXPECT_FLOAT_EQ(rig.BagScale(), 1.0f) << "the pop-in gives way at full size";
    EXPECT_EQ(rig.Counter(), "1");
    rig.rt.StepSeconds(0.3);
    EXPECT_NE(rig.BagScale(), 1.0f) << "the bag shakes";
    // Both stars land while the bag is off its rest size, so the final scale of 1 shows that a
    // shake begun mid-shake does not keep the displaced size.
    rig.Land();
    rig.Land();
    EXPECT_EQ(rig.Counter(), "3");
    EXPECT_EQ(rig.bag->StarsCount(), 3);
    EXPECT_EQ(rig.GameData().CollectedStars, 3);
    rig.rt.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(rig.BagScale(), 1.0f) << "the shake ends where it started";
    EXPECT_EQ(rig.showFinished, 0) << "the cut pop-in never finished";
}

TEST(StarsBagPanel, StarsLandingWhileCountingIsOffChangeNothing) {
    BagRig rig;
    rig.Land();
    rig.bag->SetIsIncrementAllowed(false);
    rig.Land();
    rig.Land();
    EXPECT_EQ(rig.Counter(), "1");
    EXPECT_EQ(rig.GameData().CollectedStars, 1);
    rig.bag->SetStarCountText(7);
    EXPECT_EQ(rig.Counter(), "7") << "the gift drives the counter itself";
}

TEST(StarsBagPanel, AHiddenBagHearsNoMoreStarsAndTheNextShowCountsFromZero) {
    BagRig rig;
    rig.Land();
    // The constructor returns before the panel manager has registered the panel, so the hide has
    // to wait for that.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<StarsBagPanel>(); }, 120));
    rig.Ui().HidePanel<StarsBagPanel>();
    ASSERT_TRUE(rig.StepUntilGone<StarsBagPanel>());
    rig.Land();
    EXPECT_EQ(rig.GameData().CollectedStars, 1) << "the last show's count stays";
    StarsBagPanel* again = rig.Show<StarsBagPanel>();
    ASSERT_NE(again, nullptr);
    rig.bag = again;
    EXPECT_EQ(rig.Counter(), "0");
    rig.Land();
    // One star in each show gives 1, not 2: the new count replaces the old total.
    EXPECT_EQ(rig.GameData().CollectedStars, 1);
    EXPECT_EQ(rig.bag->StarsCount(), 1);
}

}  // namespace
}  // namespace screens_test
