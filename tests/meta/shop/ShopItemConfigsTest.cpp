/*
 * Loads shop item configs from the asset files of the test data and checks the values they hold,
 * the items they grant and their debug text. The fixture first registers the types and then
 * indexes the data folder; each test then looks configs up by guid and casts them to the type it
 * expects. The parameterised text test shares that fixture but goes through the abstract base
 * type, so it also covers the choice of the concrete class at load time. The guids tie the tests
 * to the assets, so the two must change together.
 */
#include "meta/shop/items/ShopItemConfigs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/testing/TestRuntime.h"
#include "gameconfig/WeaponSet.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTypes.h"
#include "modules/model/item/shop/ClothItem.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace {

using Korvo::Modules::Shop::Configs::ShopPriceType;

class ShopItemConfigsTest : public ::testing::Test {
protected:
    // The types are registered before any asset is loaded, because the loader has to know a class
    // to create it. The TypeOf call drops its result and is made only for its effect. The data
    // path is formed by joining two adjacent string literals, so the macro must expand to a
    // literal.
    ShopItemConfigsTest() {
        engine::RegisterEngineTypes();
        Modules::Core::RegisterModulesTypes();
        engine::TypeOf<Configs::WeaponSet>();
        Korvo::Modules::Shop::RegisterShopItemTypes();
        m_catalogue.Index(POSEFIGHT_TEST_DATA "/meta/shop");
    }
    // Returns null when the guid is not in the catalogue, so the tests assert the pointers before
    // using them.
    template <class T>
    T* Config(const char* guid) {
        const engine::AssetLocation* location = m_catalogue.FindByGuid(guid);
        return location ? engine::AssetTraits<T>::Cast(m_catalogue.LoadNow(*location)) : nullptr;
    }

    engine::TestRuntime m_rt;
    // This reference is taken from the runtime, which must therefore stay declared above it.
    engine::AssetCatalogue& m_catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
};

// Each config grants a fresh item of its kind with its id and value 1; only skins and clothes are worn.
TEST_F(ShopItemConfigsTest, EachConfigGrantsAFreshItemOfItsKindAndOnlySkinsAndClothesAreWorn) {
    auto* weapons = Config<WeaponSetShopItemConfig>("e2a00000000000000000000000000002");
    auto* skin = Config<PersonSkinShopItemConfig>("e2a00000000000000000000000000004");
    auto* cloth = Config<ClothShopItemConfig>("e2a00000000000000000000000000006");
    ASSERT_TRUE(weapons && skin && cloth);

    const auto weaponItem = std::dynamic_pointer_cast<WeaponSetItem>(weapons->GetRewardItem());
    ASSERT_TRUE(weaponItem);
    EXPECT_EQ(weaponItem->Id(), "WeaponSetShopItemConfig_Pair");
    EXPECT_EQ(weaponItem->Value(), 1.0);
    // A granted set starts in no slot; placing it is a separate step after the grant.
    EXPECT_EQ(weaponItem->SlotIndex, -1);
    EXPECT_FALSE(weaponItem->IsEquipable());
    EXPECT_EQ(weaponItem->ToString(), "[WeaponSetItem Id=WeaponSetShopItemConfig_Pair SlotIndex=-1]");
    // The two shared pointers are compared by address. Both items are alive during the comparison,
    // so equal addresses could only mean a shared item.
    EXPECT_NE(weapons->GetRewardItem(), weapons->GetRewardItem()) << "a new item on every call";

    const auto skinItem = std::dynamic_pointer_cast<PersonSkinItem>(skin->GetRewardItem());
    ASSERT_TRUE(skinItem);
    EXPECT_EQ(skinItem->Id(), "PersonSkinShopItemConfig_girl_1");
    EXPECT_TRUE(skinItem->IsEquipable());
    const auto clothItem = std::dynamic_pointer_cast<ClothItem>(cloth->GetRewardItem());
    ASSERT_TRUE(clothItem);
    EXPECT_EQ(clothItem->Value(), 1.0);

    // The config answers for itself here, without creating an item. Its answer has to agree with
    // IsEquipable of the item it grants, as checked above for the weapon set and the skin.
    EXPECT_FALSE(weapons->CanEquip());
    EXPECT_TRUE(skin->CanEquip());
    EXPECT_TRUE(cloth->CanEquip());
}

TEST_F(ShopItemConfigsTest, FieldsLeftOutOfTheAssetKeepTheDefaultsOfANewConfig) {
    auto* weapons = Config<WeaponSetShopItemConfig>("e2a00000000000000000000000000002");
    auto* cloth = Config<ClothShopItemConfig>("e2a00000000000000000000000000006");
    ASSERT_TRUE(weapons && cloth);
    EXPECT_EQ(weapons->PriceType, ShopPriceType::Coins);
    EXPECT_EQ(weapons->Price, 250.0);
    EXPECT_FALSE(weapons->IsDefault);
    EXPECT_EQ(weapons->Rarity(), WeaponSetShopItemConfig::WeaponRarityType::Legend);
    EXPECT_EQ(weapons->BonusEffect(), WeaponSetShopItemConfig::WeaponBonusEffect::BreaksShieldAndSword);
    EXPECT_FALSE(weapons->Have3DModel());
    ASSERT_TRUE(weapons->WeaponSet());
    EXPECT_EQ(cloth->ClothType(), ClothShopItemConfig::EClothType::Hat);
    EXPECT_EQ(cloth->StarsRaiting(), 1);
    // This asset gives its own price type, so the check shows that the field is read and that the
    // Coins above is a default, not a fixed value.
    EXPECT_EQ(Config<WeaponSetShopItemConfig>("e2a00000000000000000000000000003")->PriceType, ShopPriceType::Rewarded);
}

TEST_F(ShopItemConfigsTest, ASkinListsItsWeaponSetsAndReadsItsRarityUnderEitherName) {
    auto* withSets = Config<PersonSkinShopItemConfig>("e2a00000000000000000000000000004");
    auto* formerName = Config<PersonSkinShopItemConfig>("e2a00000000000000000000000000005");
    ASSERT_TRUE(withSets && formerName);
    ASSERT_EQ(withSets->WeaponConfigs().size(), 2u);
    // The references are resolved to loaded configs and keep the order of the asset.
    EXPECT_EQ(withSets->WeaponConfigs()[1]->Id(), "WeaponSetShopItemConfig_Plain");
    EXPECT_EQ(withSets->PersonSkinRarity(), PersonSkinShopItemConfig::PersonSkinRarityType::Epic);
    EXPECT_EQ(formerName->PersonSkinRarity(), PersonSkinShopItemConfig::PersonSkinRarityType::Special);
    // The count covers everything logged in this test so far, so a warning from loading either
    // skin or its weapon sets would fail it too.
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Warning), 0u) << "m_rarity is a known name";
}

struct TextCase {
    const char* name;
    const char* guid;
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class ShopItemConfigTextTest : public ShopItemConfigsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ShopItemConfigTextTest, DebugTextNamesTheConfigAndWhatItHolds) {
    // The location is asserted apart from the loaded config, so a guid missing from the catalogue
    // and a failed load or cast show up as different failures.
    const engine::AssetLocation* location = m_catalogue.FindByGuid(GetParam().guid);
    ASSERT_TRUE(location);
    auto* config = engine::AssetTraits<Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig>::Cast(
        m_catalogue.LoadNow(*location));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ToString(), GetParam().expected);
}

// A skin's weapon sets are listed by id with a comma and a space between them, and a skin without
// any still prints an empty pair of brackets.
INSTANTIATE_TEST_SUITE_P(
    Configs, ShopItemConfigTextTest,
    ::testing::Values(
        TextCase{"WeaponSet", "e2a00000000000000000000000000002",
                 "[WeaponSetShopItemConfig Id=WeaponSetShopItemConfig_Pair WeaponSet=Set_Pair]"},
        TextCase{"SkinWithSets", "e2a00000000000000000000000000004",
                 "[PersonSkinShopItemConfig Id=PersonSkinShopItemConfig_girl_1 "
                 "WeaponSets=[WeaponSetShopItemConfig_Pair, WeaponSetShopItemConfig_Plain]]"},
        TextCase{"SkinWithoutSets", "e2a00000000000000000000000000005",
                 "[PersonSkinShopItemConfig Id=PersonSkinShopItemConfig_girl_2 WeaponSets=[]]"},
        TextCase{"Cloth", "e2a00000000000000000000000000006", "[ClothShopItemConfig Id=ClothShopItemConfig_Cap]"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
