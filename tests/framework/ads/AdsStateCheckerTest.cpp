/*
 * Checks the gate that decides whether a rewarded video may be shown. It refuses while one is
 * showing, then when none is available, then during a short pause after the last show, and the
 * tables cover these reasons alone and combined. The simulator stands behind the ads contract, so
 * the reward case in the settings decides availability. Tests move real time on directly, or by
 * frames where the time scale is under test.
 */
#include "framework/ads/state/AdsStateChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/ads/AdsTestSupport.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"

namespace AdsTesting {
namespace {

using Korvo::Core::Ads::State::AdsStateChecker;
using Korvo::Core::Ads::State::IAdsStateChecker;
using Modules::Core::Scripts::KorvoAdsSimulationConfig;
using Modules::Core::Scripts::KorvoAdsSimulator;
using Reason = AdsStateChecker::CantShowReason;

/// Counts the calls of the hook that a notice-showing gate would use.
class CountingChecker final : public AdsStateChecker {
public:
    // Counts instead of running the base's hook. Asking GetCantShow and then IsAdsAvailable about
    // an unavailable video gives one notice, not two, so finding the reason and telling the player
    // are separate steps.
    void ShowErrorNotAvailable() override { ++notices; }
    int notices = 0;

    static void Describe(engine::TypeBuilder<CountingChecker>& t) {
        t.Name("Tests.Ads.CountingChecker").Base<AdsStateChecker>();
    }
};

// The bindings of the project container for ads, with the simulator behind the contract.
struct GateFixture {
    // Declared before the container, which is bound to this runtime, so that the container is
    // destroyed first.
    engine::TestRuntime rt;
    engine::Container container;
    // The container is given this same shared object, so a reward case set through it reaches the
    // simulator.
    std::shared_ptr<KorvoAdsSimulationConfig> settings = std::make_shared<KorvoAdsSimulationConfig>();

    GateFixture() {
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindInstance<KorvoAdsSimulationConfig>(settings);
        container.Bind<IAds>().To<KorvoAdsSimulator>().AsCached();
        container.Bind<IAdsStateChecker>().To<CountingChecker>().AsSingle();
    }
    CountingChecker& Gate() { return *dynamic_cast<CountingChecker*>(container.Resolve<IAdsStateChecker>()); }
    /// Moves real time on without a frame (the gate reads real time live).
    void PassRealSeconds(double s) { rt.Rt().AdvanceRealTime(s); }
};

TEST(AdsStateChecker, StartsIdleWithNoLastShow) {
    GateFixture f;
    CountingChecker& gate = f.Gate();
    EXPECT_FALSE(gate.IsUnderShowing());
    EXPECT_FLOAT_EQ(gate.LastShowingTime(), -1.0f);
    // The first check passes: -1 lies more than 0.5 s in the past even at time 0.
    EXPECT_EQ(gate.GetCantShow(), Reason::None);
    EXPECT_TRUE(gate.IsAdsAvailable("revive_level"));
}

// The three checks of the gate, each on its own, in the order they are tried.
struct CheckCase {
    const char* name;
    bool underShowing;
    KorvoAdsSimulationConfig::AdsRewardCase rewardCase;
    // Makes the test begin and end a show 0.2 s of real time before the checks, which is inside
    // the half-second pause.
    bool showEndedJustNow;
    Reason reason;
    // Notices expected after both queries: 1 when the video is not available, 0 for the other
    // outcomes.
    int notices;
};
// GoogleTest finds this function by the argument's type and prints the case's name in a failure
// message.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class GateCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GateCheck, RefusesForTheFirstReasonThatHolds) {
    const CheckCase& c = GetParam();
    GateFixture f;
    f.settings->SetRewardCase(c.rewardCase);
    // Moves the clock away from zero before anything is stamped. In the pause cases the show ends
    // at 10 s and the checks run at 10.2 s.
    f.PassRealSeconds(10.0);
    CountingChecker& gate = f.Gate();
    if (c.showEndedJustNow) {
        // The callback lowers the flag raised here, so only the time stamp is left. The busy flag
        // is raised separately below, after the pause has been set up.
        gate.SetIsUnderShowing(true);
        gate.RewardVideoCallback();
        f.PassRealSeconds(0.2);
    }
    if (c.underShowing) gate.SetIsUnderShowing(true);

    EXPECT_EQ(gate.GetCantShow(), c.reason);
    // The yes-or-no answer must agree with the reason: available exactly when the reason is None.
    EXPECT_EQ(gate.IsAdsAvailable("revive_level"), c.reason == Reason::None);
    EXPECT_EQ(gate.notices, c.notices);
}

using RC = KorvoAdsSimulationConfig::AdsRewardCase;
// The last argument takes each test's name from its row. GoogleTest wants these names unique
// within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateCheck,
    ::testing::Values(CheckCase{"Idle", false, RC::RewardWatched, false, Reason::None, 0},
                      CheckCase{"UnderShowing", true, RC::RewardWatched, false, Reason::UnderShowing, 0},
                      CheckCase{"NotAvailable", false, RC::NoInternet, false, Reason::NotAvailable, 1},
                      CheckCase{"WithinThePause", false, RC::RewardWatched, true, Reason::Timer, 0},
                      // Showing wins over everything; availability wins over the pause.
                      CheckCase{"UnderShowingAndNotAvailable", true, RC::NoInternet, false, Reason::UnderShowing, 0},
                      CheckCase{"NotAvailableWithinThePause", false, RC::NoInternet, true, Reason::NotAvailable, 1}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The callback does both jobs at once: it lowers the flag and stores the current real time, from
// which the pause is then measured.
TEST(AdsStateChecker, RewardVideoCallbackReleasesTheGateAndStampsRealTime) {
    GateFixture f;
    f.PassRealSeconds(42.25);
    CountingChecker& gate = f.Gate();
    gate.SetIsUnderShowing(true);
    EXPECT_TRUE(gate.IsUnderShowing());
    gate.RewardVideoCallback();
    EXPECT_FALSE(gate.IsUnderShowing());
    EXPECT_FLOAT_EQ(gate.LastShowingTime(), 42.25f);
}

// The pause after a show: refused up to and including 0.5 s of real time after it ended, free after.
struct PauseCase {
    const char* name;
    // Seconds of real time between the end of the show and the check.
    double after;
    Reason reason;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class GatePause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(GatePause, LastsHalfASecondOfRealTime) {
    GateFixture f;
    f.PassRealSeconds(20.0);
    CountingChecker& gate = f.Gate();
    // No show is begun first: the callback alone stamps 20 s and starts the pause.
    gate.RewardVideoCallback();
    f.PassRealSeconds(GetParam().after);
    EXPECT_EQ(gate.GetCantShow(), GetParam().reason) << "after " << GetParam().after << " s";
}

INSTANTIATE_TEST_SUITE_P(Times, GatePause,
                         ::testing::Values(PauseCase{"AtOnce", 0.0, Reason::Timer},
                                           PauseCase{"AfterAQuarter", 0.25, Reason::Timer},
                                           PauseCase{"AfterExactlyHalf", 0.5, Reason::Timer},
                                           PauseCase{"JustAfterHalf", 0.51, Reason::None},
                                           PauseCase{"AfterThree", 3.0, Reason::None}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST(AdsStateChecker, ThePauseFollowsRealTimeWhateverTheTimeScale) {
    // Measured in game time the pause would go wrong: at scale 0 it would never end, at 0.3 the
    // six steps would make only 0.18 s, and at 10 the first four would already make 4 s. A new
    // fixture for each scale keeps an earlier stamp from counting.
    for (const float scale : {0.0f, 0.3f, 10.0f}) {
        GateFixture f;
        f.rt.Step();
        f.rt.Time().SetTimeScale(scale);
        CountingChecker& gate = f.Gate();
        gate.RewardVideoCallback();
        f.rt.StepWith(0.1f, 4);  // 0.4 s of real time, whatever the game time did
        EXPECT_EQ(gate.GetCantShow(), Reason::Timer) << "scale " << scale;
        // Brings the real time since the callback to 0.6 s, past the 0.5 s limit.
        f.rt.StepWith(0.1f, 2);
        EXPECT_EQ(gate.GetCantShow(), Reason::None) << "scale " << scale;
    }
}

// The gate can be made without an ads contract and then treats videos as not available. That check
// comes before the pause, so the starting stamp of -1 does not let the request through.
TEST(AdsStateChecker, WithoutABoundContractNothingIsAvailable) {
    engine::Container container;
    container.Bind<IAdsStateChecker>().To<CountingChecker>().AsSingle();
    engine::log::Capture log;
    auto* gate = dynamic_cast<CountingChecker*>(container.Resolve<IAdsStateChecker>());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetCantShow(), Reason::NotAvailable);
    EXPECT_FALSE(gate->IsAdsAvailable("x"));
    EXPECT_EQ(gate->notices, 1);
}

}  // namespace
}  // namespace AdsTesting
