/*
 * Runs a coin's pick-up from contact to removal, and the straight flight of a second kind of coin.
 * A contact goes through PickUp, which credits the coins, hides the body, starts the puff and sets
 * two tweens on the caption, one fading it and one lifting it. The end of the lift removes the
 * coin, so the object has to live until then, while the puff runs on a timer of its own.
 * VoxelCoinBase shares no state with this: SetMovement arms it and Update carries it to its
 * target.
 */
#include "fighters/coins/CoinController.h"

#include <string>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "fighters/props/InteractionWithBonusItem.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Mono {

void CoinController::CoinItem::Describe(engine::TypeBuilder<CoinItem>& t) {
    t.Name("Mono.CoinController.CoinItem");
    t.Field("CoinsCount", &CoinItem::CoinsCount);
    t.Field("LifetimeOfEffects", &CoinItem::LifetimeOfEffects);
    t.Field("Hight", &CoinItem::Hight);
}

void CoinController::Describe(engine::TypeBuilder<CoinController>& t) {
    t.Name("Mono.CoinController").Base<engine::Component>();
    t.Field("m_coinItem", &CoinController::m_coinItem);
    t.Field("m_pickupParticleSystemTemplate", &CoinController::m_pickupParticleSystemTemplate);
    t.Field("m_vulueCoin", &CoinController::m_vulueCoin);
    t.Field("m_bodyTextVulueText", &CoinController::m_bodyTextVulueText);
    t.Field("m_coinsParent", &CoinController::m_coinsParent);
    t.InjectOptional(&CoinController::m_gameDataModel);
}

void CoinController::Awake() {
    if (engine::SceneObject* text = m_bodyTextVulueText.Get()) text->SetActive(false);
}

void CoinController::PickUp(engine::Collider* other) {
    if (m_isPickedUp || !other) return;
    auto* collector = other->Object().GetComponent<InteractionWithBonusItem>();
    // A collector whose Enemy resolves belongs to an enemy. Returning before the flag is set
    // leaves the coin for the player to take later.
    if (!collector || collector->Enemy.Get()) return;
    // The trigger may sit outside the hidden body, so a second contact can come before the object goes.
    m_isPickedUp = true;

    // The model is an optional injection; without it the coin still plays its effects and goes,
    // but nothing is counted.
    if (m_gameDataModel) m_gameDataModel->CollectedCoins += m_coinItem.CoinsCount;
    if (engine::SceneObject* body = m_coinsParent.Get()) body->SetActive(false);
    PlayPuff();
    Rt().Get<engine::Haptics>().Impact(engine::HapticImpact::Light);

    const float lifetime = m_coinItem.LifetimeOfEffects;
    if (engine::Text* text = m_vulueCoin.Get()) {
        // Appended rather than "+" + to_string(...): GCC 12's -O3 reports a false overlap in the latter.
        std::string caption(1, '+');
        caption += std::to_string(m_coinItem.CoinsCount);
        text->SetText(caption);
        // The tween holds a handle, not the pointer, because the text can be destroyed before the
        // fade ends; the getter then falls back to the starting alpha.
        engine::Handle<engine::Text> label(text);
        const engine::Color start = text->GetColor();
        engine::Tweens(Rt())
            .To([label, start] { return label.Get() ? label.Get()->GetColor().a : start.a; },
                [label](const float& a) {
                    if (engine::Text* t = label.Get()) {
                        engine::Color c = t->GetColor();
                        c.a = a;
                        t->SetColor(c);
                    }
                },
                0.0f, lifetime)
            .SetTarget(this);
    }
    // Only the end of the lift destroys the coin, so without a text object to lift it must go at
    // once.
    engine::SceneObject* textObject = m_bodyTextVulueText.Get();
    if (!textObject) {
        engine::Destroy(&Object());
        return;
    }
    textObject->SetActive(true);
    // The lift starts from local zero, so with Hight 1 the text ends exactly 1 unit up, wherever
    // it was placed before.
    textObject->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    engine::Handle<engine::SceneObject> self(&Object());
    engine::Tweens(Rt())
        .MoveLocalYTo(textObject->GetTransform(), m_coinItem.Hight, lifetime)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([self] {
            if (engine::SceneObject* coin = self.Get()) engine::Destroy(coin);
        });
}

void CoinController::PlayPuff() {
    const engine::TemplateAsset* puffTemplate = m_pickupParticleSystemTemplate.Get();
    if (!puffTemplate) return;
    engine::SceneObject* puff = engine::Instantiate(*puffTemplate, nullptr);
    if (!puff) return;
    auto* particles = puff->GetComponent<engine::ParticleSystem>();
    if (particles) {
        particles->Clear();
        particles->Play();
    }
    puff->GetTransform().SetPosition(GetTransform().Position());
    // The puff sits at the scene root and outlives the coin: it goes once it has played out.
    const float life = particles ? particles->Main().duration + particles->Main().startLifetime.max : 0.0f;
    // With a duration of 1 s and a longest start lifetime of 0.5 s the puff is removed after 1.5
    // s, when its last particle has ended; without a particle system the delay is 0.
    engine::Handle<engine::SceneObject> handle(puff);
    Rt().Tasks().Delay(life, [handle] {
        if (engine::SceneObject* p = handle.Get()) engine::Destroy(p);
    });
}

void VoxelCoinBase::Describe(engine::TypeBuilder<VoxelCoinBase>& t) {
    t.Name("Mono.VoxelCoinBase").Base<engine::Component>();
    t.Field("m_isCanMove", &VoxelCoinBase::m_isCanMove);
    t.Field("m_targetMovePosition", &VoxelCoinBase::m_targetMovePosition);
}

void VoxelCoinBase::SetMovement(engine::SceneObject* target) {
    m_targetMovePosition = engine::Handle<engine::SceneObject>(target);
    m_isCanMove = true;
}

void VoxelCoinBase::Update() {
    if (!m_isCanMove) return;
    engine::SceneObject* target = m_targetMovePosition.Get();
    if (!target) return;
    constexpr float kSpeed = 20.0f;  // units per second of game time
    const engine::Vec3 to = target->GetTransform().Position();
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 delta = to - from;
    const float distance = glm::length(delta);
    const float step = kSpeed * Rt().Time().DeltaTime();
    // The step is capped at the target so the coin cannot overshoot: at 0.02 s a frame it is 0.4
    // units, and a coin 0.3 away lands exactly. A distance of zero takes the same branch, which
    // avoids dividing by zero.
    GetTransform().SetPosition(distance <= step ? to : from + delta / distance * step);
    if (glm::length(to - GetTransform().Position()) < 0.1f) {
        m_isCanMove = false;
        engine::Destroy(&Object());
    }
}

}  // namespace Mono
