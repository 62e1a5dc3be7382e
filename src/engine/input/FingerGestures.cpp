/*
 * Turns one frame's ordered pointer steps into finger records and fires the gesture events from
 * them. Run ages the records already held, applies the steps in order, then reports an update for
 * the fingers still down. The swipe limits are read at the moment a finger goes up, so a changed
 * limit also applies to fingers already held. The Finger helpers carry a record's screen position
 * into the scene through a camera.
 */
#include "engine/input/FingerGestures.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

ScreenRay Finger::GetRay(const ICameraProjection& camera) const { return camera.ScreenPointToRay(screenPosition); }

Vec3 Finger::GetWorldPosition(float distance, const ICameraProjection& camera) const {
    const ScreenRay ray = camera.ScreenPointToRay(screenPosition);
    const Vec3 direction = math::Normalized(ray.direction);
    // Cosine of the angle between the ray and the forward axis. At distance 10 and 60 degrees off
    // the axis it is 0.5, so t becomes 20.
    const float along = math::Dot(direction, math::Normalized(camera.Forward()));
    // Depth d on a ray that leans away from the forward axis lies d / cos(angle) along it.
    const float t = along > 1e-4f ? distance / along : distance;
    return ray.origin + direction * t;
}

void FingerGestures::SetSwipeMinDistance(float pixels) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        log::Warning(Format("FingerGestures: swipe distance {0} must be 0 or more; kept {1}.", pixels,
                            m_swipeMinDistance));
        return;
    }
    m_swipeMinDistance = pixels;
}

void FingerGestures::SetSwipeMaxTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::Warning(Format("FingerGestures: swipe time {0} must be 0 or more; kept {1}.", seconds, m_swipeMaxTime));
        return;
    }
    m_swipeMaxTime = seconds;
}

const Finger* FingerGestures::FindFinger(int index) const {
    for (const Finger& f : m_fingers)
        if (f.index == index) return &f;
    return nullptr;
}

Finger* FingerGestures::Find(int index) {
    for (Finger& f : m_fingers)
        if (f.index == index) return &f;
    return nullptr;
}

void FingerGestures::Run(float unscaledDelta, const std::vector<Step>& steps) {
    // Ageing comes before the steps, so a finger added below keeps age 0 for its first frame.
    for (Finger& f : m_fingers) {
        f.lastScreenPosition = f.screenPosition;
        f.screenDelta = Vec2(0.0f);
        f.age += unscaledDelta;
    }
    for (const Step& s : steps) {
        switch (s.kind) {
            case Kind::Down: {
                Finger f;
                f.index = s.index;
                f.startScreenPosition = f.lastScreenPosition = f.screenPosition = s.position;
                f.startedOverGui = s.overGui;
                m_fingers.push_back(f);
                m_onDown.Invoke(f);
                break;
            }
            case Kind::Move: {
                if (Finger* f = Find(s.index)) {
                    f->screenPosition = s.position;
                    // Measured from the end of the previous frame, so several moves in one frame
                    // add up: from x 10, moves to 14 and then 20 give 10, not 6.
                    f->screenDelta = f->screenPosition - f->lastScreenPosition;
                }
                break;
            }
            case Kind::Up: {
                Finger* found = Find(s.index);
                if (!found) break;
                found->screenPosition = s.position;
                found->screenDelta = found->screenPosition - found->lastScreenPosition;
                // Copied before the erase, which invalidates found. Listeners of the swipe and up
                // events therefore no longer see this finger among the held ones.
                const Finger f = *found;
                std::erase_if(m_fingers, [&](const Finger& x) { return x.index == s.index; });
                if (glm::length(f.SwipeScreenDelta()) >= m_swipeMinDistance && f.age <= m_swipeMaxTime)
                    m_onSwipe.Invoke(f);
                m_onUp.Invoke(f);
                break;
            }
        }
    }
    // Copied: listeners get the fingers as they stood when the pass began.
    const std::vector<Finger> held = m_fingers;
    for (const Finger& f : held) m_onUpdate.Invoke(f);
}

}  // namespace engine
