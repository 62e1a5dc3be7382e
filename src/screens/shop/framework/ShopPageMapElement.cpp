/*
 * Switches a page dot between its selected and unselected objects and remembers which one is meant
 * to show.
 */
#include "screens/shop/framework/ShopPageMapElement.h"

#include "engine/scene/SceneObject.h"

namespace Korvo::Modules::Shop::Ui {

void ShopPageMapElement::Describe(engine::TypeBuilder<ShopPageMapElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopPageMapElement").Base<engine::Component>();
    t.Field("m_unselect", &ShopPageMapElement::m_unselect);
    t.Field("m_select", &ShopPageMapElement::m_select);
}

void ShopPageMapElement::SetActive(bool isActive) {
    // Stored apart from the two objects, so IsSelected answers correctly even if either of them is
    // missing.
    m_selectedNow = isActive;
    if (auto* on = m_select.Get()) on->SetActive(isActive);
    if (auto* off = m_unselect.Get()) off->SetActive(!isActive);
}

}  // namespace Korvo::Modules::Shop::Ui
