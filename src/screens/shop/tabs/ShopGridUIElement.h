#pragma once
// A page of the shop screen: a grid of item cells built from a tab's configs, in the order the player obtained
// them (then those never obtained), each cell appearing m_cellAppearanceDelay after the one before.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class GridLayoutGroup;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::Shop::Ui {

class ShopUIElement;

class ShopGridUIElement : public engine::Component {
public:
    using Config = Configs::Items::AbstractShopItemConfig;

    /// One cell per config (a none config gives an empty cell), cloned from the grid's first child: each is
    /// injected, initialised, hidden at once and shown after m_cellAppearanceFirstDelay + m_cellAppearanceDelay * i.
    virtual void CreateItems(const std::vector<const Config*>& configs, bool isAlbum);
    /// Moves the cells into acquisition order (the base does nothing).
    virtual void SortItems();
    /// DeInitialize on every cell, then no cells.
    void ClearItems();
    /// The cells in grid order.
    const std::vector<ShopUIElement*>& Items() const { return m_items; }
    engine::GridLayoutGroup* Grid() const { return m_gridLayoutGroup.Get(); }

    static void Describe(engine::TypeBuilder<ShopGridUIElement>& t);

protected:
    ShopGridUIElement() = default;

    /// The tab's configs, the extras of the kind appended, sorted by `order`, then the base step.
    void CreateSortedItems(std::vector<const Config*> configs, const std::vector<const Config*>& extras,
                           const std::vector<std::string>& order, bool isAlbum);
    /// Reorders the cells by `order`.
    void SortCells(const std::vector<std::string>& order);

    engine::Handle<engine::GridLayoutGroup> m_gridLayoutGroup;
    float m_cellAppearanceFirstDelay = 0.5f;  ///< seconds before the first cell shows
    float m_cellAppearanceDelay = 0.1f;       ///< seconds between two cells
    std::vector<ShopUIElement*> m_items;       // children of the grid; valid while the page lives
    engine::Container* m_container = nullptr;  // injected
};

/// The weapon sets' page: it adds the sets the player owns and has obtained but the tab does not list.
class WeaponSetShopGridElement final : public ShopGridUIElement {
public:
    void CreateItems(const std::vector<const Config*>& configs, bool isAlbum) override;
    void SortItems() override;
    static void Describe(engine::TypeBuilder<WeaponSetShopGridElement>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;      // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                            // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected
};

/// The skins' page: it adds the skins obtained (owned now or not) that the tab does not list.
class PersonSkinShopGridElement final : public ShopGridUIElement {
public:
    void CreateItems(const std::vector<const Config*>& configs, bool isAlbum) override;
    void SortItems() override;
    static void Describe(engine::TypeBuilder<PersonSkinShopGridElement>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;      // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected
};

}  // namespace Korvo::Modules::Shop::Ui
