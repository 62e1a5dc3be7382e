/*
 * Each sector holds one prize, shows it, and switches to a won look once it is granted. Initialize
 * stores the config, weight and forced step, and the skin and coin sectors add an icon and an
 * amount on top. Apply hands the config to the granter and sets m_applied; the skin and coin
 * UpdateItem do nothing until that flag is set, so they must come after Apply. Clear drops the
 * flag, which lets the same sector grant again.
 */
#include "meta/wheel/ui/WheelItem.h"


#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/GetReward.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "meta/wheel/ui/WheelParts.h"
#include "modules/ui/adapters/ParticleEffect.h"

namespace Korvo::Modules::FortuneWheel {

namespace {
using ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;

}  // namespace

void WheelItem::ColorSchema::Describe(engine::TypeBuilder<ColorSchema>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelItem.ColorSchema");
    t.Field("background", &ColorSchema::background);
    t.Field("check", &ColorSchema::check);
    t.Field("customBackgroundSprite", &ColorSchema::customBackgroundSprite);
}

void WheelItem::Describe(engine::TypeBuilder<WheelItem>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelItem").Base<engine::Component>();
    t.Field("m_getReward", &WheelItem::m_getReward);
    t.Field("m_colors", &WheelItem::m_colors);
    t.Field("m_backgroundImage", &WheelItem::m_backgroundImage);
    t.Field("m_checkImage", &WheelItem::m_checkImage);
}

// The config is kept as a bare pointer, so it must outlive the sector's use of it. m_applied is
// left as it was; SkinItem calls Clear before coming here.
void WheelItem::Initialize(const RewardConfig* config, float weight, int wheelStep) {
    m_config = config;
    // Step 0 leaves the sector to the draw by chance range. With any other value IsTargetItem is
    // false, so the sector is picked just by IsForceItem on that step.
    m_wheelStep = wheelStep;
    Weight = weight;
}

void WheelItem::Apply() {
    if (m_applied) return;
    // Set before the grant, so a second call, even from inside the granter, pays nothing more. It
    // is also set when the granter is missing, so that failure is not retried until Clear.
    m_applied = true;
    if (auto* granter = m_getReward.Get())
        granter->Apply(m_config);
    else
        engine::log::Error("WheelItem -> Apply: m_getReward is NULL!");
}

void WheelItem::ApplyColors(int index) {
    // SchemeIndex returns -1 for an empty list, and the cast below would turn that into a huge
    // index. With 3 schemes, sector 7 takes scheme 1.
    if (m_colors.empty()) return;
    const ColorSchema& scheme =
        m_colors[static_cast<std::size_t>(Korvo::Modules::FortuneWheel::SchemeIndex(index, static_cast<int>(m_colors.size())))];
    if (engine::Image* background = m_backgroundImage.Get(); background && !scheme.customBackgroundSprite.empty())
        background->SetSprite(scheme.customBackgroundSprite);
    if (engine::Image* check = m_checkImage.Get()) check->SetColor(scheme.check);
}

void SkinItem::Describe(engine::TypeBuilder<SkinItem>& t) {
    t.Name("Korvo.Modules.FortuneWheel.SkinItem").Base<WheelItem>();
    t.Field("m_image", &SkinItem::m_image);
    t.Field("m_explodeEffect", &SkinItem::m_explodeEffect);
    t.Field("m_shineEffect", &SkinItem::m_shineEffect);
    t.Field("m_delayBetweenEffects", &SkinItem::m_delayBetweenEffects);
    t.Field("m_check", &SkinItem::m_check);
    t.Inject(&SkinItem::m_giftsResources);
}

void SkinItem::Initialize(const RewardConfig* config, float weight, int wheelStep) {
    Clear();
    WheelItem::Initialize(config, weight, wheelStep);
    if (!config) engine::log::Error("SkinItem -> Initialize: config is NULL!");
    // A null config, missing resources or an id without an icon leaves the sprite the image
    // already had.
    if (engine::Image* image = m_image.Get(); image && config && m_giftsResources)
        if (auto sprite = m_giftsResources->GetItemSmallIconSprite(config->Id())) image->SetSprite(*sprite);
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(false);
    StopEffects();
}

void SkinItem::Clear() {
    WheelItem::Clear();
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(false);
}

void SkinItem::UpdateItem() {
    if (!m_applied) return;
    if (engine::Image* image = m_image.Get()) image->Object().SetActive(false);
    if (engine::SceneObject* check = m_check.Get()) check->SetActive(true);
    StopEffects();
}

void SkinItem::StopEffects() {
    if (auto* fx = m_explodeEffect.Get()) fx->Stop();
    if (auto* fx = m_shineEffect.Get()) fx->Stop();
}

void SkinItem::ShowFX() {
    Korvo::Modules::FortuneWheel::PlayWinEffect(*this, m_fx, m_explodeEffect.Get(), m_shineEffect, m_delayBetweenEffects);
}

void CoinsItem::Describe(engine::TypeBuilder<CoinsItem>& t) {
    t.Name("Korvo.Modules.FortuneWheel.CoinsItem").Base<SkinItem>();
    t.Field("m_amount", &CoinsItem::m_amount);
}

void CoinsItem::Initialize(const RewardConfig* config, float weight, int wheelStep) {
    SkinItem::Initialize(config, weight, wheelStep);
    // The cast gives null for a null config as well as for another reward type, so both log the
    // error and hide the amount.
    const auto* coins = dynamic_cast<const ::Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig*>(config);
    if (!coins) engine::log::Error("CoinsItem -> Initialize: the gift is not a coins reward config.");
    if (engine::Text* amount = m_amount.Get()) {
        amount->Object().SetActive(coins != nullptr);
        amount->SetText(coins ? Korvo::Modules::FortuneWheel::CoinText(coins->Value()) : std::string());
    }
}

void CoinsItem::UpdateItem() {
    // The base makes the same check, but only after the amount would already be hidden.
    if (!m_applied) return;
    if (engine::Text* amount = m_amount.Get()) amount->Object().SetActive(false);
    SkinItem::UpdateItem();
}

std::string CoinsItem::AmountText() const {
    const engine::Text* amount = m_amount.Get();
    // A hidden label reads as empty even though it still holds its text, as after UpdateItem on a
    // granted sector.
    return amount && amount->Object().ActiveSelf() ? amount->GetText() : std::string();
}

void CharacterWheelItem::Describe(engine::TypeBuilder<CharacterWheelItem>& t) {
    t.Name("Korvo.Modules.FortuneWheel.CharacterWheelItem").Base<SkinItem>();
}

}  // namespace Korvo::Modules::FortuneWheel
