/*
 * Builds a shop tab's grid of item cells and puts them in acquisition order. The weapon set and
 * skin pages first gather configs that the tab does not list; CreateSortedItems then merges and
 * sorts both lists and hands them to the base CreateItems, which fills the cells and starts their
 * timed entrance. SortItems reorders the cells that already exist, without building them again.
 * Both paths take the order list from the game data model and leave m_items in grid order.
 */
#include "screens/shop/tabs/ShopGridUIElement.h"

#include <algorithm>
#include <string>

#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/utils/TransformExtension.h"
#include "meta/shop/AcquisitionOrder.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "screens/shop/tabs/ShopUIElement.h"

namespace Korvo::Modules::Shop::Ui {

namespace {
// Matches by id, not by pointer, so two config objects with one id count as the same item; null
// entries, which stand for empty cells, are passed over.
bool Lists(const std::vector<const ShopGridUIElement::Config*>& configs, const std::string& id) {
    return std::any_of(configs.begin(), configs.end(), [&id](const auto* c) { return c && c->Id() == id; });
}
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void ShopGridUIElement::Describe(engine::TypeBuilder<ShopGridUIElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopGridUIElement").Base<engine::Component>();
    t.Field("m_gridLayoutGroup", &ShopGridUIElement::m_gridLayoutGroup);
    t.Field("m_cellAppearanceFirstDelay", &ShopGridUIElement::m_cellAppearanceFirstDelay);
    t.Field("m_cellAppearanceDelay", &ShopGridUIElement::m_cellAppearanceDelay);
    t.Inject(&ShopGridUIElement::m_container);
}

void ShopGridUIElement::CreateItems(const std::vector<const Config*>& configs, bool) {
    m_items.clear();
    engine::GridLayoutGroup* grid = m_gridLayoutGroup.Get();
    engine::Transform& cells = grid ? grid->GetTransform() : GetTransform();
    TransformExtension::SetChildrenCount(cells, static_cast<int>(configs.size()));
    m_items = TransformExtension::GetActiveChildren<ShopUIElement>(cells);
    // The loop below indexes configs by cell, so there must not be more cells than configs.
    if (m_items.size() > configs.size()) m_items.resize(configs.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        ShopUIElement* cell = m_items[i];
        // Injection comes before Initialize, which already reads the cell's injected members, such
        // as the user for the owned look.
        if (m_container) m_container->InjectTree(cell->Object());
        // Every cell is built afresh, so it never shows the look of a config it held before.
        cell->Initialize(configs[i], false);
        cell->HideWidget(true);
        // With the default delays, cells 0, 1 and 2 show after 0.5, 0.6 and 0.7 seconds.
        // ShowAnimated starts no timer in an inactive hierarchy, so a cell there stays hidden.
        cell->ShowAnimated(m_cellAppearanceFirstDelay + m_cellAppearanceDelay * static_cast<float>(i));
    }
}

void ShopGridUIElement::SortItems() {}

void ShopGridUIElement::ClearItems() {
    for (ShopUIElement* cell : m_items)
        if (cell && cell->IsAlive()) cell->DeInitialize();
    m_items.clear();
}

void ShopGridUIElement::CreateSortedItems(std::vector<const Config*> configs, const std::vector<const Config*>& extras,
                                          const std::vector<std::string>& order, bool isAlbum) {
    configs.insert(configs.end(), extras.begin(), extras.end());
    SortByAcquisition(configs, order);
    // The qualified name skips virtual dispatch: a plain CreateItems call would reach the override
    // that called this method and recurse without end.
    ShopGridUIElement::CreateItems(configs, isAlbum);
}

// Sorts a copy of the cells' configs, then looks up each cell's index in it. With cells A, B, C
// and sorted configs C, A, B, cell C goes to placed[0] and sibling 1, A to sibling 2 and B to
// sibling 3.
void ShopGridUIElement::SortCells(const std::vector<std::string>& order) {
    std::vector<const Config*> sorted;
    for (const ShopUIElement* cell : m_items) sorted.push_back(cell->GetConfig());
    SortByAcquisition(sorted, order);
    std::vector<ShopUIElement*> placed(m_items.size(), nullptr);
    // Marks the places already taken, so that two cells with the same config, or two empty cells,
    // get separate places instead of one overwriting the other.
    std::vector<bool> used(m_items.size(), false);
    for (ShopUIElement* cell : m_items) {
        // The cell's place is its config's index in the sorted list (the first free one for equal configs).
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            if (used[k] || sorted[k] != cell->GetConfig()) continue;
            used[k] = true;
            placed[k] = cell;
            break;
        }
    }
    // Going upwards, each move lands behind the cells already placed and does not push them out of
    // position.
    for (std::size_t k = 0; k < placed.size(); ++k)
        // Sibling 0 stays the hidden template the grid clones its cells from.
        if (placed[k]) placed[k]->GetTransform().SetSiblingIndex(static_cast<int>(k) + 1);
    m_items.clear();
    for (ShopUIElement* cell : placed)
        if (cell) m_items.push_back(cell);
}

// ---- weapon sets ----

void WeaponSetShopGridElement::Describe(engine::TypeBuilder<WeaponSetShopGridElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.WeaponSetShopGridElement").Base<ShopGridUIElement>();
    t.Inject(&WeaponSetShopGridElement::m_gameDataModel);
    t.Inject(&WeaponSetShopGridElement::m_user);
    t.Inject(&WeaponSetShopGridElement::m_rewardsResources);
}

void WeaponSetShopGridElement::CreateItems(const std::vector<const Config*>& configs, bool isAlbum) {
    static const std::vector<std::string> kNone;
    const auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    // Without game data the empty list stands in: no extra passes the Contains test below, and the
    // tab's own configs are still shown.
    const std::vector<std::string>& order = data ? data->ShopItemsOrderWeaponSets : kNone;
    std::vector<const Config*> extras;
    if (m_rewardsResources)
        for (const auto* set : m_rewardsResources->GetGiftConfigs<WeaponSetShopItemConfig>()) {
            // The second Lists test keeps a set that the gift configs hold twice from getting two
            // cells.
            if (!set || Lists(configs, set->Id()) || Lists(extras, set->Id())) continue;
            if (m_user && m_user->GetItem(set->Id()) && Contains(order, set->Id())) extras.push_back(set);
        }
    CreateSortedItems(configs, extras, order, isAlbum);
}

void WeaponSetShopGridElement::SortItems() {
    const auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    // Without game data there is no order to apply, so the cells keep their places.
    if (data) SortCells(data->ShopItemsOrderWeaponSets);
}

// ---- skins ----

void PersonSkinShopGridElement::Describe(engine::TypeBuilder<PersonSkinShopGridElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.PersonSkinShopGridElement").Base<ShopGridUIElement>();
    t.Inject(&PersonSkinShopGridElement::m_gameDataModel);
    t.Inject(&PersonSkinShopGridElement::m_rewardsResources);
}

void PersonSkinShopGridElement::CreateItems(const std::vector<const Config*>& configs, bool isAlbum) {
    static const std::vector<std::string> kNone;
    const auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    const std::vector<std::string>& order = data ? data->ShopItemsOrderPersonSkins : kNone;
    std::vector<const Config*> extras;
    if (m_rewardsResources)
        for (const auto* skin : m_rewardsResources->GetGiftConfigs<PersonSkinShopItemConfig>()) {
            if (!skin || Lists(configs, skin->Id()) || Lists(extras, skin->Id())) continue;
            // Ownership is not asked here: a skin in the order list that the player no longer has
            // still gets a cell, which UpdateItem then shows locked.
            if (Contains(order, skin->Id())) extras.push_back(skin);
        }
    CreateSortedItems(configs, extras, order, isAlbum);
}

void PersonSkinShopGridElement::SortItems() {
    const auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    if (data) SortCells(data->ShopItemsOrderPersonSkins);
}

}  // namespace Korvo::Modules::Shop::Ui
