#pragma once
// The shop's reel: after the shop has granted an item it spins the icons of that item's tab in a column of
// cells and stops on the item's icon, then presents the result icon (SelectedRandomRewardItem).
//
// The reel: the cells show sprites drawn at random without replacement from the tab's icons; the content moves
// along its local y from m_startYPosition to m_endYPosition + m_endYPositionOffset over the reel time of
// GameConfig with its reel ease (a light haptic tick every m_hapticDeltaY of travel), then back to
// m_endYPosition over the return time; then the result's effects show, the success particles play, a light
// haptic plays, and 1 second later the finish callback gets the result item.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/random/RandomPicks.h"

namespace engine {
class Haptics;
class Image;
class LayoutGroup;
class ParticleSystem;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Modules::Shop::Configs {
class ShopConfig;
}
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace UI::Widgets {

/// The result icon of a reel, with its success effects (hidden until ShowFX).
class SelectedRandomRewardItem final : public engine::Component {
public:
    engine::Image* RewardImage() const { return m_rewardImage.Get(); }
    void SetIcon(const std::string& sprite);
    /// Shows the success effects.
    void ShowFX();

    static void Describe(engine::TypeBuilder<SelectedRandomRewardItem>& t);

protected:
    /// Hides the effects group.
    void Awake() override;

private:
    engine::Handle<engine::Image> m_rewardImage;
    engine::Handle<engine::RectTransform> m_rewardFXGroup;
};

/// The untyped part of the shop reel, shared by its weapon-set and skin forms.
class ShopAnimationSelectRandomItemBase : public engine::Component {
public:
    using Finished = std::function<void(SelectedRandomRewardItem*)>;

    /// The shop tab whose icons spin.
    virtual int ShopTabIndex() const = 0;
    /// Kills the running reel tween, if any.
    virtual void TryDisableTween();

    SelectedRandomRewardItem* CurrentItemIconImage() const { return m_currentItemIconImage.Get(); }
    /// The sprites the last reel drew from, in tab order.
    const std::vector<std::string>& ItemSprites() const { return m_itemSprites; }

    static void Describe(engine::TypeBuilder<ShopAnimationSelectRandomItemBase>& t);

protected:
    ShopAnimationSelectRandomItemBase() = default;

    /// Fills the source from the tab's icons and runs the reel for the config's icon.
    void StartReel(const Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig& config, Finished eventFinished);
    virtual void AnimationRoulette();
    /// The next random sprite of the pool.
    virtual std::string SelectRandomSprite();

    std::vector<engine::Handle<engine::Image>> m_randomItemImages;
    engine::Handle<SelectedRandomRewardItem> m_currentItemIconImage;
    engine::Handle<engine::LayoutGroup> m_imagesLayoutGroup;
    engine::Handle<engine::SceneObject> m_rouletteContent;  ///< the moving column
    float m_startYPosition = 0.0f;
    float m_endYPosition = 0.0f;
    float m_endYPositionOffset = 150.0f;
    engine::Handle<engine::ParticleSystem> m_successParticleSystem;  ///< optional
    float m_hapticDeltaY = 200.0f;  ///< travel between two haptic ticks

    std::vector<std::string> m_itemSprites;
    Korvo::Modules::Shop::Random::SpritePool m_allItemSprites;
    engine::Tween m_animationRoulette;
    float m_nextHapticPositionY = 0.0f;
    std::string m_resultIcon;
    Finished m_eventFinished;

    ::Configs::GameConfig* m_gameConfig = nullptr;                            // injected
    Korvo::Modules::Shop::Configs::ShopConfig* m_shopConfig = nullptr;        // injected
    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;          // injected when bound
    engine::Haptics* m_haptics = nullptr;                                     // injected when bound

private:
    void OnReelUpdate();
    void OnReelEnd();
};

/// The reel over the shop tab of configs of type T.
template <class T>
class ShopAnimationSelectRandomItem : public ShopAnimationSelectRandomItemBase {
public:
    /// Stores the config, fills the pool from the tab's icons and runs the reel; `eventFinished` gets the result
    /// item 1 second after the reel stopped.
    virtual void StartAnimation(const T& shopItemConfig, Finished eventFinished) {
        m_shopItemConfig = &shopItemConfig;
        StartReel(shopItemConfig, std::move(eventFinished));
    }
    const T* ShopItemConfig() const { return m_shopItemConfig; }

protected:
    const T* m_shopItemConfig = nullptr;
};

class ShopAnimationSelectRandomWeaponItem final : public ShopAnimationSelectRandomItem<WeaponSetShopItemConfig> {
public:
    int ShopTabIndex() const override { return ShopTabIndexes::WEAPON_TAB_INDEX; }
    static void Describe(engine::TypeBuilder<ShopAnimationSelectRandomWeaponItem>& t);
};

class ShopAnimationSelectRandomPersonSkinItem final : public ShopAnimationSelectRandomItem<PersonSkinShopItemConfig> {
public:
    int ShopTabIndex() const override { return ShopTabIndexes::PERSON_SKIN_TAB_INDEX; }
    static void Describe(engine::TypeBuilder<ShopAnimationSelectRandomPersonSkinItem>& t);
};

}  // namespace UI::Widgets
