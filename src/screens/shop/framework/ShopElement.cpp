/*
 * Redraws a shop cell from its config, from whether the player owns or has equipped the item, and
 * from whether its tab is an album.
 */
#include "screens/shop/framework/ShopElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/utils/GameStrings.h"

namespace Korvo::Modules::Shop::Ui {

namespace {
void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

void ShopElement::Describe(engine::TypeBuilder<ShopElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopElement").Base<ShopUIElement>();
}

void ShopElement::UpdateItem() {
    if (!m_config) return;
    const bool owned = Owned();
    ApplyOwnership(owned);
    // The next three switches give three looks: an owned item has only the plain background, a
    // not-owned album entry has the plain background under the hide icon, and a not-owned item
    // elsewhere has only the locked background.
    SetActive(m_lockedBackground, !owned && !m_isAlbum);
    SetActive(m_background, owned || m_isAlbum);
    SetActive(m_hideIcon, !owned && m_isAlbum);
    SetActive(m_priceDummy, !owned && m_config->PriceType == Configs::ShopPriceType::Coins);
    SetActive(m_equiped, Equipped());
    if (auto* price = m_priceCount.Get())
        price->SetText(::Modules::Core::Modules::Scripts::Utils::GameStrings::GetMoneyShortVariant(
            static_cast<double>(m_config->Price), "0"));
}

}  // namespace Korvo::Modules::Shop::Ui
