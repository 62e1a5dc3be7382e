#pragma once
// The rule that picks an album's next item: an abstract base, a strictly ordered one with a saved position, the
// framework's ordered-random one and the game's, which also skips what was obtained or is reserved elsewhere.
// Policies are config assets; ShopConfig queues its policy for injection.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "meta/shop/configs/ShopConfig.h"

namespace engine {
class Runtime;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Korvo::Modules::Shop::Model {
class DataModel;
}
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace Korvo::Modules::Shop::Configs {

class NextAlbumItemConfig : public ::Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// The album's next entry to hand out; null when there is nothing left.
    virtual Items::AlbumItemConfig* GetNextAlbumItem(const AlbumItemsConfig& album) = 0;
    /// Called with an entry the screen handed out for free; nothing in the base.
    virtual void ApplyAlbumItem(Items::AlbumItemConfig* entry);

    static void Describe(engine::TypeBuilder<NextAlbumItemConfig>& t);

protected:
    NextAlbumItemConfig() = default;
};

/// Hands out the entry whose OpenIndex is the saved AlbumIndex, whatever the player owns.
class OrderedNextAlbumItemConfig final : public NextAlbumItemConfig {
public:
    /// GetConfig(AlbumIndex) while AlbumIndex is below the album's entry count; else null.
    Items::AlbumItemConfig* GetNextAlbumItem(const AlbumItemsConfig& album) override;
    /// AlbumIndex += 1 (whatever the entry), then the shop record is saved.
    void ApplyAlbumItem(Items::AlbumItemConfig* entry) override;

    static void Describe(engine::TypeBuilder<OrderedNextAlbumItemConfig>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Model::DataModel* m_shopData = nullptr;                                   // injected
};

/// The lowest opening index among the entries that are not free and not owned; one of them at random when
/// several share it.
class OrderedRandomNextAlbumItemConfig : public NextAlbumItemConfig {
public:
    Items::AlbumItemConfig* GetNextAlbumItem(const AlbumItemsConfig& album) override;

    static void Describe(engine::TypeBuilder<OrderedRandomNextAlbumItemConfig>& t);

protected:
    /// Whether the entry's item may be handed out: not free and not owned.
    virtual bool IsCandidate(const Items::AbstractShopItemConfig& config) const;
    /// Among the candidates of the lowest opening index: the only one without a draw, else a uniform draw.
    Items::AlbumItemConfig* PickLowest(const std::vector<Items::AlbumItemConfig*>& candidates);

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Random::IRandomSource* m_random = nullptr;                                // injected when bound
    engine::Runtime* m_runtime = nullptr;                                     // injected when bound
};

/// The game's policy: as the framework's, skipping also what the acquisition lists hold and what the fortune
/// wheel and the bonus progress gift have reserved.
class CustomOrderedRandomNextAlbumItemConfig final : public OrderedRandomNextAlbumItemConfig {
public:
    static void Describe(engine::TypeBuilder<CustomOrderedRandomNextAlbumItemConfig>& t);

protected:
    bool IsCandidate(const Items::AbstractShopItemConfig& config) const override;

private:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
};

}  // namespace Korvo::Modules::Shop::Configs
