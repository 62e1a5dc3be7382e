/*
 * Keeps one record per frame for the whole run and derives the figures from those records on
 * demand. RecordFrame converts seconds to milliseconds and appends; the getters pass a field
 * selector to the Mean and Max templates, and the percentile works on its own copy of the times.
 * Nothing is cached, so each getter walks all frames again, and Summary does so many times: it
 * suits the end of a run, not every frame.
 */
#include "engine/backend/FrameStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// Averages the field that `get` picks. The sum is a double even for float and integer fields, so
// long runs lose little precision, and the empty check avoids dividing by zero.
template <class F, class Get>
double Mean(const std::vector<F>& frames, Get get) {
    if (frames.empty()) return 0.0;
    double sum = 0.0;
    for (const auto& f : frames) sum += static_cast<double>(get(f));
    return sum / static_cast<double>(frames.size());
}

// Returns the field's own type, so draw calls and triangles stay exact integers. The search starts
// from zero, which is the answer without frames and suits fields that are not negative. The
// front() inside decltype is not evaluated, so an empty vector is fine.
template <class F, class Get>
auto Max(const std::vector<F>& frames, Get get) {
    decltype(get(frames.front())) best{};
    for (const auto& f : frames) best = std::max(best, get(f));
    return best;
}

}  // namespace

FrameStats::FrameStats(Runtime& runtime) : m_runtime(runtime) {}

// The physics time is not passed in but read from the runtime here, so call this after the frame
// has run and before the next one starts, or it is paired with the wrong frame.
void FrameStats::RecordFrame(double seconds, double cpuSeconds, double allCpuSeconds, const FrameDrawCounts& drawn) {
    m_frames.push_back({static_cast<float>(seconds * 1000.0), static_cast<float>(cpuSeconds * 1000.0),
                        static_cast<float>(allCpuSeconds * 1000.0),
                        static_cast<float>(m_runtime.StageSeconds(FrameStage::Physics) * 1000.0), drawn.drawCalls,
                        drawn.triangles});
}

double FrameStats::MeanFrameMs() const { return Mean(m_frames, [](const Frame& f) { return f.ms; }); }

double FrameStats::PercentileFrameMs(double percent) const {
    if (m_frames.empty()) return 0.0;
    std::vector<float> times;
    times.reserve(m_frames.size());
    for (const Frame& f : m_frames) times.push_back(f.ms);
    // The nearest-rank percentile: the smallest time that at least `percent` of the frames do not exceed.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(times.size()));
    // Turns the 1-based rank into an index. For 30 frames at 95 percent the rank is ceil(28.5) =
    // 29 and the index 28; percent 0 gives rank 0, raised to 1 so that the index does not wrap
    // below zero.
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort. It
    // reorders the copy, so m_frames keeps the order of the run.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(index), times.end());
    return times[index];
}

double FrameStats::MaxFrameMs() const { return Max(m_frames, [](const Frame& f) { return f.ms; }); }
double FrameStats::MeanCpuMs() const { return Mean(m_frames, [](const Frame& f) { return f.cpuMs; }); }
double FrameStats::MeanAllCpuMs() const { return Mean(m_frames, [](const Frame& f) { return f.allCpuMs; }); }
double FrameStats::MeanPhysicsMs() const { return Mean(m_frames, [](const Frame& f) { return f.physicsMs; }); }
double FrameStats::MaxPhysicsMs() const { return Max(m_frames, [](const Frame& f) { return f.physicsMs; }); }
double FrameStats::MeanDrawCalls() const { return Mean(m_frames, [](const Frame& f) { return f.drawCalls; }); }
int FrameStats::MaxDrawCalls() const { return Max(m_frames, [](const Frame& f) { return f.drawCalls; }); }
double FrameStats::MeanTriangles() const { return Mean(m_frames, [](const Frame& f) { return f.triangles; }); }
std::int64_t FrameStats::MaxTriangles() const { return Max(m_frames, [](const Frame& f) { return f.triangles; }); }

std::string FrameStats::Summary() const {
    return Format("stats: frames={0} frame_ms_mean={1:0.000} frame_ms_p95={2:0.000} frame_ms_max={3:0.000} "
                  "cpu_ms_mean={4:0.000} all_cpu_ms_mean={5:0.000} draw_calls_mean={6:0.0} draw_calls_max={7} "
                  "triangles_mean={8:0} triangles_max={9} physics_ms_mean={10:0.000} physics_ms_max={11:0.000}",
                  m_frames.size(), MeanFrameMs(), PercentileFrameMs(95.0), MaxFrameMs(), MeanCpuMs(), MeanAllCpuMs(),
                  MeanDrawCalls(), MaxDrawCalls(), MeanTriangles(), MaxTriangles(), MeanPhysicsMs(), MaxPhysicsMs());
}

}  // namespace engine
