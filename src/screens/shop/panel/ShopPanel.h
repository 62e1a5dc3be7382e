#pragma once
// The shop module's own generic shop screen. The game shows its own shop screen instead; what the rest of the
// game knows of this one is its class: the in-level weapon choice refreshes its free entry when a panel of this
// class (or one derived from it) closes, since a set may have been bought or equipped there.
#include "framework/ui/UIPanel.h"

namespace Korvo::Modules::Shop::Ui {

class ShopPanel : public Korvo::Core::UI::UIPanel {
public:
    static void Describe(engine::TypeBuilder<ShopPanel>& t);
};

}  // namespace Korvo::Modules::Shop::Ui
