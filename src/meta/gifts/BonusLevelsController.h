#pragma once
// The bonus progress bar's calculators: the game's (marks with a free/video flag, a gift list walked by the
// saved index, a repeating fill past the last mark) and the framework's (each mark names its gift). The bar is
// never stored: it is computed from the number of the level just completed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "meta/gifts/GiftConfigs.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::Item {
class IItem;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}

namespace Korvo::Modules::Gifts {

/// The number of the level the result screens are about.
class IBonusProgressGiftLevelProvider {
public:
    virtual ~IBonusProgressGiftLevelProvider() = default;
    virtual int CurrentLevelNumber() const = 0;
    static void Describe(engine::TypeBuilder<IBonusProgressGiftLevelProvider>& t);
};

/// The player's CurrentLevelNumber, which still names the level just completed while the result screens show
/// (the game flow raises it at the next level start).
class BonusProgressGiftLevelProvider final : public IBonusProgressGiftLevelProvider {
public:
    int CurrentLevelNumber() const override;
    static void Describe(engine::TypeBuilder<BonusProgressGiftLevelProvider>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
};

/// One fill of the bar: `Level` levels long, `Passed` of them done before this level. Full (the offer) when this
/// level completes the fill, decided in integers.
struct BonusFill {
    int Level = 1;
    int Passed = 0;
    float CurrentProgress = 0.0f;  ///< 0..1, the bar before this level
    float NextProgress = 0.0f;     ///< 0..1, the bar after it (capped at 1)
    bool IsFull() const { return Passed + 1 >= Level; }
    static BonusFill Of(int level, int passed);
};

class CustomBonusLevelsController {
public:
    using User = ::Modules::Core::Modules::Scripts::Model::User::User;
    using GameDataModel = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
    using IdsConfig = CustomBonusProgressGiftConfigs::BonusProgressGiftIdsConfig;

    class BonusLevelProgress : public BonusFill {
    public:
        bool IsAd = true;
        IdsConfig Config;                                    ///< the target gift
        const GiftsToIcons::GiftToIcons* ConfigIcons = nullptr;  ///< its bar sprites (first entry's when it has none)
        /// The target's own icon entry; null when it has none (then it shows no model).
        const GiftsToIcons::GiftToIcons* OwnIcons = nullptr;
    };

    /// Null when the config is unusable (CustomBonusProgressGiftConfigs::Problem) or every gift is owned as a
    /// weapon set or a skin. Otherwise picks the target (the saved index among the gifts not owned, reset to 0
    /// when past them), writes CurrentBonusProgressGiftId and saves GameData on every call.
    std::shared_ptr<BonusLevelProgress> GetBonusLevelProgress(int completedLevel);
    /// The gifts of the list the player owns neither as a weapon set nor as a skin, in list order.
    std::vector<IdsConfig> Candidates() const;
    /// The gifts not owned as weapon sets (skins are not looked at), in list order: the grant and skip steps
    /// pick the next target from these.
    std::vector<IdsConfig> CandidatesByWeaponSets() const;
    /// The offer at a full bar was shown: the target joins PassedBonusProgressGiftIds (once); saves GameData.
    void MarkOffered();
    /// Grants the target gift of `completedLevel`: the reward config of its id from `rewards` (a warning and no
    /// grant without one), placed and listed as the bonus gift places sets, "game_get_item" sent, then the next
    /// target chosen and GameData saved. Returns the granted item, null when nothing was granted.
    std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> ApplyGift(
        int completedLevel, const ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager& rewards,
        int slotsCount, Korvo::Core::Platform::Interfaces::IAnalytics* analytics);
    /// The player declined: the index moves past the target, the target becomes the gift at the new index (the
    /// index back to 0 past the end; an empty id when none is left); saves GameData.
    void SkipGift();
    /// The largest mark; 0 without marks.
    int MaxLevel() const;
    bool HasAnyNextBonusLevel(int levelNumber) const;

    static void Describe(engine::TypeBuilder<CustomBonusLevelsController>& t);

    GiftsToIcons* GiftsToIconsConfig = nullptr;              // injected ("GiftsToIcons")
    CustomBonusProgressGiftConfigs* BonusLevelConfig = nullptr;  // injected
    User* UserModel = nullptr;                               // injected ("User")
    GameDataModel* GameData = nullptr;                       // injected ("GameDataModel")
};

/// The framework's calculator: remembers the answer of the last level asked.
class BonusLevelsController {
public:
    using MarkConfig = BonusProgressGiftConfigs::BonusProgressGiftConfig;

    class BonusLevelProgress : public BonusFill {
    public:
        MarkConfig Config;
        const GiftsToIcons::GiftToIcons* ConfigIcons = nullptr;
        const GiftsToIcons::GiftToIcons* OwnIcons = nullptr;
    };

    /// Null past the last mark or with unusable marks; the same record again for the same level.
    std::shared_ptr<BonusLevelProgress> GetBonusLevelProgress(int completedLevel);
    int MaxLevel() const;
    bool HasAnyNextBonusLevel(int levelNumber) const;
    const GiftsToIcons* LevelGiftsToIcons() const { return m_giftsToIcons; }

    static void Describe(engine::TypeBuilder<BonusLevelsController>& t);

private:
    BonusProgressGiftConfigs* m_bonusLevelConfig = nullptr;  // injected
    GiftsToIcons* m_giftsToIcons = nullptr;                  // injected
    int m_lastCompletedLevel = -1;
    std::shared_ptr<BonusLevelProgress> m_lastBonusLevelProgress;
};

}  // namespace Korvo::Modules::Gifts
