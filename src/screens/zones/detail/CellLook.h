#pragma once
// What the level cells of both rows share: switching a part on or off, and the number's text and colour.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace Korvo::Modules::LevelsZone::UI::detail {

/// Switches the object of `component` on or off; nothing for a part the template leaves out.
void ShowPart(engine::Component* component, bool on);

/// `text` on `label` in `next` for a level after the player's (levelNumber > currentUserIndex + 1), else in
/// `standard`; nothing without a label.
void SetCellText(engine::Text* label, const std::string& text, int levelNumber, int currentUserIndex,
                 const engine::Color& standard, const engine::Color& next);

}  // namespace Korvo::Modules::LevelsZone::UI::detail
