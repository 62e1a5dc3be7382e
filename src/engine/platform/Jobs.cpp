#include "engine/platform/Jobs.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> g_maxWorkers{0};
}

void Jobs::ParallelFor(std::size_t begin, std::size_t end, const Body& body, std::size_t grain) {
    if (end <= begin || !body) {
        return;
    }
    const std::size_t workers = MaxWorkers();
    if (workers == 1 || end - begin == 1) {
        for (std::size_t i = begin; i < end; ++i) {
            body(i);
        }
        return;
    }
    const std::size_t g = grain == 0 ? 1 : grain;
    // An arena per call keeps the worker cap local to this job; parallel_for returns only when every chunk ran.
    tbb::task_arena arena(static_cast<int>(workers));
    arena.execute([&] {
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
