#include "engine/platform/Jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::atomic<std::size_t> g_maxWorkers{0};

/// One arena for every job, remade only when the worker cap changes: making an arena per call costs more than
/// a frame's voxel move. Each job holds its arena until it returns, so a job started with another cap (from
/// another thread) never frees the arena a running job works in.
std::shared_ptr<tbb::task_arena> Arena(std::size_t workers) {
    static std::mutex mutex;
    static std::shared_ptr<tbb::task_arena> arena;
    static std::size_t arenaWorkers = 0;
    std::lock_guard<std::mutex> lock(mutex);
    if (!arena || arenaWorkers != workers) {
        arena = std::make_shared<tbb::task_arena>(static_cast<int>(workers));
        arenaWorkers = workers;
    }
    return arena;
}
}  // namespace

void Jobs::ParallelFor(std::size_t begin, std::size_t end, const Body& body, std::size_t grain) {
    if (end <= begin || !body) {
        return;
    }
    const std::size_t workers = MaxWorkers();
    const std::size_t g = grain == 0 ? kDefaultGrain : grain;
    if (workers == 1 || end - begin <= g) {
        for (std::size_t i = begin; i < end; ++i) {
            body(i);
        }
        return;
    }
    // parallel_for returns only when every chunk ran; the calling thread works on chunks meanwhile.
    const std::shared_ptr<tbb::task_arena> arena = Arena(workers);
    arena->execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(begin, end, g), [&](const tbb::blocked_range<std::size_t>& r) {
            for (std::size_t i = r.begin(); i != r.end(); ++i) {
                body(i);
            }
        });
    });
}

void Jobs::SetMaxWorkers(std::size_t workers) { g_maxWorkers.store(workers); }

std::size_t Jobs::MaxWorkers() {
    const std::size_t cap = g_maxWorkers.load();
    const auto cores = static_cast<std::size_t>(tbb::info::default_concurrency());
    return cap == 0 || cap > cores ? cores : cap;
}

}  // namespace engine
