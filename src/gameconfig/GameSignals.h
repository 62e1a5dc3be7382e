#pragma once
// The game's signals: every id, payload and the order of declaration. The game installer declares them all on
// the project's signal bus for the whole run; senders and listeners use these names and payload types.
//
// Components and panels travel as pointers, valid during the signal's call only; the chosen weapon set as the
// inventory's own entry.
#include <memory>
#include <span>
#include <string_view>
#include <typeindex>

#include "engine/core/Math.h"

namespace engine {
class SignalBus;
}
namespace Mono::Person {
class PersonBase;
}
namespace UI::Widgets::AnimationSelectRandomShopItem {
class ItemStarView;
}
namespace ProjectAssets::Scripts::UI::Panels {
class ChoosePersonPanel;
}
class WeaponSetItem;
class WardrobeWidget;

namespace Fighters {

class DummyController;

/// The payload of the id-less pose-handle signal: a handle was selected or released.
struct DummySignalData {
    DummyController* dummyController = nullptr;  ///< the handle
    bool isSelect = false;
};

}  // namespace Fighters

namespace Levels::Signals {

inline constexpr std::string_view kOnPush = "OnPush";                           ///< int, always 0
inline constexpr std::string_view kOnProjectionPromptLook = "OnProjectionPromptLook";  ///< int, always 0
inline constexpr std::string_view kOnReview = "OnReview";                       ///< int, always 0
inline constexpr std::string_view kOnNearWall = "OnNearWall";                   ///< bool; nothing fires it
inline constexpr std::string_view kPersonKilled = "PersonKilled";               ///< PersonKilledPayload
inline constexpr std::string_view kOnSelected = "OnSelected";                   ///< WeaponSetItemPayload
inline constexpr std::string_view kOnWardrobeFinished = "OnWardrobeFinished";   ///< WardrobeWidgetPayload
inline constexpr std::string_view kFightFinished = "fight_finished";            ///< bool
inline constexpr std::string_view kChosePersonFingerUpdate = "chose_person_finger_update";  ///< engine::Vec2
inline constexpr std::string_view kChosePersonFingerUp = "chose_person_finger_up";          ///< engine::Vec2
inline constexpr std::string_view kChosePersonFingerDown = "chose_person_finger_down";      ///< engine::Vec2
inline constexpr std::string_view kChosePersonSelect = "chose_person_select";  ///< ChoosePersonPanelPayload
inline constexpr std::string_view kCatapultPower = "CatapultPower";            ///< float; nothing fires or hears it

/// The fighter that was killed.
using PersonKilledPayload = Mono::Person::PersonBase*;
/// The weapon set chosen for the fight (the profile's own entry).
using WeaponSetItemPayload = std::shared_ptr<WeaponSetItem>;
using WardrobeWidgetPayload = WardrobeWidget*;
/// The id-less signal of a flying star that reached its target.
using ItemStarViewPayload = UI::Widgets::AnimationSelectRandomShopItem::ItemStarView*;
using ChoosePersonPanelPayload = ProjectAssets::Scripts::UI::Panels::ChoosePersonPanel*;

/// One row of the table: the id (empty for the two id-less signals) and the payload type.
struct GameSignal {
    std::string_view id;
    std::type_index payload;
};

/// The fifteen signals, in the order of declaration.
std::span<const GameSignal> GameSignalTable();
/// Declares every signal of the table on `bus`, in order.
void DeclareGameSignals(engine::SignalBus& bus);

}  // namespace Levels::Signals
