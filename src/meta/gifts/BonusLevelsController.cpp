/*
 * Works out, from the number of the level just completed, how full the gift bar is and which gift
 * it leads to. Two independent calculators do this, sharing BonusFill::Of and the icon config
 * type. The custom one keeps its target in GameData: GetBonusLevelProgress writes the id that
 * MarkOffered reads, so it has to run first, while ApplyGift runs it itself. ApplyGift and
 * SkipGift then store the next id. The other calculator saves nothing and only remembers its last
 * answer.
 */
#include "meta/gifts/BonusLevelsController.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "framework/analytics/IAnalytics.h"
#include "meta/gifts/GiftGrants.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::Gifts {

namespace {

// Collects the ids of the user's items of type T as a set, so that config gifts can be tested by
// id. Null items and items without an id are skipped.
template <class T>
std::set<std::string> OwnedIds(const ::Modules::Core::Modules::Scripts::Model::User::User& user) {
    std::set<std::string> ids;
    for (const auto& item : user.GetItems<T>())
        if (item && item->Id()) ids.insert(*item->Id());
    return ids;
}

}  // namespace

void IBonusProgressGiftLevelProvider::Describe(engine::TypeBuilder<IBonusProgressGiftLevelProvider>& t) {
    t.Name("Korvo.Modules.Gifts.IBonusProgressGiftLevelProvider");
}

void BonusProgressGiftLevelProvider::Describe(engine::TypeBuilder<BonusProgressGiftLevelProvider>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressGiftLevelProvider").Interface<IBonusProgressGiftLevelProvider>();
    t.Inject(&BonusProgressGiftLevelProvider::m_user);
}

int BonusProgressGiftLevelProvider::CurrentLevelNumber() const {
    // Falls back to 0 when there is no user or no user data.
    return m_user && m_user->Data() ? m_user->Data()->CurrentLevelNumber : 0;
}

// Turns level counts into bar fractions. `level` is the divisor, so it must be above 0. With level
// 4 and passed 1 the bar goes from 0.25 to 0.5; with passed 3 it goes from 0.75 to 1.
BonusFill BonusFill::Of(int level, int passed) {
    BonusFill fill;
    fill.Level = level;
    // A level number below the fill's start (only a debug show asks for level 0) counts as its start.
    fill.Passed = std::max(passed, 0);
    fill.CurrentProgress = static_cast<float>(fill.Passed) / static_cast<float>(level);
    // A full bar is set to 1 outright, so rounding in the float sum cannot leave it slightly
    // short.
    fill.NextProgress = fill.IsFull() ? 1.0f : std::min(1.0f / static_cast<float>(level) + fill.CurrentProgress, 1.0f);
    return fill;
}

// ---- CustomBonusLevelsController ----

void CustomBonusLevelsController::Describe(engine::TypeBuilder<CustomBonusLevelsController>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusLevelsController");
    t.Inject(&CustomBonusLevelsController::GiftsToIconsConfig);
    t.Inject(&CustomBonusLevelsController::BonusLevelConfig);
    t.Inject(&CustomBonusLevelsController::UserModel);
    t.Inject(&CustomBonusLevelsController::GameData);
}

// Owned ids are gathered afresh on each call, so the list shrinks as gifts are acquired, and an
// index saved earlier may then mean another gift or lie past the end.
std::vector<CustomBonusLevelsController::IdsConfig> CustomBonusLevelsController::Candidates() const {
    std::vector<IdsConfig> candidates;
    if (!BonusLevelConfig || !UserModel) return candidates;
    const std::set<std::string> sets = OwnedIds<WeaponSetItem>(*UserModel);
    const std::set<std::string> skins = OwnedIds<PersonSkinItem>(*UserModel);
    for (const IdsConfig& gift : BonusLevelConfig->BonusGiftIds)
        if (!sets.contains(gift.GiftId) && !skins.contains(gift.GiftId)) candidates.push_back(gift);
    return candidates;
}

// An index can mean different gifts here and in Candidates: with gifts A, B, C and A owned as a
// skin, index 1 is B here but C there.
std::vector<CustomBonusLevelsController::IdsConfig> CustomBonusLevelsController::CandidatesByWeaponSets() const {
    std::vector<IdsConfig> candidates;
    if (!BonusLevelConfig || !UserModel) return candidates;
    const std::set<std::string> sets = OwnedIds<WeaponSetItem>(*UserModel);
    for (const IdsConfig& gift : BonusLevelConfig->BonusGiftIds)
        if (!sets.contains(gift.GiftId)) candidates.push_back(gift);
    return candidates;
}

std::shared_ptr<CustomBonusLevelsController::BonusLevelProgress> CustomBonusLevelsController::GetBonusLevelProgress(
    int completedLevel) {
    // These exits come before any write, so the saved index and id stay as they were.
    if (!BonusLevelConfig || BonusLevelConfig->Problem() || !GameData || !GameData->Data()) return nullptr;
    const std::vector<IdsConfig> candidates = Candidates();
    if (candidates.empty()) return nullptr;

    auto& data = *GameData->Data();
    // With 3 candidates the valid indexes are 0 to 2, so a saved 3 starts again at 0. Negative
    // values are caught too, before the cast to an unsigned type.
    if (data.BonusProgressGiftIndex < 0 || data.BonusProgressGiftIndex >= static_cast<int>(candidates.size())) {
        data.BonusProgressGiftIndex = 0;
        GameData->Save();
    }
    const IdsConfig& target = candidates[static_cast<std::size_t>(data.BonusProgressGiftIndex)];
    data.CurrentBonusProgressGiftId = target.GiftId;
    GameData->Save();

    const auto& marks = BonusLevelConfig->BonusLevelNumbers;
    // The comparison is strict, so completing a level equal to a mark already starts the next
    // fill. The first match is the nearest mark only while the marks are in ascending order.
    const auto next = std::find_if(marks.begin(), marks.end(),
                                   [completedLevel](const auto& mark) { return mark.LevelNumber > completedLevel; });
    auto progress = std::make_shared<BonusLevelProgress>();
    if (next != marks.end()) {
        const std::size_t m = static_cast<std::size_t>(next - marks.begin());
        // The first fill counts from level 1, later ones from the previous mark. With marks 3 and
        // 7, completing level 4 gives a fill of 4 with 1 passed; completing level 6 gives 3
        // passed, which is full, so the offer comes one level before the mark.
        const int start = m == 0 ? 1 : marks[m - 1].LevelNumber;
        static_cast<BonusFill&>(*progress) = BonusFill::Of(next->LevelNumber - start, completedLevel - start);
        progress->IsAd = next->IsAd;
    } else {
        const int delta = BonusLevelConfig->DefaultDeltaLevels;
        // The remainder makes the fill repeat. With a last mark of 7 and a delta of 5, level 7
        // gives 0 passed, level 11 gives 4 and a full bar, and level 12 starts again at 0.
        static_cast<BonusFill&>(*progress) = BonusFill::Of(delta, (completedLevel - MaxLevel()) % delta);
        // A repeating fill has no mark to take the flag from.
        progress->IsAd = true;
    }
    progress->Config = target;
    progress->ConfigIcons = GiftsToIconsConfig ? GiftsToIconsConfig->GetIcons(target.GiftId) : nullptr;
    progress->OwnIcons = GiftsToIconsConfig ? GiftsToIconsConfig->Find(target.GiftId) : nullptr;
    return progress;
}

void CustomBonusLevelsController::MarkOffered() {
    if (!GameData || !GameData->Data()) return;
    auto& data = *GameData->Data();
    const std::string id = data.CurrentBonusProgressGiftId.value_or(std::string());
    // Showing the same offer again adds no second entry.
    if (std::find(data.PassedBonusProgressGiftIds.begin(), data.PassedBonusProgressGiftIds.end(), id) ==
        data.PassedBonusProgressGiftIds.end())
        data.PassedBonusProgressGiftIds.push_back(id);
    GameData->Save();
}

std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> CustomBonusLevelsController::ApplyGift(
    int completedLevel, const ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager& rewards,
    int slotsCount, Korvo::Core::Platform::Interfaces::IAnalytics* analytics) {
    // Computing the progress again also rewrites the saved target, so the grant follows the
    // current list and index, not an id stored earlier.
    const auto progress = GetBonusLevelProgress(completedLevel);
    if (!progress || !UserModel || !GameData || !GameData->Data()) return nullptr;
    std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> item;
    const std::string& giftId = progress->Config.GiftId;
    // A missing reward config ends only the grant: the bookkeeping below still runs and the target
    // moves on.
    if (const auto* config = rewards.GetGiftConfig(giftId); !config) {
        engine::log::Warning("Gift item for gift id " + giftId + " is null!");
    } else {
        item = GiftGrants::GrantShopItem(*config, *UserModel, *GameData, Shop::WeaponSetGrantPath::BonusGift, slotsCount);
        if (item && analytics) {
            // The item's runtime class picks the label, with "Item" for anything that is neither a
            // weapon set nor a skin.
            const char* type = dynamic_cast<WeaponSetItem*>(item.get())    ? "WeaponSetItem"
                               : dynamic_cast<PersonSkinItem*>(item.get()) ? "PersonSkinItem"
                                                                           : "Item";
            Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
            parameters.Add("item_type", type);
            parameters.Add("item_id", item->Id().value_or(std::string()));
            parameters.Add("qty", 1);
            parameters.Add("currency_type", std::string(progress->IsAd ? "rewarded" : "free"));
            parameters.Add("coins_minus", 0);
            parameters.Add("placement", std::string("level"));
            analytics->CustomEvent("game_get_item", &parameters);
        }
    }
    auto& data = *GameData->Data();
    const std::string claimed = data.CurrentBonusProgressGiftId.value_or(std::string());
    // Erasing an id that was never marked as offered changes nothing.
    std::erase(data.PassedBonusProgressGiftIds, claimed);
    // Built after the grant, so a weapon set that the grant added to the user is no longer a
    // choice. The index is left alone here; only the stored id changes.
    const std::vector<IdsConfig> next = CandidatesByWeaponSets();
    data.CurrentBonusProgressGiftId = next.empty() ? std::string() : next.front().GiftId;
    GameData->Save();
    return item;
}

void CustomBonusLevelsController::SkipGift() {
    if (!GameData || !GameData->Data()) return;
    auto& data = *GameData->Data();
    // The raised index is saved even when no gift is left to point at.
    ++data.BonusProgressGiftIndex;
    const std::vector<IdsConfig> next = CandidatesByWeaponSets();
    if (next.empty()) {
        data.CurrentBonusProgressGiftId = std::string();
    } else {
        // With 3 gifts left and index 2, the skip raises it to 3 and wraps it to 0.
        if (data.BonusProgressGiftIndex >= static_cast<int>(next.size())) data.BonusProgressGiftIndex = 0;
        data.CurrentBonusProgressGiftId = next[static_cast<std::size_t>(data.BonusProgressGiftIndex)].GiftId;
    }
    GameData->Save();
}

// Compares all marks, so the result does not depend on their order.
int CustomBonusLevelsController::MaxLevel() const {
    int max = 0;
    if (BonusLevelConfig)
        for (const auto& mark : BonusLevelConfig->BonusLevelNumbers) max = std::max(max, mark.LevelNumber);
    return max;
}

bool CustomBonusLevelsController::HasAnyNextBonusLevel(int levelNumber) const {
    if (!BonusLevelConfig) return false;
    const auto& marks = BonusLevelConfig->BonusLevelNumbers;
    return std::any_of(marks.begin(), marks.end(), [levelNumber](const auto& mark) { return mark.LevelNumber > levelNumber; });
}

// ---- BonusLevelsController ----

void BonusLevelsController::Describe(engine::TypeBuilder<BonusLevelsController>& t) {
    t.Name("Korvo.Modules.Gifts.BonusLevelsController");
    t.Inject(&BonusLevelsController::m_bonusLevelConfig);
    t.Inject(&BonusLevelsController::m_giftsToIcons);
}

std::shared_ptr<BonusLevelsController::BonusLevelProgress> BonusLevelsController::GetBonusLevelProgress(int completedLevel) {
    // Null answers are remembered too, because the level is stored before the checks below. The
    // config is not read again until a different level is asked for.
    if (completedLevel == m_lastCompletedLevel) return m_lastBonusLevelProgress;
    m_lastCompletedLevel = completedLevel;
    m_lastBonusLevelProgress.reset();
    if (!m_bonusLevelConfig || m_bonusLevelConfig->Problem()) return nullptr;
    const auto& marks = m_bonusLevelConfig->BonusLevels;
    // Not strict, unlike the custom calculator: a mark equal to the completed level still ends the
    // current fill.
    const auto at = std::find_if(marks.begin(), marks.end(),
                                 [completedLevel](const auto& mark) { return mark.LevelNumber >= completedLevel; });
    if (at == marks.end()) return nullptr;
    const std::size_t m = static_cast<std::size_t>(at - marks.begin());
    const int start = m == 0 ? 0 : marks[m - 1].LevelNumber;
    auto progress = std::make_shared<BonusLevelProgress>();
    // The minus 1 keeps the level just completed out of Passed, since BonusFill adds it. With
    // marks 3 and 7, level 3 gives a fill of 3 with 2 passed, which is full; level 4 gives a fill
    // of 4 with 0 passed.
    static_cast<BonusFill&>(*progress) = BonusFill::Of(at->LevelNumber - start, completedLevel - 1 - start);
    progress->Config = *at;
    progress->ConfigIcons = m_giftsToIcons ? m_giftsToIcons->GetIcons(at->GiftId) : nullptr;
    progress->OwnIcons = m_giftsToIcons ? m_giftsToIcons->Find(at->GiftId) : nullptr;
    // The cache and the caller share one object, so a change made by the caller shows in the next
    // answer for this level.
    m_lastBonusLevelProgress = progress;
    return progress;
}

int BonusLevelsController::MaxLevel() const {
    int max = 0;
    if (m_bonusLevelConfig)
        for (const auto& mark : m_bonusLevelConfig->BonusLevels) max = std::max(max, mark.LevelNumber);
    return max;
}

// Strictly above: on the last mark itself there is no next one.
bool BonusLevelsController::HasAnyNextBonusLevel(int levelNumber) const {
    if (!m_bonusLevelConfig) return false;
    const auto& marks = m_bonusLevelConfig->BonusLevels;
    return std::any_of(marks.begin(), marks.end(), [levelNumber](const auto& mark) { return mark.LevelNumber > levelNumber; });
}

}  // namespace Korvo::Modules::Gifts
