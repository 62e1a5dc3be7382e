/*
 * Offers the reward of a bonus level, either a person skin with its weapon sets or coins, against
 * a rewarded video, with a smaller sum of coins for declining. ShowPanel picks the button and
 * loads the model. Accepting runs the video, the flight to the shop button and ApplyGift;
 * declining goes straight to GrantCoins. Both routes end in Hide, which updates the transition
 * panel, waits, tries an interstitial and then closes the panel. The flags m_videoRunning,
 * m_granted and m_isHideCalled keep these steps from running twice.
 */
#include "screens/bonus/BonusLevelGiftPanel.h"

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
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/pose/IKController.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "levels/bonus/BonusLevelConfig.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/utils/Layers.h"
#include "publisher/PublisherServices.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"
#include "screens/widgets/GiftGrants.h"

namespace UI::Panels {

namespace {
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
}  // namespace

void BonusLevelGiftPanel::Describe(engine::TypeBuilder<BonusLevelGiftPanel>& t) {
    t.Name("UI.Panels.BonusLevelGiftPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_adsSkinButtonWidget", &BonusLevelGiftPanel::m_adsSkinButtonWidget);
    t.Field("m_adsMoneyButtonWidget", &BonusLevelGiftPanel::m_adsMoneyButtonWidget);
    t.Field("m_shopButtonWidget", &BonusLevelGiftPanel::m_shopButtonWidget);
    t.Field("m_adsMoneyText", &BonusLevelGiftPanel::m_adsMoneyText);
    t.Field("m_noThanksButton", &BonusLevelGiftPanel::m_noThanksButton);
    t.Field("m_exitButtonText", &BonusLevelGiftPanel::m_exitButtonText);
    t.Field("m_ui3DObject", &BonusLevelGiftPanel::m_ui3DObject);
    t.Field("m_openParticle", &BonusLevelGiftPanel::m_openParticle);
    t.Field("m_confettiParticleSystem", &BonusLevelGiftPanel::m_confettiParticleSystem);
    t.Field("m_bigGoldModelReference", &BonusLevelGiftPanel::m_bigGoldModelReference);
    t.Field("m_resultLevelWidget", &BonusLevelGiftPanel::m_resultLevelWidget);
    t.Field("m_titleText", &BonusLevelGiftPanel::m_titleText);
    t.Field("m_bonusProgressGiftAnimatorSpeedAnimationCurve",
            &BonusLevelGiftPanel::m_bonusProgressGiftAnimatorSpeedAnimationCurve);
    t.Field("m_defaultMoneyTextFormat", &BonusLevelGiftPanel::m_defaultMoneyTextFormat);
    t.Field("m_adsMoneyTextFormat", &BonusLevelGiftPanel::m_adsMoneyTextFormat);
    t.Field("m_titleName", &BonusLevelGiftPanel::m_titleName);
    t.Field("m_bonusProgressGiftAnimatorDuration", &BonusLevelGiftPanel::m_bonusProgressGiftAnimatorDuration);
    // These services are optional, so the members can stay null. The methods below then fall back
    // to fixed numbers, or leave out the analytics, the saving or the advert.
    t.InjectOptional(&BonusLevelGiftPanel::m_analytics);
    t.InjectOptional(&BonusLevelGiftPanel::m_user);
    t.InjectOptional(&BonusLevelGiftPanel::m_bonusLevelConfig);
    t.InjectOptional(&BonusLevelGiftPanel::m_gameConfig);
    t.InjectOptional(&BonusLevelGiftPanel::m_gameDataModel);
    t.InjectOptionalId(&BonusLevelGiftPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&BonusLevelGiftPanel::m_catalogue);
    t.InjectOptional(&BonusLevelGiftPanel::m_pending);
    t.InjectOptional(&BonusLevelGiftPanel::m_container);
}

// Without a level config the video pays 500 coins and declining pays 100. The same values feed the
// button texts and the grants, so the player receives what the label says.
int BonusLevelGiftPanel::AdsMoneyCount() const { return m_bonusLevelConfig ? m_bonusLevelConfig->AdsMoneyCount() : 500; }
int BonusLevelGiftPanel::DefaultMoneyCount() const {
    return m_bonusLevelConfig ? m_bonusLevelConfig->DefaultMoneyCount() : 100;
}

// Decides between the two kinds of gift wherever they differ: button, model and grant. A true
// result also means that Data() and its skin config are set, which the skin branches rely on when
// they dereference them.
bool BonusLevelGiftPanel::IsSkinGift() const { return Data() && Data()->personShopItemsConfig; }

void BonusLevelGiftPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Both offer buttons are switched off first, so that only the one matching this gift is
    // visible after the choice below.
    for (auto* button : {m_adsSkinButtonWidget.Get(), m_adsMoneyButtonWidget.Get()}) {
        if (!button) continue;
        button->HideWidget(true);
        button->SetActive(false);
    }
    if (IsSkinGift()) {
        m_currentButtonWidget = m_adsSkinButtonWidget;
    } else {
        m_currentButtonWidget = m_adsMoneyButtonWidget;
        if (engine::Text* text = m_adsMoneyText.Get()) text->SetTextFormat(m_adsMoneyTextFormat, AdsMoneyCount());
    }
    // Has to follow the choice of m_currentButtonWidget, because the listener is put on that
    // widget.
    BindButtons();
    if (::ButtonWidget* current = m_currentButtonWidget.Get()) {
        current->SetActive(true);
        current->ShowWidget();
    }
    if (engine::Text* text = m_exitButtonText.Get()) text->SetTextFormat(m_defaultMoneyTextFormat, DefaultMoneyCount());
    if (engine::Button* decline = m_noThanksButton.Get()) {
        decline->Object().SetActive(false);
        // The decline button appears only after kNoThanksDelay seconds. The callback holds a
        // handle instead of a pointer, so a button destroyed in the meantime is skipped.
        engine::Handle<engine::Button> later = m_noThanksButton;
        m_showNoThxRoutine.Kill();
        m_showNoThxRoutine = engine::Tweens(Rt()).NewSequence();
        m_showNoThxRoutine.AppendInterval(kNoThanksDelay).AppendCallback([later] {
            if (engine::Button* b = later.Get()) b->Object().SetActive(true);
        });
        m_showNoThxRoutine.SetTarget(this);
    }
    if (auto* level = m_resultLevelWidget.Get()) {
        auto data = std::make_shared<Korvo::ResultScreen::UI::Widgets::ResultLevelWidgetData>();
        data->LevelNumber = 0;
        level->ShowWidget(data);
    }
    if (engine::Text* title = m_titleText.Get()) title->SetText(m_titleName);
    LoadGift();
    SendOffer("offer_show_popup");
}

// Undoes ShowPanel before the base hide: listeners, the pending decline button, the model and the
// level widget.
void BonusLevelGiftPanel::HidePanel(bool hideInstant) {
    UnbindButtons();
    m_showNoThxRoutine.Kill();
    if (UI::CustomUI3DObject* model = m_ui3DObject.Get()) model->ClearModel();
    // The skin model is destroyed through its own handle, which is null for a coin gift. Handle
    // and m_skinShown are reset together because OnPersonLoaded tests both before it sets up a
    // model.
    if (engine::SceneObject* skin = m_skinModel.Get()) engine::Destroy(skin);
    m_skinModel = {};
    m_skinShown = false;
    if (auto* level = m_resultLevelWidget.Get()) level->HideWidget();
    UIPanel::HidePanel(hideInstant);
}

void BonusLevelGiftPanel::BindButtons() {
    m_offerButtons.Bind(m_currentButtonWidget.Get(), m_noThanksButton.Get(), *this, [this] { OnAdsButtonClicked(); },
                        [this] { OnNoThanksButtonClick(); });
}

// The listener comes off the button it was put on (the coins button for a gift without item).
void BonusLevelGiftPanel::UnbindButtons() { m_offerButtons.Unbind(m_currentButtonWidget.Get(), m_noThanksButton.Get()); }

void BonusLevelGiftPanel::LoadGift() {
    // Brings up the coins panel unless it is already showing.
    if (Korvo::Core::UI::UIManager* ui = GetUIManager())
        if (!ui->IsShow<CustomCoinsPanel>()) ui->ShowPanel<CustomCoinsPanel>();
    const engine::AssetRef<engine::TemplateAsset>& reference =
        IsSkinGift() ? Data()->personShopItemsConfig->TemplateReference : m_bigGoldModelReference;
    // An unknown key costs only the model. The buttons are already bound by then, so the gift can
    // still be accepted or declined.
    if (!m_catalogue || !m_pending || !m_catalogue->IsValidKey(reference.Key())) {
        engine::log::Warning("BonusLevelGiftPanel: the gift model '" + reference.Key() + "' is not in the content.");
        return;
    }
    // The load may finish after the panel is gone, so the callback goes through a handle and does
    // nothing if the panel no longer exists.
    engine::Handle<BonusLevelGiftPanel> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pending, reference, [self](engine::TemplateAsset* loaded) {
            if (BonusLevelGiftPanel* panel = self.Get()) panel->OnGiftLoaded(loaded);
        });
}

void BonusLevelGiftPanel::OnGiftLoaded(engine::TemplateAsset* loaded) {
    if (!loaded) return;
    UI::CustomUI3DObject* view = m_ui3DObject.Get();
    if (!view) return;
    // Coins need no person set-up: the loaded template goes straight into the view and the opening
    // effect plays. A skin plays it later, in OnPersonLoaded.
    if (!IsSkinGift()) {
        view->Setup(loaded);
        if (engine::ParticleSystem* open = m_openParticle.Get()) open->Play();
        return;
    }
    const std::vector<WeaponSetShopItemConfig*> sets = Data()->personShopItemsConfig->WeaponConfigs();
    if (sets.empty()) return;  // a skin is shown holding its weapon sets; without any it shows no model
    // Copied inactive and injected before it wakes, so the person's own set-up finds its services.
    engine::SceneObject* model = engine::Instantiate(*loaded, &view->GetTransform(), m_container);
    // The search includes inactive objects, since the copy has not been switched on yet.
    auto* mesh = model ? model->GetComponentInChildren<Fighters::PersonMesh>(true) : nullptr;
    if (!mesh) {
        engine::log::Warning("BonusLevelGiftPanel: the skin model '" + Data()->personShopItemsConfig->Id() +
                             "' carries no PersonMesh; no model is shown.");
        if (model) engine::Destroy(model);
        return;
    }
    m_skinModel = engine::Handle<engine::SceneObject>(model);
    model->SetActive(false);
    const engine::Handle<Fighters::PersonMesh> meshHandle(mesh);
    auto onInited = [this, meshHandle](Fighters::PersonMesh*) {
        using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
        if (Fighters::PersonMesh* m = meshHandle.Get()) Layers::SetLayerOnAll(&m->Object(), Layers(World()).UI_INDEX);
    };
    // Both listeners are added while the model is inactive, so events raised during its waking or
    // by SetupWeapons are not missed.
    mesh->EventInited.AddListener(onInited, this);
    mesh->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh*) { OnPersonLoaded(); }, this);
    model->SetActive(true);
    // Covers a mesh that was already initialised when the listener was added and will not raise
    // the event for it.
    if (mesh->IsInited()) onInited(mesh);
    // Comes last because placing the weapons raises the event that leads to OnPersonLoaded, which
    // does the actual display.
    for (WeaponSetShopItemConfig* set : sets)
        if (set) mesh->SetupWeapons(set->WeaponSet());
}

void BonusLevelGiftPanel::OnPersonLoaded() {
    engine::SceneObject* model = m_skinModel.Get();
    UI::CustomUI3DObject* view = m_ui3DObject.Get();
    if (!model || !view || m_skinShown) return;
    m_skinShown = true;  // every set's placement reports; the model is set up once
    using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
    // onInited only covered the mesh's object. This pass starts at the model's root once weapons
    // have been placed, so they get the UI layer too.
    Layers::SetLayerOnAll(model, Layers(World()).UI_INDEX);
    engine::Transform* placed = view->Setup(model, false);
    if (!placed) return;
    placed->SetLocalRotation(engine::math::AngleAxis(180.0f, engine::Vec3(0.0f, 1.0f, 0.0f)));
    // The factor multiplies the scale the view has just given the model: a local scale of 2
    // becomes 3 with the fallback of 1.5. The position, by contrast, is overwritten, with a
    // fallback height of -100.
    const float scale = m_bonusLevelConfig ? m_bonusLevelConfig->ScaleFactorOnViewModel() : 1.5f;
    placed->SetLocalScale(placed->LocalScale() * scale);
    placed->SetLocalPosition(engine::Vec3(0.0f, m_bonusLevelConfig ? m_bonusLevelConfig->ViewModelHeightOffset() : -100.0f, 0.0f));
    model->SetActive(true);
    if (auto* mesh = model->GetComponentInChildren<Fighters::PersonMesh>(true)) {
        // At weight 0 the IK controller leaves the limbs to the animation, so the dance is not
        // bent towards IK targets.
        if (auto* ik = mesh->Controller()) ik->SetIKWeight(0.0f);
        mesh->PlayDanceAnimation();
    }
    if (engine::ParticleSystem* open = m_openParticle.Get()) open->Play();
}

void BonusLevelGiftPanel::OnAdsButtonClicked() {
    if (m_granted || m_videoRunning || m_isHideCalled) return;
    // The listeners come off before the request, so a second tap cannot start another video. The
    // paths that end without a reward bind them again.
    UnbindButtons();
    SendOffer("offer_accept_popup");
    if (!m_ads) {
        engine::log::Error("BonusLevelGiftPanel: no ads are bound; no video.");
        BindButtons();
        return;
    }
    m_videoRunning = true;
    const engine::LifetimeGuard alive(this);
    // A close or an error after the reward, or a second reward, changes nothing: the gift is granted once.
    auto back = [this, alive] {
        // The lifetime check must stay first: if the panel has been destroyed, reading
        // m_videoRunning would touch freed memory. After a reward the flag is already false, so
        // the close that follows returns here and does not bring the buttons back.
        if (!alive.Alive() || !m_videoRunning) return;
        m_videoRunning = false;
        if (!m_granted) BindButtons();
    };
    m_ads->TryShowRewardedVideo(
        back,
        [this, alive] {
            if (!alive.Alive() || !m_videoRunning) return;
            m_videoRunning = false;
            if (engine::Button* decline = m_noThanksButton.Get()) decline->Object().SetActive(false);
            if (::ButtonWidget* current = m_currentButtonWidget.Get()) {
                current->HideWidget();
                current->SetActive(false);
            }
            // Otherwise the pending sequence could switch the decline button on again while the
            // gift is flying to the shop.
            m_showNoThxRoutine.Kill();
            MoveToShop();
        },
        [back](const std::string&) { back(); }, m_placement);
}

void BonusLevelGiftPanel::MoveToShop() {
    UI::CustomUI3DObject* view = m_ui3DObject.Get();
    // Without a view or a model the flight is given a null object. The grant itself is passed in
    // as the callback ApplyGift.
    engine::Transform* model = view ? view->TargetTransform() : nullptr;
    UI::Gifts::FlyToShop(*this, model ? &model->Object() : nullptr, m_shopButtonWidget.Get(), m_confettiParticleSystem.Get(),
                         m_bonusProgressGiftAnimatorDuration, m_bonusProgressGiftAnimatorSpeedAnimationCurve,
                         [this] { ApplyGift(); });
}

void BonusLevelGiftPanel::ApplyGift() {
    if (m_granted) return;
    // Set before anything is handed out, so a repeated call returns at the top and the decline
    // button is refused as well.
    m_granted = true;
    if (!IsSkinGift()) {
        // This branch does not call Hide itself; GrantCoins passes it on as the closing callback.
        GrantCoins(AdsMoneyCount(), m_adsMoneyText.Get());
        return;
    }
    const PersonSkinShopItemConfig& skin = *Data()->personShopItemsConfig;
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    // The skin is entered in two places: the saved display order of the shop and the user's items.
    // A weapon set gets the same treatment in the loop, plus a slot.
    if (data) data->ShopItemsOrderPersonSkins.push_back(skin.Id());
    if (m_user) m_user->AddItem(skin.GetRewardItem(), true, true);
    SendGetItem("PersonSkinItem", skin.Id());
    // Without a game config two slots are assumed. Place gets this count for each set along with
    // the grant path.
    const int slots = m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2;
    for (WeaponSetShopItemConfig* set : skin.WeaponConfigs()) {
        if (data) data->ShopItemsOrderWeaponSets.push_back(set->Id());
        if (m_user) {
            m_user->AddItem(set->GetRewardItem(), true, true);
            Korvo::Modules::Shop::WeaponSetSlots::Place(*m_user, set->Id(),
                                                        Korvo::Modules::Shop::WeaponSetGrantPath::BonusLevelGift, slots);
        }
        SendGetItem("WeaponSetItem", set->Id());
    }
    // Saved once, after the loop. A skin with two weapon sets makes three items and three
    // analytics events, but one save of the user and one of the game data.
    if (m_user) m_user->Save();
    if (m_gameDataModel) m_gameDataModel->Save();
    Hide();
}

void BonusLevelGiftPanel::OnNoThanksButtonClick() {
    engine::Button* decline = m_noThanksButton.Get();
    // Declining is refused while a video runs, after a grant and once closing has begun, so the
    // small sum cannot be paid on top of the gift.
    if (!decline || !decline->Interactable() || m_granted || m_videoRunning || m_isHideCalled) return;
    SendOffer("offer_skip_popup");
    decline->Object().SetActive(false);
    if (::ButtonWidget* current = m_currentButtonWidget.Get()) {
        current->SetInteractable(false);
        current->HideWidget();
        current->SetActive(false);
    }
    // Marks the offer as settled before the coins are paid, which shuts out the video button and a
    // second decline.
    m_granted = true;
    GrantCoins(DefaultMoneyCount(), m_exitButtonText.Get());
}

void BonusLevelGiftPanel::GrantCoins(int coins, engine::Text* from) {
    // `from` is the text showing the amount: the video button's for an accepted offer, the decline
    // button's otherwise.
    UI::Gifts::GrantCoins(*this, GetUIManager(), m_signalBus, m_user, coins, from, [this] { Hide(); });
}

void BonusLevelGiftPanel::Hide() {
    if (m_isHideCalled) return;
    // Closing starts once, however many callbacks ask for it, and both buttons are dead from here
    // on.
    m_isHideCalled = true;
    SetTransactPanelOpen(false, true);
}

void BonusLevelGiftPanel::SetTransactPanelOpen(bool isOpen, bool isShowInter) {
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
        auto data = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        data->IsOpen = isOpen;
        ui->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(data);
    }
    // Runs even without a UI manager, so the closing sequence goes on when there is no transition
    // panel to update. The sequence is tied to this panel by its target.
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(1.0f)
        .AppendCallback([this, isShowInter] { OnAnimatedPanelHided(isShowInter); })
        .SetTarget(this);
}

void BonusLevelGiftPanel::OnAnimatedPanelHided(bool isShowInter) {
    // Listeners go on before the interstitial is requested, so an event raised during
    // ShowInterstitial is still received.
    if (m_ads) {
        m_interClosedToken = m_ads->EventInterstitialAdClosed().AddListener([this] { OnInterstitialAdClosed(); }, this);
        m_interFailedToken = m_ads->EventInterstitialAdShowFailed().AddListener([this] { OnInterstitialAdClosed(); }, this);
    }
    // Evaluated left to right: if no interstitial is wanted, no ads are bound or the request is
    // refused, no event can be relied on, so the closing step is called directly. If one did
    // start, its closed or failed event makes that call.
    if (!isShowInter || !m_ads || !m_ads->ShowInterstitial(kInterstitialPlacement)) OnInterstitialAdClosed();
}

void BonusLevelGiftPanel::OnInterstitialAdClosed() {
    if (m_ads) {
        // Whichever event comes first removes both listeners. These events belong to the shared
        // ads service, so listeners left behind would react to interstitials shown elsewhere.
        m_ads->EventInterstitialAdClosed().RemoveListener(m_interClosedToken);
        m_ads->EventInterstitialAdShowFailed().RemoveListener(m_interFailedToken);
    }
    m_interClosedToken = m_interFailedToken = 0;
    if (GetUIManager()) InvokeHidePanel(nullptr, false);
}

// Called with the show, accept and skip events; all three carry the same placement, so they can be
// counted against each other.
void BonusLevelGiftPanel::SendOffer(const char* eventName) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", m_placement);
    m_analytics->CustomEvent(eventName, &parameters);
}

void BonusLevelGiftPanel::SendGetItem(const std::string& itemType, const std::string& id) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("item_type", itemType);
    parameters.Add("item_id", id);
    // One event is sent per item, so the quantity is 1, and no coins are deducted because the item
    // was earned by a video.
    parameters.Add("qty", 1);
    parameters.Add("currency_type", "rewarded");
    parameters.Add("coins_minus", 0);
    parameters.Add("placement", m_placement);
    m_analytics->CustomEvent("game_get_item", &parameters);
}

}  // namespace UI::Panels
