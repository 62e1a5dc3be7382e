#pragma once
// Frame statistics of a run (rt.Get<FrameStats>()): the game loop records each frame's real time, the process's
// CPU time over it, the physics stage's time and what the backend drew; Summary() is the line a person or a test
// reads at the end of a run (posefight --stats).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class Runtime;

class FrameStats {
public:
    explicit FrameStats(Runtime& runtime);

    /// One frame: `seconds` of real time for its events, frame and picture (the pacing wait left out), `cpuSeconds`
    /// of CPU time of the thread that ran it (the game's own thread: the game, the frame and the drawing calls),
    /// `allCpuSeconds` of every thread of the process meanwhile (a software renderer's threads too), what it
    /// drew. The physics time is read from the runtime's last frame.
    void RecordFrame(double seconds, double cpuSeconds, double allCpuSeconds, const FrameDrawCounts& drawn);

    std::size_t Frames() const { return m_frames.size(); }
    /// Milliseconds; 0 without frames.
    double MeanFrameMs() const;
    double PercentileFrameMs(double percent) const;
    double MaxFrameMs() const;
    double MeanCpuMs() const;
    double MeanAllCpuMs() const;
    double MeanPhysicsMs() const;
    double MaxPhysicsMs() const;
    double MeanDrawCalls() const;
    int MaxDrawCalls() const;
    double MeanTriangles() const;
    std::int64_t MaxTriangles() const;

    /// "stats: frames=N frame_ms_mean=… frame_ms_p95=… frame_ms_max=… cpu_ms_mean=… all_cpu_ms_mean=… draw_calls_mean=…
    /// draw_calls_max=… triangles_mean=… triangles_max=… physics_ms_mean=… physics_ms_max=…": one line of
    /// key=value pairs, times in milliseconds with three decimals, means per frame. A headless run draws nothing:
    /// its draw calls and triangles are 0.
    std::string Summary() const;

private:
    struct Frame {
        float ms;
        float cpuMs;
        float allCpuMs;
        float physicsMs;
        int drawCalls;
        std::int64_t triangles;
    };
    Runtime& m_runtime;
    std::vector<Frame> m_frames;
};

}  // namespace engine
