/*
 * Runs coroutines, timers and queued calls on the frame clock, each from its own pass that the
 * frame loop calls. Awaiting inside a routine records the wait in the state shared by its whole
 * chain of nested coroutines, and the routine pass later tests that wait and resumes the innermost
 * one. New work is stamped with the current frame so that waits, timers and next-frame calls
 * cannot end in the frame that created them. Entries are flagged while callbacks may be running
 * and erased after the pass, which keeps indexes and references valid.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace engine {

// ---- coroutine waits -------------------------------------------------------------------------------

Routine::promise_type::WaitAwaiter Routine::promise_type::Begin(detail::WaitKind kind) {
    // Every field is reset because the state is reused from wait to wait. Callers must therefore
    // fill in their duration, condition or operation after this call.
    state->wait = kind;
    state->waitFrame = state->frameNow ? state->frameNow(state->frameContext) : 0;
    state->waitElapsed = 0.0;
    state->waitDuration = 0.0f;
    state->condition = nullptr;
    state->operation = nullptr;
    return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitSeconds& w) {
    // Ready at once, so the coroutine runs on without suspending and the shared state stays
    // untouched. NaN takes this path too.
    if (!(w.seconds > 0.0f)) return {true};
    WaitAwaiter a = Begin(detail::WaitKind::Seconds);
    state->waitDuration = w.seconds;
    return a;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitRealSeconds& w) {
    if (!(w.seconds > 0.0f)) return {true};
    WaitAwaiter a = Begin(detail::WaitKind::RealSeconds);
    state->waitDuration = w.seconds;
    return a;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
    WaitAwaiter a = Begin(detail::WaitKind::Until);
    state->condition = w.condition;
    return a;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& w) {
    WaitAwaiter a = Begin(detail::WaitKind::While);
    state->condition = w.condition;
    return a;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitFor& w) {
    WaitAwaiter a = Begin(detail::WaitKind::Operation);
    state->operation = w.operation;
    return a;
}

// ---- scheduler -------------------------------------------------------------------------------------

struct Scheduler::RoutineEntry {
    std::uint64_t id = 0;
    Routine routine;
    // The routine's promise keeps a pointer to this state, so an entry must not move; the list
    // holds entries by unique_ptr for that reason.
    detail::RoutineState state;
    LifetimeGuard guard;
    // Used only to match entries by address in StopAll; whether the owner still lives is asked of
    // the guard.
    const TrackedObject* owner = nullptr;
    bool running = false;
    // Set when a stop arrives while the coroutine is executing; StepRoutine acts on it once
    // control returns.
    bool stopRequested = false;
    bool done = false;
};

struct Scheduler::TimerEntry {
    std::uint64_t id = 0;
    std::function<void()> fn;
    LifetimeGuard guard;
    const TrackedObject* owner = nullptr;
    std::string key;
    bool unscaled = false;
    bool repeat = false;
    float duration = 0.0f;
    double elapsed = 0.0;
    std::int64_t startFrame = 0;
    bool cancelled = false;
};

Scheduler::Scheduler(const Clock& clock) : m_clock(clock) {}

Scheduler::~Scheduler() { Clear(); }

std::int64_t Scheduler::FrameNow(void* self) { return static_cast<Scheduler*>(self)->m_clock.FrameCount(); }

RoutineHandle Scheduler::Start(Routine routine, const TrackedObject* owner) {
    if (!routine.Valid()) return {};
    if (owner && !owner->IsAlive()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = m_nextId++;
    entry->guard = LifetimeGuard(owner);
    entry->owner = owner;
    entry->state.frameNow = &Scheduler::FrameNow;
    entry->state.frameContext = this;
    entry->routine = std::move(routine);
    // The promise must know its state before the first resume, since the first co_await writes
    // through this pointer.
    entry->routine.m_handle.promise().state = &entry->state;
    entry->state.leaf = entry->routine.m_handle;
    RoutineEntry& ref = *entry;
    m_routines.push_back(std::move(entry));
    // The first step runs before the caller has the handle. The entry is already listed, so
    // StopAll called from within that step can find it.
    StepRoutine(ref);
    RoutineHandle handle{ref.id};
    // The list is compacted after each routine pass; entries that ended in their first step go now when
    // no pass is running (a pass skips finished entries anyway).
    return handle;
}

void Scheduler::StepRoutine(RoutineEntry& entry) {
    entry.running = true;
    entry.state.wait = detail::WaitKind::None;
    // Resuming continues the innermost coroutine. If that one ends, its final awaiter passes
    // control straight to its parent, so one call here can run through several levels.
    std::coroutine_handle<> leaf = entry.state.leaf;
    leaf.resume();
    entry.running = false;
    auto& root = entry.routine.m_handle;
    if (root.done()) {
        // Only an exception that escapes the outermost coroutine gets here; one from a nested
        // routine is first rethrown at the parent's co_await, where it can be caught.
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                log::Error(std::string("Routine ended by an exception: ") + e.what());
            } catch (...) {
                log::Error("Routine ended by an exception.");
            }
        }
        entry.done = true;
    }
    // A stopped routine still runs on to its next suspension or its end; only then can its frame
    // be destroyed.
    if (entry.stopRequested) entry.done = true;
    if (entry.done) entry.routine.Reset();
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : m_routines) {
        if (e->id != handle.id || e->done) continue;
        if (e->running) {
            // Destroying a coroutine that is not suspended is undefined behaviour, so a routine
            // that stops itself is only marked.
            e->stopRequested = true;
        } else {
            e->done = true;
            // Frees the suspended frame now, running the destructors of its locals, while the
            // entry stays listed for a pass that may be iterating.
            e->routine.Reset();
        }
        return;
    }
}

void Scheduler::StopAll(const TrackedObject* owner) {
    if (!owner) return;
    for (auto& e : m_routines) {
        if (e->owner != owner || e->done) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            e->done = true;
            e->routine.Reset();
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& e : m_routines)
        if (e->id == handle.id) return !e->done && !e->stopRequested && e->guard.Alive();
    return false;
}

std::size_t Scheduler::RunningRoutines() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](const auto& e) {
        return !e->done && !e->stopRequested && e->guard.Alive();
    }));
}

bool Scheduler::WaitOver(RoutineEntry& entry, std::int64_t frame) {
    detail::RoutineState& s = entry.state;
    // The frame in which the wait began adds no time. WaitSeconds{0.05} begun in frame 10 with
    // 0.02 s frames reaches 0.02, 0.04 and 0.06, and so ends in frame 13.
    if (frame <= s.waitFrame) return false;
    switch (s.wait) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame: return true;
        case detail::WaitKind::Seconds:
            s.waitElapsed += m_clock.DeltaTime();
            return s.waitElapsed >= s.waitDuration;
        case detail::WaitKind::RealSeconds:
            s.waitElapsed += m_clock.UnscaledDeltaTime();
            return s.waitElapsed >= s.waitDuration;
        // An empty condition ends the wait instead of being called, which would throw; While and
        // Operation treat a missing target likewise.
        case detail::WaitKind::Until: return !s.condition || s.condition();
        case detail::WaitKind::While: return !s.condition || !s.condition();
        case detail::WaitKind::Operation: return !s.operation || s.operation->IsDone();
    }
    return true;
}

void Scheduler::RunRoutines(std::int64_t frame) {
    // Routines started during this pass already ran their first step; they are not resumed again in it.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *m_routines[i];
        if (e.done) continue;
        // Tested before the wait, so neither the condition nor the routine body runs once the
        // owner is gone.
        if (!e.guard.Alive()) {
            e.done = true;
            e.routine.Reset();
            continue;
        }
        if (WaitOver(e, frame)) StepRoutine(e);
    }
    // Finished entries leave the list here, including those that ended during Start or Stop since
    // the last pass.
    std::erase_if(m_routines, [](const auto& e) { return e->done; });
}

TimerHandle Scheduler::Delay(float seconds, std::function<void()> fn, TimerOptions options) {
    auto t = std::make_unique<TimerEntry>();
    t->id = m_nextId++;
    t->fn = std::move(fn);
    t->guard = LifetimeGuard(options.owner);
    t->owner = options.owner;
    t->key = std::move(options.key);
    t->unscaled = options.unscaled;
    t->duration = seconds;
    // RunTimers skips this frame, so even a delay of zero or less fires on a later frame, never
    // inside the call that set it.
    t->startFrame = m_clock.FrameCount();
    TimerHandle h{t->id};
    m_timers.push_back(std::move(t));
    return h;
}

TimerHandle Scheduler::Repeat(float seconds, std::function<void()> fn, TimerOptions options) {
    TimerHandle h = Delay(seconds, std::move(fn), std::move(options));
    // Relies on Delay having just appended the new timer at the back.
    m_timers.back()->repeat = true;
    return h;
}

void Scheduler::Cancel(TimerHandle handle) {
    if (!handle) return;
    // Only flagged: a callback may cancel timers, its own included, while RunTimers walks the
    // list.
    for (auto& t : m_timers)
        if (t->id == handle.id) t->cancelled = true;
}

void Scheduler::CancelTimers(const TrackedObject* owner, const std::string& key) {
    if (!owner) return;
    // An empty key matches every timer of the owner.
    for (auto& t : m_timers)
        if (t->owner == owner && (key.empty() || t->key == key)) t->cancelled = true;
}

bool Scheduler::IsPending(TimerHandle handle) const {
    if (!handle) return false;
    for (const auto& t : m_timers)
        if (t->id == handle.id) return !t->cancelled && t->guard.Alive();
    return false;
}

void Scheduler::RunTimers(std::int64_t frame) {
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry& t = *m_timers[i];
        if (t.cancelled) continue;
        if (!t.guard.Alive()) {
            t.cancelled = true;
            continue;
        }
        if (frame <= t.startFrame) continue;
        t.elapsed += t.unscaled ? m_clock.UnscaledDeltaTime() : m_clock.DeltaTime();
        if (t.elapsed < t.duration) continue;
        // With a period of 0.1 s and 0.35 s elapsed, the callback runs once and 0.05 s carries
        // over. A period of zero or less calls once per frame.
        if (t.repeat) {
            // At most one call a frame; a backlog of whole periods is dropped, not caught up later.
            t.elapsed = t.duration > 0.0f ? std::fmod(t.elapsed - t.duration, static_cast<double>(t.duration)) : 0.0;
        } else {
            // Marked before the call, so IsPending already reports false inside the timer's own
            // callback.
            t.cancelled = true;
        }
        // Copy: the callback may set new timers, which may move the list's storage.
        auto fn = t.fn;
        if (fn) fn();
    }
    std::erase_if(m_timers, [](const auto& t) { return t->cancelled; });
}

void Scheduler::NextFrame(std::function<void()> fn, const TrackedObject* owner) {
    m_nextFrame.push_back({std::move(fn), LifetimeGuard(owner), m_clock.FrameCount()});
}

void Scheduler::EndOfFrame(std::function<void()> fn, const TrackedObject* owner) {
    m_endOfFrame.push_back({std::move(fn), LifetimeGuard(owner), m_clock.FrameCount()});
}

void Scheduler::RunNextFrameQueue(std::int64_t frame) {
    // A call queued during frame 7 stays in `later` when frame 7 drains the queue and runs in
    // frame 8.
    std::vector<QueuedCall> due;
    std::vector<QueuedCall> later;
    for (auto& c : m_nextFrame) (c.frame < frame ? due : later).push_back(std::move(c));
    // Restored before any call runs, so a call that queues another appends to the live queue and
    // cannot disturb the loop below.
    m_nextFrame = std::move(later);
    for (auto& c : due)
        if (c.guard.Alive() && c.fn) c.fn();
}

void Scheduler::RunEndOfFrame() {
    // Calls queued by end-of-frame calls run in the same pass; a bound keeps a runaway chain finite.
    for (int round = 0; round < 64 && !m_endOfFrame.empty(); ++round) {
        auto calls = std::move(m_endOfFrame);
        // A moved-from vector has an unspecified content, so it is cleared before the calls add to
        // it.
        m_endOfFrame.clear();
        for (auto& c : calls)
            if (c.guard.Alive() && c.fn) c.fn();
    }
    if (!m_endOfFrame.empty()) log::Error("Scheduler: end-of-frame calls kept queueing more; the rest run next frame.");
}

void Scheduler::Clear() {
    for (auto& e : m_routines) {
        e->done = true;
        if (!e->running) e->routine.Reset();
    }
    m_routines.clear();
    // Pending timers and queued calls are dropped without being called.
    m_timers.clear();
    m_nextFrame.clear();
    m_endOfFrame.clear();
}

}  // namespace engine
