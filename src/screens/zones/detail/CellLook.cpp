/*
 * Null-tolerant helpers for cell parts: a missing component or label makes the call do nothing, so
 * callers need no test of their own.
 */
#include "screens/zones/detail/CellLook.h"

#include "engine/ui/Text.h"
#include "techart/extensions/ComponentExtensions.h"

namespace Korvo::Modules::LevelsZone::UI::detail {

void ShowPart(engine::Component* component, bool on) {
    if (component) Korvo::TechArt::Tools::Extensions::ComponentExtensions::SetActive(component, on);
}

void SetCellText(engine::Text* label, const std::string& text, int levelNumber, int currentUserIndex,
                 const engine::Color& standard, const engine::Color& next) {
    if (!label) return;
    // With currentUserIndex 4, level 5 still gets the standard colour and level 6 is the first in
    // `next`.
    label->SetColor(levelNumber > currentUserIndex + 1 ? next : standard);
    label->SetText(text);
}

}  // namespace Korvo::Modules::LevelsZone::UI::detail
