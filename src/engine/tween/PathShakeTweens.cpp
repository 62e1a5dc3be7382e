// Path and shake tweens of TweenManager: values moved along straight or Catmull-Rom paths at an even speed,
// and values swung about their start.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.01745329252f;

// A point of a uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), with neighbours p0 and p3.
template <class V>
V CatmullRom(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    // The cubic gives p1 at t = 0 and p2 at t = 1, and its slope at p1 is (p2 - p0) / 2, so
    // neighbouring segments join smoothly. For the values 0, 0, 10, 10 at t = 0.5 the bracket sums
    // to 0 + 5 + 7.5 - 2.5 = 10, and half of that is 5.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Moves a value along a path read at the start: the start value, then the waypoints. The path is sampled into
// a polyline (exact for a linear path, `resolution` pieces per segment for a spline), and the eased progress is
// the share of the polyline's length covered.
template <class V>
class PathValueTween final : public detail::TweenCore {
public:
    PathValueTween(TweenManager& manager, std::function<V()> getter, std::function<void(const V&)> setter,
                   std::vector<V> waypoints, double duration, PathType type, int resolution)
        : TweenCore(manager, duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_waypoints(std::move(waypoints)),
          m_type(type),
          m_resolution(std::max(resolution, 1)) {}

protected:
    // Builds the whole path once, so that Goto only has to look up a position. The start value is
    // read here rather than in the constructor, so the path begins where the value is when the
    // tween starts.
    void Begin() override {
        std::vector<V> points;
        points.push_back(m_getter());
        points.insert(points.end(), m_waypoints.begin(), m_waypoints.end());
        // Begin rebuilds both arrays from nothing, so a further call does not append to an earlier
        // path.
        m_samples.clear();
        m_lengths.clear();
        // Without waypoints there is no segment; the samples stay empty and Goto leaves the value
        // alone.
        if (points.size() < 2) return;
        m_samples.push_back(points.front());
        const std::size_t last = points.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            if (m_type == PathType::Linear) {
                m_samples.push_back(points[i + 1]);
                continue;
            }
            // The first and last segments lack an outer neighbour, so one is made by mirroring the
            // inner point through the end point. With points 0 and 4 the mirrored one is -4, and
            // the spline leaves 0 with slope (4 - -4) / 2 = 4, straight along the segment.
            const V p0 = i == 0 ? 2.0f * points[0] - points[1] : points[i - 1];
            const V p3 = i + 1 == last ? 2.0f * points[last] - points[last - 1] : points[i + 2];
            for (int k = 1; k <= m_resolution; ++k) {
                // The segment's last sample is its end point itself, so the path passes every waypoint exactly.
                m_samples.push_back(k == m_resolution ? points[i + 1]
                                                      : CatmullRom(p0, points[i], points[i + 1], p3,
                                                                   static_cast<float>(k) / m_resolution));
            }
        }
        // m_lengths[i] is the distance from the start to m_samples[i], so the two arrays must keep
        // the same size. Samples (0, 0), (3, 4), (3, 10) give lengths 0, 5, 11. Measuring by
        // distance keeps the speed even although spline samples are not equally far apart.
        float covered = 0.0f;
        m_lengths.push_back(0.0f);
        for (std::size_t i = 1; i < m_samples.size(); ++i) {
            covered += glm::length(m_samples[i] - m_samples[i - 1]);
            m_lengths.push_back(covered);
        }
    }

    void Goto(int loop, double progress) override {
        if (m_samples.size() < 2) return;
        m_setter(detail::AlongPolyline(m_samples, m_lengths, Eased(loop, progress)));
    }

private:
    std::function<V()> m_getter;
    std::function<void(const V&)> m_setter;
    std::vector<V> m_waypoints;
    PathType m_type;
    int m_resolution;
    // Both arrays are filled by Begin and only read by Goto.
    std::vector<V> m_samples;
    std::vector<float> m_lengths;
};

// A direction away from the opposite of `previous`, turned by at most `randomness` degrees.
Vec3 NextDirection(Random& random, const Vec3& previous, float randomness) {
    // Rotating the exact opposite about an axis at right angles to it makes the angle between the
    // two equal to the drawn angle. With a randomness of 0 the result is simply the reverse of the
    // previous direction.
    const Vec3 back = -previous;
    const float angle = random.Range(-randomness, randomness) * kDegToRad;
    // Crossing with a random vector picks a random axis perpendicular to back. If the two are
    // nearly parallel the product is close to zero and cannot be normalized, so the z axis is
    // tried instead.
    Vec3 axis = glm::cross(back, random.OnUnitSphere());
    if (glm::length(axis) < 1e-4f) axis = glm::cross(back, Vec3(0.0f, 0.0f, 1.0f));
    // Reached when back itself lies along z; x is then perpendicular to it.
    if (glm::length(axis) < 1e-4f) axis = Vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
}

Vec2 NextDirection(Random& random, const Vec2& previous, float randomness) {
    // A plain 2D rotation of the opposite direction, which keeps its length. With previous (1, 0)
    // and a drawn angle of 90 degrees, back is (-1, 0) and the result is (0, -1).
    const float angle = random.Range(-randomness, randomness) * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 back = -previous;
    return Vec2(c * back.x - s * back.y, s * back.x + c * back.y);
}

// The pointer parameter is never read; it only lets the template choose the 3D or 2D overload by
// type.
Vec3 FirstDirection(Random& random, const Vec3*) { return random.OnUnitSphere(); }
Vec2 FirstDirection(Random& random, const Vec2*) {
    const float angle = random.Range(0.0f, 360.0f) * kDegToRad;
    return Vec2(std::cos(angle), std::sin(angle));
}

// Swings a value about its start through offsets drawn when it starts: equal time slices, straight between
// offsets, the last offset zero.
template <class V>
class ShakeValueTween final : public detail::TweenCore {
public:
    ShakeValueTween(TweenManager& manager, std::function<V()> getter, std::function<void(const V&)> setter,
                    double duration, const V& strength, int vibrato, float randomness, bool fadeOut)
        : TweenCore(manager, duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_strength(strength),
          m_vibrato(std::max(vibrato, 1)),
          m_randomness(std::clamp(randomness, 0.0f, 180.0f)),
          m_fadeOut(fadeOut) {
        // Linear progress is what makes the swings take equal time; another ease would bunch them
        // together.
        m_ease = Ease::Linear;
    }

protected:
    void Begin() override {
        // Every later write is this value plus an offset, so the swings do not add up from frame
        // to frame.
        m_start = m_getter();
        Random& random = m_manager->Rt().Rng();
        // The vibrato counts swings per second, and even a very short shake gets one swing. A
        // vibrato of 10 over 0.5 seconds gives 5.
        const int swings = std::max(1, static_cast<int>(std::lround(m_vibrato * m_duration)));
        // The list starts and ends with a zero offset around the swings, so n swings make n + 2
        // offsets and n + 1 time slices. The value therefore leaves its start and returns to it
        // without a jump.
        m_offsets.assign(1, V(0.0f));
        V direction = FirstDirection(random, static_cast<const V*>(nullptr));
        for (int i = 0; i < swings; ++i) {
            if (i > 0) direction = NextDirection(random, direction, m_randomness);
            // The first swing has full strength and each later one loses an equal share: 5 swings
            // scale by 1, 0.8, 0.6, 0.4 and 0.2. The strength is multiplied per component, so a
            // zero component keeps that axis still.
            const float fade = m_fadeOut ? 1.0f - static_cast<float>(i) / swings : 1.0f;
            m_offsets.push_back(direction * m_strength * fade);
        }
        m_offsets.push_back(V(0.0f));
    }

    void Goto(int loop, double progress) override {
        if (m_offsets.size() < 2) return;
        // Some eases run below 0 or above 1, which would index outside the offsets.
        const double e = std::clamp(Eased(loop, progress), 0.0, 1.0);
        // The end writes the stored start value itself, free of interpolation rounding.
        if (e >= 1.0) {
            m_setter(m_start);
            return;
        }
        // Turns progress into a slice and a position within it. With 5 swings there are 7 offsets
        // and 6 slices; e = 0.75 gives at = 4.5, so the result is halfway between offsets 4 and 5.
        const double slots = static_cast<double>(m_offsets.size() - 1);
        const double at = e * slots;
        const auto i = static_cast<std::size_t>(std::floor(at));
        const float t = static_cast<float>(at - static_cast<double>(i));
        // The index is capped so that the right-hand neighbour stays inside the list.
        const V offset = (1.0f - t) * m_offsets[i] + t * m_offsets[std::min(i + 1, m_offsets.size() - 1)];
        m_setter(m_start + offset);
    }

private:
    std::function<V()> m_getter;
    std::function<void(const V&)> m_setter;
    V m_strength;
    int m_vibrato;
    float m_randomness;
    bool m_fadeOut;
    V m_start{0.0f};
    std::vector<V> m_offsets;
};

template <class V>
Tween MakePath(TweenManager& manager, std::function<V()> getter, std::function<void(const V&)> setter,
               std::vector<V> waypoints, float duration, PathType type, int resolution) {
    // Begin and Goto call both functions unchecked, so an empty one is refused here with an empty
    // Tween as the result.
    if (!getter || !setter) {
        log::Error("TweenManager: Path needs both a getter and a setter; no tween was made.");
        return {};
    }
    auto core = std::make_unique<PathValueTween<V>>(manager, std::move(getter), std::move(setter),
                                                    std::move(waypoints), duration, type, resolution);
    // Ownership of the core passes to Register; the caller only gets the wrapped handle.
    return detail::TweenAccess::Wrap(detail::TweenAccess::Register(manager, std::move(core)));
}

// Builds the core without registering it, so that BindToTransform can still set its owner and key.
// It does not check the functions either: MakeShake does that for callers' functions, and the
// transform shakes pass lambdas that are never empty.
template <class V>
std::unique_ptr<detail::TweenCore> MakeShakeCore(TweenManager& manager, std::function<V()> getter,
                                                 std::function<void(const V&)> setter, float duration,
                                                 const V& strength, int vibrato, float randomness, bool fadeOut) {
    return std::make_unique<ShakeValueTween<V>>(manager, std::move(getter), std::move(setter), duration, strength,
                                                vibrato, randomness, fadeOut);
}

template <class V>
Tween MakeShake(TweenManager& manager, std::function<V()> getter, std::function<void(const V&)> setter,
                float duration, const V& strength, int vibrato, float randomness, bool fadeOut) {
    if (!getter || !setter) {
        log::Error("TweenManager: Shake needs both a getter and a setter; no tween was made.");
        return {};
    }
    auto core = MakeShakeCore<V>(manager, std::move(getter), std::move(setter), duration, strength, vibrato,
                                 randomness, fadeOut);
    return detail::TweenAccess::Wrap(detail::TweenAccess::Register(manager, std::move(core)));
}

// A transform's tween: keyed by the transform and dying with its object.
Tween BindToTransform(TweenManager& manager, Transform& transform, std::unique_ptr<detail::TweenCore> core) {
    // Both fields are set before Register takes the core away. The guard matters because the
    // transform tweens capture a raw Transform pointer, which must not be used once the object is
    // gone.
    core->m_boundTo = LifetimeGuard(&transform.Object());
    core->m_targetKey = &transform;
    return detail::TweenAccess::Wrap(detail::TweenAccess::Register(manager, std::move(core)));
}

}  // namespace

Tween TweenManager::Path(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                         std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    return MakePath<Vec3>(*this, std::move(getter), std::move(setter), std::move(waypoints), duration, type,
                          resolution);
}

Tween TweenManager::Path(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                         std::vector<Vec2> waypoints, float duration, PathType type, int resolution) {
    return MakePath<Vec2>(*this, std::move(getter), std::move(setter), std::move(waypoints), duration, type,
                          resolution);
}

Tween TweenManager::PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                           int resolution) {
    // The waypoints are read against Position, whereas ShakePosition works on LocalPosition.
    Transform* t = &transform;
    auto core = std::make_unique<PathValueTween<Vec3>>(
        *this, [t] { return t->Position(); }, [t](const Vec3& p) { t->SetPosition(p); }, std::move(waypoints),
        duration, type, resolution);
    return BindToTransform(*this, transform, std::move(core));
}

Tween TweenManager::Shake(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, float duration,
                          const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    return MakeShake<Vec3>(*this, std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                           fadeOut);
}

Tween TweenManager::Shake(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, float duration,
                          const Vec2& strength, int vibrato, float randomness, bool fadeOut) {
    return MakeShake<Vec2>(*this, std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                           fadeOut);
}

Tween TweenManager::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    Transform* t = &transform;
    return BindToTransform(*this, transform,
                           MakeShakeCore<Vec3>(
                               *this, [t] { return t->LocalPosition(); },
                               [t](const Vec3& p) { t->SetLocalPosition(p); }, duration, strength, vibrato,
                               randomness, fadeOut));
}

Tween TweenManager::ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
    // Swings of Euler degrees on top of the rotation the transform has when the shake starts.
    Transform* t = &transform;
    // The getter and setter are separate closures, so they share the starting rotation through
    // this pointer. The getter fills it when Begin runs, before Goto sends the first swing to the
    // setter.
    auto start = std::make_shared<Quat>(math::Identity());
    return BindToTransform(*this, transform,
                           MakeShakeCore<Vec3>(
                               *this,
                               [t, start] {
                                   *start = t->LocalRotation();
                                   // A start of zero makes the tween's value the bare Euler
                                   // offset, so the setter receives only the swing and not an
                                   // absolute rotation.
                                   return Vec3(0.0f);
                               },
                               [t, start](const Vec3& euler) {
                                   // Composes the swing with the saved rotation rather than the
                                   // current one, so swings never accumulate. The closing zero
                                   // offset is an identity rotation and restores the start;
                                   // normalizing removes rounding drift.
                                   t->SetLocalRotation(glm::normalize(*start * math::Euler(euler)));
                               },
                               duration, strength, vibrato, randomness, fadeOut));
}

Tween TweenManager::ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
    // The offset is added to the scale, not multiplied: a scale of 1 with strength 0.2 stays
    // between 0.8 and 1.2 on each axis.
    Transform* t = &transform;
    return BindToTransform(*this, transform,
                           MakeShakeCore<Vec3>(
                               *this, [t] { return t->LocalScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); },
                               duration, strength, vibrato, randomness, fadeOut));
}

}  // namespace engine
