#include "screens/shop/panel/ShopPanel.h"

#include "engine/core/TypeRegistry.h"

namespace Korvo::Modules::Shop::Ui {

void ShopPanel::Describe(engine::TypeBuilder<ShopPanel>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopPanel").Base<Korvo::Core::UI::UIPanel>();
}

}  // namespace Korvo::Modules::Shop::Ui
