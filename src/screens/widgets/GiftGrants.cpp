/*
 * Hands out coins, flies a gift into the shop button and keeps track of an offer's listeners. Both
 * grant steps take a `done` callback and call it themselves when there is no animation to wait
 * for; otherwise it is left to the coin signal's callback or to the jump's completion. Objects
 * needed at the end of an animation are held through handles or a lifetime guard, as they may be
 * gone by then.
 */
#include "screens/widgets/GiftGrants.h"

#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "modules/model/user/User.h"
#include "modules/signals/CoinsAwaiter.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"

namespace UI::Gifts {

void GrantCoins(const engine::Component& owner, Korvo::Core::UI::UIManager* ui, engine::SignalBus* bus,
                ::Modules::Core::Modules::Scripts::Model::User::User* user, int coins, engine::Text* from,
                std::function<void()> done) {
    using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
    // Decided once, before the signal is fired, so exactly one of the two paths takes charge of
    // `done` even if the panel's state changes meanwhile.
    const bool awaited = ui && ui->IsShow<CustomCoinsPanel>() && bus && coins != 0;
    if (awaited) {
        const engine::LifetimeGuard alive(&owner);
        // Fired before AddCoins, so a listener that runs inside this call still sees the old
        // total.
        bus->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(coins, from ? &from->Object() : nullptr,
                                                                           [alive, done] {
                                                                               if (alive.Alive() && done) done();
                                                                           }));
    }
    // Added and saved at once and not at the flight's end, so leaving the screen during the flight
    // costs the player nothing.
    if (user) {
        user->AddCoins(coins);
        user->Save();
    }
    if (!awaited && done) done();
}

void FlyToShop(const engine::Component& owner, engine::SceneObject* flying, ::ButtonWidget* shop,
               engine::ParticleSystem* confetti, float duration, const engine::AnimationCurve& ease,
               std::function<void()> done) {
    if (shop) {
        shop->SetActive(true);
        shop->ShowWidget();
    }
    if (confetti) {
        confetti->Object().SetActive(true);
        confetti->Play();
    }
    // With no flight there is no completion step, so a button or confetti switched on above stays
    // on.
    if (!flying || !shop) {
        if (done) done();
        return;
    }
    engine::Handle<::ButtonWidget> shopHandle(shop);
    engine::Handle<engine::ParticleSystem> confettiHandle(confetti);
    auto& tweens = engine::Tweens(owner.Rt());
    engine::Transform& t = flying->GetTransform();
    // The shrink and the jump share duration and easing, so the model reaches zero size just as it
    // lands.
    tweens.ScaleTo(t, 0.0f, duration).SetEase(ease).SetTarget(&owner);
    // The button's position is read once, here; the flight does not follow a button that moves
    // later.
    tweens.JumpTo(t, shop->GetTransform().Position(), 2.0f, 1, duration)
        .SetEase(ease)
        .OnComplete([shopHandle, confettiHandle, done] {
            if (::ButtonWidget* s = shopHandle.Get()) {
                s->HideWidget(true);
                s->SetActive(false);
            }
            if (engine::ParticleSystem* c = confettiHandle.Get()) c->Object().SetActive(false);
            if (done) done();
        })
        .SetTarget(&owner);
}

void OfferButtons::Bind(::ButtonWidget* taking, engine::Button* declining, const engine::Component& owner,
                        std::function<void()> onTake, std::function<void()> onDecline) {
    // A token of 0 means not bound. A second Bind before Unbind therefore changes nothing and the
    // first callbacks stay in force.
    if (taking && !take) take = taking->AddListener(std::move(onTake));
    if (declining && !decline) decline = declining->OnClick().AddListener(std::move(onDecline), &owner);
}

void OfferButtons::Unbind(::ButtonWidget* taking, engine::Button* declining) {
    // Expects the same buttons that Bind was given, since a token belongs to the list that issued
    // it.
    if (taking) taking->RemoveListener(take);
    if (declining) declining->OnClick().RemoveListener(decline);
    // Cleared even when a button is null, so the next Bind can add its listeners again.
    take = decline = 0;
}

}  // namespace UI::Gifts
