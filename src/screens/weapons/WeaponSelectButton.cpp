/*
 * Dresses one weapon-choice button for a level's weapon set and reacts when it is pressed. Setup
 * takes the set item, resolves it to a shop config, and from that fills the icon, background,
 * price and, for some configs, a 3D preview that replaces the icon once it has loaded. The preview
 * arrives asynchronously, so m_previewLoads decides which answer may still place a model, and
 * hiding the button cancels the pending one. ShowWidget adds the click listener; HideWidget
 * removes it and drops the overlay and preview that Setup made, so a button shown again needs
 * another Setup to get those back.
 */
#include "screens/weapons/WeaponSelectButton.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameconfig/GameConfig.h"
#include "levels/fight/LevelWeaponSetItem.h"
#include "meta/shop/configs/BonusEffectTips.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"
#include "modules/utils/GameStrings.h"
#include "publisher/ads/ADNAME.h"
#include "publisher/ads/AdManager.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/widgets/ISettingsButtonHost.h"

namespace UI::Widgets {

namespace {

using Rarity = WeaponSetShopItemConfig::WeaponRarityType;
using Effect = WeaponSetShopItemConfig::WeaponBonusEffect;

// Bounds-checked lookup that gives null instead of reading outside the list, so sprite and colour
// tables may be shorter than the enums that index them. With three entries, index 2 gives the last
// one, while 3 and -1 give null. The pointer refers into the list itself, so use it before the
// list can change.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void WeaponSelectButton::Describe(engine::TypeBuilder<WeaponSelectButton>& t) {
    t.Name("UI.Widgets.WeaponSelectButton").Base<::ButtonWidget>();
    t.Field("m_iconImage", &WeaponSelectButton::m_iconImage);
    t.Field("m_iconAdImage", &WeaponSelectButton::m_iconAdImage);
    t.Field("m_adGroupRectTransform", &WeaponSelectButton::m_adGroupRectTransform);
    t.Field("m_bgImage", &WeaponSelectButton::m_bgImage);
    t.Field("m_bg2Image", &WeaponSelectButton::m_bg2Image);
    t.Field("m_bonusEffect", &WeaponSelectButton::m_bonusEffect);
    t.Field("m_effects", &WeaponSelectButton::m_effects);
    t.Field("m_defaultBgSprite", &WeaponSelectButton::m_defaultBgSprite);
    t.Field("m_adBgSprite", &WeaponSelectButton::m_adBgSprite);
    t.Field("m_albumItemsConfig", &WeaponSelectButton::m_albumItemsConfig);
    t.Field("m_panelSelectRandomItem", &WeaponSelectButton::m_panelSelectRandomItem);
    t.Field("m_bonusEffectTips", &WeaponSelectButton::m_bonusEffectTips);
    t.Field("m_priceGroupRectTransform", &WeaponSelectButton::m_priceGroupRectTransform);
    t.Field("m_priceText", &WeaponSelectButton::m_priceText);
    t.Field("m_priceTextFormat", &WeaponSelectButton::m_priceTextFormat);
    t.Field("m_guide", &WeaponSelectButton::m_guide);
    t.Field("m_ui3DObject", &WeaponSelectButton::m_ui3DObject);
    t.Field("m_bonusProgressGiftAnimator", &WeaponSelectButton::m_bonusProgressGiftAnimator);
    t.Field("m_position3DModelWeaponAd", &WeaponSelectButton::m_position3DModelWeaponAd);
    // These dependencies may be absent, and the code here copes with that: without a game config
    // the version A branch is skipped, without an ad manager an ad button is scaled to zero, and
    // without m_instances a click plays no sound and leaves the overlay alone.
    t.InjectOptional(&WeaponSelectButton::m_user);
    t.InjectOptional(&WeaponSelectButton::m_rewardsResourcesManager);
    t.InjectOptional(&WeaponSelectButton::m_gameDataModel);
    t.InjectOptional(&WeaponSelectButton::m_gameConfig);
    t.InjectOptional(&WeaponSelectButton::m_adManager);
    t.InjectOptional(&WeaponSelectButton::m_instances);
}

void WeaponSelectButton::SetOn(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Switches the whole scene object that carries the component, not just the component, so its
// children go with it. An empty handle is ignored, which lets Setup run on a prefab that lacks
// some of the optional images.
template <class T>
void WeaponSelectButton::SetOn(const engine::Handle<T>& handle, bool on) {
    if (T* c = handle.Get()) c->Object().SetActive(on);
}

// Returns false when there is no item, no config, or a config that the caller excluded. By then
// the ad group, the background and the choice of icon image have already been changed, so false
// means that the button is only partly set up and the caller has to deal with it. True means a
// config was applied, even if the button is then scaled to zero because no ad is ready.
bool WeaponSelectButton::Setup(Mono::CustomLevels::LevelWeaponSetItem* levelWeaponSetItem, bool isAd,
                               const ConfigSet& ignoreWeaponSetShopItemConfigs, bool showAnimationSelectRandomItem) {
    m_levelWeaponSetItem = levelWeaponSetItem;
    m_isAd = isAd;
    SetOn(m_adGroupRectTransform.Get(), isAd);
    if (engine::Image* bg = m_bgImage.Get()) bg->SetSprite(isAd ? m_adBgSprite : m_defaultBgSprite);
    SetOn(m_bg2Image, false);
    SetOn(m_iconImage, false);
    SetOn(m_iconAdImage, false);
    // Both icons were switched off just above, so exactly one of the two is on from here, whatever
    // an earlier Setup left behind.
    SetOn(isAd ? m_iconAdImage : m_iconImage, true);
    if (!levelWeaponSetItem) return false;

    WeaponSetShopItemConfig* config =
        levelWeaponSetItem->GetConfig(m_user, m_rewardsResourcesManager, m_albumItemsConfig.Get(), m_gameConfig, true,
                                      m_gameDataModel, Rt().Rng());
    if (!config) return false;
    // The ignore set applies only to sets that are not specific: a specific one is accepted even
    // if its config is already in the set.
    if (!levelWeaponSetItem->IsSpecific && ignoreWeaponSetShopItemConfigs.contains(config)) return false;

    if (engine::Image* icon = m_iconImage.Get()) icon->SetSprite(config->Icon);

    const Korvo::Modules::Shop::Configs::BonusEffectTips* tips = m_bonusEffectTips.Get();
    const bool versionA = m_gameConfig &&
                          m_gameConfig->WayChoosingWeapons() == ::Configs::GameConfig::EWayChoosingWeapons::Version_A;
    if (showAnimationSelectRandomItem && versionA) {
        // In the random look the plain icon gives way to the second background, and the config's
        // icon is put on m_iconAdImage whether or not isAd is set.
        if (m_useRandom && !levelWeaponSetItem->IsSpecific) {
            SetOn(m_iconImage, false);
            SetOn(m_bg2Image, true);
            if (engine::Image* bg2 = m_bg2Image.Get())
                if (const std::string* sprite = tips ? At(tips->IcoRandom(), static_cast<int>(config->Rarity())) : nullptr)
                    bg2->SetSprite(*sprite);
            SetOn(m_bonusEffect, false);
            SetOn(m_iconAdImage, true);
            if (engine::Image* adIcon = m_iconAdImage.Get()) adIcon->SetSprite(config->Icon);
        }
        if (const engine::TemplateAsset* overlayTemplate = m_panelSelectRandomItem.Get()) {
            // The overlay goes under the button's first child when there is one, otherwise
            // directly under the button.
            engine::Transform* parent = GetTransform().GetChild(0);
            engine::SceneObject* copy = engine::Instantiate(*overlayTemplate, parent ? parent : &GetTransform());
            if (auto* pick = copy ? copy->GetComponent<AnimationSelectRandomItem>() : nullptr) {
                pick->SetupUseRandom(this, config);
                // Kept so that HideWidget can destroy the overlay's object. A handle is used
                // because the overlay may be gone before that.
                m_randomOverlay = engine::Handle<AnimationSelectRandomItem>(pick);
            }
        }
    }

    if (levelWeaponSetItem->IsSpecific && isAd) {
        SetOn(m_bonusEffect, true);
        if (engine::Image* badge = m_bonusEffect.Get(); badge && tips) badge->SetSprite(tips->Specific());
    } else if (!m_useRandom) {
        SetBonusEffect(*config);
    }

    SetOn(m_priceGroupRectTransform.Get(), levelWeaponSetItem->WithPrice);
    if (levelWeaponSetItem->WithPrice)
        if (engine::Text* price = m_priceText.Get())
            price->SetTextFormat(m_priceTextFormat,
                                 ::Modules::Core::Modules::Scripts::Utils::GameStrings::GetMoneyShortVariant(
                                     levelWeaponSetItem->Price, "0"));

    // Every entry ends on the plain look: no badge, the first game background and the first random frame.
    SetOn(m_bonusEffect, false);
    // The empty checks matter: front() on an empty vector is undefined behaviour.
    if (tips) {
        if (engine::Image* bg = m_bgImage.Get(); bg && !tips->GameBackgroundSprites().empty())
            bg->SetSprite(tips->GameBackgroundSprites().front());
        if (engine::Image* bg2 = m_bg2Image.Get(); bg2 && !tips->IcoRandom().empty())
            bg2->SetSprite(tips->IcoRandom().front());
    }

    if (config->Have3DModel()) {
        // The callback runs after a load that may finish much later, so it holds a handle and
        // checks it rather than trusting a raw pointer to the button.
        const engine::Handle<WeaponSelectButton> self(this);
        ShowWeapon3DModel(*config, [self] {
            WeaponSelectButton* button = self.Get();
            if (!button) return;
            // The icon is hidden only now, with the model already in place, so it stays visible
            // during the load and remains if the load fails. An ad button also moves its model to
            // m_position3DModelWeaponAd, overriding the origin that LoadingModel has just set.
            SetOn(button->m_isAd ? button->m_iconAdImage : button->m_iconImage, false);
            if (engine::SceneObject* preview = button->m_itemPreview.Get(); preview && button->m_isAd) {
                preview->GetTransform().SetLocalScale(engine::Vec3(1.0f));
                preview->GetTransform().SetLocalPosition(button->m_position3DModelWeaponAd);
            }
        });
    } else {
        HideWeapon3DModel();
    }

    if (isAd) {
        const bool ready = m_adManager && m_adManager->IsAdReady(ZORIDE::ADNAME::upgrade_dj_mfzs);
        // An ad button without a ready ad is hidden by scale, not by deactivating it: the object
        // stays active with scale 0 and returns to 1 when a later Setup finds an ad ready. A
        // missing ad manager counts as not ready.
        GetTransform().SetLocalScale(engine::Vec3(ready ? 1.0f : 0.0f));
    }
    return true;
}

// With an invalid template reference the callback is never called, so the caller's icon stays on
// and any earlier model is cleared.
void WeaponSelectButton::ShowWeapon3DModel(const WeaponSetShopItemConfig& config, std::function<void()> callback) {
    if (!config.GifModelTemplateReference().IsValid()) {
        HideWeapon3DModel();
        return;
    }
    LoadingModel(config.GifModelTemplateReference(), config.RotateModel(), std::move(callback));
}

// Loads the template, hands it to the holder, and calls the callback only after the model is
// placed, put on the UI layer and stored in m_itemPreview. An outdated ticket, a failed load or a
// missing holder ends it early without the callback.
void WeaponSelectButton::LoadingModel(const engine::AssetRef<engine::TemplateAsset>& reference, bool rotate,
                                      std::function<void()> callback) {
    // A set bound again (after the shop) asks anew: only the newest answer may place its model.
    const engine::LoadTicket ticket = m_previewLoads.Issue();
    reference.LoadAsync(Rt().Get<engine::AssetCatalogue>())->OnCompleted(
        [this, ticket, rotate, callback = std::move(callback)](engine::AssetLoad<engine::TemplateAsset>& load) {
            if (!ticket.IsValid()) return;
            auto* holder = m_ui3DObject.Get();
            const engine::TemplateAsset* model = load.Result();
            if (!holder || !model) {
                engine::log::Warning("WeaponSelectButton -> LoadingModel: the preview model did not load; the icon stays.");
                return;
            }
            engine::Transform* shown = holder->Setup(model);
            if (!shown) return;
            // The preview template is made at its size in the button: no fit, at the holder's origin.
            shown->SetLocalScale(engine::Vec3(1.0f));
            shown->SetLocalPosition(engine::Vec3(0.0f));
            using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
            Layers::SetLayerOnAll(&shown->Object(), Layers(World()).UI_INDEX);
            // Must be set before the callback runs, because the one from Setup reads m_itemPreview
            // to place the model of an ad button.
            m_itemPreview = engine::Handle<engine::SceneObject>(&shown->Object());
            if (engine::Animator* animator = m_bonusProgressGiftAnimator.Get()) {
                animator->SetTrigger("show");
                if (rotate) animator->SetTrigger("rotate");
            }
            if (callback) callback();
        },
        this);
}

void WeaponSelectButton::HideWeapon3DModel() {
    // Invalidating comes with clearing: otherwise a load still under way could put its model into
    // a button that has just been emptied or hidden.
    m_previewLoads.Invalidate();
    if (auto* holder = m_ui3DObject.Get()) holder->ClearModel();
    m_itemPreview = {};
}

// Picks the background by rarity and the badge by bonus effect. The badge is switched on only if
// the rarity has a background sprite, and the effect images are reset in that same step. For
// BreaksShieldAndSword, effect image 0 gets sprite 0, image 1 gets sprite 1, and the badge takes
// size entry 1 in the rarity's colour.
void WeaponSelectButton::SetBonusEffect(const WeaponSetShopItemConfig& config) {
    SetOn(m_bonusEffect, false);
    const Korvo::Modules::Shop::Configs::BonusEffectTips* tips = m_bonusEffectTips.Get();
    if (!tips) return;
    const int rarity = static_cast<int>(config.Rarity());
    if (const std::string* bgSprite = At(tips->GameBackgroundSprites(), rarity)) {
        if (engine::Image* bg = m_bgImage.Get()) bg->SetSprite(*bgSprite);
        SetOn(m_bonusEffect, true);
        for (const auto& effect : m_effects) SetOn(effect, false);
    }
    // Only the upper end of effectImage is checked, since the calls below pass 0 or 1. The image
    // stays as it was when either it or its sprite is missing.
    auto show = [&](int effectImage, int sprite) {
        if (effectImage >= static_cast<int>(m_effects.size())) return;
        engine::Image* image = m_effects[static_cast<std::size_t>(effectImage)].Get();
        const std::string* name = At(tips->BonusEffect(), sprite);
        if (!image || !name) return;
        image->Object().SetActive(true);
        image->SetSprite(*name);
    };
    // Size is an index, not a count: 0 for a single effect, 1 for two. Sprite and colour are
    // looked up separately, so a gap in one table does not block the other.
    auto badge = [&](int size) {
        engine::Image* b = m_bonusEffect.Get();
        if (!b) return;
        if (const std::string* name = At(tips->BonusEffectSizes(), size)) b->SetSprite(*name);
        if (const engine::Color* color = At(tips->BonusEffectColors(), rarity)) b->SetColor(*color);
    };
    switch (config.BonusEffect()) {
        case Effect::Nothing:
            SetOn(m_bonusEffect, false);
            return;
        case Effect::BreaksShield:
            show(0, 0);
            badge(0);
            return;
        case Effect::BreaksSword:
            show(0, 1);
            badge(0);
            return;
        case Effect::BreaksShieldAndSword:
            show(0, 0);
            show(1, 1);
            badge(1);
            return;
    }
}

void WeaponSelectButton::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    ::ButtonWidget::ShowWidget(std::move(widgetData), immediate);
    // A zero token means not subscribed, so showing the button twice in a row does not make one
    // press count twice.
    if (!m_clickToken) m_clickToken = AddListener([this] { OnClick(); });
}

void WeaponSelectButton::HideWidget(bool immediate) {
    ::ButtonWidget::HideWidget(immediate);
    if (m_clickToken) RemoveListener(m_clickToken);
    // Cleared so that the next ShowWidget subscribes again.
    m_clickToken = 0;
    if (AnimationSelectRandomItem* pick = m_randomOverlay.Get()) engine::Destroy(&pick->Object());
    m_randomOverlay = {};
    HideWeapon3DModel();
}

void WeaponSelectButton::OnClick() {
    ::ButtonWidget::OnClick();
    // Listeners hear of the click first, before the overlay, the settings button and the guide are
    // touched below.
    EventWeaponClicked.Invoke(this);
    if (Publisher::StaticInstances* instances = m_instances.Get()) {
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(false);
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    }
    if (auto* host = World().FindObjectOfType<ISettingsButtonHost>())
        if (engine::Button* settings = host->ButSetting()) settings->Object().SetActive(false);
    engine::Preferences& prefs = Rt().Get<engine::PreferencesService>().Store();
    // The guide appears on the first click only, remembered in the preferences under
    // kGuideClickKey. A button without guide objects leaves the key at 0, so it does not use up
    // the one showing for a button that has them.
    if (prefs.GetInt(kGuideClickKey, 0) == 0 && !m_guide.empty()) {
        for (const auto& guide : m_guide) SetOn(guide.Get(), true);
        prefs.SetInt(kGuideClickKey, 1);
    }
}

}  // namespace UI::Widgets
