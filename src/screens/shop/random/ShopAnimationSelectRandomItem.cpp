/*
 * Plays a reel whose outcome is fixed beforehand: the result icon comes from the given config, and
 * the random draws only decorate the passing cells. StartReel collects the tab's icons into the
 * pool and calls AnimationRoulette, which fills the cells and builds a two-part tween; its
 * completion leads to OnReelEnd and, after a delay, to the finish callback. Missing scene parts
 * are skipped or logged instead of stopping the flow, because the caller waits for that callback.
 */
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/random/RandomSource.h"

namespace UI::Widgets {

using Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;

namespace {
// The reel's timing when no GameConfig is injected: GameConfig's own defaults.
constexpr float kReelTime = 1.5f;
// With these fallbacks the finish callback comes 1.5 + 0.7 + 1.0 = 3.2 seconds after the start.
constexpr float kReturnTime = 0.7f;
// Seconds between the stop and the finish callback.
constexpr float kFinishDelay = 1.0f;
}  // namespace

// ---- SelectedRandomRewardItem ----

void SelectedRandomRewardItem::Describe(engine::TypeBuilder<SelectedRandomRewardItem>& t) {
    t.Name("UI.Widgets.SelectedRandomRewardItem").Base<engine::Component>();
    t.Field("m_rewardImage", &SelectedRandomRewardItem::m_rewardImage);
    t.Field("m_rewardFXGroup", &SelectedRandomRewardItem::m_rewardFXGroup);
}

void SelectedRandomRewardItem::Awake() {
    if (auto* fx = m_rewardFXGroup.Get()) fx->Object().SetActive(false);
}

void SelectedRandomRewardItem::SetIcon(const std::string& sprite) {
    if (auto* image = m_rewardImage.Get()) image->SetSprite(sprite);
}

void SelectedRandomRewardItem::ShowFX() {
    if (auto* fx = m_rewardFXGroup.Get()) fx->Object().SetActive(true);
}

// ---- the reel ----

void ShopAnimationSelectRandomItemBase::Describe(engine::TypeBuilder<ShopAnimationSelectRandomItemBase>& t) {
    t.Name("UI.Widgets.ShopAnimationSelectRandomItemBase").Base<engine::Component>();
    t.Field("m_randomItemImages", &ShopAnimationSelectRandomItemBase::m_randomItemImages);
    t.Field("m_currentItemIconImage", &ShopAnimationSelectRandomItemBase::m_currentItemIconImage);
    t.Field("m_imagesLayoutGroup", &ShopAnimationSelectRandomItemBase::m_imagesLayoutGroup);
    t.Field("m_rouletteContent", &ShopAnimationSelectRandomItemBase::m_rouletteContent);
    t.Field("m_startYPosition", &ShopAnimationSelectRandomItemBase::m_startYPosition);
    t.Field("m_endYPosition", &ShopAnimationSelectRandomItemBase::m_endYPosition);
    t.Field("m_endYPositionOffset", &ShopAnimationSelectRandomItemBase::m_endYPositionOffset);
    t.Field("m_successParticleSystem", &ShopAnimationSelectRandomItemBase::m_successParticleSystem);
    t.Field("m_hapticDeltaY", &ShopAnimationSelectRandomItemBase::m_hapticDeltaY);
    // Both configs are still tested for null on use: without GameConfig the fallback times apply,
    // and without ShopConfig StartReel reports a missing tab.
    t.Inject(&ShopAnimationSelectRandomItemBase::m_gameConfig);
    t.Inject(&ShopAnimationSelectRandomItemBase::m_shopConfig);
    t.InjectOptional(&ShopAnimationSelectRandomItemBase::m_random);
    t.InjectOptional(&ShopAnimationSelectRandomItemBase::m_haptics);
}

// Resets the per-spin state, then starts the motion. The callback and the icon are stored first
// because AnimationRoulette reads the icon and may go straight to OnReelEnd.
void ShopAnimationSelectRandomItemBase::StartReel(const AbstractShopItemConfig& config, Finished eventFinished) {
    m_eventFinished = std::move(eventFinished);
    m_resultIcon = config.Icon;
    if (auto* content = m_rouletteContent.Get()) content->SetActive(true);
    m_itemSprites.clear();
    const auto* tab = m_shopConfig ? m_shopConfig->GetTabConfig(ShopTabIndex()) : nullptr;
    // A missing tab is logged but does not end the spin: the sprite list stays empty and the
    // result icon is still shown, as it does not come from the tab.
    if (!tab) {
        engine::log::Error("ERROR: ShopAnimationSelectRandomItem: StartAnimation: the shop config has no tab " +
                           std::to_string(ShopTabIndex()) + "!");
    } else {
        for (auto* reward : tab->Items()) {
            // An entry of another type has no icon to read, so it is logged and skipped while the
            // rest of the tab still goes into the pool.
            const auto* item = dynamic_cast<const AbstractShopItemConfig*>(reward);
            if (!item) {
                engine::log::Error("ERROR: ShopAnimationSelectRandomItem: StartAnimation: an entry of tab " +
                                   std::to_string(ShopTabIndex()) + " is not a shop item config!");
                continue;
            }
            m_itemSprites.push_back(item->Icon);
        }
    }
    m_allItemSprites.SetSource(m_itemSprites);
    // Emptied before the refill, so sprites left undrawn by an earlier spin do not mix with this
    // tab's icons.
    m_allItemSprites.Clear();
    m_allItemSprites.Fill(m_itemSprites);
    AnimationRoulette();
}

std::string ShopAnimationSelectRandomItemBase::SelectRandomSprite() {
    return m_allItemSprites.Draw(Korvo::Modules::Shop::Random::SourceOr(m_random, Rt()), "ShopAnimationSelectRandomItem");
}

// Expects m_resultIcon and the pool to be set by StartReel. Cells and result are filled before the
// column moves, so the icons do not change during the spin.
void ShopAnimationSelectRandomItemBase::AnimationRoulette() {
    if (auto* layout = m_imagesLayoutGroup.Get()) layout->SetEnabled(true);
    for (const auto& cell : m_randomItemImages)
        if (auto* image = cell.Get()) image->SetSprite(SelectRandomSprite());
    if (auto* result = m_currentItemIconImage.Get()) result->SetIcon(m_resultIcon);
    // An earlier spin may still be moving the same column; it is killed before the position is
    // reset, or two tweens would compete for it.
    TryDisableTween();
    engine::SceneObject* contentObject = m_rouletteContent.Get();
    if (!contentObject) {
        engine::log::Error("ERROR: ShopAnimationSelectRandomItem: AnimationRoulette: m_rouletteContent is NULL!");
        // With no column to move, the end is run directly, so the caller still gets its callback
        // after the usual delay.
        OnReelEnd();
        return;
    }
    engine::Transform* content = &contentObject->GetTransform();
    engine::Vec3 p = content->LocalPosition();
    p.y = m_startYPosition;
    content->SetLocalPosition(p);
    // The first tick is due one step below the start: from 0 with a step of 200 the threshold is
    // -200.
    m_nextHapticPositionY = m_startYPosition - m_hapticDeltaY;

    const float reelTime = m_gameConfig ? m_gameConfig->TimeRandomSelectionItemRoulette() : kReelTime;
    const float returnTime = m_gameConfig ? m_gameConfig->RouletteReturnTime() : kReturnTime;
    const engine::Ease ease = m_gameConfig ? m_gameConfig->RouletteEase() : engine::Ease::OutSine;
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence reel = tweens.NewSequence();
    // The first leg ends m_endYPositionOffset away from the resting place and the second closes
    // that gap. For a rest at -3000 and an offset of 150, the first leg stops at -2850. Only this
    // leg has an update hook, so the second gives no ticks.
    reel.Append(tweens.MoveLocalYTo(*content, m_endYPosition + m_endYPositionOffset, reelTime)
                    .SetEase(ease)
                    .OnUpdate([this] { OnReelUpdate(); }));
    reel.Append(tweens.MoveLocalYTo(*content, m_endYPosition, returnTime).SetEase(ease));
    reel.OnComplete([this] { OnReelEnd(); }).SetTarget(this);
    m_animationRoulette = reel;
}

// Counts travel towards lower y, with at most one tick per update. The next threshold is taken
// from the position reached, not from the old threshold: with a step of 200, a tick due at -200
// but noticed at -230 puts the next one at -430.
void ShopAnimationSelectRandomItemBase::OnReelUpdate() {
    const engine::SceneObject* content = m_rouletteContent.Get();
    if (!content) return;
    const float y = content->GetTransform().LocalPosition().y;
    if (y > m_nextHapticPositionY) return;
    m_nextHapticPositionY = y - m_hapticDeltaY;
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
}

void ShopAnimationSelectRandomItemBase::OnReelEnd() {
    if (auto* layout = m_imagesLayoutGroup.Get()) layout->SetEnabled(false);
    SelectedRandomRewardItem* result = m_currentItemIconImage.Get();
    if (result) result->ShowFX();
    if (auto* particles = m_successParticleSystem.Get()) particles->Play();
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
    // The delay leaves the effects on screen before the caller takes over. The result handle is
    // read when the delay ends, so the callback may receive null.
    Invoke(kFinishDelay, [this] {
        // Moved to a local and cleared before the call: the callback runs once, and one that
        // starts a new reel can store its own m_eventFinished without it being wiped afterwards.
        Finished finished = std::move(m_eventFinished);
        m_eventFinished = nullptr;
        if (finished) finished(m_currentItemIconImage.Get());
    });
}

void ShopAnimationSelectRandomItemBase::TryDisableTween() {
    if (m_animationRoulette.IsActive()) m_animationRoulette.Kill();
    m_animationRoulette = {};
}

// Adds no fields of its own; the two concrete reels differ only in config type and tab index.
void ShopAnimationSelectRandomWeaponItem::Describe(engine::TypeBuilder<ShopAnimationSelectRandomWeaponItem>& t) {
    t.Name("UI.Widgets.ShopAnimationSelectRandomWeaponItem").Base<ShopAnimationSelectRandomItemBase>();
}

void ShopAnimationSelectRandomPersonSkinItem::Describe(engine::TypeBuilder<ShopAnimationSelectRandomPersonSkinItem>& t) {
    t.Name("UI.Widgets.ShopAnimationSelectRandomPersonSkinItem").Base<ShopAnimationSelectRandomItemBase>();
}

}  // namespace UI::Widgets
