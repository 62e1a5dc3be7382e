/*
 * Plays tweens by moving a playhead, m_played, along their loops. Advance feeds frame deltas to
 * top-level tweens, while a sequence moves its children through DriveTo and DriveBack. These lead
 * to SeekForward or SeekBack, which turn seconds into a loop index and a 0..1 progress for the
 * subclass's Goto. Begin must run before the first Goto, because it captures the start values.
 * User callbacks can kill the tween at many points, so IsAlive is tested again after them, and a
 * completion asked for in mid-update waits in flags until RunPending.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

TweenCore::TweenCore(TweenManager& manager, double duration)
    : m_manager(&manager), m_duration(std::max(0.0, duration)) {}

TweenCore::~TweenCore() = default;

// An endless tween counts as one loop here, so a sequence gets a finite length. A delay of 0.5 and
// three loops of 2 seconds give 6.5.
double TweenCore::Span() const {
    const int loops = m_loops < 0 ? 1 : m_loops;
    return m_delay + CurrentDuration() * loops;
}

double TweenCore::Eased(int loop, double progress) const {
    // Odd yoyo loops read the same ease backwards: progress 0.25 of loop 1 is evaluated at 0.75.
    if (m_loopType == LoopType::Yoyo && (loop & 1)) progress = 1.0 - progress;
    if (m_curve) return m_curve->Evaluate(static_cast<float>(progress));
    // Linear stays in double so long timelines place their callbacks exactly.
    if (m_ease == Ease::Linear) return std::clamp(progress, 0.0, 1.0);
    return Evaluate(m_ease, static_cast<float>(progress));
}

bool TweenCore::Fire(std::function<void()>& fn) {
    if (fn) {
        // Moved out while it runs (a move never allocates): the callback may set a new one through its handle,
        // which then stays.
        std::function<void()> call = std::move(fn);
        call();
        // Still empty means the callback set no replacement, so the old one goes back for its next
        // call.
        if (!fn) fn = std::move(call);
    }
    return IsAlive();
}

bool TweenCore::StartNow() {
    // Set ahead of OnStart, so CanAdd already refuses new entries while that callback runs.
    m_started = true;
    // OnStart comes first so it can prepare the value the tween then starts from.
    if (!Fire(m_onStart)) return false;
    Begin();
    return IsAlive();
}

void TweenCore::Advance(double dt) {
    // m_updating: a manual tween's own callback may call ManualUpdate; it does not advance it twice.
    if (!IsAlive() || m_paused || m_complete || m_updating) return;
    if (Expired()) {
        KillSilently();
        return;
    }
    // A tween that has not started passes even with a zero delta, so one without a delay still
    // starts and applies its first value.
    if (m_started && dt <= 0.0) return;  // time scale 0: nothing moves, nothing is called
    TweenManager::Busy busy(*m_manager);
    m_updating = true;
    bool run = true;
    if (!m_started) {
        m_delayElapsed += dt;
        if (m_delayElapsed + kTimeEpsilon < m_delay) run = false;
        else {
            // Time beyond the delay is played at once: with a delay of 0.5, 0.48 elapsed and a
            // delta of 0.05, playback starts 0.03 in. The max covers a start within kTimeEpsilon
            // before the delay ends.
            dt = std::max(0.0, m_delayElapsed - m_delay);
            run = StartNow();
        }
    }
    if (run) SeekForward(m_played + dt);
    // Must be cleared before RunPending, because CompleteNow merely queues the request again while
    // this is set.
    m_updating = false;
    if (!IsAlive()) return;
    if (m_complete && m_autoKill) {
        KillNow(false);
        return;
    }
    RunPending();
}

void TweenCore::DriveTo(double local) {
    if (!IsAlive()) return;
    if (Expired()) {
        KillSilently();
        return;
    }
    m_updating = true;
    if (m_started || (local + kTimeEpsilon >= m_delay && StartNow()))
        if (IsAlive()) SeekForward(std::max(0.0, local - m_delay));
    // No RunPending is needed: CompleteNow and KillNow do not queue requests for a tween that has
    // a parent.
    m_updating = false;
}

void TweenCore::DriveBack(double local) {
    // A child that never started has no start value to return to.
    if (!IsAlive() || !m_started) return;
    if (Expired()) {
        KillSilently();
        return;
    }
    m_updating = true;
    // A time inside the delay becomes negative here, which SeekBack takes as a full rewind.
    SeekBack(local - m_delay);
    m_updating = false;
}

void TweenCore::SeekForward(double t) {
    if (m_complete) return;
    t = std::max(t, m_played);
    const int loops = EffectiveLoops();
    const double d = m_duration;
    int ended = 0;
    bool finished = false;
    // One long step may cross several loops. With a duration of 1, t = 2.2 and enough loops left,
    // loops 0 and 1 end here, then loop 2 is shown at 0.2 and OnStepComplete is called twice.
    while (t + kTimeEpsilon >= (m_loop + 1) * d) {
        ++ended;
        if (loops >= 0 && m_loop + 1 >= loops) {
            finished = true;
            break;
        }
        // The end of a crossed loop is applied too, so a sequence reaches the children and
        // callbacks left in that loop before it rewinds.
        Goto(m_loop, 1.0);
        if (!IsAlive()) return;
        ++m_loop;
        if (m_loopType == LoopType::Restart) {
            OnLoopRestart();
            if (!IsAlive()) return;
        }
        // Each zero-length loop ends immediately, so without this break the while would never
        // exit.
        if (d <= 0.0 && loops < 0) {  // endless and zero-length: one loop per update
            t = m_loop * d;
            break;
        }
    }
    if (finished) {
        FinishNow(ended);
        return;
    }
    m_played = t;
    // The epsilon can open a loop slightly early, which makes this fraction a little negative; the
    // clamp turns it into 0.
    Goto(m_loop, d > 0.0 ? std::clamp((t - m_loop * d) / d, 0.0, 1.0) : 0.0);
    if (!Fire(m_onUpdate)) return;
    for (int i = 0; i < ended; ++i)
        if (!Fire(m_onStepComplete)) return;
}

void TweenCore::FinishNow(int loopsEnded) {
    // Set before the callbacks, so a CompleteNow called from one of them returns at once.
    m_complete = true;
    m_played = (m_loop + 1) * m_duration;
    Goto(m_loop, 1.0);
    if (!IsAlive() || !Fire(m_onUpdate)) return;
    for (int i = 0; i < loopsEnded; ++i)
        if (!Fire(m_onStepComplete)) return;
    Fire(m_onComplete);
}

void TweenCore::SeekBack(double t) {
    const double d = m_duration;
    if (t < 0.0) {
        // Already rewound, so OnUpdate is not repeated on every further backward step.
        const bool atStart = m_loop == 0 && m_played == 0.0 && !m_complete;
        if (atStart) return;
        m_loop = 0;
        m_played = 0.0;
        m_complete = false;
        ResetToStart();
    } else {
        // A zero-length tween has no state in between; it keeps its end until t falls below zero.
        if (t >= m_played || d <= 0.0) return;
        const int loops = EffectiveLoops();
        // With a duration of 2, t = 3.5 falls in loop 1 at progress 0.75.
        m_loop = std::clamp(static_cast<int>(std::floor(t / d)), 0, std::max(0, loops - 1));
        m_played = t;
        // DriveChildren skips complete children, so this must be cleared for the child to play
        // forward again.
        m_complete = false;
        Goto(m_loop, std::clamp((t - m_loop * d) / d, 0.0, 1.0));
    }
    if (IsAlive()) Fire(m_onUpdate);
}

void TweenCore::CompleteNow() {
    // A child inside a sequence cannot be completed by itself; the sequence's timeline drives it.
    if (!IsAlive() || m_complete || m_parent) return;
    if (Expired()) {
        KillSilently();
        return;
    }
    if (m_updating) {
        m_pendingComplete = true;
        return;
    }
    TweenManager::Busy busy(*m_manager);
    m_updating = true;
    if (m_started || StartNow()) {
        // Jumps to the last loop without playing those between, hence a single OnStepComplete. The
        // index still matters: two yoyo loops finish in loop 1, back at the start value. An
        // endless tween finishes its current loop.
        if (m_loops >= 0) m_loop = std::max(m_loop, m_loops - 1);
        if (IsAlive()) FinishNow(1);
    }
    m_updating = false;
    if (!IsAlive()) return;
    if (m_complete && m_autoKill) {
        KillNow(false);
        return;
    }
    RunPending();
}

void TweenCore::KillNow(bool complete) {
    if (!IsAlive()) return;
    if (Expired()) {
        KillSilently();
        return;
    }
    TweenManager::Busy busy(*m_manager);
    if (complete && !m_parent && !m_complete) {
        if (m_updating) {
            // Both flags are needed, so RunPending calls KillNow(true) and not just CompleteNow.
            m_pendingComplete = true;
            m_pendingKill = true;
            return;
        }
        const bool autoKill = m_autoKill;
        m_autoKill = true;  // CompleteNow then removes it, with OnKill after OnComplete
        CompleteNow();
        if (IsAlive()) m_autoKill = autoKill;
        if (!IsAlive()) return;
    }
    Remove(false);
}

void TweenCore::KillSilently() {
    if (!IsAlive()) return;
    Remove(true);
}

void TweenCore::Remove(bool silent) {
    // Marked dead before anything else runs, so a kill requested from the callbacks below returns
    // early instead of removing the tween twice.
    MarkDead();
    if (!m_parent) m_manager->NoteRemoved();
    // Children die here, so their OnKill calls come before the sequence's own.
    OnKilled(silent);
    if (!silent) {
        std::function<void()> call = std::move(m_onKill);  // the last call it gets
        if (call) call();
    }
}

void TweenCore::RunPending() {
    if (!m_pendingComplete) return;
    const bool kill = m_pendingKill;
    // Cleared before acting, since CompleteNow itself ends in RunPending and would find the same
    // request again.
    m_pendingComplete = false;
    m_pendingKill = false;
    if (kill) KillNow(true);
    else CompleteNow();
}

// ---- RelativeRotationTween ----

RelativeRotationTween::RelativeRotationTween(TweenManager& manager, Transform& transform, const Vec3& eulerDegrees,
                                             double duration)
    : TweenCore(manager, duration), m_transform(&transform), m_delta(eulerDegrees) {
    m_boundTo = LifetimeGuard(&transform.Object());
    m_targetKey = &transform;
}

void RelativeRotationTween::Begin() { m_start = m_transform->LocalRotation(); }

void RelativeRotationTween::Goto(int loop, double progress) {
    const float e = static_cast<float>(Eased(loop, progress));
    // Built from m_start each time, so rounding errors do not add up over frames. The angles are
    // scaled before conversion, so a 360 degree turn passes through 180 at e = 0.5 instead of
    // collapsing to no rotation.
    m_transform->SetLocalRotation(glm::normalize(m_start * math::Euler(m_delta * e)));
}

// ---- PathTween ----

PathTween::PathTween(TweenManager& manager, Transform& transform, std::vector<Vec3> waypoints, double duration)
    : TweenCore(manager, duration), m_transform(&transform), m_waypoints(std::move(waypoints)) {
    m_boundTo = LifetimeGuard(&transform.Object());
    m_targetKey = &transform;
}

void PathTween::Begin() {
    m_points.clear();
    m_lengths.clear();
    m_points.push_back(m_transform->Position());
    m_points.insert(m_points.end(), m_waypoints.begin(), m_waypoints.end());
    float covered = 0.0f;
    m_lengths.push_back(0.0f);
    // Running lengths: pieces of 3 and 4 units give 0, 3, 7, so Goto can share out time by
    // distance and not by waypoint count.
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        covered += glm::length(m_points[i] - m_points[i - 1]);
        m_lengths.push_back(covered);
    }
}

void PathTween::Goto(int loop, double progress) {
    // Without waypoints there is just the start position, and AlongPolyline needs two points.
    if (m_points.size() < 2) return;
    m_transform->SetPosition(AlongPolyline(m_points, m_lengths, Eased(loop, progress)));
}

// ---- JumpTween ----

JumpTween::JumpTween(TweenManager& manager, Transform& transform, const Vec3& end, float power, int jumps,
                     double duration)
    : TweenCore(manager, duration), m_transform(&transform), m_end(end), m_power(power), m_jumps(std::max(jumps, 1)) {
    m_boundTo = LifetimeGuard(&transform.Object());
    m_targetKey = &transform;
}

void JumpTween::Begin() { m_start = m_transform->Position(); }

void JumpTween::Goto(int loop, double progress) {
    const double e = Eased(loop, progress);
    const float f = static_cast<float>(e);
    Vec3 p = (1.0f - f) * m_start + f * m_end;
    // At the ends, and where an ease overshoots them, the hop is left out, so the tween lands
    // exactly on m_end.
    if (e > 0.0 && e < 1.0) {
        const double hops = e * m_jumps;
        const float u = static_cast<float>(hops - std::floor(hops));
        // A parabola that is zero at u = 0 and 1 and peaks at m_power when u = 0.5. With two
        // jumps, e = 0.75 gives hops = 1.5, the top of the second hop.
        p.y += 4.0f * m_power * u * (1.0f - u);
    }
    m_transform->SetPosition(p);
}

// ---- SequenceCore ----

SequenceCore::SequenceCore(TweenManager& manager) : TweenCore(manager, 0.0) {
    m_isSequence = true;
    // Any other ease would warp the timeline on which the children already apply their own.
    m_ease = Ease::Linear;
}

SequenceCore::~SequenceCore() = default;

bool SequenceCore::CanAdd(const char* what) const {
    if (!m_started) return true;
    log::Warning(std::string("Sequence: ") + what + " ignored; a sequence cannot change once it has started.");
    return false;
}

// Append, Join and Insert need a tween, because Layout reads its span.
void SequenceCore::Add(Place place, double param, std::unique_ptr<TweenCore> tween, std::function<void()> callback) {
    if (tween) tween->m_parent = this;
    m_entries.push_back(Entry{place, std::max(0.0, param), std::move(tween), std::move(callback)});
    m_duration = Layout();
}

// Appending 2 seconds and joining 3 puts both at 0 and the end at 3, where the next append goes.
// Callbacks and intervals leave lastTweenStart alone, so a Join after them still lines up with the
// last tween.
double SequenceCore::Layout() {
    double end = 0.0;
    double lastTweenStart = 0.0;
    for (Entry& e : m_entries) {
        switch (e.place) {
            case Place::Append:
                e.at = end;
                lastTweenStart = end;
                end += e.tween->Span();
                break;
            case Place::Join:
                e.at = lastTweenStart;
                end = std::max(end, e.at + e.tween->Span());
                break;
            case Place::Insert:
                e.at = e.param;
                lastTweenStart = e.param;
                end = std::max(end, e.at + e.tween->Span());
                break;
            case Place::Interval:
                e.at = end;
                end += e.param;
                break;
            case Place::AppendCallback: e.at = end; break;
            case Place::InsertCallback:
                e.at = e.param;
                // A callback past the last tween lengthens the sequence, or the playhead would not
                // reach it.
                end = std::max(end, e.at);
                break;
        }
    }
    return end;
}

double SequenceCore::CurrentDuration() const {
    // Children's loops and delays may still change until the sequence starts.
    if (m_started) return m_duration;
    return const_cast<SequenceCore*>(this)->Layout();
}

void SequenceCore::Begin() {
    // Has to come before the sort, since Layout relies on insertion order. The stable sort then
    // keeps that order among entries with equal times.
    m_duration = Layout();
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
    std::erase_if(m_entries, [](const Entry& e) { return e.place == Place::Interval; });
    m_timeline = -1.0;
}

void SequenceCore::Goto(int loop, double progress) { MoveTimeline(Eased(loop, progress) * m_duration); }

// -1 lies before every entry, so all living children that started rewind and all callbacks can
// fire again.
void SequenceCore::OnLoopRestart() { MoveTimeline(-1.0); }

void SequenceCore::ResetToStart() { MoveTimeline(-1.0); }

bool SequenceCore::DriveChildren(std::size_t end, double to) {
    for (std::size_t i = 0; i < end; ++i) {
        Entry& e = m_entries[i];
        if (to + kTimeEpsilon < e.at) break;
        if (!e.tween) continue;
        TweenCore& child = *e.tween;
        if (child.IsAlive() && !child.m_complete) child.DriveTo(to - e.at);
        // A callback of the child may have killed this sequence.
        if (!IsAlive()) return false;
    }
    return true;
}

void SequenceCore::MoveTimeline(double to) {
    const double from = m_timeline;
    m_timeline = to;
    if (to >= from) {
        // Entries are in time order. Before each callback the children placed ahead of it are brought to
        // its time, so a long step (or Complete) calls everything in the order a slow playback would.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            Entry& e = m_entries[i];
            if (to + kTimeEpsilon < e.at) break;
            if (e.tween || e.fired) continue;
            // With a 2 second tween at 0 and a callback at 1, a step from 0 to 3 moves the tween
            // to 1, calls the callback, then moves the tween to its end.
            if (!DriveChildren(i, e.at)) return;
            e.fired = true;
            if (!Fire(e.callback)) return;
        }
        DriveChildren(m_entries.size(), to);
    } else {
        // Backwards in reverse order, so where children share a value the earliest one has the last word.
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.tween) {
                if (e.tween->IsAlive()) e.tween->DriveBack(to - e.at);
                if (!IsAlive()) return;
            } else if (to + kTimeEpsilon < e.at) {
                // Callbacks are not called on the way back, just armed for the next forward pass.
                e.fired = false;
            }
        }
    }
}

void SequenceCore::OnKilled(bool silent) {
    for (Entry& e : m_entries) {
        if (!e.tween || !e.tween->IsAlive()) continue;
        if (silent) e.tween->KillSilently();
        else e.tween->KillNow(false);
    }
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& fn) const {
    for (const Entry& e : m_entries) {
        if (!e.tween || !e.tween->IsAlive()) continue;
        fn(*e.tween);
        // The cast holds because SequenceCore's constructor is what sets the flag behind
        // IsSequence.
        if (e.tween->IsSequence()) static_cast<const SequenceCore&>(*e.tween).ForEachChild(fn);
    }
}

}  // namespace engine::detail
