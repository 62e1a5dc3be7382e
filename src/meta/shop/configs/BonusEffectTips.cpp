/*
 * Registers the rarity and effect presentation lists under string names and offers a
 * bounds-checked lookup into the sprite lists.
 */
#include "meta/shop/configs/BonusEffectTips.h"

namespace Korvo::Modules::Shop::Configs {

void BonusEffectTips::Describe(engine::TypeBuilder<BonusEffectTips>& t) {
    t.Name("Korvo.Modules.Shop.Configs.BonusEffectTips");
    t.Field("m_gameBackgroundSprites", &BonusEffectTips::m_gameBackgroundSprites);
    t.Field("m_shopBackgroundSprites", &BonusEffectTips::m_shopBackgroundSprites);
    t.Field("m_bonusEffectSizes", &BonusEffectTips::m_bonusEffectSizes);
    t.Field("m_bonusEffect", &BonusEffectTips::m_bonusEffect);
    t.Field("m_bonusEffectColors", &BonusEffectTips::m_bonusEffectColors);
    t.Field("m_specific", &BonusEffectTips::m_specific);
    t.Field("m_icoRandom", &BonusEffectTips::m_icoRandom);
}

const std::string* BonusEffectTips::At(const std::vector<std::string>& sprites, int index) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // The returned pointer refers into the caller's list, so it lasts no longer than that element;
    // an empty list gives null for any index.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
    return &sprites[static_cast<std::size_t>(index)];
}

}  // namespace Korvo::Modules::Shop::Configs
