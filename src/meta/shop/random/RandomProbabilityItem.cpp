/*
 * Describes a roulette entry and the set that holds such entries to the type registry.
 */
#include "meta/shop/random/RandomProbabilityItem.h"

namespace UI::Widgets::AnimationSelectRandomShopItem {

void RandomProbabilityItem::Describe(engine::TypeBuilder<RandomProbabilityItem>& t) {
    // The registered name has one level more than the C++ namespace, so it cannot be derived from
    // the struct's place in the code.
    t.Name("UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem.RandomProbabilityItem");
    t.Field("ShopItemConfig", &RandomProbabilityItem::ShopItemConfig);
    t.Field("DefaultProbabilityWeight", &RandomProbabilityItem::DefaultProbabilityWeight);
    t.Field("RVProbabilityWeight", &RandomProbabilityItem::RVProbabilityWeight);
}

void RandomProbabilityItemSet::Describe(engine::TypeBuilder<RandomProbabilityItemSet>& t) {
    // Registered under the wardrobe level's name, although the struct lives in the roulette's
    // namespace.
    t.Name("Mono.CustomLevels.WardrobeLevelInfo.RandomProbabilityItemSet");
    t.Field("m_randomProbabilityItems", &RandomProbabilityItemSet::m_randomProbabilityItems);
}

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
