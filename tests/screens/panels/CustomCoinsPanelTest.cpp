// The game's coin counter on its shipped template: the announcement protocol (CoinsAwaiter), the fly-in with a
// clink and a light haptic per landing coin, and the write-off line of an unannounced spend.
#include "screens/panels/CustomCoinsPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/ScreensTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/adapters/ParticleEffect.h"

namespace screens_test {
namespace {

using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using CoinsAwaiter = ::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter;

constexpr const char* kAwaiterWarning =
    "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback force cellade";

/// A started game with 100 coins and its coin counter shown.
struct CounterRig : ScreensRig {
    CustomCoinsPanel* panel = nullptr;
    engine::SceneObject* sender = nullptr;

    CounterRig() {
        Start();
        User().SetCoinsCount(100.0);
        User().Save();
        panel = Show<CustomCoinsPanel>();
        sender = rt.Create("RewardButton");
        sender->GetTransform().SetPosition({300.0f, 600.0f, 0.0f});
        Haptics().ClearRecords();
    }
    std::string Counter() const { return TextOf(Find(*panel, "Content/CoinsValue")); }
    /// Coin images in flight (the pool's prototype stays off).
    int CoinsInFlight() const {
        int active = 0;
        for (engine::Transform* coin : Find(*panel, "FlyingCoins")->GetTransform().Children())
            if (coin->Object().ActiveSelf()) ++active;
        return active;
    }
    void Announce(double amount, int* runs) {
        Bus().Fire(CoinsAwaiter(amount, sender, [runs] { ++*runs; }));
    }
    /// Steps until no coin flies (at most 10 s), returning the most coins seen in the air at once.
    int LandAll() {
        int most = CoinsInFlight();
        for (int i = 0; i < 600 && CoinsInFlight() > 0; ++i) {
            rt.Step();
            most = std::max(most, CoinsInFlight());
        }
        return most;
    }
};

// One row per path of the protocol: how the coins change after which announcements, and what the counter, the
// senders and the write-off line show for it.
struct AwaiterCase {
    const char* name;
    double firstAnnounced;   ///< 0: no announcement
    double secondAnnounced;  ///< 0: none; else a second announcement before the change
    double newCount;         ///< the coins after the change (from 100)
    bool hideMidFlight;      ///< the counter hides 1.75 s into the fly-in and shows again
    bool flies;
    int callbacks;           ///< sender callbacks in all
    const char* writeOff;    ///< the write-off line afterwards
};
void PrintTo(const AwaiterCase& c, std::ostream* os) { *os << c.name; }

class CoinsAwaiterProtocol : public ::testing::TestWithParam<AwaiterCase> {};

TEST_P(CoinsAwaiterProtocol, TheCounterEndsOnTheRealTotalAndEverySenderIsToldOnce) {
    const AwaiterCase& c = GetParam();
    CounterRig rig;
    int first = 0, second = 0;
    if (c.firstAnnounced > 0) rig.Announce(c.firstAnnounced, &first);
    if (c.secondAnnounced > 0) rig.Announce(c.secondAnnounced, &second);
    if (c.secondAnnounced > 0) {
        EXPECT_EQ(first, 1) << "a second announcement completes the first";
        EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, kAwaiterWarning));
    }
    rig.User().AddCoins(c.newCount - 100.0);
    const int flying = rig.CoinsInFlight();
    EXPECT_EQ(flying > 0, c.flies);
    EXPECT_LE(flying, 10);
    const std::string expected = engine::Format("{0:0.00}", c.newCount);

    if (c.hideMidFlight) {
        rig.rt.StepSeconds(1.75);
        const double landed = std::stod(rig.Counter());
        EXPECT_GT(landed, 100.0);
        EXPECT_LT(landed, c.newCount);
        rig.Ui().HidePanel<CustomCoinsPanel>();
        ASSERT_TRUE(rig.StepUntilGone<CustomCoinsPanel>());
        rig.panel = rig.Show<CustomCoinsPanel>();
        EXPECT_EQ(rig.CoinsInFlight(), 0) << "a hidden counter's flights stop";
    } else {
        const int most = rig.LandAll();
        if (c.flies) {
            // Each landing coin clinks and buzzes once.
            EXPECT_EQ(rig.Played("Coin"), most);
            EXPECT_EQ(rig.Haptics().Count(engine::HapticImpact::Light), most);
        }
    }
    rig.rt.Step(5);
    EXPECT_EQ(rig.Counter(), expected);
    EXPECT_EQ(first + second, c.callbacks);
    EXPECT_EQ(rig.panel->WriteOffText(), c.writeOff);
}

INSTANTIATE_TEST_SUITE_P(
    CustomCoinsPanel, CoinsAwaiterProtocol,
    ::testing::Values(AwaiterCase{"NoAwaiterAndTheCoinsFall", 0, 0, 50, false, false, 0, "-50"},
                      AwaiterCase{"NoAwaiterAndTheCoinsRise", 0, 0, 150, false, false, 0, ""},
                      AwaiterCase{"AnAwaiterAndNoGain", 30, 0, 60, false, false, 1, ""},
                      AwaiterCase{"AnAwaiterAndAGain", 100, 0, 200, false, true, 1, ""},
                      AwaiterCase{"ASecondAwaiterBeforeTheGain", 10, 20, 120, false, true, 2, ""},
                      AwaiterCase{"AHideDuringTheFlight", 250, 0, 350, true, true, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomCoinsPanel, AnAnnouncedGainCountsUpCoinByCoinAndReachesTheTotalWithTheLastOne) {
    CounterRig rig;
    int callbacks = 0;
    rig.Announce(100.0, &callbacks);
    rig.User().AddCoins(100.0);
    EXPECT_EQ(rig.Counter(), "100.00") << "the counter waits for the coins";
    std::vector<std::string> texts{rig.Counter()};
    while (callbacks == 0 && texts.size() < 40) {
        rig.rt.Step();
        if (rig.Counter() != texts.back()) texts.push_back(rig.Counter());
    }
    EXPECT_EQ(texts.size(), 11u) << "ten coins of ten each";
    EXPECT_EQ(texts.back(), "200.00");
    EXPECT_EQ(callbacks, 1);
}

TEST(CustomCoinsPanel, AnUnannouncedSpendPlaysTheWriteOffAndARisePlaysTheIncreaseEffect) {
    CounterRig rig;
    auto* writeOff = ScreensRig::Find(*rig.panel, "WriteOffAnchor")->GetComponent<engine::Animator>();
    auto* effect = rig.panel->Object().GetComponentInChildren<::Modules::Core::Adapters::ParticleEffect>(true);
    ASSERT_NE(writeOff, nullptr);
    ASSERT_NE(effect, nullptr);

    rig.User().AddCoins(-40.0);
    rig.rt.Step(2);
    EXPECT_EQ(rig.panel->WriteOffText(), "-40");
    EXPECT_TRUE(writeOff->IsInState(0, "write_off"));
    EXPECT_EQ(effect->PlayCount(), 0);
    rig.User().AddCoins(25.0);
    EXPECT_EQ(effect->PlayCount(), 1);
    EXPECT_EQ(rig.Counter(), "85.00");
    EXPECT_EQ(rig.panel->WriteOffText(), "-40") << "a rise writes nothing off";
}

}  // namespace
}  // namespace screens_test
