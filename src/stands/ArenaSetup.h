#pragma once
// The set-up of the fighters' arena test scene (tests/data/arena): the run's player fighter stands at its place
// with a chosen weapon set, the placed enemies blend into their stored poses, and the training dummy waits for
// a hit ("hit-dummy"), and the floating name labels follow them all. The game's levels place none of it.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class PersonSkinShopItemConfig;
namespace engine {
class Container;
class SignalBus;
}
namespace Mono::Person {
class PersonBase;
}
namespace Mono::Person::Player {
class Player;
}
namespace Mono::Person::Enemy {
class Enemy;
class DummyEnemy;
}  // namespace Mono::Person::Enemy
namespace Mono::Stats {
class StatsManager;
}

namespace Fighters::Testing {

class ArenaSetup final : public engine::Component {
public:
    /// The fighters of the scene: the player (when the run made one) first, then the enemies, then the dummy.
    std::vector<Mono::Person::PersonBase*> Fighters() const;

    static void Describe(engine::TypeBuilder<ArenaSetup>& t);

    /// Made through the container when the run has no player fighter (a content set without start-up).
    engine::AssetRef<engine::TemplateAsset> m_playerTemplate;
    /// The skin the player wears here, whatever the profile has equipped.
    engine::AssetRef<PersonSkinShopItemConfig> m_playerSkin;
    engine::Handle<engine::SceneObject> m_playerPoint;  ///< where the player stands, facing its forward
    std::string m_playerWeaponSetId;                   ///< the shop's weapon-set id the player holds
    std::vector<engine::Handle<Mono::Person::Enemy::Enemy>> m_enemies;
    float m_poseDelay = 1.0f;  ///< seconds before each enemy blends into its stored pose
    engine::Handle<Mono::Person::Enemy::DummyEnemy> m_dummy;
    /// The name labels over the fighters (none when not set); its UI camera is the one named in content.
    engine::Handle<Mono::Stats::StatsManager> m_statsManager;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerInited();

    engine::Handle<Mono::Person::Player::Player> m_player;  // injected when the run made one
    engine::SignalBus* m_signalBus = nullptr;               // injected
    engine::Container* m_container = nullptr;               // injected: makes the player when the run did not
};

}  // namespace Fighters::Testing
