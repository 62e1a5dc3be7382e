// Transform and colour tweens of TweenManager.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

namespace {
// Registers a transform tween: keyed by the transform, and dying with its object (the getter and setter
// hold the transform's address, which must never be used after the object is gone).
template <class T>
Tween MakeTransformTween(TweenManager& manager, Transform& transform, std::function<T()> getter,
                         std::function<void(const T&)> setter, const T& end, float duration) {
    // No null check is needed here, unlike in MakeValueTween: the callers pass lambdas they build
    // themselves, so neither function can be empty.
    auto core = std::make_unique<detail::ValueTween<T>>(manager, std::move(getter), std::move(setter), end, duration);
    // The object goes into m_boundTo rather than m_lifetime, because Tween::SetTarget overwrites
    // m_lifetime. A caller can therefore add another lifetime without cutting the tie to the
    // transform's object.
    core->m_boundTo = LifetimeGuard(&transform.Object());
    // This is just the default key. A later SetTarget replaces it, and KillTarget with the
    // transform's address then no longer finds the tween.
    core->m_targetKey = &transform;
    return detail::TweenAccess::Wrap(detail::TweenAccess::Register(manager, std::move(core)));
}
}  // namespace

Tween TweenManager::MoveTo(Transform& transform, const Vec3& position, float duration) {
    // The lambdas outlive this call, so they capture a copy of the pointer. It stays usable as
    // long as the object bound in MakeTransformTween exists.
    Transform* t = &transform;
    return MakeTransformTween<Vec3>(
        *this, transform, [t] { return t->Position(); }, [t](const Vec3& p) { t->SetPosition(p); }, position,
        duration);
}

Tween TweenManager::MoveLocalTo(Transform& transform, const Vec3& localPosition, float duration) {
    Transform* t = &transform;
    return MakeTransformTween<Vec3>(
        *this, transform, [t] { return t->LocalPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); },
        localPosition, duration);
}

Tween TweenManager::MoveLocalYTo(Transform& transform, float localY, float duration) {
    Transform* t = &transform;
    return MakeTransformTween<float>(
        *this, transform, [t] { return t->LocalPosition().y; },
        [t](const float& y) {
            // The whole position is read back at each write and just y is replaced, so x and z
            // changes made by other code during the tween survive.
            Vec3 p = t->LocalPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        localY, duration);
}

Tween TweenManager::RotateTo(Transform& transform, const Vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    // The target is converted to a quaternion once, which loses full turns: 360 degrees about one
    // axis is the same orientation as 0, so nothing would appear to spin. RotateBy is the call for
    // that.
    return MakeTransformTween<Quat>(
        *this, transform, [t] { return t->Rotation(); }, [t](const Quat& q) { t->SetRotation(q); },
        math::Euler(eulerDegrees), duration);
}

Tween TweenManager::RotateLocalTo(Transform& transform, const Vec3& localEulerDegrees, float duration) {
    Transform* t = &transform;
    return MakeTransformTween<Quat>(
        *this, transform, [t] { return t->LocalRotation(); }, [t](const Quat& q) { t->SetLocalRotation(q); },
        math::Euler(localEulerDegrees), duration);
}

Tween TweenManager::RotateBy(Transform& transform, const Vec3& eulerDegrees, float duration) {
    // The Euler degrees are passed on unconverted, since a quaternion end value could not tell a
    // full turn from no turn.
    auto core = std::make_unique<detail::RelativeRotationTween>(*this, transform, eulerDegrees, duration);
    return detail::TweenAccess::Wrap(Register(std::move(core)));
}

Tween TweenManager::ScaleTo(Transform& transform, const Vec3& localScale, float duration) {
    Transform* t = &transform;
    return MakeTransformTween<Vec3>(
        *this, transform, [t] { return t->LocalScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); }, localScale,
        duration);
}

Tween TweenManager::ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, Vec3(uniformScale), duration);
}

Tween TweenManager::PathTo(Transform& transform, std::vector<Vec3> waypoints, float duration) {
    auto core = std::make_unique<detail::PathTween>(*this, transform, std::move(waypoints), duration);
    return detail::TweenAccess::Wrap(Register(std::move(core)));
}

Tween TweenManager::JumpTo(Transform& transform, const Vec3& endPosition, float jumpPower, int jumps, float duration) {
    auto core = std::make_unique<detail::JumpTween>(*this, transform, endPosition, jumpPower, jumps, duration);
    return detail::TweenAccess::Wrap(Register(std::move(core)));
}

Tween TweenManager::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                            const Color& endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

Tween TweenManager::FadeTo(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                           float duration) {
    // This has to be checked before wrapping: the lambdas below are never empty themselves, so
    // MakeValue would accept them and the missing function would throw when first called.
    if (!getter || !setter) return MakeValue(GetFn<float>(), SetFn<float>(), alpha, duration);  // logs the error
    // Both lambdas need the getter. Sharing one instance avoids copying whatever it captured and
    // keeps any state inside it common to the two.
    auto get = std::make_shared<std::function<Color()>>(std::move(getter));
    return MakeValue(
        GetFn<float>([get] { return (*get)().a; }),
        SetFn<float>([get, set = std::move(setter)](const float& a) {
            Color c = (*get)();
            c.a = a;
            set(c);
        }),
        alpha, duration);
}

}  // namespace engine
