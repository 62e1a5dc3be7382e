#pragma once
// The engine's parallel-for. A job runs a body once for every index of [begin, end) on the worker threads and
// completes before the call returns, so nothing it touches is shared past the caller's frame call. The calling
// thread takes part in the work. Bodies must not touch the scene graph's shared state other than the item their
// index names (each index writes its own slot).
#include <cstddef>
#include <functional>

namespace engine {

class Jobs {
public:
    using Body = std::function<void(std::size_t index)>;

    /// Indices a worker takes at a time when the caller names no grain. Waking the workers and handing out the
    /// work costs about what this many light bodies (a voxel's move, some tens of nanoseconds) take on one
    /// thread, so a range within it runs on the calling thread alone. A caller with heavier bodies names a
    /// smaller grain.
    static constexpr std::size_t kDefaultGrain = 4096;

    /// Runs `body(i)` for every i in [begin, end) in parallel and returns when every call has finished. An empty
    /// or reversed range runs nothing. `grain` is the least number of indices a worker takes at a time (0:
    /// kDefaultGrain); a range of at most `grain` indices runs in order on the calling thread, where threads
    /// would cost more than they give. With one worker (SetMaxWorkers(1)) the loop runs in order on the calling
    /// thread too.
    static void ParallelFor(std::size_t begin, std::size_t end, const Body& body, std::size_t grain = 0);

    /// Caps the number of threads of later jobs; 0 (the default) uses every core. For benchmarks and tests.
    static void SetMaxWorkers(std::size_t workers);
    static std::size_t MaxWorkers();
};

}  // namespace engine
