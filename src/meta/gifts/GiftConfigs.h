#pragma once
// The bonus progress gift's configuration assets (the game's marks and gift list, the framework's marks), the
// icon table shared by every gift screen, and the plain bonus gift reward.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "modules/model/item/Item.h"
#include "modules/rewards/RewardConfig.h"

namespace Korvo::Modules::Gifts {

/// The game's bar: the level marks, the gifts in offer order, and the length of one fill past the last mark.
class CustomBonusProgressGiftConfigs : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    class BonusProgressGiftLevelsConfig {
    public:
        int LevelNumber = 0;
        bool IsAd = true;  ///< the gift of this mark is claimed with a rewarded video
        static void Describe(engine::TypeBuilder<BonusProgressGiftLevelsConfig>& t);
    };
    class BonusProgressGiftIdsConfig {
    public:
        std::string GiftId;  ///< the id of a shop item config
        static void Describe(engine::TypeBuilder<BonusProgressGiftIdsConfig>& t);
    };

    /// What makes the marks unusable (no mark, a first mark below 2, marks not strictly ascending, a default
    /// delta below 1); nullopt when they are usable. An unusable config offers no gift.
    std::optional<std::string> Problem() const;
    /// Injection method: logs Problem() as an error once the asset is loaded and injected.
    void Init();

    static void Describe(engine::TypeBuilder<CustomBonusProgressGiftConfigs>& t);

    int DefaultDeltaLevels = 3;  ///< levels of one fill after the last mark
    std::vector<BonusProgressGiftLevelsConfig> BonusLevelNumbers;
    std::vector<BonusProgressGiftIdsConfig> BonusGiftIds;
};

/// The framework's bar: each mark names its own gift; nothing past the last mark.
class BonusProgressGiftConfigs {
public:
    class BonusProgressGiftConfig {
    public:
        int LevelNumber = 0;
        std::string GiftId;
        static void Describe(engine::TypeBuilder<BonusProgressGiftConfig>& t);
    };

    /// No mark, a first mark below 1 or marks not strictly ascending; nullopt when usable.
    std::optional<std::string> Problem() const;
    /// Injection method: logs Problem() as an error.
    void Init();

    static void Describe(engine::TypeBuilder<BonusProgressGiftConfigs>& t);

    std::vector<BonusProgressGiftConfig> BonusLevels;
};

/// Gift id to the bar's sprites and the gift's 3D model.
class GiftsToIcons {
public:
    class GiftToIcons {
    public:
        std::string ProgressBackgroundSprite;
        std::string ProgressFillSprite;
        std::string GiftId;
        engine::AssetRef<engine::TemplateAsset> GiftTemplate;  ///< the gift's 3D model
        static void Describe(engine::TypeBuilder<GiftToIcons>& t);
    };

    /// The entry of exactly `giftId` (ordinal); null when the gift has none.
    const GiftToIcons* Find(std::string_view giftId) const;
    /// Find(giftId), else the first entry (its bar sprites stand in); null for an empty table. Only the bar
    /// takes the stand-in: a model or an id is taken from Find alone.
    const GiftToIcons* GetIcons(std::string_view giftId) const;

    static void Describe(engine::TypeBuilder<GiftsToIcons>& t);

    std::vector<GiftToIcons> Configs;
};

/// A reward of a plain amount under the config's id.
class BonusGiftConfig final : public ::Modules::Core::Modules::Scripts::Rewards::RewardConfig {
public:
    /// Not equipable (the base's default).
    class BonusGiftItem final : public ::Modules::Core::Modules::Scripts::Model::Item::Item {
    public:
        static void Describe(engine::TypeBuilder<BonusGiftItem>& t);
    };

    /// A new BonusGiftItem with the config's id and Value m_value.
    std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> GetRewardItem() const override;
    static void Describe(engine::TypeBuilder<BonusGiftConfig>& t);

    int m_value = 0;
};

}  // namespace Korvo::Modules::Gifts
