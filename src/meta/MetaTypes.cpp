#include "meta/MetaTypes.h"

#include "engine/core/TypeRegistry.h"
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
    TypeOf<::Configs::ItemStarViewConfig>();

    TypeOf<Shop::Model::Data>();
    TypeOf<Shop::Model::DataModel>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Shop::Model::DataModel>();

    TypeOf<Shop::ShopModuleShowArgs>();
    TypeOf<::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<Shop::ShopModuleShowArgs>>();
    TypeOf<Shop::ShopModule>();
    TypeOf<Shop::Validator>();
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
}

}  // namespace Meta
