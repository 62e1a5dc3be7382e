#pragma once
// The result arguments of one event level: the same record as the game core's SessionArgs (win flag,
// restarts left, widget data records), as panel data the event's result panel is shown with.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "gamecore/gameplay/SessionArgs.h"

namespace Korvo::Modules::GameEvent::Main {

class GameEventSessionArgs final : public Korvo::GameCore::Gameplay::SessionRecord<Korvo::Core::UI::UIPanelData> {
public:
    static void Describe(engine::TypeBuilder<GameEventSessionArgs>& t) {
        t.Name("Korvo.Modules.GameEvent.Main.GameEventSessionArgs").Base<Korvo::Core::UI::UIPanelData>();
    }
};

}  // namespace Korvo::Modules::GameEvent::Main
