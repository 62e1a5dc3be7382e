#pragma once
// The base of everything the player can be given (coins, weapon sets, person skins, clothes, gifts): a
// configuration asset whose id is its asset name and which makes a fresh inventory entry on request.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/TypeRegistry.h"
#include "modules/model/item/IItem.h"

namespace Modules::Core::Modules::Scripts::Rewards {

class RewardConfig {
public:
    virtual ~RewardConfig() = default;

    /// The name of the asset the config was read from (exact, case-sensitive everywhere), however it is reached
    /// (a table row, a reference in a field, a catalogue load); empty for a config made in code until
    /// SetIdFromName names it.
    const std::string& Id() const { return m_id; }
    /// Names the config after its asset. An empty name logs "SetIdFromName " followed by the text form.
    void SetIdFromName(std::string_view assetName);

    /// A new inventory entry for this reward; a new object on every call.
    virtual std::shared_ptr<Model::Item::IItem> GetRewardItem() const = 0;
    /// "[<class name>: <the config as JSON>]".
    virtual std::string ToString() const;
    /// Analytics parameters of the reward: "gift_id" = the id.
    virtual std::map<std::string, std::string> GetAnalyticsParams() const;

    static void Describe(engine::TypeBuilder<RewardConfig>& t);

protected:
    RewardConfig() = default;

private:
    void OnAssetRead(const engine::Asset& asset) { SetIdFromName(asset.Name()); }

    std::string m_id;  // not a saved field: it is the asset's name
};

}  // namespace Modules::Core::Modules::Scripts::Rewards
