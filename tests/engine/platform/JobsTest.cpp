// The parallel-for: every index once, the same result as a serial loop, nothing left running on return.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/platform/Jobs.h"

namespace {

struct WorkersCap {
    explicit WorkersCap(std::size_t n) { engine::Jobs::SetMaxWorkers(n); }
    ~WorkersCap() { engine::Jobs::SetMaxWorkers(0); }
};

TEST(Jobs, EveryIndexRunsOnceAndTheResultEqualsASerialLoop) {
    constexpr std::size_t kCount = 10007;
    std::vector<double> serial(kCount), parallel(kCount);
    std::vector<std::atomic<int>> visits(kCount);
    const auto f = [](std::size_t i) { return static_cast<double>(i) * 0.5 + static_cast<double>(i % 7); };
    for (std::size_t i = 0; i < kCount; ++i) serial[i] = f(i);
    engine::Jobs::ParallelFor(0, kCount, [&](std::size_t i) {
        parallel[i] = f(i);
        visits[i].fetch_add(1);
    });
    EXPECT_EQ(parallel, serial);
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(visits[i].load(), 1) << "index " << i;
}

TEST(Jobs, ASubRangeAndAGrainTouchOnlyTheirIndices) {
    std::vector<int> marks(100, 0);
    engine::Jobs::ParallelFor(10, 20, [&](std::size_t i) { marks[i] += 1; }, 3);
    EXPECT_EQ(std::accumulate(marks.begin(), marks.end(), 0), 10);
    EXPECT_EQ(marks[9], 0);
    EXPECT_EQ(marks[10], 1);
    EXPECT_EQ(marks[19], 1);
    EXPECT_EQ(marks[20], 0);
}

TEST(Jobs, AnEmptyOrReversedRangeRunsNothing) {
    int calls = 0;
    engine::Jobs::ParallelFor(5, 5, [&](std::size_t) { ++calls; });
    engine::Jobs::ParallelFor(7, 3, [&](std::size_t) { ++calls; });
    engine::Jobs::ParallelFor(0, 10, engine::Jobs::Body{});
    EXPECT_EQ(calls, 0);
}

TEST(Jobs, EveryCallHasFinishedWhenTheJobReturns) {
    std::atomic<int> done{0};
    engine::Jobs::ParallelFor(0, 64, [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        done.fetch_add(1);
    });
    EXPECT_EQ(done.load(), 64);
}

TEST(Jobs, OneWorkerRunsTheLoopInOrderOnTheCallingThread) {
    WorkersCap cap(1);
    EXPECT_EQ(engine::Jobs::MaxWorkers(), 1u);
    std::vector<std::size_t> order;
    const auto caller = std::this_thread::get_id();
    bool sameThread = true;
    engine::Jobs::ParallelFor(0, 50, [&](std::size_t i) {
        order.push_back(i);
        sameThread = sameThread && std::this_thread::get_id() == caller;
    });
    std::vector<std::size_t> expected(50);
    std::iota(expected.begin(), expected.end(), 0u);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(sameThread);
}

// Below the grain the workers cost more than they give: such a range runs in order on the calling thread
// (2,000 voxels' moves, under the default grain), however many workers there are.
TEST(Jobs, ARangeWithinTheGrainRunsInOrderOnTheCallingThread) {
    for (const std::size_t grain : {std::size_t{0}, std::size_t{100}}) {
        const std::size_t count = grain == 0 ? 2000 : grain;
        std::vector<std::size_t> order;
        const auto caller = std::this_thread::get_id();
        bool sameThread = true;
        engine::Jobs::ParallelFor(0, count, [&](std::size_t i) {
            // Slow enough that idle workers would join in if they were asked.
            std::this_thread::sleep_for(std::chrono::microseconds(2));
            order.push_back(i);
            sameThread = sameThread && std::this_thread::get_id() == caller;
        }, grain);
        std::vector<std::size_t> expected(count);
        std::iota(expected.begin(), expected.end(), 0u);
        EXPECT_EQ(order, expected) << "grain " << grain;
        EXPECT_TRUE(sameThread) << "grain " << grain;
    }
}

// A job started with another worker cap remakes the shared arena; a job still running in the old one keeps it.
TEST(Jobs, AJobWithAnotherCapLeavesTheArenaOfARunningJobAlone) {
    WorkersCap cap(2);
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> firstDone{0};
    std::thread first([&] {
        engine::Jobs::ParallelFor(0, 2, [&](std::size_t) {
            started.store(true);
            while (!release.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
            firstDone.fetch_add(1);
        }, 1);
    });
    while (!started.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    engine::Jobs::SetMaxWorkers(3);
    std::atomic<int> secondDone{0};
    engine::Jobs::ParallelFor(0, 3000, [&](std::size_t) { secondDone.fetch_add(1); }, 1);
    release.store(true);
    first.join();
    EXPECT_EQ(secondDone.load(), 3000);
    EXPECT_EQ(firstDone.load(), 2);
}

}  // namespace
