/*
 * Runs the fortune wheel screen: the wait between free spins, the sectors, the spin, and the
 * granting and showing of the prize. ShowPanel restores the saved wait and fills the wheel;
 * TurnWheel picks the winner before the disc moves, and Update turns the disc until
 * GiveAwardByAngle grants the prize. Sets and skins then go through a timed presentation that ends
 * in EndPresentation, while coins wait for the coin counter's answer. Three flags keep these
 * phases apart: m_turn.started, m_showRewardModel and m_hiding. Wait, reservations and prizes are
 * kept in the game data and the user, which are saved at each step.
 */
#include "screens/wheel/CustomFortuneWheelPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/WeaponSet.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/ui/MenuPanel.h"
#include "meta/gifts/BonusProgressGiftAnimator.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/WheelAlbumPick.h"
#include "meta/wheel/WheelSpin.h"
#include "meta/wheel/ui/WheelItem.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/currency/CoinsCurrency.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/RewardResourcesData.h"
#include "modules/rewards/RewardsResources.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/utils/Layers.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/pose/IKController.h"
#include "publisher/PublisherServices.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"

namespace ProjectAssets::Scripts::Mono::FortuneWheel {

namespace {
using GiftHolder = Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator;
/// The animator of a prize holder; null without a holder or an animator.
engine::Animator* HolderAnimator(const engine::Handle<GiftHolder>& holder) {
    // The const access to the holder lets callers pass a handle that may have expired; MoveToShop
    // treats the resulting null as "no flight" and finishes directly.
    const GiftHolder* h = holder.Get();
    return h ? h->Animator() : nullptr;
}
}  // namespace

namespace {
using ::Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;
using Korvo::Modules::Shop::Configs::AlbumItemsConfig;
using Korvo::Modules::FortuneWheel::WheelGiftConfigs;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using LayersT = ::Modules::Core::Modules::Scripts::Utils::Layers;
namespace Spin = Korvo::Modules::FortuneWheel::Spin;

// Ids that mark a gift in the wheel's config as a placeholder. FillInFortuneWheel swaps such a
// gift for a real weapon set or skin, so a change here has to be matched in the config data.
constexpr const char* kWeaponId = "Weapon";
constexpr const char* kSkinId = "Skin";
// Rows of the first rewards table's third group that stand in for a weapon set or skin nobody can be offered.
constexpr int kWeaponFallbackRow = 3;
// Both rows count from zero, so 3 and 4 are the fourth and fifth entries of the group.
constexpr int kSkinFallbackRow = 4;
// Seconds from the start of the hide to the menu's return, independent of how long the hide clip
// runs.
constexpr float kMenuDelay = 0.5f;

void SetActive(engine::Component* component, bool on) {
    if (component) component->Object().SetActive(on);
}

// Keeps the order of first insertion and ignores an id that is already there, so granting a skin
// twice lists it once.
void Append(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// A missing album counts as not containing the id, and album entries without an item are passed
// over.
bool InAlbum(const AlbumItemsConfig* album, const std::string& id) {
    if (!album) return false;
    for (auto* entry : album->AlbumItemConfigs())
        if (auto* item = entry->ShopItemConfig(); item && item->Id() == id) return true;
    return false;
}
}  // namespace

// Links a sector count to the prototypes that are cloned for a wheel of that size.
// FillInFortuneWheel needs an exact match of the count.
void CustomFortuneWheelPanel::Templates::Describe(engine::TypeBuilder<Templates>& t) {
    t.Name("ProjectAssets.Scripts.Mono.FortuneWheel.CustomFortuneWheelPanel.Templates");
    t.Field("m_itemsCount", &Templates::m_itemsCount);
    t.Field("m_coinsTemplate", &Templates::m_coinsTemplate);
    t.Field("m_characterTemplate", &Templates::m_characterTemplate);
}

// The strings are keys into the scene data and need not equal the member names: "m_3dModelFX"
// feeds m_3dModelFx. Changing a key loses the value stored under it, while renaming a member alone
// does no harm.
void CustomFortuneWheelPanel::Describe(engine::TypeBuilder<CustomFortuneWheelPanel>& t) {
    t.Name("ProjectAssets.Scripts.Mono.FortuneWheel.CustomFortuneWheelPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_mainAnimator", &CustomFortuneWheelPanel::m_mainAnimator);
    t.Field("m_closeButton", &CustomFortuneWheelPanel::m_closeButton);
    t.Field("m_closeButtonAppearanceDelay", &CustomFortuneWheelPanel::m_closeButtonAppearanceDelay);
    t.Field("m_rollButton", &CustomFortuneWheelPanel::m_rollButton);
    t.Field("m_adButton", &CustomFortuneWheelPanel::m_adButton);
    t.Field("m_circle", &CustomFortuneWheelPanel::m_circle);
    t.Field("m_templates", &CustomFortuneWheelPanel::m_templates);
    t.Field("m_fullCircles", &CustomFortuneWheelPanel::m_fullCircles);
    t.Field("m_maxLerpRotationTime", &CustomFortuneWheelPanel::m_maxLerpRotationTime);
    t.Field("m_pointer", &CustomFortuneWheelPanel::m_pointer);
    t.Field("m_pointerMoveTime", &CustomFortuneWheelPanel::m_pointerMoveTime);
    t.Field("m_pointerMoveAngle", &CustomFortuneWheelPanel::m_pointerMoveAngle);
    t.Field("m_albumWeaponItemsConfig", &CustomFortuneWheelPanel::m_albumWeaponItemsConfig);
    t.Field("m_albumSkinItemsConfig", &CustomFortuneWheelPanel::m_albumSkinItemsConfig);
    t.Field("m_textTime", &CustomFortuneWheelPanel::m_textTime);
    t.Field("m_claimButtonWidget", &CustomFortuneWheelPanel::m_claimButtonWidget);
    t.Field("m_toolFxShow", &CustomFortuneWheelPanel::m_toolFxShow);
    t.Field("m_rewardUI3DObject", &CustomFortuneWheelPanel::m_rewardUI3DObject);
    t.Field("m_fortuneWheelAnimatorEvents", &CustomFortuneWheelPanel::m_fortuneWheelAnimatorEvents);
    t.Field("m_bonusProgressGiftAnimator", &CustomFortuneWheelPanel::m_bonusProgressGiftAnimator);
    t.Field("m_bonusProgressGiftAnimatorDuration", &CustomFortuneWheelPanel::m_bonusProgressGiftAnimatorDuration);
    t.Field("m_bonusProgressGiftAnimatorSpeedAnimationCurve",
            &CustomFortuneWheelPanel::m_bonusProgressGiftAnimatorSpeedAnimationCurve);
    t.Field("m_shopButtonWidget", &CustomFortuneWheelPanel::m_shopButtonWidget);
    t.Field("m_confettiParticleSystem", &CustomFortuneWheelPanel::m_confettiParticleSystem);
    t.Field("m_3dModelFX", &CustomFortuneWheelPanel::m_3dModelFx);
    t.Field("m_3dViewDummy", &CustomFortuneWheelPanel::m_3dViewDummy);
    t.Field("m_3dRoot", &CustomFortuneWheelPanel::m_3dRoot);
    t.Field("m_bonusProgressGiftAnimatorSkin", &CustomFortuneWheelPanel::m_bonusProgressGiftAnimatorSkin);
    t.Field("m_skipTimerPlacement", &CustomFortuneWheelPanel::m_skipTimerPlacement);
    t.Field("m_placement", &CustomFortuneWheelPanel::m_placement);
    t.Field("m_hideTimeout", &CustomFortuneWheelPanel::m_hideTimeout);
    t.Inject(&CustomFortuneWheelPanel::m_container);
    t.Inject(&CustomFortuneWheelPanel::m_rewards);
    t.Inject(&CustomFortuneWheelPanel::m_user);
    t.Inject(&CustomFortuneWheelPanel::m_gameDataModel);
    t.Inject(&CustomFortuneWheelPanel::m_wheelGiftConfigs);
    t.Inject(&CustomFortuneWheelPanel::m_wheelData);
    t.Inject(&CustomFortuneWheelPanel::m_clock);
    t.Inject(&CustomFortuneWheelPanel::m_analytics);
    // Bound by id as well as by type, so the panel gets this particular ads service even if others
    // are registered.
    t.InjectId(&CustomFortuneWheelPanel::m_ads, Publisher::kCallBackAdsId);
    t.Inject(&CustomFortuneWheelPanel::m_modulesController);
    t.Inject(&CustomFortuneWheelPanel::m_signalBus);
    t.Inject(&CustomFortuneWheelPanel::m_gameState);
    t.Inject(&CustomFortuneWheelPanel::m_random);
    t.Inject(&CustomFortuneWheelPanel::m_gameConfig);
}

// Asks for the update tick, on which the countdown, the disc's rotation and the return of the
// close button depend.
CustomFortuneWheelPanel::CustomFortuneWheelPanel() { SetTicks(engine::kTickUpdate); }

// ---- Time ----

framework::DateTime CustomFortuneWheelPanel::Now() const {
    // The injected clock is preferred so that all times of the wait come from one source; the
    // system time stands in without it. Saved and current times are compared, so new code should
    // read the time here too.
    return m_clock ? m_clock->Now() : framework::DateTime::Now();
}

framework::TimeSpan CustomFortuneWheelPanel::Period() const {
    // The length of a full wait, with a built-in value when no wheel config is bound.
    return m_wheelGiftConfigs ? m_wheelGiftConfigs->TimeFreeSpin() : WheelGiftConfigs::TimeFreeSpinOf(28800);
}

// ---- Show and hide ----

void CustomFortuneWheelPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    Base::Initialize(std::move(data));
    if (engine::Animator* animator = m_mainAnimator.Get()) {
        // The reset goes first, so the show clip starts from the animator's initial state.
        animator->SetTrigger("reset");
        animator->SetTrigger("show");
    }
    // The skip offer starts hidden; UpdateWidget brings it up once a running wait is known.
    SetActive(m_adButton.Get(), false);
    // The prototypes are sources for cloning and must not be seen themselves. FillInFortuneWheel
    // switches on the copies, not these.
    for (const Templates& entry : m_templates) {
        SetActive(entry.m_coinsTemplate.Get(), false);
        SetActive(entry.m_characterTemplate.Get(), false);
    }
    m_currentTime = Now();
}

void CustomFortuneWheelPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    // The coin counter has to be open before a coins prize is won: GiveAwardByAngle hands the
    // coins to it and waits for its answer.
    if (Korvo::Core::UI::UIManager* ui = GetUIManager(); ui && !ui->IsShow<CustomCoinsPanel>())
        ui->ShowPanel<CustomCoinsPanel>();
    m_currentSpinsCount = m_gameDataModel && m_gameDataModel->Data() ? m_gameDataModel->Data()->CurrentSpinsCount : 0;
    SetActive(m_toolFxShow.Get(), false);
    SetActive(m_shopButtonWidget.Get(), false);

    // The tokens guard the three subscriptions, so showing the panel again does not make one tap
    // start two actions.
    if (engine::Button* roll = m_rollButton.Get(); roll && !m_rollListener)
        m_rollListener = roll->OnClick().AddListener([this] { TurnWheel(); }, this);
    if (engine::Button* ad = m_adButton.Get(); ad && !m_adListener)
        m_adListener = ad->OnClick().AddListener([this] { ShowAd(); }, this);
    if (engine::Button* close = m_closeButton.Get(); close && !m_closeListener)
        m_closeListener = close->OnClick().AddListener([this] { OnHideButtonClicked(); }, this);

    // The wait saved at the last hide, pause or spin, counted on from when it was saved.
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    const framework::DateTime now = Now();
    const framework::TimeSpan period = Period();
    // Without game data the wait is zero and the roll button is offered straight away.
    const framework::TimeSpan left =
        data ? Spin::WaitLeft(data->LastCurrentTime, data->LastGameTime, now, period) : framework::TimeSpan();
    // WaitingTime and m_currentTime form the base of the countdown: the wait that was left, and
    // the moment at which it was left. CountDown derives the remainder from this pair, so a change
    // to one needs the matching change to the other.
    if (m_gameDataModel) m_gameDataModel->WaitingTime = left;
    if (left > framework::TimeSpan()) {
        // The wait left is what a hide or pause before the first frame saves back (never a zero wait).
        m_fireTimeSpan = left;
        m_currentTime = now;
        UpdateWidget(true);
    } else {
        // No wait is running, so the base is set to a full period. It is not counted down, because
        // the timer is off until a spin calls ResetTimer.
        if (m_gameDataModel) m_gameDataModel->WaitingTime = period;
        m_fireTimeSpan = framework::TimeSpan();
        m_currentTime = now;
        UpdateWidget(false);
    }
    // From here on a pause or quit may save the wait. Before this point m_fireTimeSpan does not
    // hold the stored wait yet, and saving it would overwrite the real one.
    m_timeRead = true;
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("reset");
    FillInFortuneWheel();
}

void CustomFortuneWheelPanel::HidePanel(bool hideInstance) {
    // Read before the base class hides the panel, since hiding may change what is active. The skip
    // is reported only if the video offer was on screen.
    const bool offerShown = m_adButton.Get() && m_adButton->Object().ActiveSelf();
    Base::HidePanel(hideInstance);
    if (offerShown) SendPopup("offer_skip_popup");
}

void CustomFortuneWheelPanel::Hide(bool isAnimated) {
    // A second call, for instance a tap on close while the screen already closes after its last
    // prize, must not queue a second menu.
    if (m_hiding) return;
    m_hiding = true;
    if (isAnimated) {
        if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("hide");
        // A hide clip without its event still closes the screen.
        m_hideWait.Start(*this, m_fortuneWheelAnimatorEvents.Get(), m_hideTimeout, [this] { OnAnimationHideFinished(); });
    } else if (m_modulesController) {
        // Without animation there is no clip to wait for, so the module is hidden right here.
        m_modulesController->HideModule(Korvo::Modules::FortuneWheel::kFortuneWheelModuleName);
    }
    // The menu comes back after the panel has gone: the call must not die with it.
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    engine::Handle<Korvo::Core::UI::UIManager> uiHandle(ui);
    // Determined now and captured by value, because the game state may have moved on by the time
    // the menu opens.
    const bool levelCompleted =
        m_gameState && dynamic_cast<const Korvo::GameCore::Gameplay::States::CustomLevelCompleteState*>(
                           m_gameState->PreviewState()) != nullptr;
    engine::Sequence menu = engine::Tweens(Rt()).NewSequence();
    menu.AppendInterval(kMenuDelay).AppendCallback([uiHandle, levelCompleted] {
        if (Korvo::Core::UI::UIManager* manager = uiHandle.Get())
            manager->ShowPanel<CustomMenuPanel>(std::make_shared<Korvo::GameCore::UI::Data::MenuPanelData>(levelCompleted));
    });
    // Ties the delayed call to the UI manager, which is still there after this panel is gone.
    if (ui) menu.SetTarget(ui);
    // Stops the countdown before saving, so the stored remainder is no longer changed by later
    // frames of the hide animation.
    m_isTimerActive = false;
    SaveTimeData();
}

void CustomFortuneWheelPanel::OnAnimationHideFinished() {
    if (m_modulesController) m_modulesController->HideModule(Korvo::Modules::FortuneWheel::kFortuneWheelModuleName);
}

// ---- The wait ----

void CustomFortuneWheelPanel::UpdateWidget(bool active) {
    // Acts on a change of state alone. This keeps repeated calls from sending the offer event
    // again: TurnWheel calls it right after ResetTimer has already switched the timer on.
    if (active == m_isTimerActive) return;
    SetActive(m_textTime.Get(), active);
    SetActive(m_adButton.Get(), active);
    // The roll button and the video offer exclude each other: during a wait the player sees the
    // countdown and the offer, otherwise the roll button.
    SetActive(m_rollButton.Get(), !active);
    m_isTimerActive = active;
    if (active) SendPopup("offer_show_popup");
}

// Starts a new wait, or ends the current one when given zero and false. It replaces the whole
// countdown base and saves at once, so leaving the game right after a spin does not bring the free
// spin back.
void CustomFortuneWheelPanel::ResetTimer(framework::TimeSpan span, bool active) {
    if (m_gameDataModel) m_gameDataModel->WaitingTime = span;
    m_fireTimeSpan = span;
    m_currentTime = Now();
    UpdateWidget(active);
    SaveTimeData();
}

// Stores the remainder together with the time it was taken. ShowPanel uses both to subtract the
// time spent away, so they have to be written in the same call.
void CustomFortuneWheelPanel::SaveTimeData() {
    if (!m_gameDataModel || !m_gameDataModel->Data()) return;
    m_gameDataModel->Data()->LastGameTime = Now();
    m_gameDataModel->Data()->LastCurrentTime = m_fireTimeSpan;
    m_gameDataModel->Save();
}

void CustomFortuneWheelPanel::CountDown() {
    // Computes the remainder anew from the base instead of subtracting frame times, so slow frames
    // and pauses cause no drift. With a base of 60 minutes taken at 12:00, 12:45 leaves 15
    // minutes, however many frames ran in between.
    const framework::TimeSpan waiting = m_gameDataModel ? m_gameDataModel->WaitingTime : framework::TimeSpan();
    m_fireTimeSpan = Spin::WaitLeft(waiting, m_currentTime, Now(), Period());
    if (m_fireTimeSpan <= framework::TimeSpan()) {
        // Switching the timer off also stops Update from calling this method again. The text keeps
        // its last value but is hidden.
        UpdateWidget(false);
        return;
    }
    if (engine::Text* text = m_textTime.Get()) text->SetText(Spin::FormatCountdown(m_fireTimeSpan));
}

void CustomFortuneWheelPanel::OnApplicationPause(bool paused) {
    m_isPause = paused;
    if (paused && m_timeRead) SaveTimeData();
}

void CustomFortuneWheelPanel::OnApplicationQuit() {
    // A quit during a pause is skipped because the pause has already saved. Saving again would
    // pair the old remainder with a later time, and the minutes spent paused would be added to the
    // wait.
    if (!m_isPause && m_timeRead) SaveTimeData();
}

void CustomFortuneWheelPanel::ShowAd() {
    // One video at a time: further taps are ignored until a callback clears the flag.
    if (m_videoRunning) return;
    SendPopup("offer_accept_popup");
    if (!m_ads) {
        engine::log::Error("CustomFortuneWheelPanel -> ShowAd: no ads are bound; no video.");
        return;
    }
    m_videoRunning = true;
    // The video can end after the panel was destroyed; each callback checks this guard before
    // using the panel.
    const engine::LifetimeGuard alive(this);
    auto done = [this, alive] {
        if (alive.Alive()) m_videoRunning = false;
    };
    m_ads->TryShowRewardedVideo(
        done,
        [this, alive] {
            if (!alive.Alive()) return;
            // A zero wait brings back the roll button. The video does not spin the wheel itself,
            // the player still has to tap.
            ResetTimer(framework::TimeSpan(), false);
            // Marks the coming prize as paid by a video. SendGetItem reports it as "rewarded"
            // until GiveAwardByAngle sets the flag back.
            m_isWasFreeSpin = false;
        },
        [done](const std::string&) { done(); }, m_skipTimerPlacement);
}

// ---- Filling the wheel ----

void CustomFortuneWheelPanel::ClearSectors() {
    // Each sector is switched off as well as destroyed, so the old wheel is not visible beside the
    // new one for however long the destruction takes.
    for (const auto& item : m_wheelItemsList)
        if (CustomWheelItem* sector = item.Get()) {
            sector->Object().SetActive(false);
            engine::Destroy(&sector->Object());
        }
    m_wheelItemsList.clear();
    m_wheelItems.clear();
    // Forgets the last winner too, because its sector is gone and the next spin would otherwise
    // refer to it.
    m_targetItem = {0.0f, {}};
}

// Builds the wheel from scratch: it chooses the gift set, finds the prototype for its size, then
// clones one sector per gift. If no wheel or no prototype is found, m_postLevelWheels stays null,
// which makes Update skip the spin and the close button logic.
void CustomFortuneWheelPanel::FillInFortuneWheel() {
    ClearSectors();
    // The stored index starts at zero and the wheel configs count levels from one, so index 4 is
    // looked up as level 5. Without a user it is level 1.
    const int levelNumber = m_user && m_user->Data() ? m_user->Data()->CurrentLevelIndex().Value() + 1 : 1;
    m_postLevelWheels = nullptr;
    if (m_wheelGiftConfigs) {
        const auto sets = m_wheelGiftConfigs->WheelGiftsConfigs();
        if (!sets.empty()) {
            int i = m_wheelData && m_wheelData->Data() ? m_wheelData->Data()->CurrentConfigIndex : 0;
            const int n = static_cast<int>(sets.size());
            // An index outside the list, for example 5 with 3 sets, is replaced by a random one.
            // The clamp guards against a generator that returns the upper bound itself.
            if (i < 0 || i >= n) i = m_random ? std::clamp(m_random->Range(0, n), 0, n - 1) : 0;
            m_wheelGiftConfig = sets[static_cast<std::size_t>(i)];
            // Choosing a wheel needs the random source; without one the pointer stays null and the
            // error below is logged.
            if (m_random) m_postLevelWheels = Spin::ChooseWheel(*m_wheelGiftConfig, levelNumber, *m_random);
        }
    }
    if (!m_postLevelWheels) {
        engine::log::Error(engine::Format("ERROR: FortuneWheelManager: Configure(level = {0}) wheelLevelItem is NULL!", levelNumber));
        return;
    }

    const auto& gifts = m_postLevelWheels->gifts;
    const int n = static_cast<int>(gifts.size());
    const Templates* entry = nullptr;
    for (const Templates& candidate : m_templates)
        if (candidate.m_itemsCount == n && candidate.m_coinsTemplate.Get()) {
            entry = &candidate;
            break;
        }
    if (!entry) {
        engine::log::Error(engine::Format(
            "CustomFortuneWheelPanel -> FillInFortuneWheel: no sector template for {0} sectors; the wheel stays empty.", n));
        // Cleared although a wheel was chosen, so the rest of the panel does not work with a wheel
        // that has no sectors.
        m_postLevelWheels = nullptr;
        return;
    }
    CustomCoinsItem* prototype = entry->m_coinsTemplate.Get();
    engine::Transform* parent = prototype->GetTransform().Parent();
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    for (int k = 0; k < n; ++k) {
        const auto& gift = gifts[static_cast<std::size_t>(k)];
        const RewardConfig* c = gift.gift.Get();
        // Starts as Coin for each gift. The branches below change it, and SetRightItem may change
        // it back when it falls back to coins, so it is read only after them.
        m_typeItem = TypeItem::Coin;
        // Placeholders are coins configs as well, so this holds for them too. A gift of another
        // type is reported but still placed on the wheel.
        if (!dynamic_cast<const CoinsRewardConfig*>(c))
            engine::log::Error(engine::Format(
                "CustomFortuneWheelPanel -> FillInFortuneWheel: the gift of sector {0} is not a coins reward config.", k));
        if (c && c->Id() == kWeaponId) {
            m_typeItem = TypeItem::Weapon;
            AlbumItemsConfig* album = m_albumWeaponItemsConfig.Get();
            // A reserved set stays on the wheel over refills and restarts until it is won, so the
            // player keeps seeing the same prize. A new one is drawn when nothing is reserved or
            // the reserved id cannot be found.
            const RewardConfig* reserved = nullptr;
            if (data && data->CurrentWeaponOnFortuneWheel && album) {
                reserved = Korvo::Modules::FortuneWheel::SelectRightItem(*album, *data->CurrentWeaponOnFortuneWheel, m_rewards);
                if (!reserved) {
                    engine::log::Error("CustomFortuneWheelPanel -> FillInFortuneWheel: the reserved weapon set '" +
                                       *data->CurrentWeaponOnFortuneWheel + "' is no longer in its album; cleared.");
                    // Dropping the stale id lets SetRightItem store a new reservation a few lines
                    // below.
                    data->CurrentWeaponOnFortuneWheel.reset();
                }
            }
            c = reserved ? reserved : SetRightItem(album, true, kWeaponFallbackRow);
        } else if (c && c->Id() == kSkinId) {
            m_typeItem = TypeItem::Skin;
            AlbumItemsConfig* album = m_albumSkinItemsConfig.Get();
            const RewardConfig* reserved = nullptr;
            if (data && data->CurrentSkinOnFortuneWheel && album) {
                reserved = Korvo::Modules::FortuneWheel::SelectRightItem(*album, *data->CurrentSkinOnFortuneWheel, m_rewards);
                if (!reserved) {
                    engine::log::Error("CustomFortuneWheelPanel -> FillInFortuneWheel: the reserved skin '" +
                                       *data->CurrentSkinOnFortuneWheel + "' is no longer in its album; cleared.");
                    data->CurrentSkinOnFortuneWheel.reset();
                }
            }
            // Same rule as for weapons, but the skin is chosen with the random flag off and has
            // its own reservation and fallback row.
            c = reserved ? reserved : SetRightItem(album, false, kSkinFallbackRow);
        }
        // The container creates the copy so that its components get their injected services; the
        // plain scene copy is used without one.
        engine::SceneObject* copy = m_container ? m_container->InstantiateTemplate(prototype->Object(), parent)
                                                : Rt().Get<engine::SceneWorld>().Instantiate(prototype->Object(), parent);
        if (!copy) continue;
        // The prototype is inactive and so is its copy.
        copy->SetActive(true);
        auto* sector = copy->GetComponent<CustomCoinsItem>();
        if (!sector) continue;
        // Depends on k and not on how many sectors were made, so a copy that failed leaves a gap
        // and does not shift the others.
        const float angle = Spin::SectorCentreAngle(n, k);
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vec2(0.0f));
        // The sector is turned by the negative of the angle stored with it below. The spin later
        // turns the disc by the stored angle, and the two cancel out to bring the sector to the
        // pointer.
        copy->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, -angle));
        // Each copy goes in front of the earlier ones in the sibling list, which leaves sector 0
        // behind the others there.
        copy->GetTransform().SetAsFirstSibling();
        sector->Initialize(c, static_cast<float>(gift.weight), gift.wheel_step_for_reward, m_typeItem);
        sector->ApplyColors(k);
        m_wheelItemsList.emplace_back(sector);
        // The list of sectors that can still be won. It starts equal to m_wheelItemsList but
        // shrinks with each prize, while the other keeps the sectors for destruction.
        m_wheelItems.emplace_back(angle, engine::Handle<CustomWheelItem>(sector));
    }
    // A wheel marked as free offers no close button.
    if (engine::Button* close = m_closeButton.Get()) close->Object().SetActive(!m_postLevelWheels->is_free);
    CalculateChances();
    // The loop may have stored or cleared a reservation, which has to survive a restart.
    if (m_gameDataModel) m_gameDataModel->Save();
}

const RewardConfig* CustomFortuneWheelPanel::FallbackCoins(int row) const {
    const ::Modules::Core::Modules::Scripts::Rewards::RewardsResources* table = nullptr;
    if (m_rewards && !m_rewards->RewardsResourcesConfigs().empty()) table = m_rewards->RewardsResourcesConfigs().front().Get();
    const RewardConfig* config = nullptr;
    // The third group exists only in a table with more than two. A missing table, group or row
    // leaves the result null.
    if (table && table->RewardsResourcesGroups().size() > 2) {
        if (const auto& group = table->RewardsResourcesGroups()[2]) {
            const auto& rows = group->RewardResourcesDatas();
            if (row >= 0 && row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)])
                config = rows[static_cast<std::size_t>(row)]->GetRewardConfig();
        }
    }
    // A wrong type is logged but returned all the same, so callers may get null or a config other
    // than coins.
    if (!dynamic_cast<const CoinsRewardConfig*>(config))
        engine::log::Error(engine::Format(
            "CustomFortuneWheelPanel -> SetRightItem: row {0} of the third group of the first rewards table is not a "
            "coins reward.", row));
    return config;
}

// Draws a new item from the album and reserves it. The random flag is true for weapon sets and
// false for skins, so besides the way of picking it also decides which reservation is written. If
// the album has nothing to offer, the sector becomes a coins sector.
const RewardConfig* CustomFortuneWheelPanel::SetRightItem(AlbumItemsConfig* album, bool random, int numberCoinReward) {
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    auto* entry = album && m_user && data && m_random
                      ? Korvo::Modules::FortuneWheel::GetNextAlbumItem(*album, random, *m_user, *data, *m_random)
                      : nullptr;
    const ShopItemConfig* item = entry ? entry->ShopItemConfig() : nullptr;
    if (!item) {
        // Corrects the type the caller had set, so the sector is drawn as coins and not as an
        // empty weapon or skin.
        m_typeItem = TypeItem::Coin;
        return FallbackCoins(numberCoinReward);
    }
    // The game data is used without a test here, because an item is found only when the data
    // exists.
    if (random)
        data->CurrentWeaponOnFortuneWheel = item->Id();
    else
        data->CurrentSkinOnFortuneWheel = item->Id();
    return item;
}

// Gives each remaining sector its share of the 0 to 1 roll. It has to run after filling and after
// each removal, or part of the range would still belong to a sector that is gone.
void CustomFortuneWheelPanel::CalculateChances() {
    std::vector<Spin::Sector> sectors;
    for (const auto& [angle, item] : m_wheelItems) {
        const CustomWheelItem* sector = item.Get();
        // A destroyed sector keeps its place with weight 0 and step -1, so indexes in this list
        // match those of m_wheelItems when the results are written back.
        sectors.push_back({sector ? sector->Weight : 0.0f, sector ? sector->WheelStep() : -1, sector != nullptr});
    }
    Spin::CalculateChances(sectors);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (CustomWheelItem* sector = m_wheelItems[i].second.Get()) sector->SetChances(sectors[i].chanceMin, sectors[i].chanceMax);
}

// ---- Spinning ----

void CustomFortuneWheelPanel::TurnWheel() {
    // Refuses a tap during a spin, while a prize is shown or its coins are flying, and while the
    // screen closes.
    if (m_turn.started || m_showRewardModel || m_hiding) return;
    // Both buttons stay locked until OnCloseWaitEnded. Update notices the locked close button and
    // starts that wait, which also frees them when the spin below does not start.
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(false);
    if (engine::Button* ad = m_adButton.Get()) ad->SetInteractable(false);
    // A close wait left from the previous spin would unlock the buttons in the middle of this one.
    m_closeWait.Kill();
    // The free spin and its wait are spent only by a spin that really started.
    if (!RewardedTurnWheel()) return;
    ResetTimer(Period(), true);
    UpdateWidget(true);
    if (m_analytics) m_analytics->CustomEvent("extra_launch_wheel");
}

bool CustomFortuneWheelPanel::RewardedTurnWheel() {
    // The last winner is brought to its final look before m_targetItem is overwritten and the link
    // to it is lost.
    if (CustomWheelItem* previous = m_targetItem.second.Get()) {
        previous->Apply();
        previous->UpdateItem();
    }
    // One roll per spin. If the wheel has to be refilled, the second pick uses the same roll on
    // the new sectors.
    const float chance = m_random ? m_random->Value() : 0.0f;
    // The first spin ever counts as spin 1 before the forced test, so a step-1 sector wins it.
    if (m_currentSpinsCount == 0) {
        m_currentSpinsCount = 1;
        if (m_gameDataModel && m_gameDataModel->Data()) {
            m_gameDataModel->Data()->CurrentSpinsCount = 1;
            m_gameDataModel->Save();
        }
    }
    // Reads m_wheelItems anew at each call, which is what makes the second try after a refill see
    // the new sectors. The result is an index into that list, or negative when nothing can be won.
    auto pick = [&] {
        std::vector<Spin::Sector> sectors;
        for (const auto& [angle, item] : m_wheelItems) {
            const CustomWheelItem* s = item.Get();
            sectors.push_back({s ? s->Weight : 0.0f, s ? s->WheelStep() : -1, s != nullptr, s ? s->ChanceMin() : 0.0f,
                               s ? s->ChanceMax() : 0.0f});
        }
        return Spin::PickSector(sectors, m_currentSpinsCount, chance);
    };
    int index = pick();
    if (index < 0) {
        // Nothing left to win on this wheel: a fresh one.
        FillInFortuneWheel();
        m_countTurnWheel = 0;
        index = pick();
    }
    if (index < 0) {
        engine::log::Error("CustomFortuneWheelPanel -> RewardedTurnWheel: no sector can be won; no spin.");
        return false;
    }
    // Stored as a copy of angle and handle, so it stays valid when the sector is later removed
    // from m_wheelItems.
    m_targetItem = m_wheelItems[static_cast<std::size_t>(index)];
    // The winner is fixed here and the animation merely travels to its angle; changing the number
    // of full circles does not change the odds.
    m_turn.Begin(m_targetItem.first, m_fullCircles);
    const RewardConfig* prize = m_targetItem.second.Get() ? m_targetItem.second->GiftConfig() : nullptr;
    // Taken from the gift itself and not from the sector's placeholder, since a weapon sector may
    // have fallen back to coins.
    m_currentTypeItem = KindOfPrize(prize);
    engine::log::Info(engine::Format("CustomFortuneWheelPanel: spin {0} goes to sector {1} ({2})", m_currentSpinsCount, index,
                                     prize ? prize->Id() : std::string("no prize")));
    return true;
}

CustomFortuneWheelPanel::TypeItem CustomFortuneWheelPanel::KindOfPrize(const RewardConfig* gift) const {
    if (!gift) return TypeItem::Coin;
    // The id has to be in the album and the config has to be of the matching class. Anything else
    // counts as coins, which skips the grant and presentation of sets and skins.
    if (InAlbum(m_albumWeaponItemsConfig.Get(), gift->Id()) && dynamic_cast<const WeaponSetShopItemConfig*>(gift))
        return TypeItem::Weapon;
    if (InAlbum(m_albumSkinItemsConfig.Get(), gift->Id()) && dynamic_cast<const PersonSkinShopItemConfig*>(gift))
        return TypeItem::Skin;
    return TypeItem::Coin;
}

float CustomFortuneWheelPanel::DiscAngle() const {
    const engine::SceneObject* disc = m_circle.Get();
    // The local rotation around z in degrees, or 0 when the disc is missing.
    return disc ? disc->GetTransform().LocalEulerAngles().z : 0.0f;
}

void CustomFortuneWheelPanel::Update() {
    // The wait runs on even if no wheel could be built.
    if (m_isTimerActive) CountDown();
    if (!m_postLevelWheels) return;
    // Nothing has to announce the end of a spin or a presentation: as soon as no phase is running
    // and the close button is still locked, the wait for its return begins. Testing for an active
    // wait keeps it from restarting on each frame.
    if (!m_showRewardModel && !m_turn.started && !m_closeWait.IsActive() && !m_hiding)
        if (engine::Button* close = m_closeButton.Get(); close && !close->Interactable()) StartCloseWait();
    Turn();
}

void CustomFortuneWheelPanel::StartCloseWait() {
    if (m_closeButtonAppearanceDelay <= 0.0f) {
        // Without a delay the buttons return in the same frame.
        OnCloseWaitEnded();
        return;
    }
    m_closeWait = engine::Tweens(Rt()).NewSequence();
    m_closeWait.AppendInterval(m_closeButtonAppearanceDelay).AppendCallback([this] { OnCloseWaitEnded(); });
    m_closeWait.SetTarget(this);
}

void CustomFortuneWheelPanel::OnCloseWaitEnded() {
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(true);
    if (engine::Button* ad = m_adButton.Get()) ad->SetInteractable(true);
    const int n = m_postLevelWheels ? static_cast<int>(m_postLevelWheels->gifts.size()) : 0;
    // Once as many prizes were won as the wheel has gifts, it is empty. With 8 gifts the eighth
    // prize refills the wheel for the next visit and closes the screen.
    if (n > 0 && m_countTurnWheel >= n) {
        FillInFortuneWheel();
        Hide(true);
        m_countTurnWheel = 0;
    }
    // Replaces the finished sequence with an empty one, so Update sees no active wait.
    m_closeWait = engine::Sequence();
}

void CustomFortuneWheelPanel::Turn() {
    // Advance is true in the frame in which the disc arrives, and that grants the prize once per
    // spin.
    if (m_turn.Advance(Rt().Time().DeltaTime(), m_maxLerpRotationTime, m_circle.Get(), m_pointer.Get(), m_pointerMoveAngle,
                       m_pointerMoveTime))
        GiveAwardByAngle();
}

// ---- Prizes ----

void CustomFortuneWheelPanel::GiveAwardByAngle() {
    // Taken before the removal below, which drops the entry from the list but does not destroy the
    // sector.
    CustomWheelItem* target = m_targetItem.second.Get();
    // Comparing floats for equality works here because m_targetItem holds a copy of the very same
    // value. The won sector cannot be drawn again until the wheel is refilled.
    std::erase_if(m_wheelItems, [&](const auto& entry) { return entry.first == m_targetItem.first; });
    CalculateChances();
    if (!target) return;
    target->ShowFX();
    // Null for a coins prize, which the presentation code below does not reach.
    const auto* config = dynamic_cast<const ShopItemConfig*>(target->GiftConfig());
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    switch (m_currentTypeItem) {
        case TypeItem::Skin:
            if (const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(config)) GrantSkin(*skin);
            break;
        case TypeItem::Weapon:
            ApplyWeapon(config);
            // Releases the reservation after the set was granted, so the next fill draws a new
            // one. For skins GrantSkin does the same.
            if (data) data->CurrentWeaponOnFortuneWheel.reset();
            if (m_gameDataModel) m_gameDataModel->Save();
            break;
        case TypeItem::Coin:
            break;
        default:
            engine::log::Error("CustomFortuneWheelPanel -> GiveAwardByAngle: the prize kind is out of range.");
            break;
    }
    if (m_currentTypeItem == TypeItem::Skin || m_currentTypeItem == TypeItem::Weapon) {
        // Ends a presentation still under way and invalidates its loads, so an older model cannot
        // appear in place of the new prize.
        StopPresentation();
        ShowRewardModelRoutine(config);
    }
    // Set after the grants above, because their analytics still need to know whether a video paid
    // for this spin.
    m_isWasFreeSpin = true;
    const RewardConfig* gift = target->GiftConfig();
    const auto item = gift ? gift->GetRewardItem() : nullptr;
    if (auto coins = std::dynamic_pointer_cast<::Modules::Core::Modules::Scripts::Model::Item::Currency::CoinsCurrency>(item)) {
        Korvo::Core::UI::UIManager* ui = GetUIManager();
        // The counter flies the coins and answers; without it nobody would, and the wheel would wait for ever.
        if (m_signalBus && ui && ui->IsShow<CustomCoinsPanel>()) {
            // Blocks the next spin and the return of the close button until the counter reports
            // that the coins have landed.
            m_showRewardModel = true;
            const engine::LifetimeGuard alive(this);
            m_signalBus->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(
                coins->Value(), &target->Object(), [this, alive] {
                    if (alive.Alive() && !m_turn.started) m_showRewardModel = false;
                }));
        }
        // Coins go through Apply here. Sets and skins were granted in the switch above, and their
        // sector uses MarkApplied instead.
        target->Apply();
        target->UpdateItem();
    }
    m_countTurnWheel += 1;
}

void CustomFortuneWheelPanel::GrantSkin(const PersonSkinShopItemConfig& skin) {
    if (!m_user) return;
    m_user->AddItem(skin.GetRewardItem(), true, true);
    if (auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr) {
        // Records the skin in the shop's order and frees the reservation in one step, so both
        // reach the save below together.
        Append(data->ShopItemsOrderPersonSkins, skin.Id());
        data->CurrentSkinOnFortuneWheel.reset();
    }
    if (m_gameDataModel) m_gameDataModel->Save();
    // Saved here: the presentation does not grant the skin a second time, so it does not save it either.
    m_user->Save();
    SendGetItem("PersonSkinItem", skin.Id());
}

// Used for a set won on the wheel and for the sets that come with a skin. A null or a config that
// is no weapon set is ignored.
void CustomFortuneWheelPanel::ApplyWeapon(const ShopItemConfig* config) {
    const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(config);
    if (!set || !m_user) return;
    m_user->AddItem(set->GetRewardItem(), true, true);
    // Puts the set into one of the player's slots under the rule for wheel prizes; without a game
    // config two slots are assumed.
    Korvo::Modules::Shop::WeaponSetSlots::Place(*m_user, set->Id(), Korvo::Modules::Shop::WeaponSetGrantPath::WheelPrize,
                                                m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2);
    SendGetItem("WeaponSetItem", set->Id());
    if (auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr) data->ShopItemsOrderWeaponSets.push_back(set->Id());
    if (m_gameDataModel) m_gameDataModel->Save();
    m_user->Save();
}

void CustomFortuneWheelPanel::SendGetItem(const std::string& itemType, const std::string& id) {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("item_type", itemType);
    parameters.Add("item_id", id);
    parameters.Add("qty", 1);
    // Depends on m_isWasFreeSpin, so it has to be called before that flag is set back for the next
    // spin.
    parameters.Add("currency_type", std::string(m_isWasFreeSpin ? "free" : "rewarded"));
    parameters.Add("coins_minus", 0);
    parameters.Add("placement", m_placement);
    m_analytics->CustomEvent("game_get_item", &parameters);
}

void CustomFortuneWheelPanel::SendPopup(const char* eventName) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", m_skipTimerPlacement);
    m_analytics->CustomEvent(eventName, &parameters);
}

// ---- Presentation ----

void CustomFortuneWheelPanel::StopPresentation() {
    // Killing the sequence stops steps still to come; invalidating the tickets makes loads already
    // under way drop their result.
    m_reward.Kill();
    m_loads.Invalidate();
}

void CustomFortuneWheelPanel::ShowRewardModelRoutine(const ShopItemConfig* config) {
    // Locks the wheel for the whole presentation. EndPresentation releases it, so each path that
    // gives up on the preview has to call that method or the wheel stays locked.
    m_showRewardModel = true;
    // The prize was granted when the spin ended: the sector only takes its won look.
    if (CustomWheelItem* target = m_targetItem.second.Get()) target->MarkApplied();
    // Copied because the steps below run up to a second later and should show the prize they were
    // started for.
    const TypeItem kind = m_currentTypeItem;
    m_reward = engine::Tweens(Rt()).NewSequence();
    // The wheel leaves after 0.5 seconds and the prize follows at 1.0, which gives the hide clip
    // time to play.
    m_reward.AppendInterval(0.5f)
        .AppendCallback([this] {
            if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("hide_wheel");
        })
        .AppendInterval(0.5f)
        .AppendCallback([this, config, kind] {
            if (CustomWheelItem* target = m_targetItem.second.Get()) target->UpdateItem();
            if (kind == TypeItem::Weapon) {
                const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(config);
                auto* catalogue = &Rt().Get<engine::AssetCatalogue>();
                // The set's own preview model, else its first hand item.
                const engine::AssetRef<engine::TemplateAsset>* model = nullptr;
                // A valid preview model wins over the hand items; of those the first one is shown.
                if (set && set->TemplateReference.IsValid())
                    model = &set->TemplateReference;
                else if (set && set->WeaponSet() && !set->WeaponSet()->HandItemAssetReferences().empty())
                    model = &set->WeaponSet()->HandItemAssetReferences().front();
                if (!model || !model->IsValid()) {
                    engine::log::Error("CustomFortuneWheelPanel -> ShowRewardModelRoutine: the weapon set has no template; no preview.");
                    EndPresentation();
                    return;
                }
                // StopPresentation makes this ticket invalid, so a template that arrives late is
                // thrown away in the callback.
                const engine::LoadTicket ticket = m_loads.Issue();
                model->LoadAsync(*catalogue)->OnCompleted(
                    [this, ticket](engine::AssetLoad<engine::TemplateAsset>& load) {
                        if (!ticket.IsValid()) return;
                        if (const engine::TemplateAsset* weapon = load.Result())
                            ShowWeaponView(weapon);
                        else {
                            engine::log::Error("CustomFortuneWheelPanel -> ShowRewardModelRoutine: the weapon set's template did not load.");
                            EndPresentation();
                        }
                    },
                    this);
            } else {
                const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(config);
                // The weapons are put on in the callback, because they need the person's model to
                // be standing.
                ShowPersonSkinView(skin, [this, skin] { ShowWeaponSetView(skin); });
            }
        });
    m_reward.SetTarget(this);
}

void CustomFortuneWheelPanel::SetTimerObjects(bool on) {
    // Even when asked to show them, the offer and the countdown appear only while a wait is
    // running.
    SetActive(m_adButton.Get(), on && m_isTimerActive);
    SetActive(m_textTime.Get(), on && m_isTimerActive);
}

void CustomFortuneWheelPanel::ShowClaim(std::function<void()> onClick) {
    if (auto* fx = m_3dModelFx.Get()) fx->Play();
    if (ButtonWidget* claim = m_claimButtonWidget.Get()) {
        claim->SetActive(true);
        claim->ShowWidget();
        // An old listener is removed first, so one tap does not run the claim of an earlier prize
        // as well. The token is kept for MoveToShop and EndPresentation.
        claim->RemoveListener(m_claimListener);
        m_claimListener = claim->AddListener(std::move(onClick));
    }
    if (auto* fx = m_toolFxShow.Get()) {
        fx->Object().SetActive(true);
        fx->Play();
    }
    // The skip offer makes room for the claim button and comes back when the flight to the shop
    // begins.
    SetTimerObjects(false);
}

void CustomFortuneWheelPanel::ShowWeaponView(const engine::TemplateAsset* weaponTemplate) {
    auto* holder = m_rewardUI3DObject.Get();
    // Made apart and then handed to the holder, which clears what it held before and fits the preview into its
    // box (the fit stands for a fixed scale).
    engine::SceneObject* preview = engine::CreateObject(Rt(), "item_preview");
    if (holder) preview->SetLayer(holder->Object().Layer());
    m_itemPreview = engine::Handle<engine::SceneObject>(preview);
    if (weaponTemplate) engine::Instantiate(*weaponTemplate, &preview->GetTransform(), m_container);
    // Done after the weapon was instantiated, so its child objects move to the UI layer too and
    // not just the empty parent.
    if (m_container) LayersT::SetLayerOnAll(preview, m_container->Resolve<LayersT>()->UI_INDEX);
    if (holder) holder->SetupInstance(preview, nullptr);
    if (holder) {
        // Hidden for the first 0.1 seconds, then switched on together with the "show" trigger; the
        // effect follows 0.3 seconds later, at 0.4 in total.
        holder->Object().SetActive(false);
        engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> keep(holder);
        engine::Sequence appear = engine::Tweens(Rt()).NewSequence();
        appear.AppendInterval(0.1f)
            .AppendCallback([this, keep] {
                if (auto* h = keep.Get()) h->Object().SetActive(true);
                if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("show");
            })
            .AppendInterval(0.3f)
            .AppendCallback([this] {
                if (auto* fx = m_3dModelFx.Get()) fx->Play();
            });
        appear.SetTarget(this);
    }
    // The holder and the preview are looked up at the moment of the tap, so the callback does not
    // rely on pointers from now.
    ShowClaim([this] { MoveToShop(HolderAnimator(m_bonusProgressGiftAnimator), m_itemPreview.Get(), "hide"); });
}

void CustomFortuneWheelPanel::ShowPersonSkinView(const PersonSkinShopItemConfig* skin, std::function<void()> onFinished) {
    if (engine::SceneObject* dummy = m_3dViewDummy.Get()) dummy->SetActive(false);
    auto finish = [this, onFinished = std::move(onFinished)] {
        // Reads m_3dModel when it is called, so the model has to be stored before finish runs, as
        // both paths below do.
        engine::Handle<engine::SceneObject> modelHandle = m_3dModel;
        ShowClaim([this, modelHandle] { MoveToShop(HolderAnimator(m_bonusProgressGiftAnimatorSkin), modelHandle.Get(), ""); });
        if (onFinished) onFinished();
    };
    // The skin was granted when the spin ended, so it is normally owned here. If it is not, or has
    // no template, the claim button comes up without a model and the player can still go on.
    const bool owned = skin && m_user && m_user->GetItem(skin->Id());
    if (!owned || !skin->TemplateReference.IsValid()) {
        if (::UI::CustomUI3DObject* root = m_3dRoot.Get()) root->ClearModel();
        m_3dModel = {};
        finish();
        return;
    }
    if (engine::SceneObject* dummy = m_3dViewDummy.Get()) dummy->SetActive(true);
    const engine::LoadTicket ticket = m_loads.Issue();
    skin->TemplateReference.LoadAsync(Rt().Get<engine::AssetCatalogue>())->OnCompleted(
        [this, ticket, finish](engine::AssetLoad<engine::TemplateAsset>& load) {
            // A newer presentation has taken over and owns the holder now, so nothing is touched.
            if (!ticket.IsValid()) return;
            const engine::TemplateAsset* person = load.Result();
            ::UI::CustomUI3DObject* root = m_3dRoot.Get();
            if (!person || !root) {
                engine::log::Error("CustomFortuneWheelPanel -> ShowPersonSkinView: the skin's template did not load.");
                // Gives the wheel back to the player, who would otherwise wait for a claim button
                // that does not come.
                EndPresentation();
                return;
            }
            // The former model is removed first, so two persons do not stand in the same place.
            root->ClearModel();
            engine::Transform* model = root->Setup(person);
            m_3dModel = engine::Handle<engine::SceneObject>(model ? &model->Object() : nullptr);
            // Services are injected before the person's components are used below.
            if (model && m_container) m_container->InjectTree(model->Object());
            // The UI camera draws only its own layer: the whole copy goes there now, and a person's UI look
            // (its shield anchors placed for the UI) once it has set itself up.
            if (model && m_container) LayersT::SetLayerOnAll(&model->Object(), m_container->Resolve<LayersT>()->UI_INDEX);
            if (auto* mesh = model ? model->Object().GetComponentInChildren<Fighters::PersonMesh>(true) : nullptr) {
                // With the inverse kinematics off, the idle animation alone decides the pose.
                if (auto* ik = mesh->Controller()) ik->SetIKWeight(0.0f);
                mesh->PlayIdleAnimation();
                // Initialization may finish later than the load. In that case the switch waits for
                // EventInited and the listener removes itself after the first call.
                if (mesh->IsInited()) {
                    mesh->SwitchToUIState();
                } else {
                    const engine::Handle<Fighters::PersonMesh> meshHandle(mesh);
                    // Shared because the listener needs its own token, which is known only after
                    // AddListener has returned.
                    auto token = std::make_shared<engine::ListenerToken>(0);
                    *token = mesh->EventInited.AddListener(
                        [meshHandle, token](Fighters::PersonMesh*) {
                            if (Fighters::PersonMesh* m = meshHandle.Get()) {
                                m->EventInited.RemoveListener(*token);
                                m->SwitchToUIState();
                            }
                        },
                        this);
                }
            }
            finish();
        },
        this);
}

void CustomFortuneWheelPanel::ShowWeaponSetView(const PersonSkinShopItemConfig* skin) {
    if (!skin) {
        engine::log::Warning("CustomFortuneWheelPanel -> ShowWeaponSetView: personSkinShopItemConfig is NULL!");
        return;
    }
    engine::SceneObject* model = m_3dModel.Get();
    Fighters::PersonMesh* mesh = model ? model->GetComponentInChildren<Fighters::PersonMesh>(true) : nullptr;
    // A model without a person cannot hold weapons; the claim button is already up, so leaving
    // here is harmless to the flow.
    if (!mesh) return;
    const WeaponSetShopItemConfig* shown = nullptr;
    const auto sets = skin->WeaponConfigs();
    if (!sets.empty()) {
        // All sets of the skin are granted, and the last one is put into the person's hands.
        for (const WeaponSetShopItemConfig* set : sets) ApplyWeapon(set);
        shown = sets.back();
    } else if (m_user) {
        // A skin without sets is shown with what the player carries: the set in the first slot, or
        // else the first owned set.
        auto item = Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(*m_user, 0);
        if (!item) {
            engine::log::Warning("CustomFortuneWheelPanel ->[1] ShowWeaponSetView: weaponSetItem is NULL!");
            const auto all = m_user->GetItems<WeaponSetItem>();
            if (!all.empty()) item = all.front();
        }
        if (item && item->Id()) {
            shown = m_rewards ? m_rewards->GetGiftConfig<WeaponSetShopItemConfig>(*item->Id()) : nullptr;
            if (!shown)
                engine::log::Warning("CustomFortuneWheelPanel -> ShowWeaponSetView: weaponSet is NULL! weaponSetItem.Id=" +
                                     *item->Id());
        } else {
            engine::log::Warning("CustomFortuneWheelPanel ->[2] ShowWeaponSetView: weaponSetItem is NULL!");
        }
    }
    // The person then stays without weapons, and the presentation goes on.
    if (!shown) return;
    const engine::Handle<Fighters::PersonMesh> meshHandle(mesh);
    // The weapons arrive as new objects after the model got its layer, so the layer is applied
    // again once they are ready.
    auto token = std::make_shared<engine::ListenerToken>(0);
    *token = mesh->EventWeaponInitialized.AddListener(
        [this, meshHandle, token](Fighters::PersonMesh*) {
            if (Fighters::PersonMesh* m = meshHandle.Get()) {
                m->EventWeaponInitialized.RemoveListener(*token);
                if (m_container) LayersT::SetLayerOnAll(&m->Object(), m_container->Resolve<LayersT>()->UI_INDEX);
            }
        },
        this);
    // Called after subscribing, so that the event is not missed if the weapons are ready at once.
    mesh->SetupWeapons(shown->WeaponSet());
}

// Sends the claimed prize to the shop button and then closes the presentation. A weapon passes the
// trigger of its own hide clip; a skin passes an empty one and is shrunk by a tween, with
// confetti.
void CustomFortuneWheelPanel::MoveToShop(engine::Animator* holder, engine::SceneObject* preview, const std::string& trigger) {
    // Hidden at once: it must not take a second claim, nor cover the skip offer during the flight.
    if (ButtonWidget* claim = m_claimButtonWidget.Get()) {
        claim->RemoveListener(m_claimListener);
        claim->HideWidget(true);
        claim->SetActive(false);
    }
    m_claimListener = 0;
    if (auto* fx = m_3dModelFx.Get()) fx->Stop();
    // Shown regardless of the timer during the flight; EndPresentation puts both back to what the
    // timer says.
    SetActive(m_adButton.Get(), true);
    SetActive(m_textTime.Get(), true);
    engine::Handle<engine::SceneObject> previewHandle(preview);
    // The common end of all paths, with or without a flight. The preview is held by handle,
    // because it may be gone before the flight ends.
    auto finish = [this, previewHandle] {
        if (ButtonWidget* shop = m_shopButtonWidget.Get()) {
            shop->HideWidget(true);
            shop->SetActive(false);
        }
        if (engine::SceneObject* p = previewHandle.Get()) engine::Destroy(p);
        EndPresentation();
    };
    // Without an animator there is nothing to move, so the presentation ends at once.
    if (!holder) {
        finish();
        return;
    }
    engine::Transform& moving = holder->GetTransform();
    auto& tweens = engine::Tweens(Rt());
    if (!trigger.empty()) {
        holder->SetTrigger(trigger);
    } else {
        tweens.ScaleTo(moving, 0.0f, m_bonusProgressGiftAnimatorDuration)
            .SetEase(m_bonusProgressGiftAnimatorSpeedAnimationCurve)
            .SetTarget(&moving);
        if (auto* confetti = m_confettiParticleSystem.Get()) {
            confetti->Object().SetActive(true);
            confetti->Play();
        }
    }
    ButtonWidget* shop = m_shopButtonWidget.Get();
    if (!shop) {
        finish();
        return;
    }
    shop->SetActive(true);
    shop->ShowWidget();
    const engine::Handle<engine::Animator> holderHandle(holder);
    // Both tweens use the same duration and curve, so a skin has shrunk to nothing just as it
    // reaches the button.
    tweens.JumpTo(moving, shop->GetTransform().Position(), 2.0f, 1, m_bonusProgressGiftAnimatorDuration)
        .SetEase(m_bonusProgressGiftAnimatorSpeedAnimationCurve)
        .SetTarget(&moving)
        .OnComplete([holderHandle, finish] {
            if (engine::Animator* h = holderHandle.Get()) {
                // The holder is used again for the next prize; without this it would stay at the
                // shop button, and after a skin at scale zero.
                h->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
                h->GetTransform().SetLocalScale(engine::Vec3(1.0f));
            }
            finish();
        });
}

// The way back to the wheel after a claim as well as after a failed preview, so it has to work
// from any stage of the presentation.
void CustomFortuneWheelPanel::EndPresentation() {
    if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("show_wheel");
    SetActive(m_toolFxShow.Get(), false);
    SetActive(m_confettiParticleSystem.Get(), false);
    if (ButtonWidget* claim = m_claimButtonWidget.Get()) {
        claim->RemoveListener(m_claimListener);
        claim->SetActive(false);
    }
    m_claimListener = 0;
    // Restores the offer and the countdown by the timer's state, which may have run out during the
    // presentation.
    SetActive(m_adButton.Get(), m_isTimerActive);
    SetActive(m_textTime.Get(), m_isTimerActive);
    // Opens the wheel again: on its next frame Update can start the wait that unlocks the close
    // and video buttons.
    m_showRewardModel = false;
    m_reward = engine::Sequence();
}

}  // namespace ProjectAssets::Scripts::Mono::FortuneWheel
