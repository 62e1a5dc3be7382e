#pragma once
// An entry of the wardrobe roulette's draw: a shop item and its weights for a plain spin and for a spin paid
// with a rewarded video. The roulette (AnimationSelectRandomShopItem, among the screens) names it as its nested
// RandomProbabilityItem; the levels hold sets of them, so it lives here, below both.
#include <memory>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "meta/shop/items/AbstractShopItemConfig.h"

namespace UI::Widgets::AnimationSelectRandomShopItem {

struct RandomProbabilityItem {
    engine::AssetRef<Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig> ShopItemConfig;
    float DefaultProbabilityWeight = 1.0f;
    float RVProbabilityWeight = 1.0f;

    /// A shallow copy (the same config).
    RandomProbabilityItem Clone() const { return *this; }
    std::shared_ptr<RandomProbabilityItem> CloneItem() const { return std::make_shared<RandomProbabilityItem>(*this); }

    static void Describe(engine::TypeBuilder<RandomProbabilityItem>& t);
};

/// The entries of one wardrobe roulette (the wardrobe level holds one set per roulette).
struct RandomProbabilityItemSet {
    std::vector<RandomProbabilityItem> m_randomProbabilityItems;

    static void Describe(engine::TypeBuilder<RandomProbabilityItemSet>& t);
};

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
