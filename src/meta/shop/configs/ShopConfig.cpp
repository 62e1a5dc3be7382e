/*
 * Gives the shop's screens and policies a resolved view of asset references. Plain and album tabs
 * answer the same Items call, while albums add lookups by opening index, all built on
 * AlbumItemConfigs so that unresolved entries are filtered in one place. ShopConfig holds the tabs
 * and the next-item policy, and once it is injected itself it passes that policy on to the
 * container.
 */
#include "meta/shop/configs/ShopConfig.h"

#include "engine/assets/Asset.h"
#include "engine/di/Container.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"

namespace Korvo::Modules::Shop::Configs::Items {

void AlbumItemConfig::Describe(engine::TypeBuilder<AlbumItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.Items.AlbumItemConfig");
    t.Field("m_shopItemConfig", &AlbumItemConfig::m_shopItemConfig);
    t.Field("OpenIndex", &AlbumItemConfig::OpenIndex);
}

}  // namespace Korvo::Modules::Shop::Configs::Items

namespace Korvo::Modules::Shop::Configs {

using ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;

void ShopItemsConfigBase::Describe(engine::TypeBuilder<ShopItemsConfigBase>& t) {
    t.Name("Korvo.Modules.Shop.Configs.ShopItemsConfigBase");
    t.Field("m_isAlbum", &ShopItemsConfigBase::m_isAlbum);
}

void ShopItemsConfig::Describe(engine::TypeBuilder<ShopItemsConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.ShopItemsConfig").Base<ShopItemsConfigBase>();
    t.Field("m_items", &ShopItemsConfig::m_items);
}

std::vector<RewardConfig*> ShopItemsConfig::Items() const {
    std::vector<RewardConfig*> out;
    out.reserve(m_items.size());
    // Unresolved references stay in the list as null, so positions match m_items and callers must
    // test the pointers.
    for (const auto& ref : m_items) out.push_back(ref.Get());
    return out;
}

void AlbumItemsConfig::Describe(engine::TypeBuilder<AlbumItemsConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.AlbumItemsConfig").Base<ShopItemsConfigBase>();
    t.Field("m_items", &AlbumItemsConfig::m_items);
}

std::vector<RewardConfig*> AlbumItemsConfig::Items() const {
    std::vector<RewardConfig*> out;
    // The entry itself is non-null here, but its item config may be null and is passed on as such.
    // The result can be shorter than m_items, because unresolved entries are gone.
    for (Items::AlbumItemConfig* entry : AlbumItemConfigs()) out.push_back(entry->ShopItemConfig());
    return out;
}

std::vector<Items::AlbumItemConfig*> AlbumItemsConfig::AlbumItemConfigs() const {
    std::vector<Items::AlbumItemConfig*> out;
    out.reserve(m_items.size());
    for (const auto& ref : m_items)
        if (Items::AlbumItemConfig* entry = ref.Get()) out.push_back(entry);
    return out;
}

Items::AlbumItemConfig* AlbumItemsConfig::GetConfig(int index) const {
    // When several entries share the index, list order decides and the later ones are not
    // reachable through this call.
    for (Items::AlbumItemConfig* entry : AlbumItemConfigs())
        if (entry->OpenIndex == index) return entry;
    return nullptr;
}

std::vector<Items::AlbumItemConfig*> AlbumItemsConfig::GetAvailableConfigs(int index) const {
    std::vector<Items::AlbumItemConfig*> out;
    // For entries opening at 0, 1, 1 and 2, an index of 1 returns the last three.
    for (Items::AlbumItemConfig* entry : AlbumItemConfigs())
        if (entry->OpenIndex >= index) out.push_back(entry);
    return out;
}

void ShopConfig::Describe(engine::TypeBuilder<ShopConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.ShopConfig");
    t.Field("m_randomSpeed", &ShopConfig::m_randomSpeed);
    t.Field("m_randomLoop", &ShopConfig::m_randomLoop);
    t.Field("m_nextAlbumItemConfig", &ShopConfig::m_nextAlbumItemConfig);
    t.Field("m_tabs", &ShopConfig::m_tabs);
    // The container is optional, which is why InitFromContainer tests the pointer before using it.
    t.InjectOptional(&ShopConfig::m_injectedContainer);
    t.Init(&ShopConfig::InitFromContainer);
}

// The return type needs the Configs qualifier because, inside the class, this method's name hides
// the policy class of the same name.
Configs::NextAlbumItemConfig* ShopConfig::NextAlbumItemConfig() const { return m_nextAlbumItemConfig.Get(); }

ShopItemsConfigBase* ShopConfig::GetTabConfig(int index) const {
    // This check must come before the cast, where a negative index would wrap to a large unsigned
    // one.
    if (index < 0 || index >= TabsCount()) return nullptr;
    return m_tabs[static_cast<std::size_t>(index)].Get();
}

void ShopConfig::InitFromContainer() {
    if (m_injectedContainer) Init(*m_injectedContainer);
}

void ShopConfig::Init(engine::Container& container) {
    // By the asset's own class, so a derived policy gets its own members too.
    if (!NextAlbumItemConfig()) return;
    // The policy is queued just when its reference is backed by a ConfigAsset, which supplies both
    // the object and its class; with another kind of asset the cast gives null and nothing is
    // queued.
    if (const auto* asset = dynamic_cast<const engine::ConfigAsset*>(m_nextAlbumItemConfig.GetAsset()))
        container.QueueForInject(asset->Object(), asset->Class());
}

}  // namespace Korvo::Modules::Shop::Configs
