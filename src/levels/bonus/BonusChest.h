#pragma once
// The chest of a bonus template: a kick plays its particles, shakes it and swings the lid open. It grants
// nothing, and no part of the game kicks it; the template may.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace Mono::BonusLevel {

class BonusChest final : public engine::Component {
public:
    /// The shake (m_shakeDuration s) and, from its start, the lid to (m_openToAngle, 0, 0) over m_openDuration;
    /// `onComplete` runs when the shake ends, when given.
    void PlayKickAnimation(std::function<void()> onComplete = nullptr);

    static void Describe(engine::TypeBuilder<BonusChest>& t);

    engine::Handle<engine::ParticleSystem> m_particleSystem;
    float m_openDuration = 0.5f;  ///< seconds
    engine::Handle<engine::SceneObject> m_chestCap;
    float m_openToAngle = -100.0f;  ///< degrees about the lid's local x
    float m_shakeDuration = 1.0f;   ///< seconds
    float m_shakeForce = 40.0f;     ///< degrees
    int m_shakeCount = 10;

private:
    engine::Sequence m_sequence;
};

}  // namespace Mono::BonusLevel
