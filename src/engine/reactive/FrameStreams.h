#pragma once
// Streams driven by the frame: every frame, next frame, one-shot timers and intervals. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/reactive/Observable.h"
#include "engine/time/Runtime.h"

namespace engine {

/// The runtime service behind the frame streams (rt.Get<FrameStreams>(); the stream functions below create
/// it). Next-frame subscribers, then every-frame ones, run in the FrameStage::Streams stage in subscription
/// order; timers and intervals run in the Timers stage through the runtime's scheduler. Subscriptions may be
/// disposed, and new ones made, from inside any of these callbacks; disposing after the runtime is gone is
/// harmless.
class FrameStreams {
public:
    explicit FrameStreams(Runtime& runtime);
    ~FrameStreams();
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    /// The frame count every frame, from the frame after this call. Never completes.
    Disposable SubscribeEveryUpdate(Observer<std::int64_t> observer);
    /// One Unit in the next frame, then completes.
    Disposable SubscribeNextFrame(Observer<Unit> observer);
    /// 0 once `seconds` have passed, then completes; with `repeat`, 0, 1, 2, ... every `seconds`.
    Disposable SubscribeTimer(float seconds, bool repeat, bool unscaled, Observer<std::int64_t> observer);

private:
    void RunStreams();

    Runtime& m_runtime;
    std::shared_ptr<detail::ObserverList<Unit>> m_nextFrame;
    std::shared_ptr<detail::ObserverList<std::int64_t>> m_everyUpdate;
    std::shared_ptr<bool> m_alive;  // timer subscriptions check it before touching the scheduler
    Runtime::HookId m_hook = 0;
};

// The streams below capture the runtime: subscribe to them only while it exists.

/// The frame count (Clock::FrameCount) once per frame in the Streams stage, from the frame after
/// subscribing. Never completes.
Observable<std::int64_t> EveryUpdate(Runtime& runtime);

/// One Unit in the Streams stage of the next frame, then completes.
Observable<Unit> NextFrame(Runtime& runtime);

/// One value (0) once `seconds` have passed, then completes; fires in the Timers stage, never in the frame
/// it was subscribed in (0 or less: the next frame). Game time by default: it follows the scaled clock, so
/// slow motion stretches it and a time scale of 0 holds it forever; `unscaled` counts real time instead.
Observable<std::int64_t> Timer(Runtime& runtime, float seconds, bool unscaled = false);

/// 0, 1, 2, ... every `seconds` (the first after one period), at most one value per frame; never
/// completes. Game time by default, as Timer. A period of 0 or less gives one value per frame.
Observable<std::int64_t> Interval(Runtime& runtime, float seconds, bool unscaled = false);

}  // namespace engine
