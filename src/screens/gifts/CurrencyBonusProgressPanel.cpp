/*
 * Pours the collected stars from the bag into a gift's progress bar and offers each gift that
 * opens. The model decides how a round starts through its SetupResult; Begin turns that into a bag
 * entrance, an immediate gift or the end. Each star's landing signal goes to the model, whose
 * completion event either ends the show or leads to the gift, which is then taken or declined.
 * OnGiftHideFinished closes the round and starts the next one or calls EndShow. m_giftShown,
 * m_videoRunning and m_ending are shared by the callbacks and decide which late stars, clicks and
 * answers still count.
 */
#include "screens/gifts/CurrencyBonusProgressPanel.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/person/PersonMesh.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameConfig.h"
#include "meta/gifts/BonusProgressGiftAnimator.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/gifts/GiftScreens.h"
#include "screens/panels/StarsBagPanel.h"
#include "screens/shop/star/ItemStarView.h"
#include "screens/widgets/ButtonWidget.h"

namespace UI::Panels {

namespace {
void SetObjectActive(engine::Component* c, bool on) {
    if (c) c->Object().SetActive(on);
}

/// Real seconds: the progress sound does not wait longer in slow motion.
engine::TimerOptions SoundTimerOptions(const engine::TrackedObject* owner) {
    engine::TimerOptions options;
    options.unscaled = true;
    options.owner = owner;
    return options;
}
}  // namespace

// The strings are the binding keys and need not match the member: "m_3dModelFX" fills m_3dModelFx.
// Keep a string as it is when renaming its member.
void CurrencyBonusProgressPanel::Describe(engine::TypeBuilder<CurrencyBonusProgressPanel>& t) {
    t.Name("UI.Panels.CurrencyBonusProgressPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_bagAnchor", &CurrencyBonusProgressPanel::m_bagAnchor);
    t.Field("m_currencyAnchor", &CurrencyBonusProgressPanel::m_currencyAnchor);
    t.Field("m_progressBarObject", &CurrencyBonusProgressPanel::m_progressBarObject);
    t.Field("m_bonusProgressGiftAnimator", &CurrencyBonusProgressPanel::m_bonusProgressGiftAnimator);
    t.Field("m_3dModelFX", &CurrencyBonusProgressPanel::m_3dModelFx);
    t.Field("m_openGiftFX", &CurrencyBonusProgressPanel::m_openGiftFX);
    t.Field("m_confettiFX", &CurrencyBonusProgressPanel::m_confettiFX);
    t.Field("m_ui3DObject", &CurrencyBonusProgressPanel::m_ui3DObject);
    t.Field("m_adsButton", &CurrencyBonusProgressPanel::m_adsButton);
    t.Field("m_getFreeButton", &CurrencyBonusProgressPanel::m_getFreeButton);
    t.Field("m_shopButton", &CurrencyBonusProgressPanel::m_shopButton);
    t.Field("m_continueButton", &CurrencyBonusProgressPanel::m_continueButton);
    t.Field("m_showContinueButtonDelay", &CurrencyBonusProgressPanel::m_showContinueButtonDelay);
    t.Field("m_toolOutlineImage", &CurrencyBonusProgressPanel::m_toolOutlineImage);
    t.Field("m_toolMaskImage", &CurrencyBonusProgressPanel::m_toolMaskImage);
    t.Field("m_toolBackgroundImage", &CurrencyBonusProgressPanel::m_toolBackgroundImage);
    t.Field("m_toolFillImage", &CurrencyBonusProgressPanel::m_toolFillImage);
    t.Field("m_percentText", &CurrencyBonusProgressPanel::m_percentText);
    t.Field("m_placement", &CurrencyBonusProgressPanel::m_placement);
    t.Inject(&CurrencyBonusProgressPanel::m_currencyProgressGftModel);
    t.Inject(&CurrencyBonusProgressPanel::m_diContainer);
    t.Inject(&CurrencyBonusProgressPanel::m_gameDataModel);
    t.InjectOptional(&CurrencyBonusProgressPanel::m_gameConfig);
    t.Inject(&CurrencyBonusProgressPanel::m_progressConfig);
    t.Inject(&CurrencyBonusProgressPanel::m_user);
    t.InjectOptional(&CurrencyBonusProgressPanel::Analytics);
    // Several ads services can be bound to one interface, so this one is asked for by its id. It
    // may stay null, which OnAdsButtonClicked handles.
    t.InjectOptionalId(&CurrencyBonusProgressPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&CurrencyBonusProgressPanel::m_instances);
    t.InjectOptional(&CurrencyBonusProgressPanel::m_adManager);
}

// The bag is a separate panel with its own lifetime, so it is looked up on each use instead of
// being stored. Null means no UI manager or no such panel, and the callers have a path for it.
StarsBagPanel* CurrencyBonusProgressPanel::Bag() const {
    auto* ui = GetUIManager();
    return ui ? ui->TryGetPanel<StarsBagPanel>() : nullptr;
}

void CurrencyBonusProgressPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    UIPanel::Initialize(std::move(data));
    // The state is reset before anything can call back, EndShow included, which does nothing while
    // m_ending is set.
    m_progressSoundScheduled = false;
    m_ending = m_giftShown = m_videoRunning = false;
    m_grantedCount = m_starsFlown = 0;
    // The decline's listener is added once here, while those of the ads and free buttons are added
    // when a gift is shown. The button stays inactive until the delay in Show3DGift has passed.
    if (engine::Button* decline = m_continueButton.Get()) {
        decline->Object().SetActive(false);
        m_continueToken = decline->OnClick().AddListener([this] { OnContinueButtonClicked(); }, this);
    }
    Model* model = m_currencyProgressGftModel;
    // Without a model there is nothing to pour, so the show ends before any subscription is made.
    if (!model) {
        engine::log::Error("ERROR: CurrencyBonusProgressPanel: Initialize: m_currencyProgressGftModel is NULL!");
        EndShow();
        return;
    }
    // The listeners are in place before Setup runs, so a percent change or a completion raised
    // from there on is not missed.
    m_completeToken = model->EventCurrencyAnimationComplete.AddListener([this](bool opened) { OnCurrencyAnimationComplete(opened); }, this);
    Subscribe(model->ProgressPercent(), [this](int p) { OnProgressChanged(p); });
    // One signal stands for one landed star; the payload itself is not read.
    if (m_signalBus)
        m_starToken = m_signalBus->Subscribe<Levels::Signals::ItemStarViewPayload>(
            this, [this](const Levels::Signals::ItemStarViewPayload&) { OnStarArrived(); });
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("reset");
    const Model::SetupResult result = model->Setup();
    if (::ButtonWidget* free = m_getFreeButton.Get()) free->SetActive(false);
    SetupGiftView();
    if (::ButtonWidget* ads = m_adsButton.Get()) {
        // With no ad ready the button is shrunk to scale 0 instead of being switched off.
        // Readiness is read once per Initialize.
        const bool ready = m_adManager && m_adManager->IsAdReady(ZORIDE::ADNAME::box_mfzs);
        ads->GetTransform().SetLocalScale(engine::Vec3(ready ? 1.0f : 0.0f));
    }
    // The overlay switched on here is switched off again at the end of DeInitialize.
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(true);
    // Last on purpose: Begin may end the show or open a gift within this very call, so listeners,
    // sprites and buttons have to be ready.
    Begin(result);
}

// Chooses the path for a round, both for the first one and for later ones that do not pour. Only
// Pour goes on past the switch to fetch the bag.
void CurrencyBonusProgressPanel::Begin(Model::SetupResult result) {
    switch (result) {
        case Model::SetupResult::AllOpened:
            // No gift is left for this show: nothing to pour into.
            EndShow();
            return;
        case Model::SetupResult::NoStars:
            // Nothing was collected: the screen ends as when the stars ran out.
            OnCurrencyAnimationComplete(false);
            return;
        case Model::SetupResult::OpenAtOnce:
            OnCurrencyAnimationComplete(true);
            return;
        case Model::SetupResult::Pour:
            break;
    }
    auto* ui = GetUIManager();
    // A bag already on screen starts its flight at once; otherwise it is shown first and its
    // finished event starts the flight.
    if (Bag() && ui && ui->IsShow<StarsBagPanel>()) {
        BagEntrance();
        return;
    }
    if (!ui) {
        EndShow();
        return;
    }
    auto bagData = std::make_shared<StarsBagPanelData>();
    // The bag holds this callback and may outlive the panel, so the guard is tested before
    // m_ending is read. An ended show must not start a new flight.
    const engine::LifetimeGuard alive(this);
    bagData->EventShowFinished = [this, alive](StarsBagPanel*) {
        if (alive.Alive() && !m_ending) BagEntrance();
    };
    ui->ShowPanel<StarsBagPanel>(bagData);
}

// Outline and background share one sprite, mask and fill the other. Without a current gift the old
// sprites stay, but the percent is still written.
void CurrencyBonusProgressPanel::SetupGiftView() {
    const auto* icons = m_currencyProgressGftModel ? m_currencyProgressGftModel->GetCurrentGift() : nullptr;
    if (icons) {
        for (engine::Image* image : {m_toolOutlineImage.Get(), m_toolBackgroundImage.Get()})
            if (image) image->SetSprite(icons->ProgressBackgroundSprite);
        for (engine::Image* image : {m_toolMaskImage.Get(), m_toolFillImage.Get()})
            if (image) image->SetSprite(icons->ProgressFillSprite);
    }
    // Called directly so that the text and the fill match the model even when no change was
    // announced.
    OnProgressChanged(m_currencyProgressGftModel ? m_currencyProgressGftModel->ProgressPercent().Value() : 0);
}

// Also schedules the progress sound, one second after the first call. The flag is cleared only in
// Initialize, so later percents and later gifts in the same show do not schedule it again.
void CurrencyBonusProgressPanel::OnProgressChanged(int percent) {
    if (!m_progressSoundScheduled) {
        m_progressSoundScheduled = true;
        // The timer's callback holds only this handle, not the panel, and resolves it when it
        // fires; if the instances are gone by then, no sound plays.
        const engine::Handle<Publisher::StaticInstances> instances = m_instances;
        m_soundTimer = Rt().Tasks().Delay(
            1.0f,
            [instances] {
                if (Publisher::StaticInstances* i = instances.Get()) ZORIDE::AudioManager::Play(*i, ZORIDE::AudioType::PROGRESS_UP);
            },
            SoundTimerOptions(this));
    }
    // A percent of 37 gives the text "37%" and a fill amount of 0.37.
    if (engine::Text* text = m_percentText.Get()) text->SetText(std::to_string(percent) + "%");
    if (engine::Image* fill = m_toolFillImage.Get()) fill->SetFillAmount(static_cast<float>(percent) * 0.01f);
}

// Flies the bag to its anchor, then turns and enlarges it while the stars start to leave. Without
// the bag's dummy, the anchor or the config, the flight is skipped and the pour starts directly.
void CurrencyBonusProgressPanel::BagEntrance() {
    StarsBagPanel* bag = Bag();
    engine::RectTransform* dummy = bag ? bag->BagDummy() : nullptr;
    engine::RectTransform* target = m_bagAnchor.Get();
    if (!dummy || !target || !m_progressConfig) {
        StartCurrencyAnimation();
        return;
    }
    bag->SetIsIncrementAllowed(false);  // the stars leaving now must not count back into the bag
    // Starts the text at the full collected count, from which OnStarArrived counts down.
    bag->SetStarCountText(m_gameDataModel ? m_gameDataModel->CollectedStars : 0);
    // A centred pivot makes the bag turn and grow about its middle. It is moved before the
    // position is read below, since an anchored position depends on the pivot.
    dummy->SetPivotKeepingPosition(engine::Vec2(0.5f, 0.5f));
    m_bagStartScale = dummy->GetTransform().LocalScale();
    m_bagStartPosition = dummy->AnchoredPosition();
    // The bag may be destroyed during its flight, so the callback resolves a handle instead of
    // keeping the pointer.
    const engine::Handle<engine::RectTransform> bagHandle(dummy);
    const engine::Vec3 start = m_bagStartScale;
    const float turn = m_progressConfig->BagRotationDuration();
    const float grow = m_progressConfig->BagScaleFactor();
    // The bag flies in the panel's own space: its anchored position goes to where the anchor sits on screen.
    const engine::Vec3 to = target->GetTransform().Position();
    auto& tweens = engine::Tweens(Rt());
    m_pourSequence.Kill();
    m_pourSequence = tweens.NewSequence();
    m_pourSequence.Append(tweens.MoveTo(dummy->GetTransform(), to, m_progressConfig->BagRepositionDuration()))
        .AppendCallback([this, bagHandle, start, turn, grow] {
            if (engine::RectTransform* b = bagHandle.Get()) {
                auto& tw = engine::Tweens(Rt());
                // The turn and the growth start together, but the growth takes half the time: with
                // a turn of 1 s and a factor of 1.2, the bag reaches 1.2 times its start size
                // after 0.5 s. The pour does not wait for either of them.
                tw.RotateBy(b->GetTransform(), engine::Vec3(0.0f, 360.0f, 0.0f), turn).SetTarget(&b->GetTransform());
                tw.ScaleTo(b->GetTransform(), start * grow, turn * 0.5f).SetTarget(&b->GetTransform());
            }
            StartCurrencyAnimation();
        })
        .SetTarget(this);
}

// Launches the stars of one round. It is entered after the bag's entrance in the first round and
// directly from OnGiftHideFinished in later ones.
void CurrencyBonusProgressPanel::StartCurrencyAnimation() {
    Model* model = m_currencyProgressGftModel;
    if (!model || m_ending) return;
    // Loaded on first need and kept for the following rounds.
    if (!m_currencyTemplate && m_progressConfig)
        m_currencyTemplate = GiftScreens::LoadTemplate(Rt(), m_progressConfig->CurrencyReference(), "CurrencyBonusProgressPanel");
    const int n = model->StarsToPour();
    StarsBagPanel* bag = Bag();
    engine::RectTransform* bar = m_currencyAnchor.Get();
    // The stars are counted in a plain loop here, and OnStarArrived can open the gift or end the
    // show within a call, hence the flags in the condition. With 5 stars and a gift opening on the
    // third, the loop stops there and the other two are not counted in this round.
    if (n <= 0 || !m_currencyTemplate || !bag || !bar) {
        // Nothing can fly: the stars still count, one after another without a flight.
        for (int i = 0; i < n && !m_ending && !m_giftShown; ++i) OnStarArrived();
        return;
    }
    // m_progressConfig needs no test of its own here, because the template is loaded only when it
    // is set.
    const float step = m_progressConfig->CurrencySpawnDeltaTime();
    const engine::Handle<StarsBagPanel> bagHandle(bag);
    const engine::Handle<engine::RectTransform> barHandle(bar);
    auto& tweens = engine::Tweens(Rt());
    m_pourSequence.Kill();
    m_pourSequence = tweens.NewSequence();
    for (int i = 0; i < n; ++i) {
        // Each star waits one more step than the one before: with a step of 0.1 s the first leaves
        // at 0.1 s and the third at 0.3 s. Bag and bar are resolved again at each launch, since
        // either may have gone since.
        m_pourSequence.AppendInterval(step).AppendCallback([this, bagHandle, barHandle] {
            StarsBagPanel* b = bagHandle.Get();
            engine::RectTransform* target = barHandle.Get();
            if (!b || !target || !m_currencyTemplate) return;
            engine::SceneObject* star = engine::Instantiate(*m_currencyTemplate, &b->GetTransform(), m_diContainer);
            auto* view = star ? star->GetComponent<UI::Widgets::AnimationSelectRandomShopItem::ItemStarView>() : nullptr;
            if (!view) return;
            // The star is a child of the bag panel and is placed on the bag's dummy, so it appears
            // to come out of the bag wherever that has flown.
            if (engine::RectTransform* from = b->BagDummy()) star->GetTransform().SetPosition(from->GetTransform().Position());
            // Counts launches only; the model learns of a star when its landing signal arrives.
            ++m_starsFlown;
            view->StartMoveToProgress(*target, m_progressConfig->CurrencyMoveDuration(),
                                      engine::Vec2(m_progressConfig->MinSideDeviation(), m_progressConfig->MaxSideDeviation()));
        });
    }
    m_pourSequence.SetTarget(this);
}

void CurrencyBonusProgressPanel::OnStarArrived() {
    Model* model = m_currencyProgressGftModel;
    // A star landing after the gift has opened or the show has ended is ignored, so it cannot
    // advance a gift that is already being offered.
    if (!model || m_ending || m_giftShown || !model->CurrentGift()) return;
    const int collected = m_gameDataModel ? m_gameDataModel->CollectedStars : 0;
    // The model has not counted this star yet, hence the one added. With 10 collected and 3
    // already poured, the bag shows 6. The text is written before the model is told, because that
    // call may finish the round.
    const int added = model->AddedCurrency() + 1;
    if (StarsBagPanel* bag = Bag()) bag->SetStarCountText(std::max(0, collected - added));
    model->OnStarArrived();  // raises the end of the pour when the gift opens or the stars run out
}

// Moves the bag by a relative amount, down when a gift opens and up again afterwards. With no bag
// or no config the follow-up still runs at once, so the next round does not hang on the bag.
void CurrencyBonusProgressPanel::MoveBag(float dy, std::function<void()> then) {
    StarsBagPanel* bag = Bag();
    engine::RectTransform* dummy = bag ? bag->BagDummy() : nullptr;
    if (!dummy || !m_progressConfig) {
        if (then) then();
        return;
    }
    const engine::Vec2 from = dummy->AnchoredPosition();
    const engine::Handle<engine::RectTransform> handle(dummy);
    // If the bag disappears on the way, the getter falls back to the start position and the setter
    // does nothing, while the tween can still complete and call the follow-up.
    engine::Tweens(Rt())
        .To([handle, from] { return handle.Get() ? handle.Get()->AnchoredPosition() : from; },
            [handle](engine::Vec2 v) {
                if (engine::RectTransform* r = handle.Get()) r->SetAnchoredPosition(v);
            },
            from + engine::Vec2(0.0f, dy), m_progressConfig->BagMoveDownDuration())
        .SetTarget(this)
        .OnComplete(std::move(then));
}

// Ends the pour of a round. False means that the stars ran out or there were none, true that the
// gift is open. The model is used without a test because this is reached only from its own event
// or from Begin, which Initialize calls after testing it.
void CurrencyBonusProgressPanel::OnCurrencyAnimationComplete(bool opened) {
    if (m_ending) return;
    if (!opened) {
        if (::ButtonWidget* ads = m_adsButton.Get()) ads->SetActive(false);
        // The last star's percent settles first.
        engine::TimerOptions options;
        options.owner = this;
        Rt().Tasks().Delay(0.5f, [this] { EndShow(); }, options);
        return;
    }
    // Stops the stars not yet launched; those already in flight are turned away by m_giftShown
    // when they land.
    m_pourSequence.Kill();
    if (engine::SceneObject* bar = m_progressBarObject.Get()) bar->SetActive(false);
    StopContinueDelay();
    m_timerSequence.Kill();
    const auto* config = m_currencyProgressGftModel->GetShopItemConfig();
    if (!config) {
        // Not a shop item: nothing to show or grant; the bag goes and the result screens go on.
        EndShow();
        return;
    }
    // From here on the answers of the ads, free and decline buttons are accepted and landing stars
    // are not. It must be set before the buttons appear in Show3DGift.
    m_giftShown = true;
    // The same offset is added again in OnGiftHideFinished: with an offset of 300 the bag goes
    // down by 300 now and up by 300 later, back to its place.
    const float down = m_progressConfig ? -m_progressConfig->BagDownAnchorOffset() : 0.0f;
    const engine::TemplateAsset* model =
        GiftScreens::LoadTemplate(Rt(), config->TemplateReference, "CurrencyBonusProgressPanel");
    MoveBag(down, nullptr);
    Show3DGift(model);
}

void CurrencyBonusProgressPanel::StopContinueDelay() { m_continueDelayCoroutine.Kill(); }

// Offers the opened gift. The first one is free; later ones ask for a video and can be declined
// after a delay. Without game data the gift is offered free as well.
void CurrencyBonusProgressPanel::Show3DGift(const engine::TemplateAsset* model) {
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    if (data && data->WasFirstOpen) {
        if (::ButtonWidget* ads = m_adsButton.Get()) {
            ads->RemoveListener(m_adsToken);
            m_adsToken = ads->AddListener([this] { OnAdsButtonClicked(); });
            ads->SetActive(true);
            ads->SetInteractable(true);
            ads->ShowWidget();
        }
        GiftScreens::SendPopup(Analytics, "offer_show_popup", m_placement);
        StopContinueDelay();
        // Held in a sequence of its own, so an answer can cancel the decline button without
        // touching the model's animation.
        m_continueDelayCoroutine = engine::Tweens(Rt()).NewSequence();
        m_continueDelayCoroutine.AppendInterval(m_showContinueButtonDelay)
            .AppendCallback([this] {
                if (engine::Button* decline = m_continueButton.Get()) {
                    decline->Object().SetActive(true);
                    decline->SetInteractable(true);
                }
            })
            .SetTarget(this);
    } else {
        if (::ButtonWidget* free = m_getFreeButton.Get()) {
            free->SetActive(true);
            free->RemoveListener(m_freeToken);
            m_freeToken = free->AddListener([this] { OnFreeGetButtonClicked(); });
            free->ShowWidget();
        }
        // Recorded and saved when the free gift is shown, not when it is taken, so the next gift
        // asks for a video even if this one was never collected.
        if (data) {
            data->WasFirstOpen = true;
            m_gameDataModel->Save();
        }
    }
    // Undoes what ApplyGift did to the holder for the previous gift: there the animator is
    // switched off and the holder shrunk almost to nothing.
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) {
        if (engine::Animator* animator = holder->Animator()) animator->SetEnabled(true);
        holder->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    }
    if (auto* fx = m_openGiftFX.Get()) fx->Play();
    if (engine::SceneObject* bar = m_progressBarObject.Get()) bar->SetActive(false);
    if (engine::SceneObject* old = m_itemPreview.Get()) engine::Destroy(old);
    m_itemPreview = {};
    if (model) {
        Korvo::Modules::Gifts::StubItemView stub;
        m_itemPreview = engine::Handle<engine::SceneObject>(
            GiftScreens::MakeItemPreview(Rt(), m_ui3DObject.Get(), *model, m_diContainer, &stub));
    }
    m_timerSequence.Kill();
    m_timerSequence = engine::Tweens(Rt()).NewSequence();
    // The model appears 0.1 s after the offer and its effect plays 0.2 s later, at 0.3 s. An
    // answer given before that kills the sequence in OnGiftHideFinished or ApplyGift.
    m_timerSequence.AppendInterval(0.1f)
        .AppendCallback([this] {
            engine::SceneObject* preview = m_itemPreview.Get();
            if (!preview) {
                // A gift without a model of its own offers its buttons only.
                engine::log::Warning("CurrencyBonusProgressPanel -> Show3DGift: the gift has no model to show.");
                return;
            }
            SetObjectActive(m_ui3DObject.Get(), true);
            if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("show");
            // A preview holding a person mesh is turned round by 180 degrees and dances; other
            // models get the holder's "rotate" trigger instead.
            if (auto* mesh = preview->GetComponentInChildren<Fighters::PersonMesh>(true)) {
                preview->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
                mesh->PlayDanceAnimation();
            } else if (auto* holder = m_bonusProgressGiftAnimator.Get()) {
                holder->SetTrigger("rotate");
            }
        })
        .AppendInterval(0.2f)
        .AppendCallback([this] {
            if (auto* fx = m_3dModelFx.Get()) fx->Play();
        })
        .SetTarget(this);
}

void CurrencyBonusProgressPanel::OnAdsButtonClicked() {
    if (!m_giftShown || m_videoRunning || m_ending) return;
    ::ButtonWidget* ads = m_adsButton.Get();
    engine::Button* decline = m_continueButton.Get();
    // Both answers are switched off for the length of the video, so the gift cannot be declined
    // while its reward is pending.
    if (ads) ads->SetInteractable(false);
    if (decline) decline->SetInteractable(false);
    GiftScreens::SendPopup(Analytics, "offer_accept_popup", m_placement);
    // Resolves the buttons when it runs, not when it is made, because a video lies between the
    // two.
    auto rearm = [this] {
        if (::ButtonWidget* a = m_adsButton.Get()) a->SetInteractable(true);
        if (engine::Button* d = m_continueButton.Get()) d->SetInteractable(true);
    };
    if (!m_ads) {
        engine::log::Error("CurrencyBonusProgressPanel -> OnAdsButtonClicked: no ads are bound; no video.");
        rearm();
        return;
    }
    // Set before the call, so an answer given within it finds the flag set and clears it.
    m_videoRunning = true;
    GiftScreens::ShowRewardedVideo(
        *m_ads, m_placement, this,
        [this] {
            m_videoRunning = false;
            // The gift may have been settled in the meantime; then the reward changes nothing.
            if (!m_giftShown) return;
            SetObjectActive(m_continueButton.Get(), false);
            if (::ButtonWidget* a = m_adsButton.Get()) a->RemoveListener(m_adsToken);
            GiftScreens::HideButton(m_adsButton.Get());
            m_adsToken = 0;
            ApplyGift();
            // A delay still pending would bring the decline button back after the gift was taken.
            StopContinueDelay();
        },
        [this, rearm] {
            // Without a reward the offer stands as before: the gift stays shown and both buttons
            // can be pressed again.
            m_videoRunning = false;
            rearm();
        });
}

void CurrencyBonusProgressPanel::OnFreeGetButtonClicked() {
    if (!m_giftShown || m_ending) return;
    // Removed on the first click, so pressing again while the button is hiding does nothing.
    if (::ButtonWidget* free = m_getFreeButton.Get()) free->RemoveListener(m_freeToken);
    GiftScreens::HideButton(m_getFreeButton.Get());
    m_freeToken = 0;
    StopContinueDelay();
    ApplyGift();
}

// Grants the open gift through the model, saves, and sends the preview flying into the shop
// button. Both the video's reward and the free button end here.
void CurrencyBonusProgressPanel::ApplyGift() {
    if (!m_giftShown) return;
    m_giftShown = false;  // the gift of this pour is handled: a second answer grants nothing
    // Two weapon slots are assumed when no game config is bound.
    const int slots = m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2;
    // Counts only the gifts the model reports as applied; the screen goes on the same way in
    // either case.
    if (m_currencyProgressGftModel->ApplyGift(slots)) ++m_grantedCount;
    if (m_gameDataModel) m_gameDataModel->Save();
    if (auto* fx = m_3dModelFx.Get()) fx->Stop();
    if (auto* fx = m_confettiFX.Get()) fx->Play();
    ::ButtonWidget* shop = m_shopButton.Get();
    // The shop button is shown now because the gift flies towards it; OnGiftHideFinished hides it
    // again.
    if (shop) {
        shop->SetActive(true);
        shop->ShowWidget();
    }
    auto* holder = m_bonusProgressGiftAnimator.Get();
    // When there is nothing to fly or nowhere to fly to, the round is closed directly so the show
    // does not stall.
    if (!holder || !shop || !m_itemPreview.Get() || !m_progressConfig) {
        OnGiftHideFinished();
        return;
    }
    // An enabled animator could write to the same transform the tweens move. Show3DGift switches
    // it on again for the next gift.
    if (engine::Animator* animator = holder->Animator()) animator->SetEnabled(false);
    engine::Transform& moving = holder->GetTransform();
    // The holder is reused for later gifts, so its place is remembered and restored when the
    // flight completes.
    const engine::Vec3 home = moving.Position();
    const engine::Handle<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator> handle(holder);
    auto& tweens = engine::Tweens(Rt());
    const float duration = m_progressConfig->FlyGiftDuration();
    m_timerSequence.Kill();
    m_timerSequence = tweens.NewSequence();
    // Inserting the shrink at 0 with the same duration makes it run beside the move, so the gift
    // is at its smallest as it reaches the button.
    m_timerSequence.Append(tweens.MoveTo(moving, shop->GetTransform().Position(), duration).SetEase(m_progressConfig->Curve()))
        .Insert(0.0f, tweens.ScaleTo(moving, 0.0001f, duration).SetEase(engine::Ease::InBack))
        .OnComplete([this, handle, home] {
            if (auto* h = handle.Get()) h->GetTransform().SetPosition(home);
            OnGiftHideFinished();
        })
        .SetTarget(this);
}

// The decline: it marks the gift as skipped in the model and closes the round without applying it.
// While a video is running the click is ignored.
void CurrencyBonusProgressPanel::OnContinueButtonClicked() {
    if (!m_giftShown || m_videoRunning || m_ending) return;
    GiftScreens::SendPopup(Analytics, "offer_skip_popup", m_placement);
    // Cleared first, so no other answer can still claim this gift.
    m_giftShown = false;
    SetObjectActive(m_continueButton.Get(), false);
    if (::ButtonWidget* ads = m_adsButton.Get()) ads->RemoveListener(m_adsToken);
    GiftScreens::HideButton(m_adsButton.Get());
    m_adsToken = 0;
    StopContinueDelay();
    if (auto* fx = m_3dModelFx.Get()) fx->Stop();
    m_currencyProgressGftModel->MarkSkippedCurrentItem();
    OnGiftHideFinished();
}

// Closes a round after the gift was taken or declined, clears its preview and animation, and lets
// the model decide whether another round follows.
void CurrencyBonusProgressPanel::OnGiftHideFinished() {
    m_timerSequence.Kill();
    if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Destroy(preview);
    m_itemPreview = {};
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) {
        // Tweens still running on the holder would fight the scale reset below.
        engine::Tweens(Rt()).KillTarget(&holder->GetTransform());
        holder->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    }
    GiftScreens::HideButton(m_shopButton.Get());
    Model* model = m_currencyProgressGftModel;
    // False means the model has no further round, so the show ends here.
    if (!model->OnGiftHandled()) {
        EndShow();
        return;
    }
    if (engine::SceneObject* bar = m_progressBarObject.Get()) bar->SetActive(true);
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) {
        holder->SetTrigger("reset");
        // An update of zero time lets the animator take up the reset now instead of at its next
        // frame.
        if (engine::Animator* animator = holder->Animator()) animator->Update(0.0f);
    }
    // The model moves on before the view is set up, so SetupGiftView reads the sprites and the
    // percent of the new round.
    const Model::SetupResult next = model->ContinueAddedCurrency();
    SetupGiftView();
    const float up = m_progressConfig ? m_progressConfig->BagDownAnchorOffset() : 0.0f;
    // The next round waits until the bag is back up. A pour then starts directly, since the bag
    // has already made its entrance; any other result goes through Begin.
    MoveBag(up, [this, next] {
        if (next == Model::SetupResult::Pour) StartCurrencyAnimation();
        else Begin(next);
    });
}

// Ends the show once: the bag shrinks away and is hidden, then the panel asks for its own hide.
// With m_ending set, late stars, clicks and bag callbacks no longer do anything.
void CurrencyBonusProgressPanel::EndShow() {
    if (m_ending) return;
    m_ending = true;
    m_pourSequence.Kill();
    StarsBagPanel* bag = Bag();
    engine::RectTransform* dummy = bag ? bag->BagDummy() : nullptr;
    // Without a bag or the config there is no shrink to wait for, so the panel closes in this
    // call.
    if (!dummy || !m_progressConfig) {
        if (auto* ui = GetUIManager(); ui && bag) ui->HidePanel<StarsBagPanel>();
        InvokeHidePanel();
        return;
    }
    engine::Tweens(Rt())
        .ScaleTo(dummy->GetTransform(), 0.0f, m_progressConfig->BagHideDuration())
        .SetEase(m_progressConfig->BagHideEase())
        .SetTarget(this)
        .OnComplete([this] {
            if (auto* ui = GetUIManager()) ui->HidePanel<StarsBagPanel>();
            InvokeHidePanel();
        });
}

void CurrencyBonusProgressPanel::DeInitialize() {
    // The sequences are killed first, so that none of their callbacks runs while the preview and
    // the listeners are being taken down.
    StopContinueDelay();
    m_pourSequence.Kill();
    m_timerSequence.Kill();
    if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Destroy(preview);
    m_itemPreview = {};
    // The model is injected and not owned by the panel, so a listener left on it could call into a
    // panel that is gone.
    if (m_currencyProgressGftModel) m_currencyProgressGftModel->EventCurrencyAnimationComplete.RemoveListener(m_completeToken);
    m_completeToken = 0;
    if (m_starToken) {
        if (m_signalBus) m_signalBus->Unsubscribe(m_starToken);
        m_starToken = {};
    }
    if (::ButtonWidget* ads = m_adsButton.Get()) ads->RemoveListener(m_adsToken);
    if (::ButtonWidget* free = m_getFreeButton.Get()) free->RemoveListener(m_freeToken);
    if (engine::Button* decline = m_continueButton.Get()) decline->OnClick().RemoveListener(m_continueToken);
    // Zeroed so that a later Initialize starts without tokens from this show.
    m_adsToken = m_freeToken = m_continueToken = 0;
    // Covers a panel closed from outside before EndShow had hidden the bag.
    if (auto* ui = GetUIManager(); ui && ui->IsShow<StarsBagPanel>()) ui->HidePanel<StarsBagPanel>();
    // Saved here as well as after each gift, so a round that ended without one is stored too.
    if (m_gameDataModel) m_gameDataModel->Save();
    UIPanel::DeInitialize();
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(false);
}

}  // namespace UI::Panels
