/*
 * Picks a shop item by weight and shows the result as a spinning reel. Init or InitWithOutStars
 * must come first, because they fill the sprite pool and the cells; PlayRouletteAnimation then
 * settles the winner before the reel moves, so the motion has no influence on it. OnReelEnd
 * remembers the winner, which Weights uses to change that entry's weight on the next spin, lets
 * the stars fly if they are on, and raises EventShopItemReceived last.
 */
#include "screens/shop/random/AnimationSelectRandomShopItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/TransformExtension.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/random/RandomSource.h"
#include "screens/shop/star/ItemStarView.h"

namespace UI::Widgets::AnimationSelectRandomShopItem {

namespace {
// How far the reel runs past its end before it settles back.
constexpr float kOvershoot = 150.0f;

// An entry whose config reference does not resolve gives an empty name instead of failing.
std::string IconOf(const RandomProbabilityItem& item) {
    const auto* config = item.ShopItemConfig.Get();
    return config ? config->Icon : std::string();
}
}  // namespace

void AnimationSelectRandomShopItem::Describe(engine::TypeBuilder<AnimationSelectRandomShopItem>& t) {
    t.Name("UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem")
        .Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_background", &AnimationSelectRandomShopItem::m_background);
    t.Field("m_variantsSprites", &AnimationSelectRandomShopItem::m_variantsSprites);
    t.Field("m_randomItemImages", &AnimationSelectRandomShopItem::m_randomItemImages);
    t.Field("m_currentItemImage", &AnimationSelectRandomShopItem::m_currentItemImage);
    t.Field("m_rouletteContent", &AnimationSelectRandomShopItem::m_rouletteContent);
    t.Field("m_startYPosition", &AnimationSelectRandomShopItem::m_startYPosition);
    t.Field("m_endYPosition", &AnimationSelectRandomShopItem::m_endYPosition);
    t.Field("m_penaltyWeight", &AnimationSelectRandomShopItem::m_penaltyWeight);
    t.Field("m_defaultSprite", &AnimationSelectRandomShopItem::m_defaultSprite);
    t.Field("m_emptyGroupRectTransform", &AnimationSelectRandomShopItem::m_emptyGroupRectTransform);
    t.Field("m_starViews", &AnimationSelectRandomShopItem::m_starViews);
    t.Field("m_rouletteAnimationUpDuration", &AnimationSelectRandomShopItem::m_rouletteAnimationUpDuration);
    t.Field("m_rouletteAnimationDownDuration", &AnimationSelectRandomShopItem::m_rouletteAnimationDownDuration);
    t.Field("m_addedRandomCellsCount", &AnimationSelectRandomShopItem::m_addedRandomCellsCount);
    t.InjectOptional(&AnimationSelectRandomShopItem::m_random);
    t.InjectOptional(&AnimationSelectRandomShopItem::m_haptics);
}

// The bag is kept as a raw pointer and used when a reel ends, so it must outlive the spins. Null
// is accepted: the stars then stay hidden and FlyStars logs an error if some were due.
void AnimationSelectRandomShopItem::Init(IStarsBag* starsBagPanel) {
    m_starsBagPanel = starsBagPanel;
    m_isDisableStars = false;
    Prepare(m_variantsSprites);
    for (const auto& star : m_starViews)
        if (ItemStarView* view = star.Get()) view->Object().SetActive(false);
    // The order matters: the clones join m_randomItemImages here, so FillCells gives them sprites
    // of their own instead of leaving them as copies of the middle cell.
    AddExtraCells();
    FillCells();
}

// Here the cells show the icons of the entries that can be won, gathered across all sets with
// repeats kept, instead of m_variantsSprites.
void AnimationSelectRandomShopItem::InitWithOutStars(const std::vector<RandomProbabilityItemSet>& randomProbabilityItemSets) {
    m_isDisableStars = true;
    std::vector<std::string> icons;
    for (const RandomProbabilityItemSet& set : randomProbabilityItemSets)
        for (const RandomProbabilityItem& item : set.m_randomProbabilityItems) icons.push_back(IconOf(item));
    Prepare(icons);
    AddExtraCells();
    FillCells();
}

void AnimationSelectRandomShopItem::Prepare(const std::vector<std::string>& pool) {
    if (auto* background = m_background.Get()) background->SetEnabled(true);
    if (auto* content = m_rouletteContent.Get()) content->SetActive(true);
    // The cover stays up until the first PlayRouletteAnimation takes it away.
    if (auto* cover = m_emptyGroupRectTransform.Get()) cover->Object().SetActive(true);
    m_allItemSprites.SetSource(m_variantsSprites);
    m_allItemSprites.Clear();
    m_allItemSprites.Fill(pool);
}

// Lengthens the reel by cloning its middle cell. With 5 cells the clones go in at sibling index 2,
// which relies on the cells being the parent's children in list order. Three clones 200 high raise
// both the parent and m_startYPosition by 600 while m_endYPosition stays, so the reel covers 600
// more in the same time. The effect adds up over repeated calls.
void AnimationSelectRandomShopItem::AddExtraCells() {
    if (m_addedRandomCellsCount <= 0 || m_randomItemImages.empty()) return;
    const std::size_t count = m_randomItemImages.size();
    engine::Image* middle = m_randomItemImages[count / 2].Get();
    if (!middle) return;
    auto* middleRect = middle->Object().GetComponent<engine::RectTransform>();
    engine::Transform* parent = middle->GetTransform().Parent();
    if (!middleRect || !parent) return;
    float added = 0.0f;
    for (int i = 0; i < m_addedRandomCellsCount; ++i) {
        engine::Image* copy = TransformExtension::AddChild(*parent, middle);
        if (!copy) continue;
        copy->GetTransform().SetSiblingIndex(static_cast<int>(count / 2));
        if (auto* rect = copy->Object().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(middleRect->AnchoredPosition());
            added += rect->Size().y;
        }
        // Appended at the back although it sits in the middle of the hierarchy, so index 0 remains
        // the original first cell that FillCells and OnReelEnd treat specially.
        m_randomItemImages.emplace_back(copy);
    }
    if (auto* parentRect = parent->Object().GetComponent<engine::RectTransform>())
        parentRect->SetAnchoredPosition(parentRect->AnchoredPosition() + engine::Vec2(0.0f, added));
    m_startYPosition += added;
}

// The first cell shows m_defaultSprite until a reel ends, after which OnReelEnd puts the won icon
// there. The other cells are not redrawn between spins.
void AnimationSelectRandomShopItem::FillCells() {
    auto& random = Korvo::Modules::Shop::Random::SourceOr(m_random, Rt());
    for (std::size_t i = 0; i < m_randomItemImages.size(); ++i) {
        engine::Image* cell = m_randomItemImages[i].Get();
        if (!cell) continue;
        cell->SetSprite(i == 0 ? m_defaultSprite : m_allItemSprites.Draw(random, "AnimationSelectRandomShopItem"));
    }
}

std::vector<float> AnimationSelectRandomShopItem::Weights(const std::vector<RandomProbabilityItem>& items,
                                                          bool afterRv) const {
    std::vector<float> weights;
    weights.reserve(items.size());
    for (const RandomProbabilityItem& item : items) {
        // The penalty replaces the weight and does not scale it: weights 10, 30, 60 with a penalty
        // of 5 become 10, 30, 5 after the third entry won. Both tests are needed, since an address
        // can be reused by another entry and a key can occur twice in the list. A caller that
        // passes a fresh copy of the list normally gets no penalty, because the addresses differ.
        const bool last = &item == m_lastRandomProbabilityItem && item.ShopItemConfig.Key() == m_lastRandomProbabilityKey;
        weights.push_back(last ? m_penaltyWeight : afterRv ? item.RVProbabilityWeight : item.DefaultProbabilityWeight);
    }
    return weights;
}

void AnimationSelectRandomShopItem::PlayRouletteAnimation(const std::vector<RandomProbabilityItem>& randomProbabilityItems,
                                                          bool afterRv, float delay) {
    if (auto* cover = m_emptyGroupRectTransform.Get()) cover->Object().SetActive(false);
    auto& random = Korvo::Modules::Shop::Random::SourceOr(m_random, Rt());
    const std::vector<float> weights = Weights(randomProbabilityItems, afterRv);
    const int picked = Korvo::Modules::Shop::Random::PickByWeight(weights, random.Value());
    // With nothing to pick no reel runs and no event is raised, and the current item stays that of
    // the previous spin.
    if (picked < 0) {
        engine::log::Error("ERROR: AnimationSelectRandomShopItem: PlayRouletteAnimation: no entry to pick!");
        return;
    }
    const RandomProbabilityItem& entry = randomProbabilityItems[static_cast<std::size_t>(picked)];
    // The clone keeps the result readable whatever the caller does with its list. m_pickedItem
    // holds only the address inside that list, for the comparison in Weights.
    m_currentRandomProbabilityItem = entry.CloneItem();
    m_pickedItem = &entry;
    RunReel(delay);
}

// Null before the first pick. It already names the new winner while the reel is still turning, and
// the next pick replaces the object behind the pointer.
const RandomProbabilityItem* AnimationSelectRandomShopItem::CurrentRandomProbabilityItem() const {
    return m_currentRandomProbabilityItem.get();
}

void AnimationSelectRandomShopItem::RunReel(float delay) {
    const std::string icon = m_currentRandomProbabilityItem ? IconOf(*m_currentRandomProbabilityItem) : std::string();
    if (auto* result = m_currentItemImage.Get()) result->SetSprite(icon);
    TryDisableTween();
    engine::SceneObject* content = m_rouletteContent.Get();
    if (!content) {
        engine::log::Error("ERROR: AnimationSelectRandomShopItem: PlayRouletteAnimation: m_rouletteContent is NULL!");
        // Without content to move, the spin ends at once: the result still counts and the event is
        // raised before PlayRouletteAnimation returns, with the delay ignored.
        OnReelEnd();
        return;
    }
    engine::Transform& t = content->GetTransform();
    // The previous spin left the content at m_endYPosition, so only y is put back to the start.
    engine::Vec3 p = t.LocalPosition();
    p.y = m_startYPosition;
    t.SetLocalPosition(p);
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence reel = tweens.NewSequence();
    reel.AppendInterval(std::max(delay, 0.0f));
    reel.Append(tweens.MoveLocalYTo(t, m_endYPosition - kOvershoot, m_rouletteAnimationUpDuration)
                    .SetEase(engine::Ease::OutSine));
    reel.Append(tweens.MoveLocalYTo(t, m_endYPosition, m_rouletteAnimationDownDuration).SetEase(engine::Ease::OutSine));
    reel.OnComplete([this] { OnReelEnd(); }).SetTarget(this);
    m_animationRoulette = reel;
}

void AnimationSelectRandomShopItem::OnReelEnd() {
    // Cleared before the event, because a listener may start the next spin from it and that reel's
    // handle must not be wiped afterwards.
    m_animationRoulette = {};
    const RandomProbabilityItem* entry = m_currentRandomProbabilityItem.get();
    if (entry && !m_randomItemImages.empty())
        if (engine::Image* first = m_randomItemImages.front().Get()) first->SetSprite(IconOf(*entry));
    // The address may be stale by now, so it is stored but not read through; the key comes from
    // the clone.
    m_lastRandomProbabilityItem = m_pickedItem;
    m_lastRandomProbabilityKey = entry ? entry->ShopItemConfig.Key() : std::string();
    if (!m_isDisableStars) {
        // Only cloth items carry stars. Others pass 0, which still runs FlyStars and so hides
        // stars left from an earlier spin.
        const auto* cloth = entry ? dynamic_cast<const ClothShopItemConfig*>(entry->ShopItemConfig.Get()) : nullptr;
        FlyStars(cloth ? cloth->StarsRaiting() : 0);
    }
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
    EventShopItemReceived.Invoke(this);
}

void AnimationSelectRandomShopItem::FlyStars(int count) {
    // The count is held between 0 and the number of views: with 5 views, a rating of 3 sends off
    // the first three and hides two, and a rating of 7 sends off five.
    const int n = std::min(std::max(count, 0), static_cast<int>(m_starViews.size()));
    for (int i = 0; i < static_cast<int>(m_starViews.size()); ++i) {
        ItemStarView* star = m_starViews[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        star->SetParticleEnabled(false);
        const bool flies = i < n && m_starsBagPanel;
        star->Object().SetActive(flies);
        if (flies) star->StartStarAnimation(m_starsBagPanel->BagAnchoredPosition(), &m_starsBagPanel->StarsParent());
    }
    if (n > 0 && !m_starsBagPanel)
        engine::log::Error("ERROR: AnimationSelectRandomShopItem: FlyStars: m_starsBagPanel is NULL!");
}

// RunReel calls this before it builds a new sequence, so that two reels do not move the same
// content at once.
void AnimationSelectRandomShopItem::TryDisableTween() {
    if (m_animationRoulette.IsActive()) m_animationRoulette.Kill();
    m_animationRoulette = {};
}

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
