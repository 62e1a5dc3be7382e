// The bonus level's rules: a handle fits its projection within DistanceToCorrectPose in the wall plane only, the
// meeting needs the squared distance strictly below the run distance, the end of the path decides by the figures
// still standing, the jump offsets pair the winners in reverse, and the result is decided once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "levels/LevelsTypes.h"
#include "levels/bonus/BonusLevelConfig.h"
#include "levels/bonus/BonusLevelInfo.h"
#include "levels/bonus/Wall.h"

namespace {

using Mono::BonusLevel::Wall;
using Mono::CustomLevels::BonusLevelInfo;

struct FitCase {
    const char* name;
    engine::Vec3 handle;
    engine::Vec3 projection;
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WallFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WallFitTest, FitsWithinTheDistanceInTheWallPlane) {
    const Configs::BonusLevelConfig config;  // DistanceToCorrectPose 1
    EXPECT_EQ(Wall::FitsInWallPlane(GetParam().handle, GetParam().projection, config.DistanceToCorrectPose()),
              GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Wall, WallFitTest,
    ::testing::Values(FitCase{"OnTheProjection", {0, 1, 2}, {0, 1, 2}, true},
                      FitCase{"DepthDoesNotCount", {5, 1, 2}, {-3, 1, 2}, true},
                      FitCase{"JustInsideUp", {0, 1.99f, 2}, {0, 1, 2}, true},
                      FitCase{"ExactlyTheDistanceFits", {0, 1, 3}, {0, 1, 2}, true},
                      FitCase{"DiagonalInside", {0, 1.6f, 2.6f}, {0, 1, 2}, true},
                      FitCase{"DiagonalOutside", {0, 1.8f, 2.8f}, {0, 1, 2}, false},
                      FitCase{"TooHigh", {0, 2.2f, 2}, {0, 1, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BonusLevelConfig, KeepsItsDefaults) {
    const Configs::BonusLevelConfig config;
    EXPECT_EQ(config.AdsMoneyCount(), 500);
    EXPECT_EQ(config.DefaultMoneyCount(), 100);
    EXPECT_FLOAT_EQ(config.DummyMagnetDuration(), 0.1f);
    EXPECT_FLOAT_EQ(config.ScaleFactorOnViewModel(), 1.5f);
    EXPECT_FLOAT_EQ(config.ViewModelHeightOffset(), -100.0f);
}

TEST(BonusLevelRules, TheMeetingNeedsTheSquaredDistanceStrictlyBelow) {
    EXPECT_TRUE(BonusLevelInfo::IsMeeting(3.99f, 2.0f));
    EXPECT_FALSE(BonusLevelInfo::IsMeeting(4.0f, 2.0f)) << "exactly the distance is no meeting";
    EXPECT_FALSE(BonusLevelInfo::IsMeeting(9.0f, 2.0f));
}

TEST(BonusLevelRules, TheEndOfThePathIsALossWhileAFigureStandsAndAWinWithoutFigures) {
    EXPECT_FALSE(BonusLevelInfo::IsWinAtPathEnd(1));
    EXPECT_FALSE(BonusLevelInfo::IsWinAtPathEnd(3));
    EXPECT_TRUE(BonusLevelInfo::IsWinAtPathEnd(0));
}

TEST(BonusLevelRules, AFigureJumpsByTheOffsetOfItsMirrorAndThePlayerByNone) {
    const std::vector<float> offsets{0.0f, 1.5f, 3.0f};
    EXPECT_FLOAT_EQ(BonusLevelInfo::JumpOffsetFor(0, offsets, true), 3.0f);
    EXPECT_FLOAT_EQ(BonusLevelInfo::JumpOffsetFor(1, offsets, true), 1.5f);
    EXPECT_FLOAT_EQ(BonusLevelInfo::JumpOffsetFor(2, offsets, true), 0.0f);
    EXPECT_FLOAT_EQ(BonusLevelInfo::JumpOffsetFor(0, offsets, false), 0.0f);
    EXPECT_FLOAT_EQ(BonusLevelInfo::JumpOffsetFor(5, offsets, true), 0.0f);
}

// A level without figures or player: the first result stands, a later one changes nothing.
TEST(BonusLevelRules, TheResultIsDecidedOnce) {
    engine::RegisterEngineTypes();
    Fighters::RegisterFightersTypes();
    Levels::RegisterLevelsTypes();
    engine::TestRuntime rt;
    // Without a game flow the base reports the hand-over it could not make.
    rt.ExpectError("AbstractCustomLevelInfo: no level result to report the loss to");
    auto* level = rt.Create("Bonus")->AddComponent<BonusLevelInfo>();
    level->ShowLevelResult(false, 0.0f, 0.0f, {});
    level->ShowLevelResult(true, 0.0f, 0.0f, {});
    rt.Step(3);
    EXPECT_EQ(level->IsGameState().Value(), BonusLevelInfo::GameState::loss);
    EXPECT_FALSE(level->IsFightState());
}

}  // namespace
