#pragma once
// The publisher tool's hold on the player's coins: bonus coins after a video land here. The desktop test key
// F adds 20 coins, but only where the host's debug menu is on (always in the development environment).
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Publisher {

class ZoRideInject final : public engine::Component {
public:
    /// Coins the test key adds.
    static constexpr int kTestKeyCoins = 20;

    ZoRideInject();
    static void Describe(engine::TypeBuilder<ZoRideInject>& t);
    /// The one set on creation; nullptr before.
    static ZoRideInject* Instance(engine::Runtime& runtime);

    /// Adds `value` coins and saves the profile at once; no coin flight is announced.
    void SetCoin(int value);

    void Awake() override;
    void Update() override;

private:
    Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;
};

}  // namespace Publisher
