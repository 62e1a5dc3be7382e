// The collectible coin: the player's collector picks it up once, even when a second contact arrives before the
// coin has gone; an enemy's collector leaves it; the "+N" text rises and the coin's object goes at its end.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "fighters/FightersTestSupport.h"
#include "fighters/coins/CoinController.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/props/InteractionWithBonusItem.h"

namespace fighters_test {
namespace {

// The fixture builds the coin by hand, with a body and a hidden text below its root, and fills the
// fields before the injection and the first step. The tests call PickUp directly with a collider,
// so no physics contact is needed.
class CoinTest : public ::testing::Test {
protected:
    CoinTest() {
        engine::SceneObject* root = rig.rt.Create("Coin");
        body = rig.rt.Create("Body", &root->GetTransform());
        textObject = rig.rt.Create("Text", &root->GetTransform());
        textObject->SetActive(false);  // the template keeps the text hidden until the pick-up
        text = textObject->AddComponent<engine::Text>();
        coin = root->AddComponent<Mono::CoinController>();
        coin->m_coinItem.CoinsCount = 5;
        coin->m_coinItem.LifetimeOfEffects = 0.5f;
        coin->m_coinItem.Hight = 2.0f;
        coin->m_coinsParent = body;
        coin->m_bodyTextVulueText = textObject;
        coin->m_vulueCoin = text;
        rig.Container().Inject(*coin);
        rig.rt.Step();
    }

    // A collector is a collider with InteractionWithBonusItem on the same object. With no enemy
    // above it in the hierarchy, the coin takes it for the player's.
    engine::Collider* Collector(const char* name) {
        engine::SceneObject* object = rig.rt.Create(name);
        object->AddComponent<Mono::InteractionWithBonusItem>();
        return object->AddComponent<engine::SphereCollider>();
    }

    FightersRig rig;
    Mono::CoinController* coin = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* textObject = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(CoinTest, TwoContactsBeforeTheCoinGoesAddItsCoinsOnce) {
    engine::Collider* player = Collector("PlayerBody");
    coin->PickUp(player);
    coin->PickUp(player);
    // A different collider this time, so the guard has to sit on the coin and not on the collider
    // that touched it: 5 coins, not 15.
    coin->PickUp(Collector("OtherPlayerBody"));
    EXPECT_EQ(rig.gameData.CollectedCoins, 5);
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(textObject->ActiveSelf());
    EXPECT_EQ(rig.rt.Rt().Get<engine::Haptics>().Count(engine::HapticImpact::Light), 1);

    // The handle is taken while the coin exists; once the object is gone, `coin` must not be used.
    engine::Handle<engine::SceneObject> coinObject(&coin->Object());
    // Half of the 0.5 s lifetime. A steady rise to 2.0 would be at 1.0 by now, so the bound of 0.5
    // leaves room for another curve.
    rig.rt.StepSeconds(0.25);
    EXPECT_GT(textObject->GetTransform().LocalPosition().y, 0.5f);
    EXPECT_TRUE(coinObject.Get());
    // 0.65 s in total, past the lifetime.
    rig.rt.StepSeconds(0.4);
    EXPECT_FALSE(coinObject.Get()) << "the coin goes when the text has risen";
    EXPECT_EQ(rig.gameData.CollectedCoins, 5);
}

TEST_F(CoinTest, AnEnemysCollectorOrAnyOtherColliderLeavesTheCoin) {
    PersonMesh* enemyModel = rig.BuildPerson(PersonSpec{});
    auto* enemy = rig.FighterFor<Mono::Person::Enemy::Enemy>(enemyModel, "Enemy");
    // Placed below the enemy's model, this collector differs from the player's only in its parent,
    // so the coin has to look up the hierarchy to refuse it.
    engine::SceneObject* enemyBody = rig.rt.Create("EnemyBody", &enemyModel->GetTransform());
    enemyBody->AddComponent<Mono::InteractionWithBonusItem>();
    auto* enemyCollider = enemyBody->AddComponent<engine::SphereCollider>();
    ASSERT_TRUE(enemy);
    coin->PickUp(enemyCollider);
    // The crate has a collider but no InteractionWithBonusItem.
    coin->PickUp(rig.rt.Create("Crate")->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(rig.gameData.CollectedCoins, 0);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_FALSE(coin->IsPickedUp());
}

}  // namespace
}  // namespace fighters_test
