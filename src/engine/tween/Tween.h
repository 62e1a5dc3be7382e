#pragma once
// Tweens: values driven over time through a getter and a setter, transform and colour tweens, and
// sequences of them. The runtime's TweenManager owns and advances every tween; callers hold handles.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Runtime.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenManager;
class Sequence;
namespace detail {
class TweenCore;
class SequenceCore;
struct TweenAccess;
}  // namespace detail

enum class LoopType : std::uint8_t {
    Restart,  ///< every loop plays from the start value again (a frame landing on a loop's end shows the next start)
    Yoyo,     ///< every second loop plays backwards, from the end value to the start value
};

/// How a path runs through its points.
enum class PathType : std::uint8_t {
    Linear,      ///< straight segments from point to point
    CatmullRom,  ///< a Catmull-Rom spline through every point; each end's missing neighbour mirrors the next point
};

enum class UpdateType : std::uint8_t {
    Normal,  ///< FrameStage::Tweens with the frame's delta
    Late,    ///< FrameStage::LateTweens with the frame's delta
    Fixed,   ///< FrameStage::FixedTweens, once per fixed step with the fixed delta
    Manual,  ///< only by TweenManager::ManualUpdate
};

/// A handle to a tween or a sequence. Copies refer to the same tween. Once the tween has been killed
/// (or its lifetime object destroyed) every call is a no-op and IsActive() is false.
///
/// In one update: OnStart (on the first update after the delay, before the start value is read), the value
/// is applied, OnUpdate, OnStepComplete for every loop that ended, OnComplete after the last loop, and OnKill
/// when auto-kill then removes the tween.
///
/// A tween inside a sequence is driven by the sequence only: its delay and finite loops place it on the
/// sequence's timeline (endless loops count as one), its ease and callbacks apply, while its update type,
/// time scale flag, auto-kill, Pause/Play and Complete are ignored; Kill removes it from the sequence.
class Tween {
public:
    Tween() = default;

    // ---- options; each returns this handle ----
    /// Named ease (default OutQuad; a sequence defaults to Linear so its children keep their timing).
    Tween& SetEase(Ease ease);
    /// Authored ease: the curve is evaluated on the progress of each loop, 0 to 1.
    Tween& SetEase(const AnimationCurve& curve);
    /// Plays `loops` times (default 1; -1 is endless, 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds before the tween starts (default 0); set it before the first update.
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type);
    /// With true the tween advances by real (unscaled) time, so it runs at time scale 0 (default false).
    Tween& SetUnscaled(bool unscaled = true);
    /// An id for TweenManager::Kill / Complete; a tween has one id, string or int (the last one set).
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    /// `key` is what TweenManager::KillTarget / CompleteTarget match. When `lifetime` is destroyed the
    /// tween is killed without calling any of its callbacks. A transform tween still dies with its object too.
    Tween& SetTarget(const void* key, const TrackedObject* lifetime = nullptr);
    /// An owner (component, object) as both the key and the lifetime.
    Tween& SetTarget(const TrackedObject* owner);
    /// With true (default) the tween is killed when it completes; otherwise it stays, complete, until killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);         ///< once, when the delay is over
    Tween& OnUpdate(std::function<void()> fn);        ///< after every update that applied a value
    Tween& OnStepComplete(std::function<void()> fn);  ///< at the end of every loop, the last included
    Tween& OnComplete(std::function<void()> fn);      ///< after the last loop (or Complete)
    Tween& OnKill(std::function<void()> fn);          ///< when removed, unless it dies with its lifetime object

    // ---- control ----
    /// Removes the tween (OnKill). With `complete` it first does what Complete() does.
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop (of the current loop when endless), with the callbacks of reaching
    /// it: OnUpdate, OnStepComplete, OnComplete; then auto-kill. Starts the tween first (OnStart) when its
    /// delay was still running. Called from the tween's own callbacks it happens when the update returns.
    void Complete();
    void Pause();
    /// Resumes after Pause; new tweens play at once.
    void Play();

    /// True until killed (also while complete with auto-kill off).
    bool IsActive() const;
    /// Active, not paused and not complete (a delay still running counts as playing).
    bool IsPlaying() const;
    /// Seconds played in the current loop (0 during the delay).
    float Elapsed() const;
    /// Seconds of one loop.
    float Duration() const;

protected:
    friend struct detail::TweenAccess;
    friend class Sequence;
    detail::TweenCore* Live() const;

    Handle<detail::TweenCore> m_core;
};

/// A timeline of tweens, intervals and callbacks, itself a tween (ease, loops, delay, callbacks). Add to it
/// before its first update; a tween added to it is taken out of the manager's own updates. Callbacks on
/// the timeline fire when the playhead passes them going forward (in time order, ties in the order added).
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Puts `tween` at the current end of the sequence.
    Sequence& Append(const Tween& tween);
    /// Puts `tween` at the start of the tween added last (by Append, Join or Insert); 0 when none.
    Sequence& Join(const Tween& tween);
    /// Puts `tween` at `atSeconds` from the start of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    /// Extends the sequence by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Calls `fn` when the playhead reaches the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Calls `fn` when the playhead reaches `atSeconds`.
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // The options of Tween, returning the sequence.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetEase(const AnimationCurve& curve) { Tween::SetEase(curve); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetUpdate(UpdateType type) { Tween::SetUpdate(type); return *this; }
    Sequence& SetUnscaled(bool unscaled = true) { Tween::SetUnscaled(unscaled); return *this; }
    Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& SetId(int id) { Tween::SetId(id); return *this; }
    Sequence& SetTarget(const void* key, const TrackedObject* lifetime = nullptr) {
        Tween::SetTarget(key, lifetime);
        return *this;
    }
    Sequence& SetTarget(const TrackedObject* owner) { Tween::SetTarget(owner); return *this; }
    Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& OnStart(std::function<void()> fn) { Tween::OnStart(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
    Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }

private:
    friend struct detail::TweenAccess;
    detail::SequenceCore* LiveSequence() const;
};

/// Types a getter/setter tween can drive.
template <class T>
inline constexpr bool kIsTweenable = std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                     std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                                     std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                                     std::is_same_v<T, Quat>;

/// The value type of a getter.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

/// Owns every tween of a runtime and advances them in their frame stages. Get it with Tweens(runtime).
/// A tween made before its stage runs in a frame advances in that frame; one made while its own stage runs
/// (from a callback) first advances in the next frame (the next fixed step for fixed tweens). A tween lands
/// exactly on its end value on the frame where its summed deltas reach the duration (within 10 us, so float
/// deltas such as 3 x 0.1 s do reach 0.3 s).
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Runtime& Rt() const { return m_runtime; }

    /// Tweens what `getter` returns to `endValue` over `duration` seconds, writing through `setter`. The value
    /// type is the getter's: float, double, int (rounded), Vec2, Vec3, Vec4/Color or Quat (spherical, the
    /// short way). The start value is read when the tween starts, after any delay.
    template <class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const TweenValueOf<Getter>& endValue, float duration) {
        using T = TweenValueOf<Getter>;
        static_assert(kIsTweenable<T>, "To: the getter must return float, double, int, Vec2, Vec3, Vec4 or Quat");
        return MakeValue(std::function<T()>(std::forward<Getter>(getter)),
                         std::function<void(const T&)>(std::forward<Setter>(setter)), endValue, duration);
    }

    /// An empty sequence (ease Linear); fill it before its first update.
    Sequence NewSequence();

    // Transform tweens: their target key is the transform and they die with its object.
    /// To a world position.
    Tween MoveTo(Transform& transform, const Vec3& position, float duration);
    Tween MoveLocalTo(Transform& transform, const Vec3& localPosition, float duration);
    /// Only the local y coordinate.
    Tween MoveLocalYTo(Transform& transform, float localY, float duration);
    /// To a world rotation given as Euler degrees, the short way round.
    Tween RotateTo(Transform& transform, const Vec3& eulerDegrees, float duration);
    /// To a local rotation given as Euler degrees, the short way round.
    Tween RotateLocalTo(Transform& transform, const Vec3& localEulerDegrees, float duration);
    /// Adds Euler degrees in the transform's local axes over the duration; full turns are kept, so
    /// (0, 0, -360) with endless restart loops spins for ever.
    Tween RotateBy(Transform& transform, const Vec3& eulerDegrees, float duration);
    Tween ScaleTo(Transform& transform, const Vec3& localScale, float duration);
    Tween ScaleTo(Transform& transform, float uniformScale, float duration);
    /// Along straight segments from the world position the transform has when the tween starts through
    /// `waypoints` (world positions), at one speed over the whole length (the eased progress is the share of
    /// the length covered, clamped to [0, 1]). The rotation is left alone. No waypoints: it stays where it is.
    Tween PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration);
    /// To `endPosition` (world) in `jumps` hops (at least 1): the straight line from the start position to
    /// the end, lifted along world up by a parabola per hop that peaks `jumpPower` above it halfway.
    Tween JumpTo(Transform& transform, const Vec3& endPosition, float jumpPower, int jumps, float duration);

    // Paths through a getter and a setter (no target of their own: use SetTarget).
    /// Along a path from the value the getter gives when the tween starts through `waypoints`, at an even speed
    /// over the path's length: `resolution` samples per segment (at least 1) measure a curved segment, so with 1
    /// the speed is even per segment only (a linear path is exact at any resolution). No waypoints: the value
    /// stays.
    Tween Path(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, std::vector<Vec3> waypoints,
               float duration, PathType type = PathType::Linear, int resolution = 10);
    /// The same in the plane (UI anchored positions).
    Tween Path(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, std::vector<Vec2> waypoints,
               float duration, PathType type = PathType::Linear, int resolution = 10);
    /// A transform's world position along such a path; keyed by the transform and dying with its object.
    Tween PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type, int resolution = 10);

    // Shakes: the value swings about where it was at the start and comes back to it exactly at the end. They
    // start Linear; the ease shapes their time. The swings are drawn from the runtime's random generator when the
    // tween starts.
    /// `vibrato` swings per second (at least 1 in all), each up to `strength` along each axis, turned away from
    /// the opposite of the previous swing by at most `randomness` degrees (0..180); with `fadeOut` they shrink
    /// to nothing by the end.
    Tween Shake(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, float duration,
                const Vec3& strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    /// The same in the plane (UI anchored positions), turning in that plane.
    Tween Shake(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, float duration,
                const Vec2& strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    /// The local position of a transform.
    Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    /// The local rotation: `strength` in Euler degrees about the local axes.
    Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    /// The local scale.
    Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);

    // Colour tweens through a getter and a setter (no target of their own: use SetTarget).
    Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& endValue,
                  float duration);
    /// Only alpha changes; red, green and blue are read afresh at every update.
    Tween FadeTo(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                 float duration);

    /// Advances the tweens of UpdateType::Manual by `seconds`.
    void ManualUpdate(float seconds);

    /// Kills the tweens with this id (sequence children included). Returns how many were killed.
    int Kill(int id, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    /// Kills the tweens whose target key is `target` (sequence children included).
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Completes the tweens and sequences with this id (not children: their sequence drives them).
    int Complete(int id);
    int Complete(std::string_view id);
    int CompleteTarget(const void* target);

    /// Tweens and sequences not yet killed (children of sequences not counted).
    std::size_t ActiveCount() const;

private:
    friend class detail::TweenCore;
    friend struct detail::TweenAccess;
    friend class Tween;
    friend class Sequence;

    template <class T>
    using GetFn = std::function<T()>;
    template <class T>
    using SetFn = std::function<void(const T&)>;
    Tween MakeValue(GetFn<float> getter, SetFn<float> setter, const float& end, float duration);
    Tween MakeValue(GetFn<double> getter, SetFn<double> setter, const double& end, float duration);
    Tween MakeValue(GetFn<int> getter, SetFn<int> setter, const int& end, float duration);
    Tween MakeValue(GetFn<Vec2> getter, SetFn<Vec2> setter, const Vec2& end, float duration);
    Tween MakeValue(GetFn<Vec3> getter, SetFn<Vec3> setter, const Vec3& end, float duration);
    Tween MakeValue(GetFn<Vec4> getter, SetFn<Vec4> setter, const Vec4& end, float duration);
    Tween MakeValue(GetFn<Quat> getter, SetFn<Quat> setter, const Quat& end, float duration);

    /// Takes ownership and schedules on the normal update.
    detail::TweenCore* Register(std::unique_ptr<detail::TweenCore> core);
    /// Takes a top-level tween out of its update list (to put it into a sequence).
    std::unique_ptr<detail::TweenCore> Detach(detail::TweenCore& core);
    void MoveToList(detail::TweenCore& core, UpdateType type);
    void NoteRemoved() { ++m_pendingRemovals; }
    void RunList(UpdateType type, double dt, double unscaledDt);
    void Compact();
    /// Every top-level tween (and with `children`, every tween inside sequences) that matches.
    std::vector<detail::TweenCore*> Collect(const std::function<bool(const detail::TweenCore&)>& match,
                                            bool children) const;
    int KillMatching(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
    int CompleteMatching(const std::function<bool(const detail::TweenCore&)>& match);

    /// Held while tweens run code that may kill tweens: freeing killed tweens waits until the outermost ends.
    struct Busy {
        explicit Busy(TweenManager& m);
        ~Busy();
        TweenManager& manager;
    };

    Runtime& m_runtime;
    std::vector<std::unique_ptr<detail::TweenCore>> m_lists[4];  // by UpdateType
    std::vector<std::unique_ptr<detail::TweenCore>> m_graveyard;
    std::vector<Runtime::HookId> m_hooks;
    std::size_t m_pendingRemovals = 0;
    int m_busy = 0;
    bool m_compacting = false;
};

/// The runtime's tween manager (created on first use).
inline TweenManager& Tweens(Runtime& runtime) { return runtime.Get<TweenManager>(); }

}  // namespace engine
