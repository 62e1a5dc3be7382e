/*
 * Registers the meta layer's classes with the engine's type registry by naming each one in a
 * TypeOf call whose result is dropped. RegisterMetaTypes runs through the shop and then the
 * fortune wheel, and ends by calling RegisterGiftTypes, so one call covers all three groups.
 * Template instantiations are listed one by one, because each set of template arguments makes a
 * separate C++ type.
 */
#include "meta/MetaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "meta/gifts/BonusLevelsController.h"
#include "meta/gifts/BonusProgressGiftAnimator.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "meta/gifts/CurrencyBonusProgressConfig.h"
#include "meta/gifts/CurrencyProgressGftModel.h"
#include "meta/gifts/GiftConfigs.h"
#include "meta/shop/DefaultItemsInstaller.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/configs/BonusEffectTips.h"
#include "meta/shop/configs/ItemStarViewConfig.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "meta/shop/model/ShopDataModel.h"
#include "meta/shop/random/RandomProbabilityItem.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "meta/wheel/ui/FortuneWheelPanel.h"
#include "meta/wheel/ui/WheelItem.h"
#include "modules/model/common/DataModel.h"

namespace Meta {

void RegisterMetaTypes() {
    using engine::TypeOf;
    namespace Shop = Korvo::Modules::Shop;
    // The shop's item types come from a function of their own, not from lines in this list, and it
    // runs before the configs.
    Shop::RegisterShopItemTypes();

    TypeOf<Shop::Configs::Items::AlbumItemConfig>();
    TypeOf<Shop::Configs::ShopItemsConfigBase>();
    TypeOf<Shop::Configs::ShopItemsConfig>();
    TypeOf<Shop::Configs::AlbumItemsConfig>();
    TypeOf<Shop::Configs::ShopConfig>();
    TypeOf<Shop::Configs::NextAlbumItemConfig>();
    TypeOf<Shop::Configs::OrderedNextAlbumItemConfig>();
    TypeOf<Shop::Configs::OrderedRandomNextAlbumItemConfig>();
    TypeOf<Shop::Configs::CustomOrderedRandomNextAlbumItemConfig>();
    TypeOf<Shop::Configs::BonusEffectTips>();
    // The leading :: starts the lookup at global scope: this Configs is a different namespace from
    // Shop::Configs.
    TypeOf<::Configs::ItemStarViewConfig>();

    TypeOf<Shop::Model::Data>();
    // The model takes two steps: its own registration, then DeclareBindable on DataModel<> with
    // the concrete model as template argument. The wheel's model below repeats the pair.
    TypeOf<Shop::Model::DataModel>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Shop::Model::DataModel>();

    TypeOf<Shop::ShopModuleShowArgs>();
    // This covers the instantiation for ShopModuleShowArgs alone; the gift modules name theirs
    // separately.
    TypeOf<::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<Shop::ShopModuleShowArgs>>();
    TypeOf<Shop::ShopModule>();
    TypeOf<Shop::Validator>();
    // Three UI templates are instantiated for ShopModule ahead of the concrete ShopModuleUi. Only
    // the third also carries the show arguments.
    TypeOf<::Modules::Core::Modules::Scripts::UI::DependedUi<Shop::ShopModule, ::Modules::Core::Modules::Scripts::Base::Module>>();
    TypeOf<::Modules::Core::Modules::Scripts::UI::ModuleUi<Shop::ShopModule>>();
    TypeOf<::Modules::Core::Modules::Scripts::UI::ModuleUiWithArgs<Shop::ShopModule, Shop::ShopModuleShowArgs>>();
    TypeOf<Shop::Ui::ShopModuleUi>();
    TypeOf<Shop::Debug::ShopDebugShow>();
    TypeOf<Shop::Installer>();
    TypeOf<Shop::CustomShopInstaller>();
    TypeOf<Shop::DefaultItemsInstaller>();
    TypeOf<Shop::CustomDefaultItemsInstaller>();

    TypeOf<Shop::Random::IRandomSource>();
    TypeOf<Shop::Random::RuntimeRandomSource>();
    TypeOf<UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItem>();
    TypeOf<UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItemSet>();

    namespace Wheel = Korvo::Modules::FortuneWheel;
    // A nested type is a type of its own, so WheelGiftData and PostLevelWheels are named besides
    // the WheelGiftConfig that encloses them.
    TypeOf<Wheel::WheelGiftConfig::WheelGiftData>();
    TypeOf<Wheel::WheelGiftConfig::PostLevelWheels>();
    TypeOf<Wheel::WheelGiftConfig>();
    TypeOf<Wheel::WheelGiftConfigs>();
    TypeOf<Wheel::Data>();
    TypeOf<Wheel::DataModel>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Wheel::DataModel>();
    TypeOf<Wheel::WheelClock>();
    TypeOf<Wheel::FortuneWheelModule>();
    TypeOf<Wheel::Validator>();
    // Unlike the shop, the wheel has no ModuleUiWithArgs line, and no show-arguments type is
    // listed for its module.
    TypeOf<::Modules::Core::Modules::Scripts::UI::DependedUi<Wheel::FortuneWheelModule, ::Modules::Core::Modules::Scripts::Base::Module>>();
    TypeOf<::Modules::Core::Modules::Scripts::UI::ModuleUi<Wheel::FortuneWheelModule>>();
    TypeOf<Wheel::Ui::FortuneWheelUi>();
    TypeOf<Wheel::Debug::FortuneDebugShow>();
    TypeOf<Wheel::Installer>();
    TypeOf<Wheel::FortuneWheelAnimatorEvents>();
    TypeOf<Wheel::WheelItem::ColorSchema>();
    TypeOf<Wheel::WheelItem>();
    TypeOf<Wheel::SkinItem>();
    TypeOf<Wheel::CoinsItem>();
    TypeOf<Wheel::CharacterWheelItem>();
    TypeOf<Wheel::Ui::FortuneWheelPanel::Templates>();
    TypeOf<Wheel::Ui::FortuneWheelPanel>();
    TypeOf<Wheel::Ui::WheelProgressBar>();
    // RegisterGiftTypes can also be called alone, so this call may meet types that are already
    // registered.
    RegisterGiftTypes();
}

void RegisterGiftTypes() {
    using engine::TypeOf;
    namespace Gifts = Korvo::Modules::Gifts;
    namespace Base = ::Modules::Core::Modules::Scripts::Base;
    namespace ModulesUi = ::Modules::Core::Modules::Scripts::UI;
    // From here down to CurrencyBonusProgressConfig, each enclosing config follows its nested
    // entry types.
    TypeOf<Gifts::CustomBonusProgressGiftConfigs::BonusProgressGiftLevelsConfig>();
    TypeOf<Gifts::CustomBonusProgressGiftConfigs::BonusProgressGiftIdsConfig>();
    TypeOf<Gifts::CustomBonusProgressGiftConfigs>();
    TypeOf<Gifts::BonusProgressGiftConfigs::BonusProgressGiftConfig>();
    TypeOf<Gifts::BonusProgressGiftConfigs>();
    TypeOf<Gifts::GiftsToIcons::GiftToIcons>();
    TypeOf<Gifts::GiftsToIcons>();
    TypeOf<Gifts::BonusGiftConfig::BonusGiftItem>();
    TypeOf<Gifts::BonusGiftConfig>();
    // The interface is listed ahead of BonusProgressGiftLevelProvider, whose Describe names it
    // through Interface.
    TypeOf<Gifts::IBonusProgressGiftLevelProvider>();
    TypeOf<Gifts::BonusProgressGiftLevelProvider>();
    // The two calculators are unrelated classes with similar methods, so each needs its own line.
    TypeOf<Gifts::CustomBonusLevelsController>();
    TypeOf<Gifts::BonusLevelsController>();
    TypeOf<Gifts::CurrencyBonusProgressConfig::CurrencyBonusProgressData>();
    TypeOf<Gifts::CurrencyBonusProgressConfig>();
    TypeOf<Gifts::CurrencyProgressGftModel>();
    // This class lives outside the Gifts namespace, so the alias cannot shorten its name.
    TypeOf<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator>();

    // Two parallel families follow, the Custom one and the plain one, each with its own arguments,
    // module, validator, UI and installer. A template added for one family does not cover the
    // other.
    TypeOf<Gifts::BonusProgressGiftModuleShowArgs>();
    TypeOf<Gifts::CustomBonusProgressGiftModuleShowArgs>();
    TypeOf<Base::ModuleWithArgs<Gifts::CustomBonusProgressGiftModuleShowArgs>>();
    TypeOf<Base::ModuleWithArgs<Gifts::BonusProgressGiftModuleShowArgs>>();
    TypeOf<Gifts::CustomBonusProgressGiftModule>();
    TypeOf<Gifts::BonusProgressGiftModule>();
    TypeOf<Base::ModuleShowValidatorArgs<Gifts::CustomBonusProgressGiftModuleShowArgs>>();
    TypeOf<Base::ModuleShowValidatorArgs<Gifts::BonusProgressGiftModuleShowArgs>>();
    TypeOf<Gifts::CustomValidator>();
    TypeOf<Gifts::Validator>();
    // The Custom module's three UI templates and its concrete UI come first, then the same four
    // for BonusProgressGiftModule.
    TypeOf<ModulesUi::DependedUi<Gifts::CustomBonusProgressGiftModule, Base::Module>>();
    TypeOf<ModulesUi::ModuleUi<Gifts::CustomBonusProgressGiftModule>>();
    TypeOf<ModulesUi::ModuleUiWithArgs<Gifts::CustomBonusProgressGiftModule, Gifts::CustomBonusProgressGiftModuleShowArgs>>();
    TypeOf<Gifts::Ui::CustomBonusProgressGiftUi>();
    TypeOf<ModulesUi::DependedUi<Gifts::BonusProgressGiftModule, Base::Module>>();
    TypeOf<ModulesUi::ModuleUi<Gifts::BonusProgressGiftModule>>();
    TypeOf<ModulesUi::ModuleUiWithArgs<Gifts::BonusProgressGiftModule, Gifts::BonusProgressGiftModuleShowArgs>>();
    TypeOf<Gifts::Ui::BonusProgressGiftUi>();
    TypeOf<Gifts::Debug::BonusProgressDebugShow>();
    TypeOf<Gifts::CustomBonusProgressInstaller>();
    TypeOf<Gifts::BonusProgressInstaller>();
}

}  // namespace Meta
