#pragma once
// A small UI star with particle trails that flies to a target and announces its arrival: the signal without id
// whose payload is the star (Levels::Signals::ItemStarViewPayload), fired once per flight.
//
// Reveal flight (StartStarAnimation, the wardrobe roulette's stars): the star pops up from scale 0 to 1 over
// ShowDuration, waits Delay, moves under the target's parent keeping its place, switches its trails on and flies
// its anchored position to the target over FlyDuration while its scale goes to ScaleFactor along ScaleCurve; on
// arrival it fires the signal, stays 1 second, switches the trails off and resets (back under the parent it came
// from, scale 1, inactive), so it can fly again.
//
// Progress flight (StartMoveToProgress, the stars-bag gift): the star follows a Catmull-Rom path through a point
// beside the middle of the way to the progress bar's world position; on arrival it fires the signal, hands its
// trails to its parent to fade out, goes inactive and is destroyed with them 0.75 s later.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class SceneObject;
class SignalBus;
class Transform;
}  // namespace engine
namespace Configs {
class ItemStarViewConfig;
}
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace UI::Widgets::AnimationSelectRandomShopItem {

class ItemStarView final : public engine::Component {
public:
    /// The reveal flight to the anchored position `toAnchorPoint`, flown under `parent`.
    void StartStarAnimation(engine::Vec2 toAnchorPoint, engine::Transform* parent);
    /// The progress flight to `progressBar` over `moveDuration` seconds; the sideways offset at the middle is drawn
    /// between sideDeviation.x and sideDeviation.y, to either side.
    void StartMoveToProgress(engine::RectTransform& progressBar, float moveDuration, engine::Vec2 sideDeviation);
    /// Trails on or off; their emission rates over distance are recorded at the first call and restored on.
    void SetParticleEnabled(bool isEnabled);
    /// Stops, goes back under the parent it had before its last reveal flight, scale 1, inactive.
    void ResetStar();
    /// Kills the running sequence, if any.
    void TryDisableSequence();

    /// True from the start of a flight until its arrival.
    bool IsFlying() const { return m_flying; }

    static void Describe(engine::TypeBuilder<ItemStarView>& t);

private:
    void Arrive();
    void StartFlight(engine::Vec2 toAnchorPoint, engine::Transform* parent);
    void OnProgressArrived();

    std::vector<engine::Handle<engine::ParticleSystem>> m_trailParticles;
    Configs::ItemStarViewConfig* m_starViewConfig = nullptr;          // injected
    engine::SignalBus* m_signalBus = nullptr;                         // injected
    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;  // injected when bound

    engine::Sequence m_sequence;
    engine::Handle<engine::SceneObject> m_startParent;  ///< null when it had no parent
    std::vector<float> m_startEmissions;
    bool m_emissionsRecorded = false;
    bool m_flying = false;
};

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
