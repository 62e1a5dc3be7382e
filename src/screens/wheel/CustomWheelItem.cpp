/*
 * Sets up, paints and pays out the sectors of the wheel. Initialize stores the prize and its draw
 * data in the base class, then the coin view chooses between an amount with an icon and an icon
 * alone. After a turn, Apply hands the stored config to the reward granter and sets m_applied;
 * UpdateItem reads that flag to swap the prize for the won mark. Clear drops the flag, which makes
 * a sector ready for another prize.
 */
#include "screens/wheel/CustomWheelItem.h"


#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/GetReward.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "meta/wheel/ui/WheelParts.h"
#include "modules/ui/adapters/ParticleEffect.h"

namespace ProjectAssets::Scripts::Mono::FortuneWheel {

namespace {
using ::Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;

// Accepts null, so an unbound template handle can be passed straight from Get(). It switches the
// whole scene object, not just the component.
void SetActive(engine::Component* component, bool on) {
    if (component) component->Object().SetActive(on);
}
}  // namespace

void CustomWheelItem::ColorSchema::Describe(engine::TypeBuilder<ColorSchema>& t) {
    t.Name("ProjectAssets.Scripts.Mono.FortuneWheel.CustomWheelItem.ColorSchema");
    t.Field("background", &ColorSchema::background);
    t.Field("check", &ColorSchema::check);
    t.Field("customBackgroundSprite", &ColorSchema::customBackgroundSprite);
}

// Only template data is registered. The config, weight, step, chance range and applied flag are
// run-time state, filled by Initialize, SetChances and Apply.
void CustomWheelItem::Describe(engine::TypeBuilder<CustomWheelItem>& t) {
    t.Name("ProjectAssets.Scripts.Mono.FortuneWheel.CustomWheelItem").Base<engine::Component>();
    t.Field("m_getReward", &CustomWheelItem::m_getReward);
    t.Field("m_colors", &CustomWheelItem::m_colors);
    t.Field("m_backgroundImage", &CustomWheelItem::m_backgroundImage);
    t.Field("m_checkImage", &CustomWheelItem::m_checkImage);
}

// Keeps the pointer, not a copy: the config must live until Apply has used it. The step decides
// how the sector can be drawn: with step 3, IsForceItem(3) is true and IsTargetItem is false for
// every chance; with step 0 the chance range counts.
void CustomWheelItem::Initialize(const RewardConfig* config, float weight, int wheelStep, TypeItem) {
    m_config = config;
    m_wheelStep = wheelStep;
    Weight = weight;
}

void CustomWheelItem::Clear() { m_applied = false; }

void CustomWheelItem::Apply() {
    if (m_applied) return;
    // Set before the grant, so a call that re-enters during it returns at once. MarkApplied sets
    // the same flag, which turns a later Apply into a no-op.
    m_applied = true;
    if (auto* granter = m_getReward.Get())
        granter->Apply(m_config);
    else
        engine::log::Error("CustomWheelItem -> Apply: m_getReward is NULL!");
}

void CustomWheelItem::ApplyColors(int index) {
    // No scheme: the template's colours stay.
    if (m_colors.empty()) return;
    // The index wraps round the list: with 3 schemes, sector 4 takes scheme 1. The empty check
    // above must come first, as there is no remainder by a count of zero.
    const ColorSchema& scheme =
        m_colors[static_cast<std::size_t>(Korvo::Modules::FortuneWheel::SchemeIndex(index, static_cast<int>(m_colors.size())))];
    if (engine::Image* background = m_backgroundImage.Get()) {
        if (!scheme.customBackgroundSprite.empty()) background->SetSprite(scheme.customBackgroundSprite);
        background->SetColor(scheme.background);
    }
    if (engine::Image* check = m_checkImage.Get()) check->SetColor(scheme.check);
}

void CustomCoinsItem::Describe(engine::TypeBuilder<CustomCoinsItem>& t) {
    t.Name("ProjectAssets.Scripts.Mono.FortuneWheel.CustomCoinsItem").Base<CustomWheelItem>();
    t.Field("m_amount", &CustomCoinsItem::m_amount);
    t.Field("m_image", &CustomCoinsItem::m_image);
    t.Field("m_explodeEffect", &CustomCoinsItem::m_explodeEffect);
    t.Field("m_shineEffect", &CustomCoinsItem::m_shineEffect);
    t.Field("m_delayBetweenEffects", &CustomCoinsItem::m_delayBetweenEffects);
    t.Field("m_check", &CustomCoinsItem::m_check);
    t.Field("m_positionWithText", &CustomCoinsItem::m_positionWithText);
    t.Field("m_positionWithoutText", &CustomCoinsItem::m_positionWithoutText);
    t.Inject(&CustomCoinsItem::m_giftsResources);
}

void CustomCoinsItem::Initialize(const RewardConfig* config, float weight, int wheelStep, TypeItem kind) {
    // The base Initialize leaves m_applied alone, so without this a sector that has paid out once
    // would refuse to grant its new prize.
    Clear();
    CustomWheelItem::Initialize(config, weight, wheelStep, kind);
    using Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
    switch (kind) {
        case TypeItem::Skin:
            // The cast gives null for a null config as well as for another class; both fall
            // through to ShowCoins, which makes its own check.
            if (const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(config)) {
                ShowIcon(skin->IconShop());
                break;
            }
            engine::log::Error("CustomCoinsItem -> Initialize: the gift of a Skin sector is not a skin config; shown as coins.");
            ShowCoins(config);
            break;
        case TypeItem::Weapon:
            if (const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(config)) {
                ShowIcon(set->IconShop());
                break;
            }
            engine::log::Error(
                "CustomCoinsItem -> Initialize: the gift of a Weapon sector is not a weapon-set config; shown as coins.");
            ShowCoins(config);
            break;
        case TypeItem::Coin:
            ShowCoins(config);
            break;
        // TypeItem::None ends here: the label and icon stay as they were, though the base has
        // already stored the config and weight.
        default:
            engine::log::Error("CustomCoinsItem -> Initialize: typeItem is out of range.");
            break;
    }
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(false);
    StopEffects();
}

void CustomCoinsItem::ShowCoins(const RewardConfig* config) {
    const auto* coins = dynamic_cast<const CoinsRewardConfig*>(config);
    if (!coins) {
        // Nothing to show: the sector stays empty rather than claiming a prize it does not hold.
        engine::log::Error("CustomCoinsItem -> Initialize: the gift is not a coins reward config.");
        SetActive(m_amount.Get(), false);
        SetActive(m_image.Get(), false);
        return;
    }
    if (engine::Text* amount = m_amount.Get()) {
        // ShowIcon or UpdateItem may have switched the label off earlier, so it is switched on
        // again here.
        amount->Object().SetActive(true);
        // Appended rather than "+" + text: GCC 12's -O3 reports a false overlap in the latter.
        std::string caption(1, '+');
        caption += Korvo::Modules::FortuneWheel::CoinText(coins->Value());
        amount->SetText(caption);
    }
    if (engine::Image* image = m_image.Get()) {
        image->Object().SetActive(true);
        // Without a resource manager, or without a sprite for this id, the image keeps the sprite
        // it has.
        if (m_giftsResources)
            if (auto sprite = m_giftsResources->GetItemSmallIconSprite(coins->Id())) image->SetSprite(*sprite);
        image->GetTransform().SetLocalPosition(m_positionWithText);
    }
}

void CustomCoinsItem::ShowIcon(const std::string& sprite) {
    SetActive(m_amount.Get(), false);
    if (engine::Image* image = m_image.Get()) {
        image->Object().SetActive(true);
        image->SetSprite(sprite);
        // Each view sets its own position, so a sector that changes from coins to an icon does not
        // keep the place meant for an icon beside text.
        image->GetTransform().SetLocalPosition(m_positionWithoutText);
    }
}

// Does not bring back the amount or icon that UpdateItem hid; ShowCoins or ShowIcon does that in
// the next Initialize.
void CustomCoinsItem::Clear() {
    CustomWheelItem::Clear();
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(false);
}

// Does nothing before the prize is applied, so it can be called on a sector that has not won. It
// stops both effects, so ShowFX has to come after it.
void CustomCoinsItem::UpdateItem() {
    if (!m_applied) return;
    SetActive(m_amount.Get(), false);
    SetActive(m_image.Get(), false);
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(true);
    StopEffects();
}

void CustomCoinsItem::StopEffects() {
    if (auto* fx = m_explodeEffect.Get()) fx->Stop();
    if (auto* fx = m_shineEffect.Get()) fx->Stop();
}

void CustomCoinsItem::ShowFX() {
    // The sequence is held in the member m_fx because the delayed shine outlasts this call.
    Korvo::Modules::FortuneWheel::PlayWinEffect(*this, m_fx, m_explodeEffect.Get(), m_shineEffect, m_delayBetweenEffects);
}

std::string CustomCoinsItem::AmountText() const {
    const engine::Text* amount = m_amount.Get();
    // Tests the label's own active flag, so the text is still returned when only a parent is
    // hidden.
    return amount && amount->Object().ActiveSelf() ? amount->GetText() : std::string();
}

// Unlike AmountText, this ignores whether the image is shown: after UpdateItem it still gives the
// prize's sprite.
std::string CustomCoinsItem::IconSprite() const {
    const engine::Image* image = m_image.Get();
    return image ? image->Sprite() : std::string();
}

}  // namespace ProjectAssets::Scripts::Mono::FortuneWheel
