// A child process grants coin rewards, each saved, and is killed at a random (seeded) point: between two
// grants, or from a second thread while a grant is being written. Whatever the moment, the profile the parent
// reads afterwards must load cleanly and hold the coins of the last grant that returned.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "modules/ModulesTestSupport.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/GetReward.h"
#include "modules/rewards/RewardsTestSupport.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using Modules::Core::Modules::Scripts::Rewards::GetReward;
using Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;

constexpr int kGrants = 200;
constexpr double kCoinsPerGrant = 100.0;  // the fixture's coins_100

/// One progress report of the child: a grant started or returned.
struct Report {
    std::int32_t kind;  // 0 started, 1 returned
    std::int32_t grant;
};

void Send(int fd, std::int32_t kind, std::int32_t grant) {
    const Report report{kind, grant};
    // Smaller than PIPE_BUF, so each report arrives whole.
    [[maybe_unused]] const ssize_t written = ::write(fd, &report, sizeof report);
}

[[noreturn]] void RunChild(const fs::path& folder, std::uint32_t seed, int fd) {
    engine::Random rng(static_cast<std::int32_t>(seed));
    const bool fromThread = rng.Range(0, 2) == 1;
    const int killAt = rng.Range(1, kGrants + 1);
    const bool killBeforeGrant = rng.Range(0, 2) == 1;
    const int delayMicroseconds = rng.Range(0, 40'000);

    {
        engine::TestRuntime rt;
        auto* manager = LoadConfig<RewardsResourcesManager>(IndexRewardFixtures(rt.Rt()), kManagerGuid);
        Models models(rt.Rt(), folder);
        models.LoadAll();
        auto* getReward = rt.Create("Sector")->AddComponent<GetReward>();
        models.Container().Inject(*getReward);
        const auto* coins = manager->GetGiftConfig<CoinsRewardConfig>("coins_100");

        if (fromThread) {
            std::thread([delayMicroseconds] {
                std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
                ::kill(::getpid(), SIGKILL);
            }).detach();
        }
        for (int grant = 1; grant <= kGrants; ++grant) {
            if (!fromThread && killBeforeGrant && grant == killAt) ::kill(::getpid(), SIGKILL);
            Send(fd, 0, grant);
            getReward->Apply(coins);
            Send(fd, 1, grant);
            if (!fromThread && !killBeforeGrant && grant == killAt) ::kill(::getpid(), SIGKILL);
        }
    }
    ::_exit(0);
}

TEST(UserDurability, AKilledGrantLoopLeavesAReadableProfileWithTheLastGrantThatReturned) {
    for (std::uint32_t iteration = 0; iteration < 6; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        TempFolder folder;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunChild(folder.Path(), 7919u * (iteration + 1), fds[1]);
        }
        ::close(fds[1]);

        int started = 0;
        int returned = 0;
        Report report{};
        while (::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            if (report.kind == 0) started = report.grant;
            if (report.kind == 1) returned = report.grant;
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "child status " << status;
        if (finished) {
            EXPECT_EQ(returned, kGrants);
        }

        engine::TestRuntime rt;
        Models models(rt.Rt(), folder.Path());
        auto load = models.LoadAll();
        ASSERT_TRUE(load->IsCompleted());
        EXPECT_FALSE(rt.Log().Contains("Error on load")) << "the profile must read back cleanly";
        EXPECT_FALSE(models.Prefs().HasKey(std::string(kUserKey) + ".unreadable"));

        // The grant in flight when the child died may or may not have reached the store; nothing else may differ.
        const double coins = models.User().CoinsCount();
        const double lastReturned = returned * kCoinsPerGrant;
        if (started == returned) {
            EXPECT_EQ(coins, lastReturned) << "killed after grant " << returned;
        } else {
            EXPECT_TRUE(coins == lastReturned || coins == started * kCoinsPerGrant)
                << "killed during grant " << started << ": " << coins << " coins";
        }
    }
}

}  // namespace
