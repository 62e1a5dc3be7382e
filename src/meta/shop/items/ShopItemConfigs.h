#pragma once
// The three kinds of shop item config: a weapon set, a person skin (with the weapon sets that come with it) and
// a piece of clothing. Each grants a fresh inventory item with its id and value 1.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"
#include "gameconfig/WeaponSet.h"
#include "meta/shop/items/AbstractShopItemConfig.h"

class WeaponSetShopItemConfig final : public Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig {
public:
    enum class WeaponRarityType : int { Common = 0, Special = 1, Legend = 2, Epic = 3 };
    /// What the set breaks, shown as icons and as an animated preview.
    enum class WeaponBonusEffect : int { Nothing = 0, BreaksShield = 1, BreaksSword = 2, BreaksShieldAndSword = 3 };

    /// The hand items a fighter takes when this set is chosen; null when the asset names none.
    Configs::WeaponSet* WeaponSet() const { return m_weaponSet.Get(); }
    const std::string& IconShop() const { return m_iconShop; }
    WeaponRarityType Rarity() const { return m_rarity; }
    WeaponBonusEffect BonusEffect() const { return m_bonusEffect; }
    bool Have3DModel() const { return m_have3DModel; }
    const engine::AssetRef<engine::TemplateAsset>& GifModelTemplateReference() const {
        return m_gifModelTemplateReference;
    }
    bool RotateModel() const { return m_rotateModel; }

    /// A new WeaponSetItem: the config's id, value 1, slot index -1.
    std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem> GetRewardItem() const override;
    /// "[WeaponSetShopItemConfig Id=<id> WeaponSet=<weapon set asset name>]".
    std::string ToString() const override;

    static void Describe(engine::TypeBuilder<WeaponSetShopItemConfig>& t);

    engine::AssetRef<Configs::WeaponSet> m_weaponSet;
    std::string m_iconShop;  ///< sprite name on a fortune-wheel sector
    WeaponRarityType m_rarity = WeaponRarityType::Common;
    WeaponBonusEffect m_bonusEffect = WeaponBonusEffect::Nothing;
    bool m_have3DModel = false;
    engine::AssetRef<engine::TemplateAsset> m_gifModelTemplateReference;  ///< set only with m_have3DModel
    bool m_rotateModel = false;
};

class PersonSkinShopItemConfig final : public Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig {
public:
    enum class PersonSkinRarityType : int { Common = 0, Special = 1, Legend = 2, Epic = 3 };

    /// The weapon sets that come with the skin, in asset order (entries that did not resolve are left out).
    std::vector<WeaponSetShopItemConfig*> WeaponConfigs() const;
    const std::string& IconShop() const { return m_iconShop; }
    PersonSkinRarityType PersonSkinRarity() const { return personSkinRarity; }

    /// A new PersonSkinItem (equipable): the config's id, value 1.
    std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem> GetRewardItem() const override;
    /// "[PersonSkinShopItemConfig Id=<id> WeaponSets=[<id>, <id>]]".
    std::string ToString() const override;

    static void Describe(engine::TypeBuilder<PersonSkinShopItemConfig>& t);

    std::vector<engine::AssetRef<WeaponSetShopItemConfig>> m_weaponConfigs;
    std::string m_iconShop;  ///< sprite name on a fortune-wheel sector
    /// Assets that stored it under its former name m_rarity still load it.
    PersonSkinRarityType personSkinRarity = PersonSkinRarityType::Common;
};

class ClothShopItemConfig final : public Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig {
public:
    /// The body place; one worn piece per type.
    enum class EClothType : int { Undefined = 0, Hat = 1, Top = 2, Bottom = 3, Shoes = 4 };

    EClothType ClothType() const { return m_clothType; }
    /// The style stars the piece is worth.
    int StarsRaiting() const { return m_starsRaiting; }

    /// A new ClothItem (equipable): the config's id, value 1.
    std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem> GetRewardItem() const override;
    /// "[ClothShopItemConfig Id=<id>]".
    std::string ToString() const override;

    static void Describe(engine::TypeBuilder<ClothShopItemConfig>& t);

    EClothType m_clothType = EClothType::Undefined;
    int m_starsRaiting = 1;
};

/// The shop's tab indexes.
class ShopTabIndexes final {
public:
    static constexpr int WEAPON_TAB_INDEX = 0;
    static constexpr int PERSON_SKIN_TAB_INDEX = 1;
};

template <>
struct engine::EnumNames<WeaponSetShopItemConfig::WeaponRarityType> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<WeaponSetShopItemConfig::WeaponBonusEffect> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<PersonSkinShopItemConfig::PersonSkinRarityType> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<ClothShopItemConfig::EClothType> {
    static std::span<const EnumName> Get();
};
