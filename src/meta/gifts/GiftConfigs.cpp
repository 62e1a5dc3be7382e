/*
 * Describes the gift configuration types to the engine's type registry and implements the checks
 * and lookups on their data. Both mark configs run the shared MarksProblem over their own list
 * with their own lowest level. The Init() that Describe registers only logs the outcome, so code
 * that uses the marks has to ask Problem() itself. The icon table is a plain list searched by gift
 * id, and the bonus gift reward builds its item from the config's id and amount.
 */
#include "meta/gifts/GiftConfigs.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::Modules::Gifts {

namespace {

// The marks must rise strictly from `lowest`: each fill is then at least one level long, so no progress step
// divides by zero.
template <class Mark>
std::optional<std::string> MarksProblem(const std::vector<Mark>& marks, int lowest) {
    // Has to come first: front() below is undefined on an empty vector.
    if (marks.empty()) return std::string("it has no level mark");
    // Only the first mark is compared with `lowest`; the ascending test below carries the bound on
    // to the later ones. With `lowest` 2, the marks 1, 4 stop here while 2, 4 pass.
    if (marks.front().LevelNumber < lowest)
        return engine::Format("its first level mark is {0}; it must be at least {1}", marks.front().LevelNumber, lowest);
    // Starts at 1 so that each mark looked at has a predecessor; a single mark skips the loop and
    // passes. Equal neighbours are refused too: for 3, 5, 5 the loop stops at i = 2 and reports "5
    // after 5".
    for (std::size_t i = 1; i < marks.size(); ++i)
        if (marks[i].LevelNumber <= marks[i - 1].LevelNumber)
            return engine::Format("its level marks are not strictly ascending ({0} after {1})", marks[i].LevelNumber,
                                  marks[i - 1].LevelNumber);
    return std::nullopt;
}

}  // namespace

void CustomBonusProgressGiftConfigs::BonusProgressGiftLevelsConfig::Describe(
    engine::TypeBuilder<BonusProgressGiftLevelsConfig>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressGiftConfigs.BonusProgressGiftLevelsConfig");
    t.Field("LevelNumber", &BonusProgressGiftLevelsConfig::LevelNumber);
    t.Field("IsAd", &BonusProgressGiftLevelsConfig::IsAd);
}

void CustomBonusProgressGiftConfigs::BonusProgressGiftIdsConfig::Describe(
    engine::TypeBuilder<BonusProgressGiftIdsConfig>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressGiftConfigs.BonusProgressGiftIdsConfig");
    t.Field("GiftId", &BonusProgressGiftIdsConfig::GiftId);
}

void CustomBonusProgressGiftConfigs::Describe(engine::TypeBuilder<CustomBonusProgressGiftConfigs>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressGiftConfigs").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    // Only this field carries a remote key; the marks and the gift ids are registered without one.
    t.Field("DefaultDeltaLevels", &CustomBonusProgressGiftConfigs::DefaultDeltaLevels)
        .RemoteKey("bonus_progress_default_delta_levels");
    t.Field("BonusLevelNumbers", &CustomBonusProgressGiftConfigs::BonusLevelNumbers);
    t.Field("BonusGiftIds", &CustomBonusProgressGiftConfigs::BonusGiftIds);
    t.Init(&CustomBonusProgressGiftConfigs::Init);
}

std::optional<std::string> CustomBonusProgressGiftConfigs::Problem() const {
    // The first problem found is the one returned, so a bad mark list hides a bad delta. Marks 3,
    // 6 with a delta of 0 pass here and are refused by the next test.
    if (auto marks = MarksProblem(BonusLevelNumbers, 2)) return marks;
    // The delta is the length of a fill past the last mark, so 0 would give a fill of no length
    // and a negative value one that runs backwards.
    if (DefaultDeltaLevels < 1)
        return engine::Format("its DefaultDeltaLevels is {0}; it must be at least 1", DefaultDeltaLevels);
    return std::nullopt;
}

// Changes nothing in the config: the lists stay as loaded, and a later Problem() gives the same
// answer while they do.
void CustomBonusProgressGiftConfigs::Init() {
    if (const auto problem = Problem())
        engine::log::Error("ERROR: CustomBonusProgressGiftConfigs -> Init: " + *problem + "; no bonus gift is offered.");
}

void BonusProgressGiftConfigs::BonusProgressGiftConfig::Describe(engine::TypeBuilder<BonusProgressGiftConfig>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressGiftConfigs.BonusProgressGiftConfig");
    t.Field("LevelNumber", &BonusProgressGiftConfig::LevelNumber);
    t.Field("GiftId", &BonusProgressGiftConfig::GiftId);
}

void BonusProgressGiftConfigs::Describe(engine::TypeBuilder<BonusProgressGiftConfigs>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressGiftConfigs");
    t.Field("BonusLevels", &BonusProgressGiftConfigs::BonusLevels);
    t.Init(&BonusProgressGiftConfigs::Init);
}

// MarksProblem fits this list as well because LevelNumber is all it reads from a mark; GiftId
// plays no part in the result.
std::optional<std::string> BonusProgressGiftConfigs::Problem() const { return MarksProblem(BonusLevels, 1); }

void BonusProgressGiftConfigs::Init() {
    if (const auto problem = Problem())
        engine::log::Error("ERROR: BonusProgressGiftConfigs -> Init: " + *problem + "; no bonus gift is offered.");
}

void GiftsToIcons::GiftToIcons::Describe(engine::TypeBuilder<GiftToIcons>& t) {
    t.Name("Korvo.Modules.Gifts.GiftsToIcons.GiftToIcons");
    t.Field("ProgressBackgroundSprite", &GiftToIcons::ProgressBackgroundSprite);
    t.Field("ProgressFillSprite", &GiftToIcons::ProgressFillSprite);
    t.Field("GiftId", &GiftToIcons::GiftId);
    t.Field("GiftTemplate", &GiftToIcons::GiftTemplate);
}

void GiftsToIcons::Describe(engine::TypeBuilder<GiftsToIcons>& t) {
    t.Name("Korvo.Modules.Gifts.GiftsToIcons");
    t.Field("Configs", &GiftsToIcons::Configs);
}

// Scans in table order, so the earlier of two entries with the same id wins. The pointer leads
// into Configs, which keeps ownership; adding or removing entries can leave it dangling.
const GiftsToIcons::GiftToIcons* GiftsToIcons::Find(std::string_view giftId) const {
    for (const GiftToIcons& entry : Configs)
        if (entry.GiftId == giftId) return &entry;
    return nullptr;
}

const GiftsToIcons::GiftToIcons* GiftsToIcons::GetIcons(std::string_view giftId) const {
    if (const GiftToIcons* own = Find(giftId)) return own;
    // In a table of A and B, asking for B gives B's entry and asking for C gives A's. The result's
    // GiftId can therefore differ from the id asked for.
    return Configs.empty() ? nullptr : &Configs.front();
}

void BonusGiftConfig::BonusGiftItem::Describe(engine::TypeBuilder<BonusGiftItem>& t) {
    t.Name("Korvo.Modules.Gifts.BonusGiftConfig.BonusGiftItem").Base<::Modules::Core::Modules::Scripts::Model::Item::Item>();
}

void BonusGiftConfig::Describe(engine::TypeBuilder<BonusGiftConfig>& t) {
    t.Name("Korvo.Modules.Gifts.BonusGiftConfig").Base<::Modules::Core::Modules::Scripts::Rewards::RewardConfig>();
    t.Field("m_value", &BonusGiftConfig::m_value);
}

// The item is made anew on each call, so changing a returned item affects neither the config nor
// an item returned earlier.
std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem> BonusGiftConfig::GetRewardItem() const {
    auto item = std::make_shared<BonusGiftItem>();
    item->SetId(Id());
    item->SetValue(m_value);
    return item;
}

}  // namespace Korvo::Modules::Gifts
