#pragma once
// The stars-bag gift's bookkeeping: which gift the collected stars fill toward, how many stars a pour sends,
// the bar's percent as they land, a full bar opening the gift, stars left over going on to the next gift, and
// what is saved in GameData between levels. The gift screen moves the bag and the stars and calls in here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/ListenerList.h"
#include "meta/gifts/CurrencyBonusProgressConfig.h"
#include "meta/gifts/GiftConfigs.h"
#include "modules/model/item/IItem.h"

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

namespace Korvo::Modules::Gifts {

class CurrencyProgressGftModel {
public:
    using GiftData = CurrencyBonusProgressConfig::CurrencyBonusProgressData;

    /// What a show does after Setup.
    enum class SetupResult {
        Pour,          ///< StarsToPour() stars fly
        NoStars,       ///< nothing collected: the show ends at once as when the stars ran out
        AllOpened,     ///< no gift is left: IsAllOpened is set and the show ends
        OpenAtOnce,    ///< the saved stars already fill the bar: the gift opens without a star
    };
    /// What a landing star did.
    enum class StarResult { MoreToCome, GiftOpened, StarsRanOut };

    /// Raised when a pour ends: true = the gift opened, false = the stars ran out.
    engine::ListenerList<bool> EventCurrencyAnimationComplete;
    /// The current gift's bar in percent.
    const engine::IntReactiveProperty& ProgressPercent() const { return m_progressPercent; }

    /// Starts a show: drops saved stars that belong to another gift, names the current gift in
    /// LastCurrencyGiftIdFill, saves, sets the percent.
    SetupResult Setup();
    /// Stars the current pour sends: min(collected, stars the bar still needs); 0 when none.
    int StarsToPour() const;
    /// One star reached the bar. GiftOpened raises EventCurrencyAnimationComplete(true); StarsRanOut saves the
    /// stars on the gift, clears CollectedStars and raises EventCurrencyAnimationComplete(false).
    StarResult OnStarArrived();
    /// After the gift was granted or declined: the stars poured go off CollectedStars, the bar starts at 0 for
    /// the next gift (saved), and the result of that new pour as Setup gives it.
    SetupResult ContinueAddedCurrency();
    /// The current gift joins CurrencySkippedItems (once); saves.
    void MarkSkippedCurrentItem();
    /// When IsAllOpened is false and no gift is left, sets it; saves then.
    void CheckIsAllOpened();
    /// After a gift was granted or declined: CheckIsAllOpened, then true when stars are left for the next gift
    /// (call ContinueAddedCurrency); false ends the show, the stars and the bar's stars cleared and saved.
    bool OnGiftHandled();
    /// Stars left after this pour, while gifts are left.
    bool IsHaveExtraCurrency() const;
    /// The icon entry of exactly the current gift; null when it has none.
    const GiftsToIcons::GiftToIcons* GetCurrentGift() const;
    /// The current gift's shop item config; null (with an error) when its id is not one.
    const Shop::Configs::Items::AbstractShopItemConfig* GetShopItemConfig() const;
    /// Grants the current gift (the stars-bag rule for weapon slots, the acquisition lists); saves GameData.
    /// Null with the warning "Gift item is null!" when the gift is no shop item.
    std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> ApplyGift(int slotsCount);
    /// The current gift; null before a Setup found one.
    const GiftData* CurrentGift() const { return m_hasCurrent ? &m_currentCurrencyBonusData : nullptr; }
    int AddedCurrency() const { return m_currentAddedCurrency; }
    int StartCurrency() const { return m_startCurrency; }
    /// 100 * stars / count rounded to the nearest integer, halves to even; 0 for a count below 1.
    static int PercentOf(int stars, int count);

    static void Describe(engine::TypeBuilder<CurrencyProgressGftModel>& t);

private:
    void UpdateCurrentListData();
    SetupResult Begin();
    int CollectedStars() const;

    CurrencyBonusProgressConfig* m_progressConfig = nullptr;                           // injected
    GiftsToIcons* m_giftsToIcons = nullptr;                                           // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected: the reward tables
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;            // injected

    engine::IntReactiveProperty m_progressPercent{0};
    std::vector<GiftData> m_activeBonusData;
    GiftData m_currentCurrencyBonusData;
    bool m_hasCurrent = false;
    int m_startCurrency = 0;
    int m_currentAddedCurrency = 0;
};

}  // namespace Korvo::Modules::Gifts
