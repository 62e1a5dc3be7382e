#pragma once
// The game's panel table: every panel class the game shows, by full name, to its template's asset GUID. A
// framework panel and its game override share one template.
#include "framework/ui/UIPanelsGuidProvider.h"

class UIPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    /// 33 entries, filled once.
    static const Korvo::Core::UI::PanelGuidMap Panels;
};
