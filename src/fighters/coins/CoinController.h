#pragma once
// A coin placed on the fighters' way. The player's fighter picks it up by touching its trigger: the coins go to
// the level's collected coins, the body hides, a puff plays where the coin was and a "+N" text rises and fades
// over LifetimeOfEffects seconds; then the coin's object goes. A coin is picked up once, however many contacts
// arrive before it has gone.
#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class TemplateAsset;
class Text;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Mono {

class CoinController final : public engine::Component {
public:
    struct CoinItem {
        int CoinsCount = 1;             ///< coins given
        float LifetimeOfEffects = 1.0f;  ///< seconds of the text's rise and fade
        float Hight = 1.0f;             ///< how far the text rises, local units
        static void Describe(engine::TypeBuilder<CoinItem>& t);
    };

    const CoinItem& Item() const { return m_coinItem; }
    bool IsPickedUp() const { return m_isPickedUp; }
    /// The pick-up; ignored unless `other` carries the player's collector, and after the first.
    void PickUp(engine::Collider* other);

    static void Describe(engine::TypeBuilder<CoinController>& t);

    CoinItem m_coinItem;
    engine::AssetRef<engine::TemplateAsset> m_pickupParticleSystemTemplate;
    engine::Handle<engine::Text> m_vulueCoin;
    engine::Handle<engine::SceneObject> m_bodyTextVulueText;  ///< hidden until the pick-up
    engine::Handle<engine::SceneObject> m_coinsParent;        ///< the coin's visible body

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override { PickUp(other); }

private:
    void PlayPuff();

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected when bound
    bool m_isPickedUp = false;
};

/// A coin that flies to a target at 20 units per second of game time and goes once closer than 0.1.
class VoxelCoinBase final : public engine::Component {
public:
    void SetMovement(engine::SceneObject* target);

    static void Describe(engine::TypeBuilder<VoxelCoinBase>& t);

    bool m_isCanMove = false;
    engine::Handle<engine::SceneObject> m_targetMovePosition;

protected:
    void Update() override;
};

}  // namespace Mono
