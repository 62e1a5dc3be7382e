/*
 * Plays the pick on a weapon button purely as show: the winning set arrives through
 * SetupUseRandom, and the random draws here only choose decorative sprites. Start reads that
 * button and set, so SetupUseRandom must have run before it. It sets up what is visible, fills the
 * sprite pool, then branches into the FlickerRoutine coroutine or the RunReel tween. Each path
 * ends in DestroySelf, which destroys the whole scene object and not just this component.
 */
#include "screens/shop/random/AnimationSelectRandomItem.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/random/RandomSource.h"

namespace UI::Widgets {

namespace {
// GameConfig's defaults, for a button without one.
constexpr float kOneWindowTime = 0.15f;
constexpr float kReelTime = 1.5f;
constexpr float kReturnTime = 0.7f;
// How far the reel runs past its end before it settles back.
constexpr float kOvershoot = 150.0f;
}  // namespace

AnimationSelectRandomItem::AnimationSelectRandomItem() = default;

void AnimationSelectRandomItem::Describe(engine::TypeBuilder<AnimationSelectRandomItem>& t) {
    t.Name("UI.Widgets.AnimationSelectRandomItem").Base<engine::Component>();
    t.Field("m_background", &AnimationSelectRandomItem::m_background);
    t.Field("m_panelShowWeaponSprites", &AnimationSelectRandomItem::m_panelShowWeaponSprites);
    t.Field("m_iconRandom", &AnimationSelectRandomItem::m_iconRandom);
    t.Field("m_lockPanel", &AnimationSelectRandomItem::m_lockPanel);
    t.Field("m_weaponSprites", &AnimationSelectRandomItem::m_weaponSprites);
    t.Field("m_randomImageWeapons", &AnimationSelectRandomItem::m_randomImageWeapons);
    t.Field("m_currentImageWeapons", &AnimationSelectRandomItem::m_currentImageWeapons);
    t.Field("m_rouletteContent", &AnimationSelectRandomItem::m_rouletteContent);
    t.Field("m_endYPosition", &AnimationSelectRandomItem::m_endYPosition);
    t.InjectOptional(&AnimationSelectRandomItem::m_random);
}

// Both are kept as raw pointers. RunReel reads the set's icon during Start, so the set must still
// be alive then, and the flicker asks the button again on each pass.
void AnimationSelectRandomItem::SetupUseRandom(IRandomPickButton* button, const WeaponSetShopItemConfig* config) {
    m_weaponSelectButton = button;
    m_weaponSetShopItemConfig = config;
}

std::string AnimationSelectRandomItem::SelectRandomSprite() {
    return m_allWeaponSprites.Draw(Korvo::Modules::Shop::Random::SourceOr(m_random, Rt()), "AnimationSelectRandomItem");
}

void AnimationSelectRandomItem::Start() {
    // Without a button or its config the style falls back to OneWindow. A missing button also
    // makes useRandom false, so the window, icon, background and reel are switched off before the
    // object goes.
    const ::Configs::GameConfig* config = m_weaponSelectButton ? m_weaponSelectButton->GameConfig() : nullptr;
    const auto style = config ? config->RandomSelectingWeapons() : ::Configs::GameConfig::ERandomSelectingWeapons::OneWindow;
    const bool oneWindow = style == ::Configs::GameConfig::ERandomSelectingWeapons::OneWindow;
    const bool useRandom = m_weaponSelectButton && m_weaponSelectButton->UseRandom();
    if (auto* window = m_panelShowWeaponSprites.Get()) window->Object().SetActive(useRandom && oneWindow);
    if (auto* icon = m_iconRandom.Get()) icon->SetEnabled(useRandom);
    if (auto* background = m_background.Get()) background->SetEnabled(useRandom);
    if (auto* content = m_rouletteContent.Get()) content->SetActive(useRandom && !oneWindow);
    if (auto* lock = m_lockPanel.Get()) lock->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));

    // The pool has to be filled before the animation is chosen: its size sets m_step below, and
    // RunReel draws from it.
    m_allWeaponSprites.SetSource(m_weaponSprites);
    m_allWeaponSprites.Clear();
    m_allWeaponSprites.Fill(m_weaponSprites);

    // A missing button counts as not locked. The return keeps an animation from being started on
    // an object already handed to Destroy.
    if (!m_weaponSelectButton || !m_weaponSelectButton->IsLocked()) {
        DestroySelf();
        return;
    }
    if (!oneWindow) {
        RunReel();
        return;
    }
    m_endTimeAnimation = config ? config->TimeSelectionRandomItemOneWindow() : kOneWindowTime;
    const std::size_t count = m_allWeaponSprites.Pool().size();
    // With 4 sprites and an end of 1 s the step is 0.25 s: the waits are 0, 0.25, 0.5 and 0.75 s,
    // so four draws take 1.5 s in total. m_endTimeAnimation thus limits a single wait, not the
    // whole flicker. An empty pool makes the step equal to the end, which gives one pass.
    m_step = count > 0 ? m_endTimeAnimation / static_cast<float>(count) : m_endTimeAnimation;
    m_timer = 0.0f;
    StartRoutine(FlickerRoutine());
}

engine::Routine AnimationSelectRandomItem::FlickerRoutine() {
    // Each wait is the running total: 0, step, 2 step, ... so the flicker slows down; the pool's size sets
    // how many sprites show.
    for (;;) {
        // Start has already returned for a null button, so this holds the loop back only if
        // SetupUseRandom clears the button later.
        co_await engine::WaitUntil([this] { return m_weaponSelectButton != nullptr; });
        co_await engine::WaitSeconds(m_timer);
        if (m_weaponSelectButton->UseRandom())
            if (auto* window = m_panelShowWeaponSprites.Get()) window->SetSprite(SelectRandomSprite());
        m_timer += m_step;
        // A step of zero or less would never bring the timer up to the end, so the loop also stops
        // on that.
        if (!(m_timer < m_endTimeAnimation) || !(m_step > 0.0f)) break;
    }
    DestroySelf();
}

void AnimationSelectRandomItem::RunReel() {
    const ::Configs::GameConfig* config = m_weaponSelectButton ? m_weaponSelectButton->GameConfig() : nullptr;
    for (const auto& cell : m_randomImageWeapons)
        if (auto* image = cell.Get()) image->SetSprite(SelectRandomSprite());
    // Written after the random cells, so the chosen icon wins if one image serves as both.
    if (auto* result = m_currentImageWeapons.Get(); result && m_weaponSetShopItemConfig)
        result->SetSprite(m_weaponSetShopItemConfig->Icon);
    TryDisableTween();
    engine::SceneObject* content = m_rouletteContent.Get();
    if (!content) {
        engine::log::Error("ERROR: AnimationSelectRandomItem: RunReel: m_rouletteContent is NULL!");
        DestroySelf();
        return;
    }
    const float reelTime = config ? config->TimeRandomSelectionItemRoulette() : kReelTime;
    const float returnTime = config ? config->RouletteReturnTime() : kReturnTime;
    const engine::Ease ease = config ? config->RouletteEase() : engine::Ease::OutSine;
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence reel = tweens.NewSequence();
    // With m_endYPosition at 0 the content moves to -150 in reelTime, then back to 0 in
    // returnTime, both with the same ease.
    reel.Append(tweens.MoveLocalYTo(content->GetTransform(), m_endYPosition - kOvershoot, reelTime).SetEase(ease));
    reel.Append(tweens.MoveLocalYTo(content->GetTransform(), m_endYPosition, returnTime).SetEase(ease));
    reel.OnComplete([this] { DestroySelf(); }).SetTarget(this);
    m_animationRoulette = reel;
}

void AnimationSelectRandomItem::TryDisableTween() {
    if (m_animationRoulette.IsActive()) m_animationRoulette.Kill();
    m_animationRoulette = {};
}

void AnimationSelectRandomItem::DestroySelf() { engine::Destroy(&Object()); }

}  // namespace UI::Widgets
