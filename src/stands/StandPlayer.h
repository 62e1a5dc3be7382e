#pragma once
// The run's player fighter in a test scene: made from its template when the run has none (a content set
// without start-up), standing at its place in a fixed skin, and handed a weapon set as a level's weapon choice
// hands it one.
#include <string>
#include <string_view>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"

class PersonSkinShopItemConfig;
namespace engine {
class Component;
class Container;
class SceneObject;
class SignalBus;
}  // namespace engine
namespace Mono::Person::Player {
class Player;
}

namespace Fighters::Testing {

/// A new player fighter from `playerTemplate`, made through `container`; null without a template, and null with
/// an error naming `who` when the template carries no Player (the copy is destroyed).
Mono::Person::Player::Player* MakeStandPlayer(const engine::AssetRef<engine::TemplateAsset>& playerTemplate,
                                               engine::Container* container, std::string_view who);
/// The player wears `skin` (when set) and stands at `point` facing its forward (when set).
void PlaceStandPlayer(Mono::Person::Player::Player& player, PersonSkinShopItemConfig* skin, engine::SceneObject* point);
/// On the next frame (unless `owner` is gone by then), "OnSelected" with the shop's weapon set `weaponSetId`: the
/// first model is ready inside the player's Init, before the player listens to "OnSelected".
void ChooseStandWeaponSet(engine::SignalBus& bus, const std::string& weaponSetId, const engine::Component& owner);

}  // namespace Fighters::Testing
