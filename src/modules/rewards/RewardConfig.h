#pragma once
// The base of everything the player can be given (coins, weapon sets, person skins, clothes, gifts): a
// configuration asset whose id is its asset name and which makes a fresh inventory entry on request.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "modules/model/item/IItem.h"

namespace Modules::Core::Modules::Scripts::Rewards {

class RewardConfig {
public:
    virtual ~RewardConfig() = default;

    /// The asset's name (exact, case-sensitive everywhere); empty until the config was reached through a
    /// reference (Resolve) or named with SetIdFromName.
    const std::string& Id() const { return m_id; }
    /// Names the config after its asset. An empty name logs "SetIdFromName " followed by the text form.
    void SetIdFromName(std::string_view assetName);

    /// A new inventory entry for this reward; a new object on every call.
    virtual std::shared_ptr<Model::Item::IItem> GetRewardItem() const = 0;
    /// "[<class name>: <the config as JSON>]".
    virtual std::string ToString() const;
    /// Analytics parameters of the reward: "gift_id" = the id.
    virtual std::map<std::string, std::string> GetAnalyticsParams() const;

    /// The config behind `reference` (nullptr when unset or not a T), named after its asset on the way.
    template <class T>
    static T* Resolve(const engine::AssetRef<T>& reference);

    static void Describe(engine::TypeBuilder<RewardConfig>& t);

protected:
    RewardConfig() = default;

private:
    std::string m_id;  // not a saved field: it is the asset's name
};

template <class T>
T* RewardConfig::Resolve(const engine::AssetRef<T>& reference) {
    T* config = reference.Get();
    if (config && config->Id().empty()) {
        if (const engine::Asset* asset = reference.GetAsset()) config->SetIdFromName(asset->Name());
    }
    return config;
}

}  // namespace Modules::Core::Modules::Scripts::Rewards
