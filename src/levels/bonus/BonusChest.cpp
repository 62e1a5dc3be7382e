/*
 * Plays a chest's kick as particles plus one tween sequence that shakes the chest and turns its
 * lid. The sequence is kept in a member so that a new kick can replace a running one.
 */
#include "levels/bonus/BonusChest.h"

#include "engine/core/HandleField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace Mono::BonusLevel {

void BonusChest::Describe(engine::TypeBuilder<BonusChest>& t) {
    t.Name("Mono.BonusLevel.BonusChest").Base<engine::Component>();
    t.Field("m_particleSystem", &BonusChest::m_particleSystem);
    t.Field("m_openDuration", &BonusChest::m_openDuration);
    t.Field("m_chestCap", &BonusChest::m_chestCap);
    t.Field("m_openToAngle", &BonusChest::m_openToAngle);
    t.Field("m_shakeDuration", &BonusChest::m_shakeDuration);
    t.Field("m_shakeForce", &BonusChest::m_shakeForce);
    t.Field("m_shakeCount", &BonusChest::m_shakeCount);
}

void BonusChest::PlayKickAnimation(std::function<void()> onComplete) {
    if (engine::ParticleSystem* particles = m_particleSystem.Get()) particles->Play();
    // A second kick during the first would otherwise leave two sequences turning the same
    // transforms.
    m_sequence.Kill();
    auto& tweens = engine::Tweens(Rt());
    m_sequence = tweens.NewSequence();
    m_sequence.Append(tweens.ShakeRotation(GetTransform(), m_shakeDuration, engine::Vec3(m_shakeForce), m_shakeCount,
                                           90.0f, true));
    // Inserted at 0 rather than appended, so the lid turns during the shake. With the default
    // values it is open at 0.5 s and the shake ends at 1.0 s. Without a lid the shake still plays.
    if (engine::SceneObject* cap = m_chestCap.Get())
        m_sequence.Insert(0.0f, tweens.RotateLocalTo(cap->GetTransform(), engine::Vec3(m_openToAngle, 0.0f, 0.0f),
                                                     m_openDuration));
    m_sequence.OnComplete([fn = std::move(onComplete)] {
        if (fn) fn();
    });
    m_sequence.SetTarget(this);
}

}  // namespace Mono::BonusLevel
