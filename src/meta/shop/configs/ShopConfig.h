#pragma once
// The shop's content: its tabs (plain lists of reward configs, or albums of shop items with an opening order),
// the policy that picks an album's next item, and the timing of the framework shop's random-open highlight.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/rewards/RewardConfig.h"

namespace engine {
class Container;
}

namespace Korvo::Modules::Shop::Configs::Items {

/// One entry of an album (an asset of its own): a shop item and its place in the album's opening order. Several
/// entries may share an OpenIndex; the random policies choose among them.
class AlbumItemConfig {
public:
    /// The entry's shop item; null when the asset names none.
    AbstractShopItemConfig* ShopItemConfig() const { return m_shopItemConfig.Get(); }

    static void Describe(engine::TypeBuilder<AlbumItemConfig>& t);

    engine::AssetRef<AbstractShopItemConfig> m_shopItemConfig;
    int OpenIndex = 0;
};

}  // namespace Korvo::Modules::Shop::Configs::Items

namespace Korvo::Modules::Shop::Configs {

class NextAlbumItemConfig;

/// A tab of the shop: its reward configs in tab order.
class ShopItemsConfigBase {
public:
    virtual ~ShopItemsConfigBase() = default;

    bool IsAlbum() const { return m_isAlbum; }
    /// The tab's reward configs in tab order (null entries for references that did not resolve).
    virtual std::vector<::Modules::Core::Modules::Scripts::Rewards::RewardConfig*> Items() const = 0;

    static void Describe(engine::TypeBuilder<ShopItemsConfigBase>& t);

    bool m_isAlbum = false;

protected:
    ShopItemsConfigBase() = default;
};

/// A plain tab.
class ShopItemsConfig final : public ShopItemsConfigBase {
public:
    ShopItemsConfig() { m_isAlbum = false; }

    std::vector<::Modules::Core::Modules::Scripts::Rewards::RewardConfig*> Items() const override;

    static void Describe(engine::TypeBuilder<ShopItemsConfig>& t);

    std::vector<engine::AssetRef<::Modules::Core::Modules::Scripts::Rewards::RewardConfig>> m_items;
};

/// An album tab: an ordered offer list whose next item a policy hands out.
class AlbumItemsConfig final : public ShopItemsConfigBase {
public:
    AlbumItemsConfig() { m_isAlbum = true; }

    /// Each entry's shop item config, in entry order; a new list on every call.
    std::vector<::Modules::Core::Modules::Scripts::Rewards::RewardConfig*> Items() const override;
    /// The entries in list order (entries that did not resolve are left out).
    std::vector<Items::AlbumItemConfig*> AlbumItemConfigs() const;
    /// The first entry, in list order, whose OpenIndex equals `index`; null when no entry carries it.
    Items::AlbumItemConfig* GetConfig(int index) const;
    /// The entries whose OpenIndex is at least `index`, in list order.
    std::vector<Items::AlbumItemConfig*> GetAvailableConfigs(int index) const;

    static void Describe(engine::TypeBuilder<AlbumItemsConfig>& t);

    std::vector<engine::AssetRef<Items::AlbumItemConfig>> m_items;
};

class ShopConfig {
public:
    float RandomSpeed() const { return m_randomSpeed; }
    int RandomLoop() const { return m_randomLoop; }
    /// The next-item policy; null when the asset names none.
    Configs::NextAlbumItemConfig* NextAlbumItemConfig() const;
    int TabsCount() const { return static_cast<int>(m_tabs.size()); }
    /// The tab at `index`; null for an index outside the list or a tab that did not resolve.
    ShopItemsConfigBase* GetTabConfig(int index) const;

    /// Run when the container injects the config: queues the policy for injection into the same container, so
    /// the policy gets its members without being bound itself.
    void Init(engine::Container& container);

    static void Describe(engine::TypeBuilder<ShopConfig>& t);

    float m_randomSpeed = 0.25f;  ///< seconds between two hops of the framework shop's random-open highlight
    int m_randomLoop = 5;         ///< hops of that highlight before it settles on the new item
    engine::AssetRef<Configs::NextAlbumItemConfig> m_nextAlbumItemConfig;
    std::vector<engine::AssetRef<ShopItemsConfigBase>> m_tabs;

private:
    void InitFromContainer();
    engine::Container* m_injectedContainer = nullptr;
};

}  // namespace Korvo::Modules::Shop::Configs
