#pragma once
// Routines, timers, delayed calls and the next-frame and end-of-frame queues of one runtime.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class Clock;

/// Identifies a started routine; empty when the start failed. Stopping an ended routine is harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// Identifies a timer or delayed call.
struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

struct TimerOptions {
    bool unscaled = false;            ///< count real time instead of game time
    const TrackedObject* owner = nullptr;  ///< the call is dropped when this object dies
    std::string key;                  ///< with an owner: a name to cancel by (CancelTimers(owner, key))
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine; its first step runs inside this call. With an owner the routine ends when the
    /// owner dies (it is never resumed after that). Returns an empty handle for an invalid routine.
    RoutineHandle Start(Routine routine, const TrackedObject* owner = nullptr);
    /// Stops a routine; safe from inside the routine itself (it ends when its current step returns).
    void Stop(RoutineHandle handle);
    /// Stops every routine started with this owner.
    void StopAll(const TrackedObject* owner);
    /// True while the routine has steps left.
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningRoutines() const;

    /// Calls `fn` once after `seconds` (game time by default; at most once per frame, never in the frame
    /// it was set). A delay of 0 or less calls it on the next frame.
    TimerHandle Delay(float seconds, std::function<void()> fn, TimerOptions options = {});
    /// Calls `fn` every `seconds` until cancelled (first call after one interval; at most once a frame, so a
    /// period of 0 or less calls it every frame).
    TimerHandle Repeat(float seconds, std::function<void()> fn, TimerOptions options = {});
    void Cancel(TimerHandle handle);
    /// Cancels the owner's timers set with this key (empty key: every timer of the owner).
    void CancelTimers(const TrackedObject* owner, const std::string& key = {});
    bool IsPending(TimerHandle handle) const;

    /// Runs `fn` once in the next frame's routine stage (before routines resume).
    void NextFrame(std::function<void()> fn, const TrackedObject* owner = nullptr);
    /// Runs `fn` at the end of the current frame (before deferred destroys); from outside a frame, at the
    /// end of the next one.
    void EndOfFrame(std::function<void()> fn, const TrackedObject* owner = nullptr);

    // Called by the runtime's frame.
    void RunNextFrameQueue(std::int64_t frame);
    void RunRoutines(std::int64_t frame);
    void RunTimers(std::int64_t frame);
    void RunEndOfFrame();
    /// Ends every routine and drops every queued call (runtime tear-down).
    void Clear();

private:
    struct RoutineEntry;
    struct TimerEntry;
    struct QueuedCall {
        std::function<void()> fn;
        LifetimeGuard guard;
        std::int64_t frame = 0;
    };
    void StepRoutine(RoutineEntry& entry);
    bool WaitOver(RoutineEntry& entry, std::int64_t frame);
    static std::int64_t FrameNow(void* self);

    const Clock& m_clock;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<std::unique_ptr<TimerEntry>> m_timers;
    std::vector<QueuedCall> m_nextFrame;
    std::vector<QueuedCall> m_endOfFrame;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
