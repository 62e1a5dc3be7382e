#pragma once
// The coin fly-in: up to m_maxItemsCount images burst out around the start point, then fly one after another
// into the target, each carrying its share of the amount.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "modules/ui/fly/FlyItemLogic.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

/// With the defaults the first coin lands 1.58 to 1.61 s after the start and the tenth 2.03 to 2.33 s after.
class FlyMultipleItemLogic final : public FlyItemLogic {
public:
    /// The defaults of the flight (1.1 s, ease-out sine) and of the burst below.
    FlyMultipleItemLogic();
    ~FlyMultipleItemLogic() override;

    /// count = ItemsCount cut to a whole number, kept in 1 ... m_maxItemsCount; each image carries ItemsCount /
    /// count rounded to two decimals (halves away from zero) and the last one the remainder as well, so the
    /// shares add up to ItemsCount.
    void StartFlyItem(const FlyItemData& flyItemData, StepCallback onStepCompleted, CompletedCallback onCompleted,
                      engine::Component* owner = nullptr) override;
    void Stop() override;
    void Stop(const engine::Component* owner) override;

    /// Fly-ins running now (all owners).
    std::size_t ActiveCount() const { return m_flights.size(); }

    /// The share rule: `count` shares of ItemsCount, the last one carrying the rounding remainder.
    static std::vector<double> Shares(double itemsCount, int maxItemsCount);

    static void Describe(engine::TypeBuilder<FlyMultipleItemLogic>& t);

private:
    struct Flight;
    void End(const std::shared_ptr<Flight>& flight, bool kill);

    int m_maxItemsCount = 10;                        ///< most images per fly-in
    engine::Vec2 m_explosionRadius{200.0f, 200.0f};  ///< burst radius per axis, canvas units
    float m_minFlyInterval = 0.05f;                  ///< shortest extra wait between two coins, seconds
    float m_maxFlyInterval = 0.08f;                  ///< longest extra wait between two coins, seconds
    float m_waitTime = 0.4f;                         ///< duration of the burst, seconds

    std::vector<std::shared_ptr<Flight>> m_flights;
};

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
