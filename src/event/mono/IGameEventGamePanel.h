#pragma once
// What an event level asks of the event's in-level panel: the weapon choice and its answer (as every fight
// level asks of its panel) and the continue button between sub-levels. The panel lives with the screens and
// implements this; the event level looks for it by this interface only, so the main game's panel is never
// taken for it.
#include "levels/base/IGamePanel.h"
#include "levels/fight/IFightGamePanel.h"

namespace Korvo::Modules::GameEvent::Mono {

class IGameEventGamePanel : public ::Mono::CustomLevels::IFightGamePanel, public ::Mono::CustomLevels::IGamePanel {};

}  // namespace Korvo::Modules::GameEvent::Mono
