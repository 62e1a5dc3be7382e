/*
 * Gives the user the default items they lack, in two variants that load the stored state, walk a
 * set of configs, add what is not owned and save at the end. One walks the shop's tabs; the other
 * walks the configs held by the rewards resources manager and also maintains weapon slots and two
 * acquisition lists. Ownership is tested by id before each addition, so a later run adds nothing
 * for an item still owned.
 */
#include "meta/shop/DefaultItemsInstaller.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "gameconfig/GameConfig.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace Korvo::Modules::Shop {

using Configs::Items::AbstractShopItemConfig;

namespace {

using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;

bool Owns(const UserT& user, const std::string& id) { return user.GetItem(id) != nullptr; }

// Wears a second fresh item of the config when no worn item has the new item's class.
void WearWhenNoneOfItsClass(UserT& user, const AbstractShopItemConfig& config,
                            const ::Modules::Core::Modules::Scripts::Model::Item::IItem& item) {
    // typeid of a reference to a polymorphic object gives the object's real class, not IItem. Once
    // an item of a class is worn, later defaults of that class are added but left unworn.
    if (user.GetEquippedItem(typeid(item))) return;
    user.EquipItem(config.GetRewardItem(), true);
}

// An id already listed keeps its place, which matters because the list's order is the order of
// acquisition.
void AppendMissing(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

void DefaultItemsInstaller::Describe(engine::TypeBuilder<DefaultItemsInstaller>& t) {
    t.Name("Korvo.Modules.Shop.DefaultItemsInstaller").Interface<engine::di::IInitializable>();
    t.Inject(&DefaultItemsInstaller::m_user);
    t.Inject(&DefaultItemsInstaller::m_shopConfig);
}

void DefaultItemsInstaller::Initialize() {
    if (!m_user || !m_shopConfig) return;
    // Comes before the ownership tests, which have to see the stored inventory.
    m_user->Load();
    for (int tab = 0; tab < m_shopConfig->TabsCount(); ++tab) {
        const Configs::ShopItemsConfigBase* config = m_shopConfig->GetTabConfig(tab);
        if (!config) continue;
        for (auto* reward : config->Items()) {
            auto* item = dynamic_cast<AbstractShopItemConfig*>(reward);
            // The cast turns a reward that is not a shop item, or a null entry, into null, and the
            // null test has to stand before the two uses of `item`.
            if (!item || !item->IsDefault || Owns(*m_user, item->Id())) continue;
            auto added = item->GetRewardItem();
            if (!added) continue;
            // Both flags are false here, where ShopModule's purchases and GiftGrants pass true;
            // wearing is decided separately by the next line.
            m_user->AddItem(added, false, false);
            WearWhenNoneOfItsClass(*m_user, *item, *added);
        }
    }
    m_user->Save();
}

void CustomDefaultItemsInstaller::Describe(engine::TypeBuilder<CustomDefaultItemsInstaller>& t) {
    t.Name("Korvo.Modules.Shop.CustomDefaultItemsInstaller").Interface<engine::di::IInitializable>();
    t.Inject(&CustomDefaultItemsInstaller::m_user);
    t.Inject(&CustomDefaultItemsInstaller::m_gameConfig);
    t.Inject(&CustomDefaultItemsInstaller::m_gameDataModel);
    t.Inject(&CustomDefaultItemsInstaller::m_rewardsResources);
}

void CustomDefaultItemsInstaller::Initialize() {
    if (!m_user || !m_gameConfig || !m_gameDataModel || !m_rewardsResources) return;
    m_user->Load();
    m_gameDataModel->Load();
    auto* data = m_gameDataModel->Data();
    // Leaves before both saves, so without game data nothing is granted or written.
    if (!data) return;
    const int slots = m_gameConfig->WeaponSetSlotsCount();

    for (AbstractShopItemConfig* config : m_rewardsResources->GetGiftConfigs<AbstractShopItemConfig>()) {
        if (!config || !config->IsDefault || Owns(*m_user, config->Id())) continue;
        auto item = config->GetRewardItem();
        if (!item) continue;
        m_user->AddItem(item, false, false);
        // The reference stays valid because `item` holds the object until the end of the
        // iteration.
        const auto& added = *item;
        if (added.IsEquipable()) {
            WearWhenNoneOfItsClass(*m_user, *config, added);
            // An exact class test: an equipable item of another class, even one derived from
            // PersonSkinItem, is not listed by this line.
            if (typeid(added) == typeid(PersonSkinItem)) data->ShopItemsOrderPersonSkins.push_back(config->Id());
        } else if (auto set = std::dynamic_pointer_cast<WeaponSetItem>(item)) {
            // Reached only by items that are not equipable. The new object itself is handed over
            // here, while GiftGrants places by id.
            WeaponSetSlots::Place(*m_user, *set, WeaponSetGrantPath::DefaultItems, slots);
            data->ShopItemsOrderWeaponSets.push_back(config->Id());
        }
    }

    // Items obtained by a path that did not list them join the lists, so the grids and the next-item policy see
    // them.
    for (const auto* skin : m_rewardsResources->GetGiftConfigs<PersonSkinShopItemConfig>())
        if (skin && Owns(*m_user, skin->Id())) AppendMissing(data->ShopItemsOrderPersonSkins, skin->Id());
    // Runs after the grants, so ids listed above are found and not doubled; missing ones go to the
    // end in the order the manager returns them. If it returns the owned sets a, b, c and the list
    // holds b, the result is b, a, c.
    for (const auto* set : m_rewardsResources->GetGiftConfigs<WeaponSetShopItemConfig>())
        if (set && Owns(*m_user, set->Id())) AppendMissing(data->ShopItemsOrderWeaponSets, set->Id());

    m_gameDataModel->Save();
    m_user->Save();
}

}  // namespace Korvo::Modules::Shop
