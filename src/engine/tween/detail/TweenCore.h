#pragma once
// The tween objects behind the handles: timing, loops and callbacks in TweenCore, values in its subclasses.
// Included only from src/engine/tween.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::detail {

/// Played time within this many seconds of a loop's end counts as the end: float deltas summed over a loop
/// must not leave a tween one frame short of its end value.
inline constexpr double kTimeEpsilon = 1e-5;

class SequenceCore;

/// The point `fraction` (0..1, clamped) of the way along a polyline by length; `lengths[i]` is the length
/// covered from points[0] to points[i] (lengths[0] == 0). Needs at least two points.
template <class V>
V AlongPolyline(const std::vector<V>& points, const std::vector<float>& lengths, double fraction) {
    const float total = lengths.back();
    if (fraction >= 1.0 || total <= 0.0f || fraction <= 0.0) return fraction >= 1.0 ? points.back() : points.front();
    const float at = static_cast<float>(fraction) * total;
    std::size_t i = 1;
    while (i + 1 < points.size() && lengths[i] < at) ++i;
    const float piece = lengths[i] - lengths[i - 1];
    const float t = piece > 0.0f ? (at - lengths[i - 1]) / piece : 1.0f;
    return (1.0f - t) * points[i - 1] + t * points[i];
}

class TweenCore : public TrackedObject {
public:
    enum class IdKind : std::uint8_t { None, Int, String };

    TweenCore(TweenManager& manager, double duration);
    ~TweenCore() override;

    /// Advances a top-level tween by `dt` seconds (its stage's delta).
    void Advance(double dt);
    /// Moves a tween inside a sequence to `local` seconds from its place on the timeline (delay included).
    void DriveTo(double local);
    /// The same, moving backwards (yoyo or rewound sequences): values only, no step or completion calls;
    /// a negative `local` puts the tween back at its start.
    void DriveBack(double local);
    void CompleteNow();
    void KillNow(bool complete);
    /// Dies without callbacks (its lifetime object is gone, or its sequence died that way).
    void KillSilently();

    /// Loops as played: endless inside a sequence counts as one.
    int EffectiveLoops() const { return (m_parent && m_loops < 0) ? 1 : m_loops; }
    /// Seconds of one loop; sequences lay out their children to know it.
    virtual double CurrentDuration() const { return m_duration; }
    /// Delay plus every loop: the length this tween takes on a sequence's timeline.
    double Span() const;
    /// True when a lifetime object of this tween is gone.
    bool Expired() const { return !m_lifetime.Alive() || !m_boundTo.Alive(); }
    bool IsSequence() const { return m_isSequence; }

    // Hot state first: this is what every update reads.
    TweenManager* m_manager;
    double m_duration;
    double m_played = 0.0;  // seconds since the start, delay excluded, loops included
    double m_delay = 0.0;
    double m_delayElapsed = 0.0;
    std::shared_ptr<const AnimationCurve> m_curve;
    int m_loops = 1;
    int m_loop = 0;  // index of the current loop
    Ease m_ease = kDefaultEase;
    LoopType m_loopType = LoopType::Restart;
    UpdateType m_update = UpdateType::Normal;
    bool m_unscaled = false;
    bool m_autoKill = true;
    bool m_paused = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_updating = false;
    bool m_pendingComplete = false;
    bool m_pendingKill = false;
    bool m_isSequence = false;

    LifetimeGuard m_lifetime;  // set by SetTarget
    LifetimeGuard m_boundTo;   // set by the tween kind itself (the object of a transform); never replaced
    SequenceCore* m_parent = nullptr;
    const void* m_targetKey = nullptr;
    IdKind m_idKind = IdKind::None;
    int m_intId = 0;
    std::string m_stringId;

    std::function<void()> m_onStart;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onStepComplete;
    std::function<void()> m_onComplete;
    std::function<void()> m_onKill;

protected:
    /// Reads the start value(s); called once, when the tween starts.
    virtual void Begin() = 0;
    /// Applies the state at `progress` (0..1) of loop `loop`.
    virtual void Goto(int loop, double progress) = 0;
    /// A restart loop begins (sequences rewind their children).
    virtual void OnLoopRestart() {}
    /// Puts the tween back at the start of its first loop.
    virtual void ResetToStart() { Goto(0, 0.0); }
    /// The tween was killed (sequences kill their children the same way).
    virtual void OnKilled(bool silent) {}

    /// Eased progress of loop `loop` at `progress`, yoyo direction included.
    double Eased(int loop, double progress) const;
    /// Calls `fn` if set; returns whether the tween is still alive afterwards.
    bool Fire(std::function<void()>& fn);

private:
    bool StartNow();
    void SeekForward(double t);
    void SeekBack(double t);
    /// Applies the end of the current loop and completes; `loopsEnded` OnStepComplete calls.
    void FinishNow(int loopsEnded);
    void Remove(bool silent);
    void RunPending();
};

/// A getter/setter tween of one value type.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(TweenManager& manager, std::function<T()> getter, std::function<void(const T&)> setter,
               const T& end, double duration)
        : TweenCore(manager, duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

protected:
    void Begin() override { m_start = m_getter(); }
    void Goto(int loop, double progress) override { m_setter(Mix(m_start, m_end, Eased(loop, progress))); }

private:
    // (1 - e) * a + e * b lands exactly on a at 0 and on b at 1, unlike a + (b - a) * e.
    static float Mix(float a, float b, double e) { return static_cast<float>((1.0 - e) * a + e * b); }
    static double Mix(double a, double b, double e) { return (1.0 - e) * a + e * b; }
    static int Mix(int a, int b, double e) { return static_cast<int>(std::lround((1.0 - e) * a + e * b)); }
    template <int N>
    static glm::vec<N, float> Mix(const glm::vec<N, float>& a, const glm::vec<N, float>& b, double e) {
        const float f = static_cast<float>(e);
        return (1.0f - f) * a + f * b;
    }
    static Quat Mix(const Quat& a, const Quat& b, double e) {
        if (e == 0.0) return a;
        if (e == 1.0) return b;
        // Unclamped, so overshooting eases overshoot the rotation too; glm takes the shorter arc.
        return glm::normalize(glm::slerp(a, b, static_cast<float>(e)));
    }

    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start{};
    T m_end;
};

/// Adds Euler degrees in local axes to the local rotation read at the start.
class RelativeRotationTween final : public TweenCore {
public:
    RelativeRotationTween(TweenManager& manager, Transform& transform, const Vec3& eulerDegrees, double duration);

protected:
    void Begin() override;
    void Goto(int loop, double progress) override;

private:
    Transform* m_transform;  // guarded by m_boundTo (its object)
    Vec3 m_delta;
    Quat m_start{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Moves a transform's world position along a polyline read at the start (the start position first).
class PathTween final : public TweenCore {
public:
    PathTween(TweenManager& manager, Transform& transform, std::vector<Vec3> waypoints, double duration);

protected:
    void Begin() override;
    void Goto(int loop, double progress) override;

private:
    Transform* m_transform;  // guarded by m_boundTo (its object)
    std::vector<Vec3> m_waypoints;
    std::vector<Vec3> m_points;     // the start position, then the waypoints
    std::vector<float> m_lengths;   // the length covered at each point, from 0 to the whole
};

/// Moves a transform's world position to an end in hops above the straight line.
class JumpTween final : public TweenCore {
public:
    JumpTween(TweenManager& manager, Transform& transform, const Vec3& end, float power, int jumps, double duration);

protected:
    void Begin() override;
    void Goto(int loop, double progress) override;

private:
    Transform* m_transform;  // guarded by m_boundTo (its object)
    Vec3 m_start{0.0f};
    Vec3 m_end;
    float m_power;
    int m_jumps;
};

class SequenceCore final : public TweenCore {
public:
    enum class Place : std::uint8_t { Append, Join, Insert, Interval, AppendCallback, InsertCallback };
    struct Entry {
        Place place;
        double param = 0.0;  // Insert time or interval length
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        double at = 0.0;  // start on the timeline, from Layout
        bool fired = false;
    };

    explicit SequenceCore(TweenManager& manager);
    ~SequenceCore() override;

    /// False (with a warning) when the sequence has started.
    bool CanAdd(const char* what) const;
    void Add(Place place, double param, std::unique_ptr<TweenCore> tween, std::function<void()> callback);
    double CurrentDuration() const override;
    /// Calls `fn` on every child tween, nested ones included.
    void ForEachChild(const std::function<void(TweenCore&)>& fn) const;

protected:
    void Begin() override;
    void Goto(int loop, double progress) override;
    void OnLoopRestart() override;
    void ResetToStart() override;
    void OnKilled(bool silent) override;

private:
    /// Places every entry on the timeline; returns the total length.
    double Layout();
    void MoveTimeline(double to);
    /// Moves the children among the first `end` entries that `to` has reached; false when this died.
    bool DriveChildren(std::size_t end, double to);

    std::vector<Entry> m_entries;  // insertion order until Begin, then time order
    double m_timeline = -1.0;      // playhead in seconds; -1 before the start
};

/// Access to the private parts of handles and the manager from this folder.
struct TweenAccess {
    static Tween Wrap(TweenCore* core) {
        Tween t;
        if (core) t.m_core = Handle<TweenCore>(core);
        return t;
    }
    static Sequence WrapSequence(SequenceCore* core) {
        Sequence s;
        if (core) s.m_core = Handle<TweenCore>(core);
        return s;
    }
    static TweenCore* Core(const Tween& tween) { return tween.Live(); }
    static TweenCore* Register(TweenManager& manager, std::unique_ptr<TweenCore> core) {
        return manager.Register(std::move(core));
    }
    static std::unique_ptr<TweenCore> Detach(TweenManager& manager, TweenCore& core) { return manager.Detach(core); }
};

}  // namespace engine::detail
