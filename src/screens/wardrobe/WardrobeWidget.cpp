/*
 * Runs the wardrobe screen, where roulettes pick clothes that the level's player model puts on
 * while their stars are added up. ShowWidget resets the screen and either brings the roulettes on
 * at once or, when stars count, waits for the stars bag panel and goes on in OnStarsBagShown. A
 * free or video spin goes through PlaySlotsAnimations, whose roulettes report to
 * OnShopItemReceived; the last report leads to OnSpinEnded, which offers another spin and then
 * continue. m_animatedSlots holds the roulettes still turning and blocks continue until it is
 * empty.
 */
#include "screens/wardrobe/WardrobeWidget.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/WardrobeLevelInfo.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "publisher/ads/AdManager.h"
#include "framework/ads/IAds.h"
#include "publisher/PublisherServices.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/StarsBagPanel.h"
#include "screens/shop/random/AnimationSelectRandomShopItem.h"
#include "screens/widgets/ButtonWidget.h"

namespace {

using ClothConfig = ::ClothShopItemConfig;
using Korvo::Core::UI::UIManager;
using UI::Panels::StarsBagPanel;

constexpr float kContinueShowDelay = 2.0f;     // seconds after the last roulette stopped
// OnSpinAdClicked shrinks the continue button to scale 0; these are the seconds until it is set
// back to 1, after a granted spin and after a video that led to none.
constexpr float kContinueScaleAfterGrant = 4.0f;
constexpr float kContinueScaleAfterClose = 1.0f;
constexpr float kPhotoSoundDelay = 1.0f;       // real seconds after continue

// Null for a missing item as well as for a config that is not clothing, so callers need a single
// test.
const ClothConfig* ClothOf(const UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItem* item) {
    return item ? dynamic_cast<const ClothConfig*>(item->ShopItemConfig.Get()) : nullptr;
}

// Where the roulettes' stars fly: the stars bag panel's bag.
class StarsBagTarget final : public UI::Widgets::AnimationSelectRandomShopItem::IStarsBag {
public:
    explicit StarsBagTarget(StarsBagPanel& bag) : m_bag(&bag) {}
    // The bag is reached through a handle on each call; once the panel or its rect is gone, the
    // position falls back to (0, 0).
    engine::Vec2 BagAnchoredPosition() const override {
        StarsBagPanel* bag = m_bag.Get();
        engine::RectTransform* rect = bag ? bag->BagRect() : nullptr;
        return rect ? rect->AnchoredPosition() : engine::Vec2(0.0f);
    }
    engine::Transform& StarsParent() override { return m_bag->GetTransform(); }

private:
    engine::Handle<StarsBagPanel> m_bag;
};

}  // namespace

void WardrobeWidget::Describe(engine::TypeBuilder<WardrobeWidget>& t) {
    t.Name("WardrobeWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>>();
    t.Field("m_spinFreeButtonWidget", &WardrobeWidget::m_spinFreeButtonWidget);
    t.Field("m_spinAdButtonWidget", &WardrobeWidget::m_spinAdButtonWidget);
    t.Field("m_continueButtonWidget", &WardrobeWidget::m_continueButtonWidget);
    t.Field("m_playRouletteDelay", &WardrobeWidget::m_playRouletteDelay);
    t.Field("m_animationSelectRandomShopItems", &WardrobeWidget::m_animationSelectRandomShopItems);
    t.Field("m_fashionText", &WardrobeWidget::m_fashionText);
    t.Field("m_fashionFormat", &WardrobeWidget::m_fashionFormat);
    t.Field("m_rollRvPlacement", &WardrobeWidget::m_rollRvPlacement);
    t.Inject(&WardrobeWidget::m_gameDataModel);
    t.InjectOptional(&WardrobeWidget::m_signalBus);
    t.InjectOptional(&WardrobeWidget::m_analytics);
    t.InjectOptional(&WardrobeWidget::m_uiManager);
    t.InjectOptional(&WardrobeWidget::m_instances);
    // m_adManager is asked whether a video is ready, while m_ads below plays it. Either may be
    // unbound.
    t.InjectOptional(&WardrobeWidget::m_adManager);
    t.InjectOptionalId(&WardrobeWidget::m_ads, Publisher::kCallBackAdsId);
}

// ---- buttons ----

void WardrobeWidget::ShowButton(ButtonWidget* button, bool interactable, bool immediate) const {
    if (!button) return;
    button->ShowWidget(nullptr, immediate);
    button->SetInteractable(interactable);
}

void WardrobeWidget::HideButton(ButtonWidget* button, bool immediate) const {
    if (!button) return;
    // Input goes off before the hide animation starts; the click handlers test IsInteractable, so
    // a tap on a button that is fading out is ignored.
    button->SetInteractable(false);
    button->HideWidget(immediate);
}

// ---- show and hide ----

void WardrobeWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    ButtonWidget* free = m_spinFreeButtonWidget.Get();
    ButtonWidget* ad = m_spinAdButtonWidget.Get();
    ButtonWidget* next = m_continueButtonWidget.Get();
    // The buttons wait switched off in the panel until the wardrobe opens, like the panel's own start and
    // continue buttons: the free spin and continue come on here, the ad spin only when a video is ready.
    if (free) free->SetActive(true);
    if (next) next->SetActive(true);
    // Readiness is asked once, at this moment, and a missing ad manager counts as not ready.
    if (ad) ad->Object().SetActive(m_adManager && m_adManager->IsAdReady(ZORIDE::ADNAME::skin));
    for (ButtonWidget* button : {free, ad, next}) HideButton(button, true);
    // A token of 0 means no listener. The test keeps a second ShowWidget without a HideWidget
    // between them from adding another one, which would handle each click twice.
    if (free && !m_freeToken) m_freeToken = free->AddListener([this] { OnSpinFreeClicked(); });
    if (ad && !m_adToken) m_adToken = ad->AddListener([this] { OnSpinAdClicked(); });
    m_adSpinListening = m_adToken != 0;
    if (next && !m_continueToken) m_continueToken = next->AddListener([this] { OnContinueClicked(); });
    TryDisableContinueTween();

    // Null both for a missing level and for one of another kind. The handle made from it is what
    // PlayerModel and PlaySlotsAnimations use later.
    auto* level = dynamic_cast<Mono::CustomLevels::WardrobeLevelInfo*>(
        m_gameDataModel ? m_gameDataModel->AbstractCustomLevelInfo() : nullptr);
    m_wardrobeLevelInfo = engine::Handle<Mono::CustomLevels::WardrobeLevelInfo>(level);
    for (const auto& handle : m_animationSelectRandomShopItems)
        if (Roulette* roulette = handle.Get()) roulette->HideWidget(true);
    // The label's parent is switched, so everything grouped with the star text goes with it.
    engine::Transform* starsGroup = m_fashionText.Get() ? m_fashionText->GetTransform().Parent() : nullptr;
    if (starsGroup) starsGroup->Object().SetActive(false);
    if (!level) {
        engine::log::Error("ERROR: WardrobeWidget: ShowWidget: the current level is not a WardrobeLevelInfo!");
        // The buttons and roulettes were hidden above, so on a wrong level nothing can be spun.
        return;
    }

    // Without stars there is no bag to wait for: the free spin and the roulettes come on at once,
    // and returning here skips the star maximum and the text subscription.
    if (level->IsDisableStars()) {
        UIManager* ui = m_uiManager.Get();
        if (ui && ui->IsShow<StarsBagPanel>()) ui->HidePanel<StarsBagPanel>();
        ShowButton(free, true);
        for (const auto& handle : m_animationSelectRandomShopItems)
            if (Roulette* roulette = handle.Get()) {
                roulette->ShowWidget(nullptr, false);
                roulette->InitWithOutStars(level->RandomProbabilityItemSets());
            }
        return;
    }

    // A roulette gives one item of its set, so the maximum is the sum of each set's best rating.
    // Sets rated {1, 3} and {2, 5} give 3 + 5 = 8; a set without clothing adds 0.
    m_maxStarsCount = 0;
    for (const auto& set : level->RandomProbabilityItemSets()) {
        int best = 0;
        for (const auto& item : set.m_randomProbabilityItems)
            if (const ClothConfig* cloth = ClothOf(&item)) best = std::max(best, cloth->StarsRaiting());
        m_maxStarsCount += best;
    }
    WriteFashionText(0);
    auto bagData = std::make_shared<StarsBagPanel::StarsBagPanelData>();
    const engine::Handle<WardrobeWidget> self(this);
    // The free spin, the star label and the roulettes wait for this event. The handle makes it
    // harmless if the widget has been destroyed by then.
    bagData->EventShowFinished = [self](StarsBagPanel*) {
        if (WardrobeWidget* widget = self.Get()) widget->OnStarsBagShown();
    };
    if (UIManager* ui = m_uiManager.Get()) ui->ShowPanel<StarsBagPanel>(bagData);
    // From here on a change of m_totalStarsCount rewrites the label by itself; HideWidget ends the
    // subscription.
    m_subscribersContainer.Subscribe(m_totalStarsCount, [this](const int& stars) { WriteFashionText(stars); });
}

void WardrobeWidget::OnStarsBagShown() {
    if (!IsShowed().Value()) return;  // hidden before the bag finished popping in
    ShowButton(m_spinFreeButtonWidget.Get(), true);
    if (engine::Transform* group = m_fashionText.Get() ? m_fashionText->GetTransform().Parent() : nullptr)
        group->Object().SetActive(true);
    UIManager* ui = m_uiManager.Get();
    StarsBagPanel* bag = ui ? ui->TryGetPanel<StarsBagPanel>() : nullptr;
    // The widget owns the target and the roulettes get a bare pointer to it, so it has to live as
    // long as they may use it. Without a bag panel they are given null.
    m_starsBagTarget = bag ? std::make_unique<StarsBagTarget>(*bag) : nullptr;
    for (const auto& handle : m_animationSelectRandomShopItems)
        if (Roulette* roulette = handle.Get()) {
            roulette->ShowWidget(nullptr, false);
            roulette->Init(m_starsBagTarget.get());
        }
}

void WardrobeWidget::WriteFashionText(int stars) {
    if (engine::Text* text = m_fashionText.Get()) text->SetText(engine::Format(m_fashionFormat, stars, m_maxStarsCount));
}

void WardrobeWidget::HideWidget(bool immediate) {
    if (ButtonWidget* free = m_spinFreeButtonWidget.Get(); free && m_freeToken) free->RemoveListener(m_freeToken);
    if (ButtonWidget* ad = m_spinAdButtonWidget.Get(); ad && m_adToken) ad->RemoveListener(m_adToken);
    if (ButtonWidget* next = m_continueButtonWidget.Get(); next && m_continueToken) next->RemoveListener(m_continueToken);
    // Zeroed tokens let the next ShowWidget add its listeners again.
    m_freeToken = m_adToken = m_continueToken = 0;
    m_adSpinListening = false;
    m_subscribersContainer.FreeAllSubscribers();
    UiAnimatedWidget::HideWidget(immediate);
}

void WardrobeWidget::HideContinueButton(bool immediate) {
    // The pending show has to be cancelled first, or the timer from OnSpinEnded would bring the
    // button back after it was hidden.
    TryDisableContinueTween();
    HideButton(m_continueButtonWidget.Get(), immediate);
}

void WardrobeWidget::TryDisableContinueTween() {
    m_sequence.Kill();
    m_sequence = {};
}

void WardrobeWidget::SetContinueBut() {
    if (ButtonWidget* next = m_continueButtonWidget.Get()) next->GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

void WardrobeWidget::ScheduleSetContinueBut(float seconds) {
    // The latest request wins: if a closed video asked for 1 second and a grant follows, the 4
    // seconds of the grant replace it.
    m_setContinueButSequence.Kill();
    m_setContinueButSequence =
        engine::Tweens(Rt()).NewSequence().AppendInterval(seconds).OnComplete([this] { SetContinueBut(); }).SetTarget(this);
}

// ---- spins ----

Fighters::PersonMesh* WardrobeWidget::PlayerModel() const {
    // The mesh is looked up afresh on each call, and a missing level, player or mesh gives null,
    // which callers must test for.
    Mono::CustomLevels::WardrobeLevelInfo* level = m_wardrobeLevelInfo.Get();
    Mono::Person::Player::Player* player = level ? level->Player() : nullptr;
    return player ? player->PersonMesh() : nullptr;
}

void WardrobeWidget::OnSpinFreeClicked() {
    ButtonWidget* free = m_spinFreeButtonWidget.Get();
    // A second tap while the button is still hiding stops here, so one free spin is not started
    // twice.
    if (!free || !free->IsInteractable()) return;
    HideButton(free, false);
    PlaySound(static_cast<int>(ZORIDE::AudioType::GAME_SKINS));
    PlaySlotsAnimations(false);
    if (Fighters::PersonMesh* model = PlayerModel()) model->ClearEquippedSetClothes();
}

// Starts a new round. `afterRv`, true for a spin paid for with a video, is handed on to the
// roulettes. Listeners and slots left from an unfinished round go first; a leftover slot would
// keep m_animatedSlots from emptying, and a leftover listener would count a result twice.
void WardrobeWidget::PlaySlotsAnimations(bool afterRv) {
    TryDisableContinueTween();
    for (auto& [handle, token] : m_receivedTokens)
        if (Roulette* roulette = handle.Get()) roulette->EventShopItemReceived.RemoveListener(token);
    m_receivedTokens.clear();
    m_animatedSlots.clear();
    Mono::CustomLevels::WardrobeLevelInfo* level = m_wardrobeLevelInfo.Get();
    if (!level) return;
    const auto& sets = level->RandomProbabilityItemSets();
    for (std::size_t i = 0; i < m_animationSelectRandomShopItems.size(); ++i) {
        Roulette* roulette = m_animationSelectRandomShopItems[i].Get();
        if (!roulette) continue;
        // Roulette i draws from set i. With three roulettes and two sets the third is logged and
        // skipped, and as it is not put into m_animatedSlots the round does not wait for it.
        if (i >= sets.size()) {
            engine::log::Error("ERROR: WardrobeWidget: PlaySlotsAnimations: the level has no clothes set for roulette " +
                               std::to_string(i) + "!");
            continue;
        }
        // The listener and the slot are registered before the animation starts, so a result cannot
        // arrive unnoticed.
        const engine::ListenerToken token =
            roulette->EventShopItemReceived.AddListener([this](Roulette* r) { OnShopItemReceived(r); }, this);
        m_receivedTokens.emplace_back(engine::Handle<Roulette>(roulette), token);
        m_animatedSlots.emplace_back(roulette);
        // The starts are staggered: with a delay d, the roulettes begin after 0, d and 2d.
        roulette->PlayRouletteAnimation(sets[i].m_randomProbabilityItems, afterRv,
                                        m_playRouletteDelay * static_cast<float>(i));
    }
}

void WardrobeWidget::OnShopItemReceived(Roulette* roulette) {
    // The listener serves for one result. The loop must break right after the erase, which
    // invalidates the iterator.
    for (auto it = m_receivedTokens.begin(); it != m_receivedTokens.end(); ++it)
        if (it->first.Get() == roulette) {
            roulette->EventShopItemReceived.RemoveListener(it->second);
            m_receivedTokens.erase(it);
            break;
        }
    // A result that is not clothing gives no outfit or stars, but the roulette still counts as
    // finished below, so the round can end.
    if (const ClothConfig* cloth = ClothOf(roulette->CurrentRandomProbabilityItem())) {
        if (Fighters::PersonMesh* model = PlayerModel()) model->EquipClothing(*cloth);
        m_totalStarsCount.SetValue(m_totalStarsCount.Value() + cloth->StarsRaiting());
    } else {
        engine::log::Error("ERROR: WardrobeWidget: OnShopItemReceived: the roulette's result is not a clothes config!");
    }
    // Handles of roulettes destroyed meanwhile are removed too, so they cannot hold up the end of
    // the round. Whichever result empties the list ends it.
    std::erase_if(m_animatedSlots, [roulette](const engine::Handle<Roulette>& h) { return !h.Get() || h.Get() == roulette; });
    if (m_animatedSlots.empty()) OnSpinEnded();
}

void WardrobeWidget::OnSpinEnded() {
    ButtonWidget* next = m_continueButtonWidget.Get();
    TryDisableContinueTween();
    // Continue comes 2 seconds later than the ad button, which is shown below without a delay, so
    // the extra spin is offered first.
    m_sequence = engine::Tweens(Rt())
                     .NewSequence()
                     .AppendInterval(kContinueShowDelay)
                     .OnComplete([this] { ShowButton(m_continueButtonWidget.Get(), true); })
                     .SetTarget(this);
    if (ButtonWidget* ad = m_spinAdButtonWidget.Get()) {
        // A granted video takes the ad listener away; it is put back here, once the roulettes have
        // stopped, so that another spin can be bought.
        if (!m_adSpinListening) {
            if (m_adToken) ad->RemoveListener(m_adToken);
            m_adToken = ad->AddListener([this] { OnSpinAdClicked(); });
            m_adSpinListening = true;
        }
        ShowButton(ad, true);
    }
    if (next) next->SetInteractable(true);
    SendOffer("offer_show_popup");
}

void WardrobeWidget::OnSpinAdClicked() {
    ButtonWidget* ad = m_spinAdButtonWidget.Get();
    if (!ad || !ad->IsInteractable() || !m_adSpinListening) return;
    HideButton(ad, false);
    if (ButtonWidget* next = m_continueButtonWidget.Get()) {
        HideButton(next, false);
        // The button stays at scale 0 until SetContinueBut restores it, which both answers below
        // schedule.
        next->GetTransform().SetLocalScale(engine::Vec3(0.0f));
    }
    SendOffer("offer_accept_popup");
    if (!m_ads) {
        engine::log::Error("ERROR: WardrobeWidget: OnSpinAdClicked: the ads are not bound!");
        return;
    }
    // The answer may come after the widget is gone: then it does nothing.
    const engine::Handle<WardrobeWidget> self(this);
    // The first callback brings the buttons back when no spin is running, the second starts the
    // granted spin, and the third ignores the message it is given.
    m_ads->TryShowRewardedVideo(
        [self] {
            WardrobeWidget* w = self.Get();
            // After a granted spin the roulettes are turning: their end brings the buttons back, so that continue
            // cannot be pressed before the new outfit is on.
            if (!w || !w->m_animatedSlots.empty()) return;
            w->ShowButton(w->m_spinAdButtonWidget.Get(), true);
            w->ShowButton(w->m_continueButtonWidget.Get(), true);
            // The button is shown above but still has scale 0, so it becomes visible when this
            // timer ends.
            w->ScheduleSetContinueBut(kContinueScaleAfterClose);
        },
        [self] {
            WardrobeWidget* w = self.Get();
            if (!w) return;
            w->PlaySound(static_cast<int>(ZORIDE::AudioType::GAME_SKINS));
            if (ButtonWidget* button = w->m_spinAdButtonWidget.Get(); button && w->m_adToken)
                button->RemoveListener(w->m_adToken);
            // With the token and the flag cleared, OnSpinAdClicked refuses to run until
            // OnSpinEnded registers it again.
            w->m_adToken = 0;
            w->m_adSpinListening = false;
            // The new outfit replaces the former one, so its stars are counted from 0. This has to
            // come before the roulettes start adding their ratings.
            w->m_totalStarsCount.SetValue(0);
            w->HideButton(w->m_spinAdButtonWidget.Get(), false);
            w->HideContinueButton(false);
            // This fills m_animatedSlots, which is what makes the first callback do nothing if it
            // arrives after the grant.
            w->PlaySlotsAnimations(true);
            if (Fighters::PersonMesh* model = w->PlayerModel()) model->ClearEquippedSetClothes();
            w->ScheduleSetContinueBut(kContinueScaleAfterGrant);
        },
        [](const std::string&) {}, m_rollRvPlacement);
}

void WardrobeWidget::OnContinueClicked() {
    ButtonWidget* next = m_continueButtonWidget.Get();
    // Refused while a roulette still turns, because a half-finished outfit would be saved below.
    if (!next || !next->IsInteractable() || !m_animatedSlots.empty()) return;
    // Blocks a second tap, which would fire the finished signal and the skip event again.
    next->SetInteractable(false);
    SendOffer("offer_skip_popup");
    if (m_signalBus) m_signalBus->Fire<Levels::Signals::WardrobeWidgetPayload>(Levels::Signals::kOnWardrobeFinished, this);
    Mono::CustomLevels::WardrobeLevelInfo* level = m_wardrobeLevelInfo.Get();
    // On an event level the signal above is all that happens: the clothes are not saved, the bag
    // panel is left as it is and no photo sound follows.
    if (level && level->IsEventLevel()) return;
    if (Fighters::PersonMesh* model = PlayerModel()) model->SaveClothesGameData();
    UIManager* ui = m_uiManager.Get();
    const bool allOpened = m_gameDataModel && m_gameDataModel->Data() && m_gameDataModel->Data()->IsAllOpened;
    // The bag is closed here just when the game data says that everything is opened; otherwise it
    // stays on screen.
    if (allOpened && ui && ui->IsShow<StarsBagPanel>()) ui->HidePanel<StarsBagPanel>();
    m_photoSoundSequence.Kill();
    // Runs on unscaled time, so a slowed or paused game does not delay the sound.
    m_photoSoundSequence = engine::Tweens(Rt())
                               .NewSequence()
                               .AppendInterval(kPhotoSoundDelay)
                               .OnComplete([this] { PlaySound(static_cast<int>(ZORIDE::AudioType::GAME_PHOTO)); })
                               .SetUnscaled(true)
                               .SetTarget(this);
}

// Reports the video offer's course: shown when a spin ends, accepted on the ad button, skipped on
// continue. The three events carry the same placement as popup_name, so they can be matched.
// Without analytics nothing is sent.
void WardrobeWidget::SendOffer(const char* eventName) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", m_rollRvPlacement);
    m_analytics->CustomEvent(eventName, &parameters);
}

// Callers pass an AudioType as int, and it is cast back here. Without the instances table or an
// audio manager in it, the screen works on silently.
void WardrobeWidget::PlaySound(int audioType) const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (auto* player = dynamic_cast<ZORIDE::AudioManager*>(instances->Find(typeid(ZORIDE::AudioManager))))
            player->OpenAudio(static_cast<ZORIDE::AudioType>(audioType));
}
