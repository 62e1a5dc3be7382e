/*
 * Drives the shop's tab buttons and the item cells of a tab, turning a config and the player's
 * profile into visuals and passing taps on as events. A cell's setup runs from Initialize through
 * SetInfo to FinishSetup, either directly or after an asynchronous load of a showcase model.
 * FinishSetup calls the virtual UpdateItem, where the weapon set and skin kinds add their own
 * state rules. m_loadTicket ties a running load to the config it was started for, and DeInitialize
 * releases what the setup made.
 */
#include "screens/shop/tabs/ShopUIElement.h"

#include <cmath>
#include <typeinfo>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/utils/RoutineUtility.h"
#include "meta/shop/configs/BonusEffectTips.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Korvo::Modules::Shop::Ui {

namespace {
// The showcase model's size in the cell, and its turn when the set's model turns (one turn per 4 s).
constexpr float kPreviewScale = 0.7f;
constexpr float kTurnSeconds = 4.0f;

void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

// ---- ShopTabElement ----

void ShopTabElement::Describe(engine::TypeBuilder<ShopTabElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopTabElement").Base<engine::Component>();
    t.Field("m_select", &ShopTabElement::m_select);
    t.Field("m_unselect", &ShopTabElement::m_unselect);
    t.Field("m_indicator", &ShopTabElement::m_indicator);
    t.Field("m_tabButton", &ShopTabElement::m_tabButton);
}

// The listener captures this tab, so its token is kept for OnDestroy to remove it; otherwise a
// button that outlives the tab would call into a destroyed object.
void ShopTabElement::Awake() {
    if (auto* button = m_tabButton.Get()) m_clickToken = button->OnClick().AddListener([this] { OnSelectTabClick(); });
}

void ShopTabElement::OnDestroy() {
    if (auto* button = m_tabButton.Get()) button->OnClick().RemoveListener(m_clickToken);
}

void ShopTabElement::Initialize(const Configs::ShopItemsConfigBase* config) {
    Object().SetActive(config != nullptr);
    m_config = config;
    SetActive(m_select, false);
    SetActive(m_unselect, true);
    SetActive(m_indicator, false);
}

void ShopTabElement::SelectTab(bool isVisible) {
    SetActive(m_select, isVisible);
    SetActive(m_unselect, !isVisible);
    if (isVisible) SetActive(m_indicator, false);
}

void ShopTabElement::ShowIndicator() { SetActive(m_indicator, true); }

void ShopTabElement::DeInitialize() { m_config = nullptr; }

void ShopTabElement::OnSelectTabClick() { OnSelectTabEvent.Invoke(this); }

// ---- ShopUIElement ----

void ShopUIElement::Describe(engine::TypeBuilder<ShopUIElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopUIElement").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_view", &ShopUIElement::m_view);
    t.Field("m_icons", &ShopUIElement::m_icons);
    t.Field("m_hideIcon", &ShopUIElement::m_hideIcon);
    t.Field("m_lockedBackground", &ShopUIElement::m_lockedBackground);
    t.Field("m_background", &ShopUIElement::m_background);
    t.Field("m_backgroundImage", &ShopUIElement::m_backgroundImage);
    t.Field("m_selected", &ShopUIElement::m_selected);
    t.Field("m_equiped", &ShopUIElement::m_equiped);
    t.Field("m_showIconDuration", &ShopUIElement::m_showIconDuration);
    t.Field("m_showIconCurve", &ShopUIElement::m_showIconCurve);
    t.Field("m_priceDummy", &ShopUIElement::m_priceDummy);
    t.Field("m_priceCount", &ShopUIElement::m_priceCount);
    t.Field("m_adButton", &ShopUIElement::m_adButton);
    t.Field("m_adElements", &ShopUIElement::m_adElements);
    t.Field("m_bonusEffectTips", &ShopUIElement::m_bonusEffectTips);
    t.Field("m_ui3DObject", &ShopUIElement::m_ui3DObject);
    t.Field("m_position3DModelWeaponAd", &ShopUIElement::m_position3DModelWeaponAd);
    t.Field("m_selectButton", &ShopUIElement::m_selectButton);
    t.Inject(&ShopUIElement::m_user);
    t.Inject(&ShopUIElement::m_rewardsResources);
    // These three may stay unset: without the first two LoadShowcaseModel falls back to the icon,
    // and without the last a tap makes no sound.
    t.InjectOptional(&ShopUIElement::m_catalogue);
    t.InjectOptional(&ShopUIElement::m_pendingLoads);
    t.InjectOptional(&ShopUIElement::m_instances);
}

void ShopUIElement::Awake() {
    if (auto* button = m_selectButton.Get())
        m_selectToken = button->OnClick().AddListener([this] { OnSelectItemClick(); });
}

// A cell switched off during its delay loses the pending show; enabling it again does not resume
// it, ShowAnimated has to be called anew.
void ShopUIElement::OnDisable() {
    if (m_appearRoutine) StopRoutine(&m_appearRoutine);
}

void ShopUIElement::OnDestroy() {
    if (auto* button = m_selectButton.Get()) button->OnClick().RemoveListener(m_selectToken);
    if (auto* button = m_adButton.Get()) button->OnClick().RemoveListener(m_adToken);
}

void ShopUIElement::Initialize(const Config* config, bool isAlbum) {
    m_config = config;
    m_isAlbum = isAlbum;
    // Outdates any model load still running for the former config. A load started at ticket 3
    // finds 4 when it answers and leaves the cell alone, so an old model cannot land on a new
    // item.
    ++m_loadTicket;
    SetActive(m_view, config != nullptr);
    // An empty cell stops here, because SetInfo reads m_config without testing it.
    if (!config) return;
    SetInfo();
    if (auto* button = m_adButton.Get()) {
        // Initialize may run again on the same cell; dropping the former listener first keeps one
        // click from raising EventAdClicked twice.
        button->OnClick().RemoveListener(m_adToken);
        m_adToken = button->OnClick().AddListener([this] { EventAdClicked.Invoke(this); });
    }
}

void ShopUIElement::SetInfo() {
    // The price is shown as a whole number, with halves rounded away from zero: 149.4 reads 149
    // and 149.5 reads 150.
    if (auto* price = m_priceCount.Get())
        price->SetText(std::to_string(static_cast<long long>(std::lround(m_config->Price))));
    for (const auto& icon : m_icons)
        if (auto* image = icon.Get()) image->SetSprite(m_config->Icon);
    const auto* weaponSet = dynamic_cast<const WeaponSetShopItemConfig*>(m_config);
    // Sets priced by rewarded video keep their icon even if they have a model. On the model path
    // FinishSetup is left to LoadShowcaseModel, which calls it at once when it cannot load and
    // otherwise from the load's answer.
    if (weaponSet && weaponSet->Have3DModel() && weaponSet->PriceType != Configs::ShopPriceType::Rewarded) {
        LoadShowcaseModel();
        return;
    }
    FinishSetup();
}

// UpdateItem is virtual, so the state rules of the cell's own kind apply here. It runs after
// SelectItem, and a freshly filled cell starts without the highlight.
void ShopUIElement::FinishSetup() {
    SelectItem(false);
    UpdateItem();
}

void ShopUIElement::LoadShowcaseModel() {
    // The unchecked cast relies on SetInfo having just proved the type with dynamic_cast; calling
    // this method for another kind of config would be undefined behaviour.
    const auto* weaponSet = static_cast<const WeaponSetShopItemConfig*>(m_config);
    const engine::AssetRef<engine::TemplateAsset>& reference = weaponSet->GifModelTemplateReference();
    // A model that cannot load (no catalogue, an unknown key, a failed load) still leaves the cell set up.
    if (!m_catalogue || !m_pendingLoads || !m_catalogue->IsValidKey(reference.Key())) {
        engine::log::Warning("ShopUIElement -> LoadShowcaseModel: no showcase model '" + reference.Key() + "' for " +
                             m_config->Id() + "; the cell shows its icon.");
        FinishSetup();
        return;
    }
    const int ticket = m_loadTicket;
    // The answer may come after the cell is destroyed, so the callback holds a handle and a copy
    // of the ticket instead of using this directly.
    const engine::Handle<ShopUIElement> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pendingLoads, reference, [self, ticket](engine::TemplateAsset* loaded) {
            ShopUIElement* cell = self.Get();
            if (!cell || cell->m_loadTicket != ticket || !cell->m_config) return;
            auto* holder = cell->m_ui3DObject.Get();
            // A model that loaded for a cell without a holder takes neither branch: nothing is
            // logged, and the cell is still finished below.
            if (loaded && holder) {
                if (engine::Transform* model = holder->Setup(loaded)) {
                    cell->m_itemPreview = engine::Handle<engine::SceneObject>(&model->Object());
                    using ::Modules::Core::Modules::Scripts::Utils::Layers;
                    Layers::SetLayerOnAll(&model->Object(), Layers(cell->World()).UI_INDEX);
                    model->SetLocalPosition(cell->m_position3DModelWeaponAd);
                    model->SetRotation(engine::math::Identity());
                    model->SetLocalScale(engine::Vec3(kPreviewScale));
                    const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(cell->m_config);
                    // Linear easing keeps the speed at 360 / 4 = 90 degrees per second through the
                    // end of each loop, so the turn has no visible seam.
                    if (set && set->RotateModel())
                        engine::Tweens(cell->Rt())
                            .RotateBy(*model, engine::Vec3(0.0f, 360.0f, 0.0f), kTurnSeconds)
                            .SetEase(engine::Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Restart);
                }
            } else if (!loaded) {
                engine::log::Warning("ShopUIElement -> LoadShowcaseModel: the showcase model of " +
                                     cell->m_config->Id() + " did not load; the cell shows its icon.");
            }
            cell->FinishSetup();
        });
}

void ShopUIElement::DeInitialize() {
    m_config = nullptr;
    // Without this step a load still running would carry the current ticket, and only the emptied
    // config would hold it off.
    ++m_loadTicket;
    if (auto* button = m_adButton.Get()) button->OnClick().RemoveListener(m_adToken);
    m_adToken = 0;
    if (engine::SceneObject* model = m_itemPreview.Get()) engine::Destroy(model);
    m_itemPreview.Reset();
}

bool ShopUIElement::Owned() const { return m_config && m_user && m_user->GetItem(m_config->Id()); }

// Lock, cover and background follow `owned`; the price, the ad button and the ad parts go off for
// both values.
void ShopUIElement::ApplyOwnership(bool owned) {
    SetActive(m_lockedBackground, !owned);
    SetActive(m_background, owned);
    SetActive(m_hideIcon, !owned);
    SetActive(m_priceDummy, false);
    if (auto* button = m_adButton.Get()) button->Object().SetActive(false);
    for (const auto& part : m_adElements)
        if (auto* rect = part.Get()) rect->Object().SetActive(false);
}

void ShopUIElement::UpdateItem() {
    if (!m_config) return;
    const bool owned = Owned();
    ApplyOwnership(owned);
    SetActive(m_equiped, owned && Equipped());
}

bool ShopUIElement::Equipped() const {
    // Owned also proves that m_config and m_user are set, which the lines below rely on.
    if (!Owned()) return false;
    const auto fresh = m_config->GetRewardItem();
    if (!fresh) return false;
    const auto& item = *fresh;
    // The reward item is made just for its type: typeid on the reference yields the object's
    // dynamic class if that class is polymorphic, and the user is asked for the equipped item of
    // that class. Of two owned items of one class, the one whose id matches is marked.
    const auto equipped = m_user->GetEquippedItem(typeid(item));
    return equipped && equipped->Id() && *equipped->Id() == m_config->Id();
}

void ShopUIElement::SelectItem(bool isSelect) {
    for (const auto& object : m_selected) SetActive(object, isSelect);
}

void ShopUIElement::ShowAnimated(float delay) {
    if (m_appearRoutine) StopRoutine(&m_appearRoutine);
    // The timer is not started for an inactive cell, and a former one has already been stopped, so
    // the cell simply keeps its present look.
    if (!Object().ActiveInHierarchy()) return;
    m_appearRoutine = StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(delay, [this] {
        // Cleared before the widget shows, so IsAppearing is already false then and a later
        // OnDisable does not try to stop a routine that has run out.
        m_appearRoutine = {};
        ShowWidget(nullptr, false);
    }));
}

void ShopUIElement::HideIcon() {
    // This switches off the image components, not their objects, so whatever else sits on those
    // objects stays active.
    for (const auto& icon : m_icons)
        if (auto* image = icon.Get()) image->SetEnabled(false);
}

void ShopUIElement::ShowIcon(bool isAnimate) {
    for (const auto& icon : m_icons) {
        engine::Image* image = icon.Get();
        if (!image) continue;
        image->SetEnabled(true);
        if (!isAnimate) continue;
        engine::Transform& t = image->GetTransform();
        // The target scale has to be read before the scale is set to 0, or the tween would run
        // from 0 to 0 and the icon would stay invisible.
        const engine::Vec3 scale = t.LocalScale();
        t.SetLocalScale(engine::Vec3(0.0f));
        engine::Tween pop = engine::Tweens(Rt()).ScaleTo(t, scale, m_showIconDuration);
        // A curve without keys leaves the tween its default easing.
        if (m_showIconCurve.Length() > 0) pop.SetEase(m_showIconCurve);
    }
}

void ShopUIElement::Hide3DModel() {
    // The model is merely switched off; it stays in m_itemPreview until DeInitialize destroys it.
    if (engine::SceneObject* model = m_itemPreview.Get()) model->SetActive(false);
}

void ShopUIElement::OnSelectItemClick() {
    EventSelected.Invoke(this);
    if (auto* instances = m_instances.Get()) ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::STORE_SWITCH);
}

// ---- the kinds ----

void WeaponSetShopElement::Describe(engine::TypeBuilder<WeaponSetShopElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.WeaponSetShopElement").Base<ShopUIElement>();
}

void WeaponSetShopElement::UpdateItem() {
    if (!m_config) return;
    // The slot is known only to a WeaponSetItem. If the player's item with this id has another
    // class, the cast gives null: Owned still unlocks the cell, but it gets no mark. For a real
    // set, SlotIndex 0 is marked and -1 is not.
    const auto item = m_user ? std::dynamic_pointer_cast<WeaponSetItem>(m_user->GetItem(m_config->Id())) : nullptr;
    const bool owned = item != nullptr || Owned();
    ApplyOwnership(owned);
    if (auto* equiped = m_equiped.Get()) equiped->SetActive(owned && item && item->SlotIndex >= 0);
}

void PersonSkinShopElement::Describe(engine::TypeBuilder<PersonSkinShopElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.PersonSkinShopElement").Base<ShopUIElement>();
}

void PersonSkinShopElement::UpdateItem() {
    // The base step sets the lock and the worn mark for any skin; the rarity background below is
    // added just for owned ones.
    ShopUIElement::UpdateItem();
    if (!m_config || !Owned()) return;
    const auto* tips = m_bonusEffectTips.Get();
    const auto* skin = m_rewardsResources ? m_rewardsResources->GetGiftConfig<PersonSkinShopItemConfig>(m_config->Id())
                                          : nullptr;
    auto* background = m_backgroundImage.Get();
    if (!tips || !skin || !background) return;
    // The rarity's numeric value is the index into the sprite list. When At gives null for it, the
    // background keeps the sprite it has.
    if (const std::string* sprite =
            Configs::BonusEffectTips::At(tips->ShopBackgroundSprites(), static_cast<int>(skin->PersonSkinRarity())))
        background->SetSprite(*sprite);
}

}  // namespace Korvo::Modules::Shop::Ui
