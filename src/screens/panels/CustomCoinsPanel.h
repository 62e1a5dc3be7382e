#pragma once
// The game's coin counter at the top of the screen, shown by the menu, the HUD, the result pendulum, the offer
// panel, the shop and the game event. It behaves as the library's counter (CoinsCounterPanel.h: announced
// gains fly in from the sender's tag, the counter always ends on the player's real count) and adds the clink
// and a light haptic of each landing coin, and a write-off line ("-50") when coins are spent unannounced.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "modules/ui/panels/CoinsCounterPanel.h"

namespace engine {
class Animator;
class Haptics;
class Text;
}  // namespace engine
namespace Publisher {
class StaticInstances;
}

namespace Modules::Core::Modules::Scripts::UI::Panels {

/// CustomCoinsPanel's data: where its counter sits.
class CustomCoinsPanelData : public Korvo::Core::UI::UIPanelData {
public:
    engine::Vec2 AnchorPosition{0.0f, 0.0f};  ///< anchored position of the counter's content rectangle

    static void Describe(engine::TypeBuilder<CustomCoinsPanelData>& t);
};

class CustomCoinsPanel final : public CoinsCounterPanel<CustomCoinsPanelData> {
public:
    using CoinsPanelData = CustomCoinsPanelData;

    /// The write-off line's text as last written ("-50"); empty before the first write-off.
    std::string WriteOffText() const;

    static void Describe(engine::TypeBuilder<CustomCoinsPanel>& t);

protected:
    /// MONEY_COLLECT through the sound player and a light haptic.
    void OnCoinLanded(double share) override;
    /// A fall below where the counter settles writes "-{0}" with the amount spent and sets m_writeOff.
    void OnUnannouncedChange(double settled, double value) override;

private:
    engine::Handle<engine::Animator> m_coinsPanelAnimator;
    engine::Handle<engine::Text> m_writeOffValue;
    std::string m_writeOff = "write_off";  ///< the animator trigger of the write-off
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the sound player
    engine::Haptics* m_haptics = nullptr;                    // injected
};

}  // namespace Modules::Core::Modules::Scripts::UI::Panels
