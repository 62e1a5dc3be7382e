/*
 * Helpers that bring a player fighter into a test scene. A stand calls MakeStandPlayer if it has
 * no player, then PlaceStandPlayer, then the player's own Init; ChooseStandWeaponSet hands over
 * the weapon set a frame later.
 */
#include "stands/StandPlayer.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace Fighters::Testing {

Mono::Person::Player::Player* MakeStandPlayer(const engine::AssetRef<engine::TemplateAsset>& playerTemplate,
                                               engine::Container* container, std::string_view who) {
    const engine::TemplateAsset* asset = playerTemplate.Get();
    if (!asset) return nullptr;
    engine::SceneObject* root = engine::Instantiate(*asset, nullptr, container);
    auto* player = root ? root->GetComponent<Mono::Person::Player::Player>() : nullptr;
    // Also reached when instantiation gives no root, hence the check before Destroy.
    if (!player) {
        engine::log::Error(std::string(who) + ": the player template carries no Player.");
        if (root) engine::Destroy(root);
    }
    return player;
}

// Call it before the player's Init, which makes the first model ready and so needs the default
// skin by then. A null skin or point leaves that part of the player unchanged.
void PlaceStandPlayer(Mono::Person::Player::Player& player, PersonSkinShopItemConfig* skin, engine::SceneObject* point) {
    if (skin) player.SetupDefaultPersonSkinShopItemConfig(skin);
    if (point) player.GetTransform().SetPositionAndRotation(point->GetTransform().Position(), point->GetTransform().Rotation());
}

void ChooseStandWeaponSet(engine::SignalBus& bus, const std::string& weaponSetId, const engine::Component& owner) {
    auto item = std::make_shared<WeaponSetItem>();
    item->SetId(weaponSetId);
    item->SetValue(1.0);
    engine::SignalBus* target = &bus;
    // The task shares ownership of the item but holds only a plain pointer to the bus, so the bus
    // must live until the next frame.
    owner.Rt().Tasks().NextFrame(
        [target, item] { target->Fire(Levels::Signals::kOnSelected, Levels::Signals::WeaponSetItemPayload(item)); }, &owner);
}

}  // namespace Fighters::Testing
