/*
 * Jolts a transform's scale by tweening a plain progress number from 0 to 1 and turning it into an
 * offset on each write. MakeOffsets draws the offsets when the shake is created, OffsetAt
 * interpolates between them, and a shared state carries them and the original scale between the
 * tween's callbacks.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct ShakeState {
    Vec3 origin{1.0f};
    std::vector<Vec2> offsets;  // at the jolts' times; the first and the last are zero
    float progress = 0.0f;
};

std::vector<Vec2> MakeOffsets(const ShakeSettings& s, Random& random) {
    // At least one jolt is made, even for a zero or negative product.
    const int jolts = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(s.vibrato, 0)) * s.duration)));
    const float spread = std::clamp(s.randomness, 0.0f, 180.0f) * kPi / 180.0f;
    std::vector<Vec2> offsets{Vec2(0.0f)};
    float angle = random.Range(0.0f, 2.0f * kPi);
    for (int i = 0; i < jolts; ++i) {
        // With 4 fading jolts the factors are 1, 0.75, 0.5 and 0.25.
        const float amplitude = s.strength * (s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts) : 1.0f);
        offsets.push_back(Vec2(std::cos(angle), std::sin(angle)) * amplitude);
        angle += kPi + random.Range(-spread, spread);
    }
    offsets.push_back(Vec2(0.0f));
    return offsets;
}

Vec2 OffsetAt(const std::vector<Vec2>& offsets, float progress) {
    const float segments = static_cast<float>(offsets.size() - 1);
    const float at = std::clamp(progress, 0.0f, 1.0f) * segments;
    // At progress 1 the cap selects the last segment with t = 1, giving the closing zero offset
    // instead of reading past the end.
    const std::size_t i = std::min(static_cast<std::size_t>(at), offsets.size() - 2);
    const float t = at - static_cast<float>(i);
    return offsets[i] + (offsets[i + 1] - offsets[i]) * t;
}

}  // namespace

Tween ShakeScale(TweenManager& tweens, Transform& transform, const ShakeSettings& settings, Random& random) {
    auto state = std::make_shared<ShakeState>();
    // The generator is used only during this call; the callbacks do not hold on to it.
    state->offsets = MakeOffsets(settings, random);
    Transform* t = &transform;
    Tween tween = tweens.To([state] { return state->progress; },
                            [state, t](const float& p) {
                                state->progress = p;
                                const Vec2 o = OffsetAt(state->offsets, p);
                                t->SetLocalScale(state->origin + Vec3(o.x, o.y, 0.0f));
                            },
                            1.0f, std::max(settings.duration, 0.0f));
    // Linear easing keeps the jolts evenly spaced in time.
    tween.SetEase(Ease::Linear).SetTarget(t, &t->Object()).OnStart([state, t] {
        // Taken at the start, so scale changes made before then are respected.
        state->origin = t->LocalScale();
        state->progress = 0.0f;
    });
    return tween;
}

}  // namespace engine
