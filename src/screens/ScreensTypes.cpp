/*
 * Makes the screens' classes known to the type registry by calling TypeOf once for each and
 * dropping the result. The list covers panels, widgets, the data classes handed to them and some
 * nested helper classes, grouped roughly by the screen they serve. The function keeps no state of
 * its own; its only effect is what TypeOf does for each class. A new class needs its header among
 * the includes and a line in the matching group.
 */
#include "screens/ScreensTypes.h"

#include "screens/results/CurrencyPendulumWidget.h"
#include "screens/wardrobe/WardrobeWidget.h"

#include "engine/core/TypeRegistry.h"
#include "modules/ui/depended/DependedUi.h"
#include "screens/bonus/BonusLevelAnnouncerPanel.h"
#include "screens/bonus/BonusLevelGiftPanel.h"
#include "screens/event/GameEventButtonWidget.h"
#include "screens/event/GameEventCurrencyPendulumWidget.h"
#include "screens/event/GameEventLevelGiftPanel.h"
#include "screens/event/GameEventMapPanel.h"
#include "screens/event/GameEventStartPanel.h"
#include "screens/event/MapController.h"
#include "screens/event/TimerController.h"
#include "screens/event/GameEventLosePanel.h"
#include "screens/event/GameEventMoneyProfitWidget.h"
#include "screens/event/GameEventResultPanel.h"
#include "screens/event/GameEventReviewPanel.h"
#include "screens/choose/ChoosePersonPanel.h"
#include "screens/debug/DebugConsoleView.h"
#include "screens/event/GameEventGamePanel.h"
#include "screens/event/GameEventSublevelsWidget.h"
#include "screens/event/ProjectionPromptWidget.h"
#include "screens/game/AbstractGamePanel.h"
#include "screens/game/GameCoreModuleUi.h"
#include "screens/game/GamePanel.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/menu/GameEventButton.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/panels/OfferWatchAdPanel.h"
#include "screens/panels/StarsBagPanel.h"
#include "screens/pose/DummyView.h"
#include "screens/pose/DummyViewElement.h"
#include "screens/settings/LinkButton.h"
#include "screens/settings/SettingsButtons.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/SettingsPanelModuleUi.h"
#include "screens/settings/SettingsToggle.h"
#include "screens/shop/bonus/GifBonusEffect.h"
#include "screens/shop/random/AnimationSelectRandomItem.h"
#include "screens/shop/random/AnimationSelectRandomShopItem.h"
#include "screens/shop/random/RandomPanels.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"
#include "screens/shop/panel/ShopPanel.h"
#include "screens/weapons/WeaponSelectButton.h"
#include "screens/weapons/WeaponsWidget.h"
#include "screens/shop/star/ItemStarView.h"
#include "screens/shop/button/ShopButtonWidget.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopGridElement.h"
#include "screens/shop/framework/ShopPageMapElement.h"
#include "screens/shop/framework/ShopTabsController.h"
#include "screens/shop/panel/CustomShopPanel.h"
#include "screens/gifts/BonusProgressGiftPanel.h"
#include "screens/gifts/CurrencyBonusProgressPanel.h"
#include "screens/gifts/CustomBonusProgressGiftPanel.h"
#include "screens/shop/tabs/CustomShopTabsController.h"
#include "screens/shop/tabs/ShopGridUIElement.h"
#include "screens/shop/tabs/ShopUIElement.h"
#include "screens/widgets/AnnouncerWidget.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"
#include "screens/widgets/FlashWidget.h"
#include "screens/widgets/LevelTaskWidget.h"
#include "screens/widgets/LevelWidget.h"
#include "screens/widgets/SilhouetteWidget.h"
#include "screens/widgets/SwipeCatcher.h"
#include "screens/widgets/TutorFingerTap.h"
#include "screens/widgets/UIHintMessage.h"
#include "screens/widgets/VolumeUIObjectWidget.h"
#include "screens/wheel/CustomFortuneWheelPanel.h"
#include "screens/wheel/CustomWheelItem.h"
#include "screens/wheel/FortuneWheelButtonWidget.h"

namespace Screens {

// The class is a template argument, fixed at compile time, so the list cannot be a loop over names
// and each class needs a call written out. A renamed or moved class therefore breaks the build
// here instead of dropping out of the registry unnoticed.
void RegisterScreensTypes() {
    using engine::TypeOf;
    // Widgets.
    TypeOf<ButtonWidget>();
    // Not the same class as GameEventCurrencyPendulumWidget further down: the results screen and
    // the game event each have their own, and each needs its line.
    TypeOf<Screens::Results::CurrencyPendulumWidget>();
    TypeOf<WardrobeWidget>();
    // No include carries this class's name, so its declaration arrives with another header. Check
    // for such classes before removing an include that looks unused.
    TypeOf<Screens::Results::CustomResultNextButtonWidget>();
    TypeOf<Debug::DebugConsoleView>();
    // A nested class is a type of its own, and TypeOf takes one class per call, so the queue is
    // named separately from the panel that encloses it.
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventResultPanel::ResultWidgetQueue>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventResultPanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::GameEventMoneyProfitWidget>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::GameEventCurrencyPendulumWidget>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventReviewPanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventLosePanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventLevelGiftPanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::TimerController>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::GameEventButtonWidget>();
    // The data class has its own line beside the panel. The same pairing recurs below for the
    // reward pointer, announcer, coins, stars bag and silhouette classes; keep both lines when
    // adding or removing such a pair.
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventStartPanelData>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventStartPanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Map::MapStepController>();
    TypeOf<Korvo::Modules::GameEvent::UI::Map::MapController>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::MapStepRewardPointerData>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::MapStepRewardPointer>();
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventMapPanel>();
    TypeOf<UI::CustomUI3DObject>();
    // This namespace contains Scripts, while that of VolumeUIObjectWidget below goes straight from
    // ProjectAssets to UI. The two paths are different namespaces, so neither spelling can be
    // copied to the other class.
    TypeOf<ProjectAssets::Scripts::UI::Widgets::LevelTaskWidget>();
    TypeOf<ProjectAssets::Scripts::UI::Panels::ChoosePersonPanel>();
    TypeOf<UI::Panels::BonusLevelAnnouncerPanel>();
    TypeOf<UI::Panels::BonusLevelGiftPanel>();
    TypeOf<LevelWidget>();
    TypeOf<AnnouncerWidgetData>();
    TypeOf<AnnouncerWidget>();
    TypeOf<Contents::CommonContent::Scripts::UI::Widgets::FlashWidget>();
    TypeOf<ProjectAssets::UI::Widgets::VolumeUIObjectWidget>();
    // Two different classes share this last name, one of them inside the TutorFinger namespace.
    // The next line is not a duplicate and must stay.
    TypeOf<TutorFingerTap>();
    TypeOf<TutorFinger::TutorFingerTap>();
    TypeOf<UIPickupMessage::MessageItem>();
    TypeOf<UIPickupMessage::UIHintMessage>();

    // Panels.
    TypeOf<Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanelData>();
    TypeOf<Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel>();
    // TypeOf is given the class and no object of it, so a line here does not need an instance of
    // the panel to exist.
    TypeOf<ProjectAssets::Scripts::UI::Panels::AbstractGamePanel>();
    TypeOf<UI::Panels::GamePanel>();
    // Separate from UI::Panels::GamePanel above: the event's game panel has its own class in the
    // event module's namespace.
    TypeOf<Korvo::Modules::GameEvent::UI::Panels::GameEventGamePanel>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::GameEventSublevelsWidget>();
    TypeOf<Korvo::Modules::GameEvent::UI::Widgets::ProjectionPromptWidget>();
    TypeOf<UI::GameCoreModuleUi>();
    TypeOf<ProjectAssets::Scripts::UI::Panels::OfferWatchAdPanel>();
    TypeOf<UI::Panels::StarsBagPanelData>();
    TypeOf<UI::Panels::StarsBagPanel>();

    // The settings module's screen.
    namespace Settings = Korvo::Modules::SettingsPanel;
    // A class template is not itself a type; only an instantiation with its arguments is. This
    // line therefore registers DependedUi for this one pair of modules, and another pair would
    // need another line. The leading :: starts the lookup at the global namespace, so a Modules
    // nested in an enclosing namespace cannot be picked up instead.
    TypeOf<::Modules::Core::Modules::Scripts::UI::DependedUi<Settings::Main::SettingsPanelModule,
                                                            ::Modules::Core::Modules::Scripts::Base::Module>>();
    // Takes the same module class as the line above. If the settings module's class changes, both
    // instantiations have to change together.
    TypeOf<::Modules::Core::Modules::Scripts::UI::ModuleUi<Settings::Main::SettingsPanelModule>>();
    TypeOf<Settings::Main::SettingsPanelModuleUi>();
    TypeOf<Settings::UI::Panels::SettingsPanel>();
    TypeOf<Settings::UI::Buttons::SettingsPanelButton>();
    TypeOf<Settings::UI::Buttons::SoundSettingsButton>();
    TypeOf<Settings::UI::Buttons::HapticSettingsButton>();
    // The name appears twice because the class sits in a scope that is also called SettingsToggle.
    TypeOf<Settings::UI::SettingsToggle::SettingsToggle>();
    // Written without the Settings alias: the name is looked up from Screens outwards, not in the
    // settings module's namespace.
    TypeOf<LinkButton>();

    // The main menu.
    TypeOf<IGameEventClickListener>();
    TypeOf<IGameEventButtonWidget>();
    TypeOf<CustomMenuPanel>();

    // The game cameras' widgets.
    TypeOf<UI::Widgets::SilhouetteWidgetData>();
    TypeOf<UI::Widgets::SilhouetteWidget>();
    TypeOf<UI::Widgets::SwipeCatcher>();
    TypeOf<UI::Widgets::DummyViewElementItem>();
    TypeOf<UI::Widgets::DummyViewElement>();
    TypeOf<UI::Widgets::DummyView>();

    // The shop's cells, grids, reels, random panels, star and bonus-effect preview.
    namespace Widgets = UI::Widgets;
    namespace ShopUi = Korvo::Modules::Shop::Ui;
    // The Widgets and ShopUi aliases exist only from their declaration to the end of this
    // function, so lines that use them cannot move above this group.
    TypeOf<Widgets::AnimationSelectRandomShopItem::ItemStarView>();
    TypeOf<Widgets::AnimationSelectRandomShopItem::AnimationSelectRandomShopItem>();
    TypeOf<Widgets::AnimationSelectRandomItem>();
    TypeOf<Widgets::WeaponSelectButton>();
    TypeOf<Widgets::WeaponsWidget>();
    // ShopUi names this same namespace, so ShopUi::ShopPanel would be the same type; the long
    // spelling has no effect.
    TypeOf<Korvo::Modules::Shop::Ui::ShopPanel>();
    TypeOf<Widgets::SelectedRandomRewardItem>();
    TypeOf<Widgets::ShopAnimationSelectRandomItemBase>();
    TypeOf<Widgets::ShopAnimationSelectRandomWeaponItem>();
    TypeOf<Widgets::ShopAnimationSelectRandomPersonSkinItem>();
    // The random panels come in twos, one for weapon sets and one for person skins, each with its
    // own data class: four lines in all.
    TypeOf<WeaponSetRandomPanelData>();
    TypeOf<PersonSkinRandomPanelData>();
    TypeOf<WeaponSetRandomPanel>();
    TypeOf<PersonSkinRandomPanel>();
    TypeOf<ShopUi::ShopTabElement>();
    // Easily confused with ShopElement further down, just as ShopGridUIElement is with
    // ShopGridElement. They are distinct classes from the tabs and framework headers, and all four
    // are registered.
    TypeOf<ShopUi::ShopUIElement>();
    TypeOf<ShopUi::WeaponSetShopElement>();
    TypeOf<ShopUi::PersonSkinShopElement>();
    TypeOf<ShopUi::ShopGridUIElement>();
    TypeOf<ShopUi::WeaponSetShopGridElement>();
    TypeOf<ShopUi::PersonSkinShopGridElement>();
    TypeOf<Widgets::GifBonusEffect>();
    TypeOf<ShopUi::CustomShopTabsController::TabItem>();
    TypeOf<ShopUi::CustomShopTabsController>();
    TypeOf<ShopUi::CustomShopPanel>();
    TypeOf<Korvo::Modules::BonusProgressGift::Scripts::CustomBonusProgressGiftPanel>();
    TypeOf<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftPanel>();
    TypeOf<UI::Panels::CurrencyBonusProgressPanel>();
    TypeOf<ShopUi::ShopElement>();
    TypeOf<ShopUi::ShopGridElement>();
    TypeOf<ShopUi::ShopPageMapElement>();
    TypeOf<ShopUi::ShopTabsController>();
    TypeOf<Widgets::ShopButtonWidget>();

    // The fortune wheel.
    namespace Wheel = ProjectAssets::Scripts::Mono::FortuneWheel;
    // ColorSchema here and Templates below are nested in the wheel classes and, like the other
    // nested types, are named on their own.
    TypeOf<Wheel::CustomWheelItem::ColorSchema>();
    TypeOf<Wheel::CustomWheelItem>();
    TypeOf<Wheel::CustomCoinsItem>();
    TypeOf<Wheel::CustomFortuneWheelPanel::Templates>();
    TypeOf<Wheel::CustomFortuneWheelPanel>();
    // Lives outside the namespace that the Wheel alias stands for, hence the full path.
    TypeOf<ProjectAssets::Scripts::UI::Widgets::FortuneWheelButtonWidget>();
}

}  // namespace Screens
