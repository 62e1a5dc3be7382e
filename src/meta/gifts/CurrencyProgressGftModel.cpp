/*
 * Runs the stars-bag gift as a small state machine over GameData. Setup picks the first gift still
 * on offer and says how the show starts; StarsToPour then sizes the pour and OnStarArrived is
 * called once per landing star. When a gift opens, it is granted with ApplyGift or declined with
 * MarkSkippedCurrentItem, and only then does OnGiftHandled decide whether ContinueAddedCurrency
 * starts the next pour. CollectedStars stays untouched during a pour, and the stars landed so far
 * are counted apart from it.
 */
#include "meta/gifts/CurrencyProgressGftModel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "meta/gifts/GiftGrants.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace Korvo::Modules::Gifts {

void CurrencyProgressGftModel::Describe(engine::TypeBuilder<CurrencyProgressGftModel>& t) {
    t.Name("Korvo.Modules.Gifts.CurrencyProgressGftModel");
    t.Inject(&CurrencyProgressGftModel::m_progressConfig);
    t.Inject(&CurrencyProgressGftModel::m_giftsToIcons);
    t.Inject(&CurrencyProgressGftModel::m_gameDataModel);
    t.Inject(&CurrencyProgressGftModel::m_rewardsResources);
    t.Inject(&CurrencyProgressGftModel::m_user);
}

// Integer arithmetic, widened to 64 bits so that 100 * stars cannot overflow. Doubling the
// remainder compares it with one half: 1 of 8 gives 12 remainder 4, a tie, and stays at the even
// 12; 3 of 8 gives 37 remainder 4 and goes up to 38. The result can exceed 100, so callers cap it.
int CurrencyProgressGftModel::PercentOf(int stars, int count) {
    if (count < 1) return 0;
    const long long scaled = 100LL * stars;
    long long q = scaled / count;
    const long long twice = 2 * (scaled % count);
    if (twice > count || (twice == count && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

int CurrencyProgressGftModel::CollectedStars() const {
    return m_gameDataModel ? m_gameDataModel->CollectedStars : 0;
}

// Rebuilds the offer in config order, without owned or skipped gifts, and makes the first one
// current. An empty result leaves m_hasCurrent as it was, so Setup and ContinueAddedCurrency clear
// it beforehand.
void CurrencyProgressGftModel::UpdateCurrentListData() {
    m_activeBonusData.clear();
    if (!m_progressConfig || !m_gameDataModel || !m_gameDataModel->Data()) return;
    const auto& skipped = m_gameDataModel->Data()->CurrencySkippedItems;
    for (const GiftData& gift : m_progressConfig->BonusData()) {
        if (gift.StarsCount < 1) continue;  // refused at load: it could never fill
        if (m_user && m_user->GetItem(gift.GiftId)) continue;
        if (std::find(skipped.begin(), skipped.end(), gift.GiftId) != skipped.end()) continue;
        m_activeBonusData.push_back(gift);
    }
    if (!m_activeBonusData.empty()) {
        m_currentCurrencyBonusData = m_activeBonusData.front();
        m_hasCurrent = true;
    }
}

void CurrencyProgressGftModel::CheckIsAllOpened() {
    // Once the flag is set the list is not rebuilt here, which is why Setup calls
    // UpdateCurrentListData itself afterwards.
    if (!m_gameDataModel || !m_gameDataModel->Data() || m_gameDataModel->Data()->IsAllOpened) return;
    UpdateCurrentListData();
    if (!m_activeBonusData.empty()) return;
    m_gameDataModel->Data()->IsAllOpened = true;
    m_gameDataModel->Save();
}

CurrencyProgressGftModel::SetupResult CurrencyProgressGftModel::Setup() {
    m_hasCurrent = false;
    m_startCurrency = 0;
    m_currentAddedCurrency = 0;
    CheckIsAllOpened();
    UpdateCurrentListData();
    return Begin();
}

CurrencyProgressGftModel::SetupResult CurrencyProgressGftModel::Begin() {
    if (!m_gameDataModel || !m_gameDataModel->Data() || m_activeBonusData.empty()) {
        m_progressPercent.SetValue(0);
        return SetupResult::AllOpened;
    }
    auto& data = *m_gameDataModel->Data();
    // Saved stars count only for the gift they were saved on. The id must be compared before the
    // next line overwrites it, or it would always match.
    m_startCurrency = data.LastCurrencyGiftIdFill == m_currentCurrencyBonusData.GiftId ? data.CurrentCurrencyOnGift : 0;
    data.LastCurrencyGiftIdFill = m_currentCurrencyBonusData.GiftId;
    m_currentAddedCurrency = 0;
    m_gameDataModel->Save();
    m_progressPercent.SetValue(std::min(PercentOf(m_startCurrency, m_currentCurrencyBonusData.StarsCount), 100));
    // Stars saved from earlier levels may already fill the bar (the gift's count was lowered since).
    if (m_startCurrency >= m_currentCurrencyBonusData.StarsCount) return SetupResult::OpenAtOnce;
    if (CollectedStars() <= 0) return SetupResult::NoStars;
    return SetupResult::Pour;
}

int CurrencyProgressGftModel::StarsToPour() const {
    if (!m_hasCurrent) return 0;
    // With 7 collected, a count of 10 and 6 already on the bar, 4 fly and 3 remain. The outer max
    // covers a bar already beyond its count.
    return std::max(0, std::min(CollectedStars(), m_currentCurrencyBonusData.StarsCount - m_startCurrency));
}

CurrencyProgressGftModel::StarResult CurrencyProgressGftModel::OnStarArrived() {
    if (!m_hasCurrent || !m_gameDataModel || !m_gameDataModel->Data()) return StarResult::MoreToCome;
    ++m_currentAddedCurrency;
    const int stars = m_startCurrency + m_currentAddedCurrency;
    m_progressPercent.SetValue(std::min(PercentOf(stars, m_currentCurrencyBonusData.StarsCount), 100));
    // Compares stars, not percent, because rounding can show 100 early: 199 of 200 is 99.5 and
    // rounds to 100. Coming before the ran-out test, it lets a last star that also fills the bar
    // open the gift.
    if (stars >= m_currentCurrencyBonusData.StarsCount) {
        EventCurrencyAnimationComplete.Invoke(true);
        return StarResult::GiftOpened;
    }
    if (m_currentAddedCurrency >= CollectedStars()) {
        m_gameDataModel->CollectedStars = 0;
        // Stores the bar's whole total, earlier stars included, and saves before listeners hear of
        // the end.
        m_gameDataModel->Data()->CurrentCurrencyOnGift = stars;
        m_gameDataModel->Save();
        EventCurrencyAnimationComplete.Invoke(false);
        return StarResult::StarsRanOut;
    }
    return StarResult::MoreToCome;
}

CurrencyProgressGftModel::SetupResult CurrencyProgressGftModel::ContinueAddedCurrency() {
    if (!m_gameDataModel || !m_gameDataModel->Data()) return SetupResult::AllOpened;
    // Must precede the reset of m_currentAddedCurrency: 7 collected minus 4 poured leaves 3 for
    // the next gift.
    m_gameDataModel->CollectedStars = std::max(0, m_gameDataModel->CollectedStars - m_currentAddedCurrency);
    m_progressPercent.SetValue(0);
    m_startCurrency = 0;
    m_currentAddedCurrency = 0;
    m_gameDataModel->Data()->CurrentCurrencyOnGift = 0;
    m_gameDataModel->Save();
    m_hasCurrent = false;
    UpdateCurrentListData();
    return Begin();
}

void CurrencyProgressGftModel::MarkSkippedCurrentItem() {
    if (!m_hasCurrent || !m_gameDataModel || !m_gameDataModel->Data()) return;
    auto& skipped = m_gameDataModel->Data()->CurrencySkippedItems;
    if (std::find(skipped.begin(), skipped.end(), m_currentCurrencyBonusData.GiftId) == skipped.end())
        skipped.push_back(m_currentCurrencyBonusData.GiftId);
    m_gameDataModel->Save();
}

// The check can already move the current gift on to the next one, so ApplyGift or
// MarkSkippedCurrentItem has to come first. It also updates the flag IsHaveExtraCurrency reads. On
// true the counters stay as they are, because ContinueAddedCurrency still needs them.
bool CurrencyProgressGftModel::OnGiftHandled() {
    CheckIsAllOpened();
    if (IsHaveExtraCurrency()) return true;
    if (m_gameDataModel && m_gameDataModel->Data()) {
        m_gameDataModel->Data()->CurrentCurrencyOnGift = 0;
        m_gameDataModel->CollectedStars = 0;
        m_gameDataModel->Save();
    }
    return false;
}

bool CurrencyProgressGftModel::IsHaveExtraCurrency() const {
    const bool allOpened = m_gameDataModel && m_gameDataModel->Data() && m_gameDataModel->Data()->IsAllOpened;
    return m_currentAddedCurrency < CollectedStars() && !allOpened;
}

const GiftsToIcons::GiftToIcons* CurrencyProgressGftModel::GetCurrentGift() const {
    return m_hasCurrent && m_giftsToIcons ? m_giftsToIcons->Find(m_currentCurrencyBonusData.GiftId) : nullptr;
}

const Shop::Configs::Items::AbstractShopItemConfig* CurrencyProgressGftModel::GetShopItemConfig() const {
    if (!m_hasCurrent || !m_rewardsResources) return nullptr;
    // The cast gives null both for a missing config and for one of another type, so both end in
    // the same error.
    const auto* config = dynamic_cast<const Shop::Configs::Items::AbstractShopItemConfig*>(
        m_rewardsResources->GetGiftConfig(m_currentCurrencyBonusData.GiftId));
    if (!config)
        engine::log::Error("ERROR: CurrencyProgressGftModel -> GetShopItemConfig: " + m_currentCurrencyBonusData.GiftId +
                           " is no shop item config.");
    return config;
}

// Leaves the current gift and the star counters alone; moving on is left to OnGiftHandled. The
// warning also covers a missing user or game data model.
std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> CurrencyProgressGftModel::ApplyGift(int slotsCount) {
    const auto* config = GetShopItemConfig();
    if (!config || !m_user || !m_gameDataModel) {
        engine::log::Warning("Gift item is null!");
        return nullptr;
    }
    auto item = GiftGrants::GrantShopItem(*config, *m_user, *m_gameDataModel, Shop::WeaponSetGrantPath::StarsBagGift,
                                          slotsCount);
    m_gameDataModel->Save();
    return item;
}

}  // namespace Korvo::Modules::Gifts
