/*
 * Defines the three concrete kinds of shop item: weapon sets, person skins and clothes. Each
 * registers its own fields on top of the shared base and builds its reward through NewItem, which
 * ties the granted item to the config by id. A person skin also refers to weapon set configs,
 * which it exposes as resolved pointers. The enumeration tables at the end give the names that go
 * with the numeric values.
 */
#include "meta/shop/items/ShopItemConfigs.h"

#include "engine/core/Format.h"
#include "modules/model/item/shop/ClothItem.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace {

using Base = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
using ItemPtr = std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem>;

// T must be default-constructible, offer SetId and SetValue, and convert to the item interface.
// The value 1.0 is set here for all three kinds, so a new kind built this way starts with the same
// amount.
template <class T>
ItemPtr NewItem(const std::string& id) {
    auto item = std::make_shared<T>();
    item->SetId(id);
    item->SetValue(1.0);
    return item;
}

}  // namespace

// ---- WeaponSetShopItemConfig ----

void WeaponSetShopItemConfig::Describe(engine::TypeBuilder<WeaponSetShopItemConfig>& t) {
    t.Name("WeaponSetShopItemConfig").Base<Base>();
    t.Field("m_weaponSet", &WeaponSetShopItemConfig::m_weaponSet);
    t.Field("m_iconShop", &WeaponSetShopItemConfig::m_iconShop);
    t.Field("m_rarity", &WeaponSetShopItemConfig::m_rarity);
    t.Field("m_bonusEffect", &WeaponSetShopItemConfig::m_bonusEffect);
    t.Field("m_have3DModel", &WeaponSetShopItemConfig::m_have3DModel);
    t.Field("m_gifModelTemplateReference", &WeaponSetShopItemConfig::m_gifModelTemplateReference);
    t.Field("m_rotateModel", &WeaponSetShopItemConfig::m_rotateModel);
}

// A fresh item is built on each call, so changing the result does not affect the config or an item
// returned earlier. It carries the config's id, which lets an owned item be matched back to its
// config.
ItemPtr WeaponSetShopItemConfig::GetRewardItem() const { return NewItem<WeaponSetItem>(Id()); }

std::string WeaponSetShopItemConfig::ToString() const {
    // The name is read from the asset behind the reference, not from the weapon set object.
    // Without an asset the text simply ends in "WeaponSet=]".
    const engine::Asset* set = m_weaponSet.GetAsset();
    return engine::Format("[WeaponSetShopItemConfig Id={0} WeaponSet={1}]", Id(), set ? set->Name() : std::string());
}

// ---- PersonSkinShopItemConfig ----

void PersonSkinShopItemConfig::Describe(engine::TypeBuilder<PersonSkinShopItemConfig>& t) {
    t.Name("PersonSkinShopItemConfig").Base<Base>();
    t.Field("m_weaponConfigs", &PersonSkinShopItemConfig::m_weaponConfigs);
    t.Field("m_iconShop", &PersonSkinShopItemConfig::m_iconShop);
    // This name and the next are both bound to one member, so either of them reaches the skin's
    // rarity.
    t.Field("personSkinRarity", &PersonSkinShopItemConfig::personSkinRarity);
    t.Field("m_rarity", &PersonSkinShopItemConfig::personSkinRarity);
}

std::vector<WeaponSetShopItemConfig*> PersonSkinShopItemConfig::WeaponConfigs() const {
    std::vector<WeaponSetShopItemConfig*> out;
    // Unresolved references are skipped, so callers get no nulls, but a position in the result may
    // differ from the one in m_weaponConfigs.
    for (const auto& ref : m_weaponConfigs)
        if (auto* config = ref.Get()) out.push_back(config);
    return out;
}

ItemPtr PersonSkinShopItemConfig::GetRewardItem() const { return NewItem<PersonSkinItem>(Id()); }

std::string PersonSkinShopItemConfig::ToString() const {
    std::string names;
    // This walks the raw references rather than WeaponConfigs(), so that unresolved ones appear in
    // the text too. The separator is added before every name but the first: two sets "A" and "B"
    // give "A, B".
    for (std::size_t i = 0; i < m_weaponConfigs.size(); ++i) {
        if (i) names += ", ";
        const WeaponSetShopItemConfig* config = m_weaponConfigs[i].Get();
        // An unresolved reference has no config to ask for an id, so its key is shown instead.
        names += config ? config->Id() : m_weaponConfigs[i].Key();
    }
    return "[PersonSkinShopItemConfig Id=" + Id() + " WeaponSets=[" + names + "]]";
}

// ---- ClothShopItemConfig ----

void ClothShopItemConfig::Describe(engine::TypeBuilder<ClothShopItemConfig>& t) {
    t.Name("ClothShopItemConfig").Base<Base>();
    t.Field("m_clothType", &ClothShopItemConfig::m_clothType);
    t.Field("m_starsRaiting", &ClothShopItemConfig::m_starsRaiting);
}

ItemPtr ClothShopItemConfig::GetRewardItem() const { return NewItem<ClothItem>(Id()); }

std::string ClothShopItemConfig::ToString() const { return "[ClothShopItemConfig Id=" + Id() + "]"; }

// ---- enumerations ----

std::span<const engine::EnumName> engine::EnumNames<WeaponSetShopItemConfig::WeaponRarityType>::Get() {
    // Here Epic ranks above Legend by number, which matters wherever a rarity value serves as an
    // index.
    static constexpr EnumName kNames[] = {{0, "Common"}, {1, "Special"}, {2, "Legend"}, {3, "Epic"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<WeaponSetShopItemConfig::WeaponBonusEffect>::Get() {
    // The combined effect's number is the sum of the two single ones: 1 + 2 = 3.
    static constexpr EnumName kNames[] = {
        {0, "Nothing"}, {1, "BreaksShield"}, {2, "BreaksSword"}, {3, "BreaksShieldAndSword"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<PersonSkinShopItemConfig::PersonSkinRarityType>::Get() {
    // Skin rarity is a separate enumeration with the same pairs as weapon rarity, so a change to
    // one table does not carry over to the other.
    static constexpr EnumName kNames[] = {{0, "Common"}, {1, "Special"}, {2, "Legend"}, {3, "Epic"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<ClothShopItemConfig::EClothType>::Get() {
    // Zero is a named value of its own, so a cloth with no type chosen still has a readable name.
    static constexpr EnumName kNames[] = {{0, "Undefined"}, {1, "Hat"}, {2, "Top"}, {3, "Bottom"}, {4, "Shoes"}};
    return kNames;
}
