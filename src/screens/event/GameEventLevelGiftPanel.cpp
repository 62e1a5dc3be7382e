/*
 * Offers the gift of an event level and pays it out, after a level or from the map. ShowPanel
 * picks the button that fits the gift and LoadGift brings in its model. A watched video or the
 * claim button leads to MoveToShop, which flies an item to the shop button before ApplyGift grants
 * it; coins skip the flight. The decline pays the default coins instead. The flags m_videoRunning,
 * m_flying, m_granted and m_isHideCalled are shared by the handlers so that one gift is paid once,
 * and Hide closes the panel at the end of either way.
 */
#include "screens/event/GameEventLevelGiftPanel.h"

#include <algorithm>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "event/configs/GameEventConfig.h"
#include "event/data/GameEventDataModel.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/pose/IKController.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/utils/Layers.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"
#include "screens/widgets/GiftGrants.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

namespace {
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;

void ShowButton(::ButtonWidget* button, bool on) {
    if (!button) return;
    button->SetActive(on);
    if (on) button->ShowWidget();
}

// Keeps the order and the first occurrence: adding "b" to {"a", "b"} changes nothing, adding "c"
// gives {"a", "b", "c"}.
template <class T>
void AppendAbsent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
}  // namespace

void GameEventLevelGiftPanel::Describe(engine::TypeBuilder<GameEventLevelGiftPanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventLevelGiftPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_adsSkinButtonWidget", &GameEventLevelGiftPanel::m_adsSkinButtonWidget);
    t.Field("m_adsMoneyButtonWidget", &GameEventLevelGiftPanel::m_adsMoneyButtonWidget);
    t.Field("m_shopButtonWidget", &GameEventLevelGiftPanel::m_shopButtonWidget);
    t.Field("m_claimButtonWidget", &GameEventLevelGiftPanel::m_claimButtonWidget);
    t.Field("m_adsMoneyText", &GameEventLevelGiftPanel::m_adsMoneyText);
    t.Field("m_noThanksButton", &GameEventLevelGiftPanel::m_noThanksButton);
    t.Field("m_exitButtonText", &GameEventLevelGiftPanel::m_exitButtonText);
    t.Field("m_defaultMoneyTextFormat", &GameEventLevelGiftPanel::m_defaultMoneyTextFormat);
    t.Field("m_adsMoneyTextFormat", &GameEventLevelGiftPanel::m_adsMoneyTextFormat);
    t.Field("m_personUi3DObject", &GameEventLevelGiftPanel::m_personUi3DObject);
    t.Field("m_weaponUi3DObject", &GameEventLevelGiftPanel::m_weaponUi3DObject);
    t.Field("m_bonusProgressGiftAnimator", &GameEventLevelGiftPanel::m_bonusProgressGiftAnimator);
    t.Field("m_openParticle", &GameEventLevelGiftPanel::m_openParticle);
    t.Field("m_bigGoldModelReference", &GameEventLevelGiftPanel::m_bigGoldModelReference);
    t.Field("m_resultLevelWidget", &GameEventLevelGiftPanel::m_resultLevelWidget);
    t.Field("m_titleText", &GameEventLevelGiftPanel::m_titleText);
    t.Field("m_titleName", &GameEventLevelGiftPanel::m_titleName);
    t.Field("m_bonusProgressGiftAnimatorDuration", &GameEventLevelGiftPanel::m_bonusProgressGiftAnimatorDuration);
    t.Field("m_bonusProgressGiftAnimatorSpeedAnimationCurve",
            &GameEventLevelGiftPanel::m_bonusProgressGiftAnimatorSpeedAnimationCurve);
    t.Field("m_confettiParticleSystem", &GameEventLevelGiftPanel::m_confettiParticleSystem);
    t.Field("m_placement", &GameEventLevelGiftPanel::m_placement);
    t.Field("m_rewardIcon", &GameEventLevelGiftPanel::m_rewardIcon);
    t.InjectOptional(&GameEventLevelGiftPanel::m_analytics);
    t.InjectOptional(&GameEventLevelGiftPanel::m_user);
    t.InjectOptional(&GameEventLevelGiftPanel::m_gameDataModel);
    t.InjectOptional(&GameEventLevelGiftPanel::RewardsResourcesManager);
    t.InjectOptional(&GameEventLevelGiftPanel::GameEventDataModel);
    t.InjectOptional(&GameEventLevelGiftPanel::GameEventConfig);
    t.InjectOptional(&GameEventLevelGiftPanel::m_gameConfig);
    // The ads service is looked up under an id, so a binding made without kCallBackAdsId does not
    // fill this member.
    t.InjectOptionalId(&GameEventLevelGiftPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&GameEventLevelGiftPanel::m_adManager);
    t.InjectOptional(&GameEventLevelGiftPanel::m_container);
    t.InjectOptional(&GameEventLevelGiftPanel::m_catalogue);
    t.InjectOptional(&GameEventLevelGiftPanel::m_pending);
}

// Without a bound config the video pays 500 coins and the decline 100. Button texts and payouts
// both read these two methods, so the sum shown and the sum granted agree.
int GameEventLevelGiftPanel::AdsMoneyCount() const { return GameEventConfig ? GameEventConfig->AdsMoneyCount() : 500; }
int GameEventLevelGiftPanel::DefaultMoneyCount() const {
    return GameEventConfig ? GameEventConfig->DefaultMoneyCount() : 100;
}

// When this is true, both Data() and its ShopItemConfig are non-null; the other methods
// dereference them on the strength of it.
bool GameEventLevelGiftPanel::HasItem() const { return Data() && Data()->ShopItemConfig; }

void GameEventLevelGiftPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Both offers are put away first, because only the one chosen below may come back, and a
    // reused panel could still show the other.
    for (auto* button : {m_adsSkinButtonWidget.Get(), m_adsMoneyButtonWidget.Get()}) {
        if (!button) continue;
        button->HideWidget(true);
        button->SetActive(false);
    }
    // Has to be settled before BindButtons, since binding and unbinding act on whichever button
    // this handle names.
    m_currentButtonWidget = HasItem() ? m_adsSkinButtonWidget : m_adsMoneyButtonWidget;
    if (!HasItem())
        if (engine::Text* text = m_adsMoneyText.Get()) text->SetTextFormat(m_adsMoneyTextFormat, AdsMoneyCount());
    BindButtons();
    if (::ButtonWidget* current = m_currentButtonWidget.Get()) {
        // Asked once: a placement not ready now leaves only the decline.
        const bool ready = m_adManager && m_adManager->IsAdReady(m_adManager->GetAdName(m_placement));
        current->SetActive(ready);
        current->ShowWidget();
    }
    if (engine::Text* text = m_exitButtonText.Get()) text->SetTextFormat(m_defaultMoneyTextFormat, DefaultMoneyCount());
    if (engine::Button* decline = m_noThanksButton.Get()) {
        // The decline starts out switched off and appears after kNoThanksDelay, so the offer
        // stands alone for that time.
        decline->Object().SetActive(false);
        // The timer captures a copy of the handle and not the panel, so it finds null if the
        // button is gone by then.
        engine::Handle<engine::Button> later = m_noThanksButton;
        // Stops the timer of an earlier show, which could otherwise bring the decline up too soon.
        m_showNoThxRoutine.Kill();
        m_showNoThxRoutine = engine::Tweens(Rt()).NewSequence();
        m_showNoThxRoutine.AppendInterval(kNoThanksDelay).AppendCallback([later] {
            if (engine::Button* b = later.Get()) b->Object().SetActive(true);
        });
        m_showNoThxRoutine.SetTarget(this);
    }
    if (auto* level = m_resultLevelWidget.Get()) {
        auto data = std::make_shared<Korvo::ResultScreen::UI::Widgets::ResultLevelWidgetData>();
        const auto* eventData = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
        // Falls back to 0 when no event data is bound.
        data->LevelNumber = eventData ? eventData->CurrentLevelIndex().Value() : 0;
        level->ShowWidget(data);
    }
    if (engine::Text* title = m_titleText.Get()) title->SetText(m_titleName);
    LoadGift();
    if (::ButtonWidget* claim = m_claimButtonWidget.Get()) {
        claim->HideWidget(true);
        claim->SetActive(false);
    }
    // From the map the gift is simply claimed, so the offer set up above is taken back: the button
    // goes off, the timer is killed before it can switch the decline on, and only the claim button
    // remains.
    if (FromMap()) {
        if (::ButtonWidget* current = m_currentButtonWidget.Get()) current->SetActive(false);
        m_showNoThxRoutine.Kill();
        if (engine::Button* decline = m_noThanksButton.Get()) decline->Object().SetActive(false);
        if (::ButtonWidget* claim = m_claimButtonWidget.Get()) {
            ShowButton(claim, true);
            // The token check keeps a second show from adding another listener; HidePanel sets it
            // back to 0.
            if (!m_claimToken) m_claimToken = claim->AddListener([this] { OnClaimButtonClicked(); });
        }
    }
}

void GameEventLevelGiftPanel::HidePanel(bool hideInstant) {
    UnbindButtons();
    if (::ButtonWidget* claim = m_claimButtonWidget.Get()) claim->RemoveListener(m_claimToken);
    m_claimToken = 0;
    m_showNoThxRoutine.Kill();
    // The gift's type decided which of the two views got the model, so both are cleared.
    if (auto* model = m_personUi3DObject.Get()) model->ClearModel();
    if (auto* model = m_weaponUi3DObject.Get()) model->ClearModel();
    if (auto* level = m_resultLevelWidget.Get()) level->HideWidget();
    UIPanel::HidePanel(hideInstant);
}

// Called on show and again when a video ends without a reward, which makes the offer usable once
// more.
void GameEventLevelGiftPanel::BindButtons() {
    m_offerButtons.Bind(m_currentButtonWidget.Get(), m_noThanksButton.Get(), *this, [this] { OnAdsButtonClicked(); },
                        [this] { OnNoThanksButtonClick(); });
}

// The listener comes off the button it was put on (the coins button for a gift without item).
void GameEventLevelGiftPanel::UnbindButtons() { m_offerButtons.Unbind(m_currentButtonWidget.Get(), m_noThanksButton.Get()); }

void GameEventLevelGiftPanel::LoadGift() {
    // The coins panel is brought up for item gifts too, since the decline pays coins in either
    // case.
    if (Korvo::Core::UI::UIManager* ui = GetUIManager())
        if (!ui->IsShow<CustomCoinsPanel>()) ui->ShowPanel<CustomCoinsPanel>();
    const engine::AssetRef<engine::TemplateAsset>& reference =
        HasItem() ? Data()->ShopItemConfig->TemplateReference : m_bigGoldModelReference;
    engine::Image* icon = m_rewardIcon.Get();
    if (icon) icon->Object().SetActive(false);
    // An item without a template is shown by its sprite. Nothing is loaded, so the opening
    // particles play here and not in OnGiftLoaded.
    if (HasItem() && reference.Key().empty() && icon) {
        icon->SetSprite(Data()->ShopItemConfig->Icon);
        icon->Object().SetActive(true);
        if (engine::ParticleSystem* open = m_openParticle.Get()) open->Play();
        return;
    }
    // Ends here as well when the catalogue or the pending list is not bound. The panel then shows
    // no model and plays no particles, but the buttons are already bound and the gift can still be
    // granted.
    if (!m_catalogue || !m_pending || !m_catalogue->IsValidKey(reference.Key())) {
        engine::log::Warning("GameEventLevelGiftPanel -> LoadGift: the model '" + reference.Key() + "' is not in the content.");
        return;
    }
    // Loading may finish after the panel has gone; the handle then gives null and the result is
    // dropped.
    engine::Handle<GameEventLevelGiftPanel> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pending, reference, [self](engine::TemplateAsset* loaded) {
            if (GameEventLevelGiftPanel* panel = self.Get()) panel->OnGiftLoaded(loaded);
        });
}

void GameEventLevelGiftPanel::OnGiftLoaded(engine::TemplateAsset* loaded) {
    if (!loaded) return;
    const auto* item = HasItem() ? Data()->ShopItemConfig : nullptr;
    // A gift without item leaves item null, the cast gives null and isSet is false, so the gold
    // model goes into the person view. Only weapon sets use the weapon view.
    const bool isSet = dynamic_cast<const WeaponSetShopItemConfig*>(item) != nullptr;
    ::UI::CustomUI3DObject* view = (isSet ? m_weaponUi3DObject : m_personUi3DObject).Get();
    if (!view) return;
    engine::Transform* model = view->Setup(loaded);
    if (model && m_container) m_container->InjectTree(model->Object());
    // Covers the objects the model has now. Weapons attached later by PreviewSkin are not among
    // them and get the layer there.
    if (model) Layers::SetLayerOnAll(&model->Object(), Layers(World()).UI_INDEX);
    if (model && dynamic_cast<const PersonSkinShopItemConfig*>(item)) PreviewSkin(*model);
    if (engine::ParticleSystem* open = m_openParticle.Get()) open->Play();
}

void GameEventLevelGiftPanel::PreviewSkin(engine::Transform& model) {
    model.SetRotation(engine::math::AngleAxis(180.0f, engine::Vec3(0.0f, 1.0f, 0.0f)));
    // Multiplies the scale the model came with: without a config, 200 becomes 300.
    model.SetLocalScale(model.LocalScale() * (GameEventConfig ? GameEventConfig->ScaleFactorOnViewModel() : 1.5f));
    // Replaces the scale outright for this one model, so it must come after the multiplication
    // above.
    if (model.Object().Name() == "girl_9(Clone)") model.SetLocalScale(engine::Vec3(600.0f, 600.0f, 288.0f));
    model.SetLocalPosition(engine::Vec3(0.0f, GameEventConfig ? GameEventConfig->ViewModelHeightOffset() : -100.0f, 0.0f));
    auto* mesh = model.Object().GetComponentInChildren<Fighters::PersonMesh>(true);
    if (!mesh) return;
    // With the inverse kinematics weight at 0 the dance animation alone sets the pose.
    if (auto* ik = mesh->Controller()) ik->SetIKWeight(0.0f);
    mesh->PlayDanceAnimation();
    // The skin holds the player's slot-0 weapons; without one it shows alone.
    const auto slotZero = m_user ? Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(*m_user, 0) : nullptr;
    // Evaluated left to right, so the id is dereferenced only when the slot holds an item that has
    // one.
    const WeaponSetShopItemConfig* set = slotZero && slotZero->Id() && RewardsResourcesManager
                                             ? RewardsResourcesManager->GetGiftConfig<WeaponSetShopItemConfig>(*slotZero->Id())
                                             : nullptr;
    if (!set) return;
    const engine::Handle<Fighters::PersonMesh> meshHandle(mesh);
    // The listener must remove itself, but its token is known only after AddListener returns. The
    // shared box is captured first and filled afterwards.
    auto token = std::make_shared<engine::ListenerToken>(0);
    *token = mesh->EventWeaponInitialized.AddListener(
        [this, meshHandle, token](Fighters::PersonMesh*) {
            if (Fighters::PersonMesh* m = meshHandle.Get()) {
                m->EventWeaponInitialized.RemoveListener(*token);
                // These weapons did not exist when OnGiftLoaded set the layer on the model, so the
                // whole tree gets it again.
                Layers::SetLayerOnAll(&m->Object(), Layers(World()).UI_INDEX);
            }
        },
        this);
    // Comes after the listener is added, so the event is caught even if the weapons are ready
    // within this call.
    mesh->SetupWeapons(set->WeaponSet());
}

void GameEventLevelGiftPanel::OnAdsButtonClicked() {
    if (m_granted || m_videoRunning || m_isHideCalled || m_flying) return;
    // Taken off before the video starts, so a second tap reaches nothing. Each way out without a
    // reward has to bind them again.
    UnbindButtons();
    if (!m_ads) {
        engine::log::Error("GameEventLevelGiftPanel -> OnAdsButtonClicked: no ads are bound; no video.");
        BindButtons();
        return;
    }
    // Also decides between the callbacks: the first to arrive clears it and later ones return. A
    // success therefore counts only if it comes before the closed callback, whose later arrival
    // then does nothing.
    m_videoRunning = true;
    // The ads service can call back after the panel has been destroyed, so each callback asks the
    // guard before touching a member.
    const engine::LifetimeGuard alive(this);
    // The closed callback follows a success too: a panel that has paid binds nothing again.
    auto back = [this, alive] {
        if (!alive.Alive() || !m_videoRunning) return;
        m_videoRunning = false;
        if (!m_granted && !m_flying) BindButtons();
    };
    m_ads->TryShowRewardedVideo(
        back,
        [this, alive] {
            if (!alive.Alive() || !m_videoRunning) return;
            m_videoRunning = false;
            if (engine::Button* decline = m_noThanksButton.Get()) decline->Object().SetActive(false);
            if (::ButtonWidget* current = m_currentButtonWidget.Get()) current->HideWidget();
            // A video can be started before kNoThanksDelay has passed; without this the timer
            // could switch the decline on during the flight.
            m_showNoThxRoutine.Kill();
            MoveToShop();
        },
        [back](const std::string&) { back(); }, m_placement);
}

void GameEventLevelGiftPanel::OnClaimButtonClicked() {
    if (m_granted || m_flying) return;
    if (::ButtonWidget* claim = m_claimButtonWidget.Get()) claim->RemoveListener(m_claimToken);
    // Cleared along with the listener, so HidePanel has no stale token to remove and a later show
    // can add a new one.
    m_claimToken = 0;
    MoveToShop();
}

void GameEventLevelGiftPanel::MoveToShop() {
    if (!HasItem()) {
        ApplyGift();
        return;
    }
    // Blocks the buttons while the gift is in the air, when m_granted is not yet set; ApplyGift
    // clears it on landing.
    m_flying = true;
    const bool isSet = dynamic_cast<const WeaponSetShopItemConfig*>(Data()->ShopItemConfig) != nullptr;
    // A weapon set flies with the gift animator's object, other items with the person view;
    // without that view FlyToShop receives null.
    engine::SceneObject* flying = isSet ? m_bonusProgressGiftAnimator.Get()
                                        : (m_personUi3DObject.Get() ? &m_personUi3DObject->Object() : nullptr);
    ::UI::Gifts::FlyToShop(*this, flying, m_shopButtonWidget.Get(), m_confettiParticleSystem.Get(),
                           m_bonusProgressGiftAnimatorDuration, m_bonusProgressGiftAnimatorSpeedAnimationCurve,
                           [this] { ApplyGift(); });
}

// ApplyGift calls this only after HasItem has held, so Data() can be read without a check.
void GameEventLevelGiftPanel::SendGetItem(const std::string& itemType, const std::string& id) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("item_type", itemType);
    parameters.Add("item_id", id);
    parameters.Add("qty", 1);
    parameters.Add("currency_type", "rewarded");
    parameters.Add("coins_minus", 0);
    parameters.Add("placement", FromMap() ? "map" : "event_result_screen");
    m_analytics->CustomEvent("game_get_item", &parameters);
    // The map reports a second event with the level. LevelIndex counts from 0, so index 0 is sent
    // as level 1.
    if (!FromMap()) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters event;
    event.Add("item_id", id);
    event.Add("event_level_number", Data()->LevelIndex + 1);
    m_analytics->CustomEvent("event_get_item", &event);
}

void GameEventLevelGiftPanel::GrantWeaponSet(const WeaponSetShopItemConfig& set) {
    // Listed once, also for a skin's sets the player already had.
    if (auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr) AppendAbsent(data->ShopItemsOrderWeaponSets, set.Id());
    // Without a user the set is still listed in the shop order, but it is neither added nor placed
    // in a slot.
    if (!m_user) return;
    m_user->AddItem(set.GetRewardItem(), true, true);
    // Two slots are assumed when no game config is bound.
    const int slots = m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2;
    Korvo::Modules::Shop::WeaponSetSlots::Place(*m_user, set.Id(), Korvo::Modules::Shop::WeaponSetGrantPath::EventGift, slots);
}

void GameEventLevelGiftPanel::ApplyGift() {
    if (m_granted) return;
    // Set before anything is granted, so a second call, or a decline while the grant runs, pays
    // nothing more.
    m_granted = true;
    m_flying = false;
    if (!HasItem()) {
        // GrantCoins calls Hide when it is done, so this branch returns before the shared ending
        // below.
        GrantCoins(AdsMoneyCount(), m_adsMoneyText.Get());
        return;
    }
    const auto* item = Data()->ShopItemConfig;
    // A skin brings its weapon sets along. A skin with two sets sends three game_get_item events,
    // one for the skin and one for each set, and from the map three event_get_item events as well.
    if (const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(item)) {
        SendGetItem("PersonSkinItem", skin->Id());
        if (m_user) m_user->AddItem(skin->GetRewardItem(), true, true);
        if (auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr) AppendAbsent(data->ShopItemsOrderPersonSkins, skin->Id());
        for (const WeaponSetShopItemConfig* set : skin->WeaponConfigs()) {
            if (!set) continue;
            GrantWeaponSet(*set);
            SendGetItem("WeaponSetItem", set->Id());
        }
    } else if (const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(item)) {
        SendGetItem("WeaponSetItem", set->Id());
        GrantWeaponSet(*set);
    } else {
        // The panel still saves and closes after this, so an unknown item type does not leave the
        // player stuck on the screen.
        engine::log::Warning("GameEventLevelGiftPanel -> ApplyGift: '" + item->Id() +
                             "' is neither a person skin nor a weapon set; nothing is granted.");
    }
    // Saved once after the whole gift, so a skin and its sets are stored together, and before Hide
    // starts to take the panel down.
    if (m_user) m_user->Save();
    if (m_gameDataModel) m_gameDataModel->Save();
    Hide();
}

void GameEventLevelGiftPanel::OnNoThanksButtonClick() {
    engine::Button* decline = m_noThanksButton.Get();
    // Refuses while a video runs, while the gift flies or once something has been paid, so the
    // decline cannot add coins to a gift already won.
    if (!decline || !decline->Interactable() || m_granted || m_videoRunning || m_isHideCalled || m_flying) return;
    decline->Object().SetActive(false);
    if (::ButtonWidget* current = m_currentButtonWidget.Get()) {
        current->SetInteractable(false);
        current->HideWidget();
    }
    // Set here because GrantCoins does not set it itself; from now on the video and claim handlers
    // return at their first check.
    m_granted = true;
    GrantCoins(DefaultMoneyCount(), m_exitButtonText.Get());
}

void GameEventLevelGiftPanel::GrantCoins(int coins, engine::Text* from) {
    ::UI::Gifts::GrantCoins(*this, GetUIManager(), m_signalBus, m_user, coins, from, [this] { Hide(); });
}

void GameEventLevelGiftPanel::Hide() {
    if (m_isHideCalled) return;
    // Guards against a second call, which would close the curtain again and start another delayed
    // hide.
    m_isHideCalled = true;
    // On the map the panel goes at once, without curtain or delay.
    if (FromMap()) {
        InvokeHidePanel();
        return;
    }
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
        auto data = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        data->IsOpen = false;
        ui->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(data);
    }
    // The hide waits a fixed kLeaveDelay from the moment the curtain starts to close, not for the
    // curtain's own finished event as GameEventGamePanel does. A change to the curtain's length
    // must be matched in that constant.
    engine::Tweens(Rt()).NewSequence().AppendInterval(kLeaveDelay).AppendCallback([this] { InvokeHidePanel(); }).SetTarget(this);
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
