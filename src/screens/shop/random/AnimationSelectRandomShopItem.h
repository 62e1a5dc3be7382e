#pragma once
// The clothes reel of the wardrobe level: it draws a piece of clothing by weights (a piece it gave last time
// weighs m_penaltyWeight), spins a column of random icons to it, shows it in its result cell and, in stars mode,
// makes the piece's stars fly to the stars bag; then it raises EventShopItemReceived.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "meta/shop/random/RandomPicks.h"
#include "meta/shop/random/RandomProbabilityItem.h"
#include "engine/tween/Tween.h"

namespace engine {
class Haptics;
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace UI::Widgets::AnimationSelectRandomShopItem {

class ItemStarView;

/// Where the wardrobe's stars fly: the in-level stars bag (its panel implements it).
class IStarsBag {
public:
    virtual ~IStarsBag() = default;
    /// The anchored position the stars fly to (the bag rectangle's), in the bag's own parent units.
    virtual engine::Vec2 BagAnchoredPosition() const = 0;
    /// The transform the stars fly under (the bag panel's).
    virtual engine::Transform& StarsParent() = 0;
};

class AnimationSelectRandomShopItem final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    using RandomProbabilityItem = ::UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItem;

    /// Stars mode: remembers the bag and prepares the reel (background, reel, cover on; stars hidden; the pool
    /// from m_variantsSprites; the extra cells; the cells filled).
    void Init(IStarsBag* starsBagPanel);
    /// Without stars: the same, the pool from the icons of every entry of every set (refills later come from
    /// m_variantsSprites).
    void InitWithOutStars(const std::vector<RandomProbabilityItemSet>& randomProbabilityItemSets);
    /// Picks an entry by weight (the rewarded-video weights with `afterRv`), then spins to it after `delay`
    /// seconds. With no entry to pick it logs an error and raises nothing.
    void PlayRouletteAnimation(const std::vector<RandomProbabilityItem>& randomProbabilityItems, bool afterRv, float delay);
    /// The entry of the running or last spin; null before the first.
    const RandomProbabilityItem* CurrentRandomProbabilityItem() const;
    void TryDisableTween();

    /// Raised once per spin when it has landed, with this roulette.
    engine::ListenerList<AnimationSelectRandomShopItem*> EventShopItemReceived;

    /// The weights of `items` for a spin (the penalty for the entry picked last), in order.
    std::vector<float> Weights(const std::vector<RandomProbabilityItem>& items, bool afterRv) const;
    /// The reel's cells, the extra ones included.
    const std::vector<engine::Handle<engine::Image>>& Cells() const { return m_randomItemImages; }

    static void Describe(engine::TypeBuilder<AnimationSelectRandomShopItem>& t);

private:
    void Prepare(const std::vector<std::string>& pool);
    void AddExtraCells();
    void FillCells();
    void RunReel(float delay);
    void OnReelEnd();
    void FlyStars(int count);

    engine::Handle<engine::Image> m_background;
    std::vector<std::string> m_variantsSprites;
    std::vector<engine::Handle<engine::Image>> m_randomItemImages;  ///< cell 0 is the result cell
    engine::Handle<engine::Image> m_currentItemImage;
    engine::Handle<engine::SceneObject> m_rouletteContent;
    float m_startYPosition = 0.0f;
    float m_endYPosition = 0.0f;
    float m_penaltyWeight = 1.0f;
    std::string m_defaultSprite;
    engine::Handle<engine::RectTransform> m_emptyGroupRectTransform;
    std::vector<engine::Handle<ItemStarView>> m_starViews;
    float m_rouletteAnimationUpDuration = 3.0f;
    float m_rouletteAnimationDownDuration = 0.7f;
    int m_addedRandomCellsCount = 3;

    Korvo::Modules::Shop::Random::SpritePool m_allItemSprites;
    engine::Tween m_animationRoulette;
    std::shared_ptr<RandomProbabilityItem> m_currentRandomProbabilityItem;
    // The entry picked last time, by identity: the caller's own element (and its config, should the address be
    // reused).
    const RandomProbabilityItem* m_lastRandomProbabilityItem = nullptr;
    std::string m_lastRandomProbabilityKey;
    const RandomProbabilityItem* m_pickedItem = nullptr;  // the caller's element of the running spin
    IStarsBag* m_starsBagPanel = nullptr;
    bool m_isDisableStars = false;

    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;  // injected when bound
    engine::Haptics* m_haptics = nullptr;                              // injected when bound
};

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
