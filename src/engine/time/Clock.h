#pragma once
// Frame clock: scaled and unscaled time stamped per frame, and real time that moves within a frame.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    /// Game-time seconds of this frame (the fixed step while a fixed step runs). 0 while the time scale is 0.
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    /// Real seconds of this frame, independent of the time scale.
    float UnscaledDeltaTime() const { return m_inFixedStep ? m_fixedUnscaledDelta : m_unscaledDeltaTime; }
    /// Game-time seconds since start, stamped at the start of the frame.
    double Time() const { return m_time; }
    /// Unscaled seconds since start, stamped at the start of the frame.
    double UnscaledTime() const { return m_unscaledTime; }
    /// Real seconds since the runtime started; moves within a frame.
    double RealtimeSinceStartup() const;
    /// Game-time seconds of one fixed step (default 0.02). Slow motion keeps it proportional to the scale.
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    /// Multiplier from real time to game time (default 1); 0 pauses game time.
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    /// Longest game-time step one frame may take (default 1/3 s), so a stall does not flood fixed steps.
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }
    /// Frames started since the runtime began (the first frame is 1).
    std::int64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

    /// Requested frame rate and vertical-sync count; the windowed backend honours them, headless ignores.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int VSyncCount() const { return m_vSyncCount; }
    void SetVSyncCount(int count) { m_vSyncCount = count; }

    /// Replaces the real-time source (seconds); tests use a manual one.
    void SetRealTimeSource(std::function<double()> source);

private:
    friend class Runtime;
    void BeginFrame(float unscaledDt);

    std::function<double()> m_realTime;
    double m_realStart = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    float m_fixedDeltaTime = 0.02f;
    float m_fixedUnscaledDelta = 0.02f;
    float m_timeScale = 1.0f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    int m_targetFrameRate = -1;
    int m_vSyncCount = 1;
    double m_fixedAccumulator = 0.0;
};

}  // namespace engine
