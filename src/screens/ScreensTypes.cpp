#include "screens/ScreensTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/shop/bonus/GifBonusEffect.h"
#include "screens/shop/random/AnimationSelectRandomItem.h"
#include "screens/shop/random/AnimationSelectRandomShopItem.h"
#include "screens/shop/random/RandomPanels.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"
#include "screens/shop/star/ItemStarView.h"
#include "screens/shop/tabs/ShopGridUIElement.h"
#include "screens/shop/tabs/ShopUIElement.h"

namespace Screens {

void RegisterScreensTypes() {
    using engine::TypeOf;
    namespace Widgets = UI::Widgets;
    namespace ShopUi = Korvo::Modules::Shop::Ui;
    TypeOf<Widgets::AnimationSelectRandomShopItem::ItemStarView>();
    TypeOf<Widgets::AnimationSelectRandomShopItem::AnimationSelectRandomShopItem>();
    TypeOf<Widgets::AnimationSelectRandomItem>();
    TypeOf<Widgets::SelectedRandomRewardItem>();
    TypeOf<Widgets::ShopAnimationSelectRandomItemBase>();
    TypeOf<Widgets::ShopAnimationSelectRandomWeaponItem>();
    TypeOf<Widgets::ShopAnimationSelectRandomPersonSkinItem>();
    TypeOf<WeaponSetRandomPanelData>();
    TypeOf<PersonSkinRandomPanelData>();
    TypeOf<WeaponSetRandomPanel>();
    TypeOf<PersonSkinRandomPanel>();
    TypeOf<ShopUi::ShopTabElement>();
    TypeOf<ShopUi::ShopUIElement>();
    TypeOf<ShopUi::WeaponSetShopElement>();
    TypeOf<ShopUi::PersonSkinShopElement>();
    TypeOf<ShopUi::ShopGridUIElement>();
    TypeOf<ShopUi::WeaponSetShopGridElement>();
    TypeOf<ShopUi::PersonSkinShopGridElement>();
    TypeOf<Widgets::GifBonusEffect>();
}

}  // namespace Screens
