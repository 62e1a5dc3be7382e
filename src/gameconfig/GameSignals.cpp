/*
 * Keeps the signal ids and payload types in one table and walks it to declare each row on a bus,
 * so a new signal needs a row here.
 */
#include "gameconfig/GameSignals.h"

#include <array>

#include "engine/di/SignalBus.h"

namespace Levels::Signals {

std::span<const GameSignal> GameSignalTable() {
    // Static, so the returned span stays valid after the call. The size must equal the row count:
    // a surplus row does not compile, nor does a missing one, since std::type_index has no default
    // constructor.
    static const std::array<GameSignal, 15> kTable = {{
        {kOnPush, typeid(int)},
        {kOnProjectionPromptLook, typeid(int)},
        {kOnReview, typeid(int)},
        {kOnNearWall, typeid(bool)},
        {kPersonKilled, typeid(PersonKilledPayload)},
        {{}, typeid(Fighters::DummySignalData)},
        {kOnSelected, typeid(WeaponSetItemPayload)},
        {kOnWardrobeFinished, typeid(WardrobeWidgetPayload)},
        {{}, typeid(ItemStarViewPayload)},
        {kFightFinished, typeid(bool)},
        {kChosePersonFingerUpdate, typeid(engine::Vec2)},
        {kChosePersonFingerUp, typeid(engine::Vec2)},
        {kChosePersonFingerDown, typeid(engine::Vec2)},
        {kChosePersonSelect, typeid(ChoosePersonPanelPayload)},
        {kCatapultPower, typeid(float)},
    }};
    return kTable;
}

void DeclareGameSignals(engine::SignalBus& bus) {
    for (const GameSignal& signal : GameSignalTable()) bus.DeclareRaw(signal.payload, signal.id);
}

}  // namespace Levels::Signals
