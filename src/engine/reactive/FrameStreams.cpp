/*
 * Delivers per-frame and timed values to subscribers. Every-frame and next-frame observers sit in
 * two lists that one hook walks in the Streams stage, while a timer or interval gets its own
 * subscription object, fired by the runtime's scheduler. The free functions at the end only build
 * stream descriptions: the service is looked up and the observer attached at subscribe time.
 * Destruction removes the hook, empties the lists and lets m_alive expire, after which a timer's
 * Disposable no longer reaches the scheduler.
 */
#include "engine/reactive/FrameStreams.h"

#include <utility>

namespace engine {

namespace {

// One Timer or Interval subscription. The scheduler's call holds it; its Disposable only refers back weakly,
// so a finished or cancelled timer frees it.
struct TimerSubscription {
    Observer<std::int64_t> observer;
    Scheduler* scheduler = nullptr;
    std::weak_ptr<bool> schedulerAlive;
    TimerHandle timer;
    Disposable self;
    std::int64_t count = 0;
    float seconds = 0.0f;
    bool repeat = false;
    bool unscaled = false;

    static void Arm(const std::shared_ptr<TimerSubscription>& sub) {
        TimerOptions options;
        options.unscaled = sub->unscaled;
        auto fire = [sub] { Fire(sub); };
        // The scheduler ends a repeat of period 0 after one call, so a per-frame interval re-arms a
        // next-frame delay from each call instead.
        if (sub->repeat && sub->seconds > 0.0f) sub->timer = sub->scheduler->Repeat(sub->seconds, fire, options);
        else sub->timer = sub->scheduler->Delay(sub->seconds, fire, options);
    }

    static void Fire(const std::shared_ptr<TimerSubscription>& sub) {
        if (sub->self.IsDisposed()) return;
        const std::int64_t value = sub->count++;
        if (sub->observer.onNext) sub->observer.onNext(value);
        if (sub->self.IsDisposed()) return;  // the handler ended it
        if (!sub->repeat) {
            // Disposed before completing, so the subscription already reads disposed inside
            // onCompleted.
            sub->self.Dispose();
            if (sub->observer.onCompleted) sub->observer.onCompleted();
            return;
        }
        // The negated test matches the one in Arm, so a NaN period, which also went to Delay, is
        // re-armed as well. It runs after the handler, so a handler that disposes the subscription
        // leaves no new call behind.
        if (!(sub->seconds > 0.0f)) Arm(sub);
    }

    // Stops the pending call through the latest handle Arm stored. The scheduler is a raw pointer,
    // so it is used only while the token owned by FrameStreams still exists.
    void Cancel() {
        if (schedulerAlive.lock()) scheduler->Cancel(timer);
    }
};

}  // namespace

FrameStreams::FrameStreams(Runtime& runtime)
    : m_runtime(runtime),
      m_nextFrame(std::make_shared<detail::ObserverList<Unit>>()),
      m_everyUpdate(std::make_shared<detail::ObserverList<std::int64_t>>()),
      m_alive(std::make_shared<bool>(true)) {
    m_hook = m_runtime.AddHook(FrameStage::Streams, [this] { RunStreams(); });
}

FrameStreams::~FrameStreams() {
    // The hook captures this, so it must go before the members do. Clear then drops the observers
    // without completing them.
    m_runtime.RemoveHook(m_hook);
    m_nextFrame->Clear();
    m_everyUpdate->Clear();
}

Disposable FrameStreams::SubscribeEveryUpdate(Observer<std::int64_t> observer) {
    return m_everyUpdate->Add(std::move(observer.onNext), std::move(observer.onCompleted),
                              m_runtime.Time().FrameCount());
}

Disposable FrameStreams::SubscribeNextFrame(Observer<Unit> observer) {
    return m_nextFrame->Add(std::move(observer.onNext), std::move(observer.onCompleted),
                            m_runtime.Time().FrameCount());
}

Disposable FrameStreams::SubscribeTimer(float seconds, bool repeat, bool unscaled,
                                        Observer<std::int64_t> observer) {
    auto sub = std::make_shared<TimerSubscription>();
    sub->observer = std::move(observer);
    sub->scheduler = &m_runtime.Tasks();
    sub->schedulerAlive = m_alive;
    sub->seconds = seconds;
    sub->repeat = repeat;
    sub->unscaled = unscaled;
    // Created empty because its action needs sub, which must exist first. The action holds sub
    // weakly: sub owns self, so a strong reference would form a cycle and never be freed.
    sub->self = Disposable::Create({});
    std::weak_ptr<TimerSubscription> weak = sub;
    detail::DisposableAccess::SetAction(sub->self, [weak] {
        if (auto s = weak.lock()) s->Cancel();
    });
    TimerSubscription::Arm(sub);
    return sub->self;
}

void FrameStreams::RunStreams() {
    // Subscribers record the frame they joined in: they start with the frame after it, so one that joins
    // during this pass (or earlier in this frame) waits.
    const std::int64_t frame = m_runtime.Time().FrameCount();
    std::shared_ptr<detail::ObserverList<Unit>> nextFrame = m_nextFrame;
    nextFrame->ForEach([&](detail::ObserverList<Unit>::Record& r) {
        // An observer added in frame 10 has since 10: it is skipped in frame 10 and first served
        // in frame 11.
        if (r.since >= frame) return;
        if (r.onNext) r.onNext(Unit{});
        // Does nothing if the handler disposed its own subscription, so onCompleted stays silent
        // then.
        nextFrame->Complete(r);
    });
    m_everyUpdate->ForEach([frame](detail::ObserverList<std::int64_t>::Record& r) {
        if (r.since >= frame) return;
        if (r.onNext) r.onNext(frame);
    });
}

Observable<std::int64_t> EveryUpdate(Runtime& runtime) {
    Runtime* rt = &runtime;
    return Observable<std::int64_t>([rt](Observer<std::int64_t> o) {
        return rt->Get<FrameStreams>().SubscribeEveryUpdate(std::move(o));
    });
}

Observable<Unit> NextFrame(Runtime& runtime) {
    Runtime* rt = &runtime;
    return Observable<Unit>([rt](Observer<Unit> o) {
        return rt->Get<FrameStreams>().SubscribeNextFrame(std::move(o));
    });
}

Observable<std::int64_t> Timer(Runtime& runtime, float seconds, bool unscaled) {
    Runtime* rt = &runtime;
    // Each subscription starts its own timer, counting from the moment of subscribing.
    return Observable<std::int64_t>([rt, seconds, unscaled](Observer<std::int64_t> o) {
        return rt->Get<FrameStreams>().SubscribeTimer(seconds, false, unscaled, std::move(o));
    });
}

Observable<std::int64_t> Interval(Runtime& runtime, float seconds, bool unscaled) {
    Runtime* rt = &runtime;
    return Observable<std::int64_t>([rt, seconds, unscaled](Observer<std::int64_t> o) {
        return rt->Get<FrameStreams>().SubscribeTimer(seconds, true, unscaled, std::move(o));
    });
}

}  // namespace engine
