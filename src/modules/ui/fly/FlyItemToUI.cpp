/*
 * Drives one scene item through two independent coroutines, an appearance clip played by the
 * animator and a flight along a quadratic curve. Starting either one first stops its own earlier
 * routine, so the newer call wins. The flight's start call fixes the bend and end points and
 * stores the callback; the routine uses them after its delay, moves the item frame by frame and
 * then hands the item to the callback. Destruction delivers a callback still held.
 */
#include "modules/ui/fly/FlyItemToUI.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "modules/ui/fly/FlyItemAnimatorKeys.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

void FlyItemToUI::Describe(engine::TypeBuilder<FlyItemToUI>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Fly.FlyItemToUI").Base<engine::Component>();
    t.Field("m_Animator", &FlyItemToUI::m_Animator);
}

void FlyItemToUI::ShowAppearanceAnimation(float delay, float duration) {
    StopRoutine(&m_appearanceRoutine);
    m_appearanceRoutine = StartRoutine(Appearance(delay, duration));
}

engine::Routine FlyItemToUI::Appearance(float delay, float duration) {
    co_await engine::WaitSeconds(delay);
    engine::Animator* animator = m_Animator.Get();
    if (!animator) {
        engine::log::Error("ERROR: FlyItemToUI: ShowAppearanceAnimation: m_Animator is NULL!");
        co_return;
    }
    const float clip = animator->GetFloat(FlyItemAnimatorKeys::AppearanceAnimDuration);
    // The speed is the clip's length over the wanted length: a 2 s clip asked to last 0.5 s plays
    // at 4. A duration of zero or less writes 0 instead of dividing.
    animator->SetFloat(FlyItemAnimatorKeys::AppearanceAnimSpeed, duration > 0.0f ? clip / duration : 0.0f);
    animator->SetTrigger(FlyItemAnimatorKeys::ShowItem);
}

void FlyItemToUI::ShowFlyAnimation(const engine::SceneObject* camera, engine::Vec3 finishPosition,
                                   engine::Vec4 flyOffsetPositions, float delay, float duration,
                                   FinishedCallback onFinished) {
    StopRoutine(&m_flyRoutine);
    OnPrevFinished = std::move(onFinished);

    const engine::Vec3 p0 = GetTransform().Position();
    const engine::Vec3 d = finishPosition - p0;
    const engine::Vec3 n = glm::length(d) > 0.0f ? glm::normalize(d) : engine::Vec3(0.0f);
    const engine::Vec3 forward = camera ? camera->GetTransform().Forward() : engine::Vec3(0.0f, 0.0f, 1.0f);
    const engine::Vec3 f = glm::length(forward) > 0.0f ? glm::normalize(forward) : engine::Vec3(0.0f);
    const engine::Vec3 s = glm::cross(f, n);
    engine::Random& rng = Rt().Rng();
    const engine::Vec2 r(rng.Range(flyOffsetPositions.x, flyOffsetPositions.z),
                         rng.Range(flyOffsetPositions.y, flyOffsetPositions.w));
    // The rows s, n and f applied to (r.x, r.y, 0).
    const engine::Vec3 offset(s.x * r.x + s.y * r.y, n.x * r.x + n.y * r.y, f.x * r.x + f.y * r.y);
    m_StartPosition = p0;
    m_OffsetPosition = p0 + d * 0.5f + offset;
    m_FinishPosition = finishPosition;
    m_flyRoutine = StartRoutine(Flight(delay, duration));
}

engine::Routine FlyItemToUI::Flight(float delay, float duration) {
    co_await engine::WaitSeconds(delay);
    // The start is read again after the delay, so an item moved meanwhile leaves from where it is,
    // while the bend point stays as computed at the call.
    const engine::Vec3 q = GetTransform().Position();
    const engine::Vec3 c = m_OffsetPosition;
    const engine::Vec3 end = m_FinishPosition;
    float elapsed = 0.0f;
    while (true) {
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Two blends and a blend of those give the curve: at t = 0.5 the item stands at a quarter
        // of q, half of c and a quarter of end.
        const engine::Vec3 a = glm::mix(q, c, t);
        const engine::Vec3 b = glm::mix(c, end, t);
        GetTransform().SetPosition(glm::mix(a, b, t));
        if (!(elapsed < duration)) break;
        co_await engine::NextFrame{};
        elapsed += Rt().Time().DeltaTime();
    }
    GetTransform().SetPosition(end);
    // Handle and callback are cleared before the call, so a callback that starts another flight
    // neither stops this routine nor has its new callback wiped.
    m_flyRoutine = {};
    FinishedCallback finished = std::move(OnPrevFinished);
    OnPrevFinished = nullptr;
    if (finished) finished(*this);
}

void FlyItemToUI::OnDestroy() {
    if (OnPrevFinished) {
        FinishedCallback finished = std::move(OnPrevFinished);
        OnPrevFinished = nullptr;
        finished(*this);
    }
}

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
