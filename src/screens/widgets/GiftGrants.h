#pragma once
// The steps the reward panels share when they hand a gift over: the coins that fly into the coin counter, and
// the gift model's flight into the shop button.
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/ui/ListenerList.h"

class ButtonWidget;
namespace engine {
class Button;
class Component;
class ParticleSystem;
class SceneObject;
class SignalBus;
class Text;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace UI::Gifts {

/// Adds `coins` to the player's and saves. While the coin counter shows and `coins` is not 0, the coins first fly
/// from `from` into it and `done` runs at the flight's end (not once `owner` is gone); otherwise `done` runs at once.
void GrantCoins(const engine::Component& owner, Korvo::Core::UI::UIManager* ui, engine::SignalBus* bus,
                ::Modules::Core::Modules::Scripts::Model::User::User* user, int coins, engine::Text* from,
                std::function<void()> done);

/// The shop button and the confetti come on; `flying` shrinks to nothing while it jumps (power 2, one jump) to the
/// button over `duration` seconds eased by `ease`; at the jump's end the button and the confetti go and `done`
/// runs. Without `flying` or the button, `done` runs at once.
void FlyToShop(const engine::Component& owner, engine::SceneObject* flying, ::ButtonWidget* shop,
               engine::ParticleSystem* confetti, float duration, const engine::AnimationCurve& ease,
               std::function<void()> done);

/// The listeners of a gift offer's two buttons: the take button in use (the coins or the video one) and the
/// decline. Bind adds each listener once; Unbind takes them off the buttons they were put on.
struct OfferButtons {
    engine::ListenerToken take = 0;
    engine::ListenerToken decline = 0;

    void Bind(::ButtonWidget* taking, engine::Button* declining, const engine::Component& owner,
              std::function<void()> onTake, std::function<void()> onDecline);
    void Unbind(::ButtonWidget* taking, engine::Button* declining);
};

}  // namespace UI::Gifts
