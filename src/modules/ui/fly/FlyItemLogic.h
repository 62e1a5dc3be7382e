#pragma once
// A replaceable flight of items into a counter, as a configuration asset shared by the panels that use it.
#include <functional>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "modules/ui/fly/FlyItemData.h"

namespace engine {
class Component;
}

namespace Modules::Core::Modules::Scripts::UI::Fly {

class FlyItemLogic {
public:
    /// Called with each landing item's share of ItemsCount.
    using StepCallback = std::function<void(double share)>;
    using CompletedCallback = std::function<void()>;

    virtual ~FlyItemLogic() = default;

    /// Starts a fly-in for `owner` (the panel showing it; it also gives the runtime). Every landing item calls
    /// onStepCompleted with its share; onCompleted runs once after the last one, and also when the fly-in is
    /// stopped, so whoever waits for it is never left waiting. Either callback may be empty. No callback
    /// reaches an owner that has died.
    virtual void StartFlyItem(const FlyItemData& flyItemData, StepCallback onStepCompleted,
                              CompletedCallback onCompleted, engine::Component* owner = nullptr) = 0;
    /// Ends every fly-in of this asset at once: images go back to their pool, no further step is reported and
    /// each fly-in's onCompleted runs. Empty in the base.
    virtual void Stop() {}
    /// The same for the fly-ins started for `owner` only; other panels sharing the asset keep theirs.
    virtual void Stop(const engine::Component* owner) { static_cast<void>(owner); }

    float FlyTime() const { return m_flyTime; }
    engine::Ease AnimType() const { return m_animType; }

    static void Describe(engine::TypeBuilder<FlyItemLogic>& t);

protected:
    FlyItemLogic() = default;

    float m_flyTime = 1.1f;                          ///< seconds of the flight into the counter
    engine::Ease m_animType = engine::Ease::OutSine;  ///< ease of that flight
};

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
