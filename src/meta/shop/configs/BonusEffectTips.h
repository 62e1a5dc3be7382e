#pragma once
// The sprites and colours that present a weapon set's rarity and bonus effect: backgrounds by rarity for the
// in-level weapon buttons and the shop's skin cells, the effect badges and icons, and the random-pick slot's
// backgrounds. Index = the rarity's value (0 to 3); a reader tests the index against the length.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::Modules::Shop::Configs {

class BonusEffectTips {
public:
    /// Weapon-button backgrounds by rarity; entry 0 is also a button's default.
    const std::vector<std::string>& GameBackgroundSprites() const { return m_gameBackgroundSprites; }
    /// Backgrounds of an owned skin's shop cell by rarity.
    const std::vector<std::string>& ShopBackgroundSprites() const { return m_shopBackgroundSprites; }
    /// The badge behind the effect icons: entry 0 for one icon, entry 1 for two.
    const std::vector<std::string>& BonusEffectSizes() const { return m_bonusEffectSizes; }
    /// The effect icons: entry 0 breaks shields, entry 1 breaks swords.
    const std::vector<std::string>& BonusEffect() const { return m_bonusEffect; }
    /// The badge's tint by rarity.
    const std::vector<engine::Color>& BonusEffectColors() const { return m_bonusEffectColors; }
    /// The badge of a level-fixed weapon slot sold for a video.
    const std::string& Specific() const { return m_specific; }
    /// Backgrounds of a random-pick slot by rarity; entry 0 is the default.
    const std::vector<std::string>& IcoRandom() const { return m_icoRandom; }

    /// The entry of `sprites` at `index`; null when the index is outside the list (the caller keeps its own).
    static const std::string* At(const std::vector<std::string>& sprites, int index);

    static void Describe(engine::TypeBuilder<BonusEffectTips>& t);

    std::vector<std::string> m_gameBackgroundSprites;
    std::vector<std::string> m_shopBackgroundSprites;
    std::vector<std::string> m_bonusEffectSizes;
    std::vector<std::string> m_bonusEffect;
    std::vector<engine::Color> m_bonusEffectColors;
    std::string m_specific;
    std::vector<std::string> m_icoRandom;
};

}  // namespace Korvo::Modules::Shop::Configs
