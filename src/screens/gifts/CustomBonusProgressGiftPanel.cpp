/*
 * Runs a gift screen: a bar fills from the old to the new progress, and a full bar leads to an
 * offer of the gift's 3D model. ShowPanel resets the state and waits for the transition panel to
 * open before the fill starts. A partial bar ends with a next button, a full one with a free claim
 * or a rewarded video claim that can be declined. A claim grants the gift, then flies the model to
 * the shop button. These paths end in Hide, while m_granted, m_videoRunning and m_isHideCalled
 * stop late clicks and callbacks from acting twice.
 */
#include "screens/gifts/CustomBonusProgressGiftPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/person/PersonMesh.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "meta/gifts/BonusProgressGiftAnimator.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "publisher/PublisherServices.h"
#include "screens/gifts/GiftScreens.h"
#include "screens/widgets/ButtonWidget.h"

namespace Korvo::Modules::BonusProgressGift::Scripts {

namespace {
using TransactPanel = Korvo::TransactScreen::UI::Panels::TransactPanel;

// Switches the component's whole scene object, not just the component, and accepts null so callers
// can pass an unset handle straight in.
void SetObjectActive(engine::Component* c, bool on) {
    if (c) c->Object().SetActive(on);
}
}  // namespace

void CustomBonusProgressGiftPanel::Describe(engine::TypeBuilder<CustomBonusProgressGiftPanel>& t) {
    t.Name("Korvo.Modules.BonusProgressGift.Scripts.CustomBonusProgressGiftPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("tool", &CustomBonusProgressGiftPanel::tool);
    t.Field("m_toolOutlineImage", &CustomBonusProgressGiftPanel::m_toolOutlineImage);
    t.Field("m_toolMaskImage", &CustomBonusProgressGiftPanel::m_toolMaskImage);
    t.Field("m_toolBackgroundImage", &CustomBonusProgressGiftPanel::m_toolBackgroundImage);
    t.Field("m_toolFillImage", &CustomBonusProgressGiftPanel::m_toolFillImage);
    t.Field("m_toolProgressText", &CustomBonusProgressGiftPanel::m_toolProgressText);
    t.Field("m_toolFxShow", &CustomBonusProgressGiftPanel::m_toolFxShow);
    t.Field("m_ui3DObject", &CustomBonusProgressGiftPanel::m_ui3DObject);
    t.Field("m_nextButtonWidget", &CustomBonusProgressGiftPanel::m_nextButtonWidget);
    t.Field("m_closeButton", &CustomBonusProgressGiftPanel::m_closeButton);
    t.Field("m_claimAdsWidget", &CustomBonusProgressGiftPanel::m_claimAdsWidget);
    t.Field("m_claimButtonWidget", &CustomBonusProgressGiftPanel::m_claimButtonWidget);
    t.Field("m_plusPercentRvWidget", &CustomBonusProgressGiftPanel::m_plusPercentRvWidget);
    t.Field("m_shopButtonWidget", &CustomBonusProgressGiftPanel::m_shopButtonWidget);
    t.Field("m_resultLevelWidget", &CustomBonusProgressGiftPanel::m_resultLevelWidget);
    t.Field("m_bonusProgressGiftAnimator", &CustomBonusProgressGiftPanel::m_bonusProgressGiftAnimator);
    t.Field("m_bonusProgressGiftAnimatorDuration", &CustomBonusProgressGiftPanel::m_bonusProgressGiftAnimatorDuration);
    t.Field("m_bonusProgressGiftAnimatorSpeedAnimationCurve",
            &CustomBonusProgressGiftPanel::m_bonusProgressGiftAnimatorSpeedAnimationCurve);
    t.Field("m_confettiParticleSystem", &CustomBonusProgressGiftPanel::m_confettiParticleSystem);
    // The string is the field's registered name and differs in case from the C++ member, so
    // renaming one does not rename the other.
    t.Field("m_3dModelFX", &CustomBonusProgressGiftPanel::m_3dModelFx);
    t.Field("m_gifBonusEffectTemplate", &CustomBonusProgressGiftPanel::m_gifBonusEffectTemplate);
    t.Field("m_gifBonusEffectView", &CustomBonusProgressGiftPanel::m_gifBonusEffectView);
    t.Inject(&CustomBonusProgressGiftPanel::m_modulesController);
    t.Inject(&CustomBonusProgressGiftPanel::m_diContainer);
    // Optional injections may leave the pointer null, which is why GameConfig and m_ads are
    // checked before use below.
    t.InjectOptional(&CustomBonusProgressGiftPanel::Analytics);
    t.Inject(&CustomBonusProgressGiftPanel::BonusLevelsController);
    t.Inject(&CustomBonusProgressGiftPanel::GiftsResourcesManager);
    t.Inject(&CustomBonusProgressGiftPanel::User);
    t.InjectOptional(&CustomBonusProgressGiftPanel::GameConfig);
    t.Inject(&CustomBonusProgressGiftPanel::GameDataModel);
    t.InjectOptional(&CustomBonusProgressGiftPanel::BonusLevelConfig);
    t.InjectOptionalId(&CustomBonusProgressGiftPanel::m_ads, Publisher::kCallBackAdsId);
}

// Looks the progress up anew on each call from the completed level in the panel's arguments. It is
// null without arguments or a controller, and callers must stop on null.
std::shared_ptr<CustomBonusProgressGiftPanel::Progress> CustomBonusProgressGiftPanel::GetProgress() const {
    const auto args = Args();
    if (!args || !BonusLevelsController) return nullptr;
    return BonusLevelsController->GetBonusLevelProgress(args->CompletedLevel);
}

// The fill image itself holds the shown progress; there is no separate member for it. The fill
// tween reads its current value through here.
float CustomBonusProgressGiftPanel::ToolProgress() const { return GiftScreens::ToolProgress(m_toolFillImage.Get()); }

void CustomBonusProgressGiftPanel::SetToolProgress(float value) {
    GiftScreens::SetToolProgress(m_toolFillImage.Get(), m_toolProgressText.Get(), value);
}

// Keeps one main sequence at a time: the previous one is killed before the new one is stored.
// Passing {} just stops the current one.
void CustomBonusProgressGiftPanel::SetCurrentSequence(engine::Sequence sequence) {
    m_curSequence.Kill();
    m_curSequence = std::move(sequence);
}

// The flags are cleared here, so a panel shown again after a claim or a decline can accept clicks
// once more. The bar is set up before the transition panel opens, so the old progress is already
// in place when the fill begins.
void CustomBonusProgressGiftPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    m_isHideCalled = false;
    m_granted = false;
    m_videoRunning = false;
    if (engine::SceneObject* fx = m_toolFxShow.Get()) fx->SetActive(false);
    if (auto* level = m_resultLevelWidget.Get()) {
        auto data = std::make_shared<Korvo::ResultScreen::UI::Widgets::ResultLevelWidgetData>();
        data->LevelNumber = User && User->Data() ? User->Data()->CurrentLevelNumber : 0;
        level->ShowWidget(data, false);
    }
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("reset");
    // The shop button stays hidden until ApplyGift shows it as the target of the flight.
    if (::ButtonWidget* shop = m_shopButtonWidget.Get()) {
        shop->SetActive(false);
        shop->HideWidget(true);
    }
    SetupBar();
    auto* ui = GetUIManager();
    // With the transition panel already open the fill starts at once; otherwise it starts after
    // the one second wait in SetTransactPanelOpen.
    const TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    if (curtain && curtain->IsOpen()) ShowBonusLevelProgress();
    else SetTransactPanelOpen(true, false, [this] { ShowBonusLevelProgress(); });
}

// Puts the bar into its starting state: old progress, gift icons, and no next, claim or close
// button. Each button comes back later from the step that needs it.
void CustomBonusProgressGiftPanel::SetupBar() {
    const auto progress = GetProgress();
    if (!progress) return;
    if (engine::SceneObject* bar = tool.Get()) bar->SetActive(true);
    // Two sprites serve four images: outline and background share one, mask and fill the other.
    // Without ConfigIcons the images keep the sprites they have.
    if (const auto* icons = progress->ConfigIcons) {
        for (engine::Image* image : {m_toolOutlineImage.Get(), m_toolBackgroundImage.Get()})
            if (image) image->SetSprite(icons->ProgressBackgroundSprite);
        for (engine::Image* image : {m_toolMaskImage.Get(), m_toolFillImage.Get()})
            if (image) image->SetSprite(icons->ProgressFillSprite);
    }
    if (::ButtonWidget* plus = m_plusPercentRvWidget.Get()) plus->SetActive(false);
    SetObjectActive(m_closeButton.Get(), false);
    for (::ButtonWidget* w : {m_nextButtonWidget.Get(), m_claimAdsWidget.Get(), m_claimButtonWidget.Get()})
        if (w) w->SetActive(false);
    SetToolProgress(progress->CurrentProgress);
}

// Animates the bar to NextProgress. With CurrentProgress 0.25 and NextProgress 0.5, the bar is set
// to 0.25 and the tween carries it to 0.5 over kFillDuration.
void CustomBonusProgressGiftPanel::ShowBonusLevelProgress() {
    const auto progress = GetProgress();
    if (!progress) return;
    SetToolProgress(progress->CurrentProgress);
    // Taken before the animation, so the branch at its end does not depend on later changes;
    // ShowBonusLevelOffer still checks a fresh progress itself.
    const bool full = progress->IsFull();
    engine::Tweens(Rt())
        .To([this] { return ToolProgress(); }, [this](float v) { SetToolProgress(v); }, progress->NextProgress, kFillDuration)
        .SetTarget(this)
        .OnComplete([this, full] {
            if (full) {
                ShowBonusLevelOffer();
                return;
            }
            if (::ButtonWidget* next = m_nextButtonWidget.Get()) {
                next->SetActive(true);
                next->ShowWidget();
                // The old token is removed before adding, so showing the button again does not
                // leave two Hide listeners on it.
                next->RemoveListener(m_nextToken);
                m_nextToken = next->AddListener([this] { Hide(); });
            }
        });
}

// Builds the model if its template loads, then shows the buttons in either case. Without a model
// the gift can still be claimed, but the offer is not marked and no show event is sent; FlyToShop
// then finds no preview and goes straight to the end.
void CustomBonusProgressGiftPanel::ShowBonusLevelOffer() {
    const auto progress = GetProgress();
    if (!progress || !progress->IsFull()) return;
    const auto args = Args();
    const engine::TemplateAsset* model =
        args && args->GiftTemplate ? GiftScreens::LoadTemplate(Rt(), *args->GiftTemplate, "CustomBonusProgressGiftPanel")
                                   : nullptr;
    if (model) {
        if (engine::SceneObject* fx = m_toolFxShow.Get()) fx->SetActive(true);
        if (engine::SceneObject* bar = tool.Get()) bar->SetActive(false);
        if (engine::SceneObject* old = m_itemPreview.Get()) engine::Destroy(old);
        // The stub stands in when the arguments carry no view. It lives on the stack, so the
        // pointer to it is valid only inside this block. A loaded model implies that args is set.
        Gifts::StubItemView stub;
        const ::Modules::Core::Modules::Scripts::UI::IItemView* view = args->GiftView ? args->GiftView.get() : &stub;
        m_itemPreview = engine::Handle<engine::SceneObject>(
            GiftScreens::MakeItemPreview(Rt(), m_ui3DObject.Get(), *model, m_diContainer, view));
        // Hidden right after the preview is built; ShowOfferModel turns it on again 0.1 seconds
        // later, together with the "show" trigger.
        SetObjectActive(m_ui3DObject.Get(), false);
        ShowOfferModel();
    }
    ShowOfferButtons(progress->IsAd);
    if (model) {
        // The controller needs no check here, because GetProgress returns null without it.
        BonusLevelsController->MarkOffered();
        if (progress->IsAd) GiftScreens::SendPopup(Analytics, "offer_show_popup", m_placement);
    }
}

// Starts two independent sequences at the same moment: the model appears at 0.1 seconds and its
// particles play at 0.3, so the effect follows the model by 0.2 seconds.
void CustomBonusProgressGiftPanel::ShowOfferModel() {
    auto& tweens = engine::Tweens(Rt());
    tweens.NewSequence()
        .AppendInterval(0.1f)
        .AppendCallback([this] {
            SetObjectActive(m_ui3DObject.Get(), true);
            if (auto* holder = m_bonusProgressGiftAnimator.Get()) holder->SetTrigger("show");
            engine::SceneObject* preview = m_itemPreview.Get();
            // The preview decides the motion: one with a PersonMesh dances, while any other gets
            // the holder's "rotate" trigger.
            auto* mesh = preview ? preview->GetComponentInChildren<Fighters::PersonMesh>(true) : nullptr;
            if (mesh) {
                // A person faces the player and dances.
                preview->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
                mesh->PlayDanceAnimation();
            } else if (auto* holder = m_bonusProgressGiftAnimator.Get()) {
                holder->SetTrigger("rotate");
            }
        })
        .SetTarget(this);
    tweens.NewSequence()
        .AppendInterval(0.3f)
        .AppendCallback([this] {
            if (auto* fx = m_3dModelFx.Get()) fx->Play();
        })
        .SetTarget(this);
}

// A free gift gets a claim button and no way to decline. An ad gift gets its claim at once and the
// close button after kNoThanksDelay.
void CustomBonusProgressGiftPanel::ShowOfferButtons(bool isAd) {
    if (!isAd) {
        if (::ButtonWidget* claim = m_claimButtonWidget.Get()) {
            claim->SetActive(true);
            claim->ShowWidget();
            claim->RemoveListener(m_claimToken);
            m_claimToken = claim->AddListener([this] { OnClaimBtn(); });
        }
        return;
    }
    if (::ButtonWidget* claim = m_claimAdsWidget.Get()) {
        claim->SetActive(true);
        claim->ShowWidget();
        claim->RemoveListener(m_claimAdToken);
        m_claimAdToken = claim->AddListener([this] { OnClaimAdBtn(); });
    }
    engine::Sequence later = engine::Tweens(Rt()).NewSequence();
    later.AppendInterval(kNoThanksDelay)
        .AppendCallback([this] {
            SetObjectActive(m_closeButton.Get(), true);
            BindCloseToSkip();
        })
        .SetTarget(this);
    // The delay is kept in two members: m_curSequence lets a new main sequence or DeInitialize
    // stop it, and m_nothanksSequence lets the reward callback find it by itself.
    m_nothanksSequence = later;
    SetCurrentSequence(later);
}

// Unbinds first, so it can be called repeatedly, by the delay and after a closed video, and still
// leave one Skip listener.
void CustomBonusProgressGiftPanel::BindCloseToSkip() {
    UnbindClose();
    if (engine::Button* close = m_closeButton.Get()) m_closeToken = close->OnClick().AddListener([this] { Skip(); }, this);
}

void CustomBonusProgressGiftPanel::UnbindClose() {
    if (engine::Button* close = m_closeButton.Get()) close->OnClick().RemoveListener(m_closeToken);
    m_closeToken = 0;
}

void CustomBonusProgressGiftPanel::UnbindClaimAd() {
    if (::ButtonWidget* claim = m_claimAdsWidget.Get()) claim->RemoveListener(m_claimAdToken);
    m_claimAdToken = 0;
}

// Takes both buttons out of action before the video starts and gives them back if it closes
// without a reward.
void CustomBonusProgressGiftPanel::OnClaimAdBtn() {
    if (m_granted || m_videoRunning || m_isHideCalled) return;
    UnbindClaimAd();
    // Remembers whether the decline was already bound. If the delay is still running, this is
    // false and the delay binds the button itself, even during the video, where Skip ignores
    // clicks.
    const bool declineArmed = m_closeToken != 0;
    UnbindClose();
    GiftScreens::SendPopup(Analytics, "offer_accept_popup", m_placement);
    // Restores the claim after a failed or closed video. It does nothing once the gift is granted
    // or the panel is hiding, and the token check prevents a second claim listener.
    auto rearm = [this, declineArmed] {
        if (m_granted || m_isHideCalled) return;
        if (::ButtonWidget* claim = m_claimAdsWidget.Get())
            if (!m_claimAdToken) m_claimAdToken = claim->AddListener([this] { OnClaimAdBtn(); });
        if (declineArmed) BindCloseToSkip();
    };
    if (!m_ads) {
        engine::log::Error("CustomBonusProgressGiftPanel -> OnClaimAdBtn: no ads are bound; no video.");
        rearm();
        return;
    }
    m_videoRunning = true;
    // The ads call the closed callback after every video, after a reward too: by then the gift is granted and
    // the buttons are gone, so nothing comes back.
    GiftScreens::ShowRewardedVideo(
        *m_ads, m_placement, this,
        [this] {
            // Cleared before ApplyGift, which sets m_granted; a closed callback that follows
            // therefore makes rearm return at once.
            m_videoRunning = false;
            SetObjectActive(m_closeButton.Get(), false);
            // The listener went before the video, but rearm puts it back if the closed callback
            // ran first, so it is removed again.
            UnbindClaimAd();
            GiftScreens::HideButton(m_claimAdsWidget.Get());
            ApplyGift();
            // When a flight starts, SetCurrentSequence has already killed the delay. When
            // FlyToShop ends early it has not, and the close button would still appear while the
            // panel waits to hide.
            if (m_nothanksSequence.IsActive()) {
                SetObjectActive(m_closeButton.Get(), false);
                m_nothanksSequence.Kill();
            }
            m_nothanksSequence = {};
        },
        [this, rearm] {
            m_videoRunning = false;
            rearm();
        });
}

void CustomBonusProgressGiftPanel::OnClaimBtn() {
    if (m_granted || m_isHideCalled) return;
    if (::ButtonWidget* claim = m_claimButtonWidget.Get()) claim->RemoveListener(m_claimToken);
    GiftScreens::HideButton(m_claimButtonWidget.Get());
    m_claimToken = 0;
    ApplyGift();
}

// Grants once: m_granted is set before any other work, so a repeated call returns here and Skip is
// refused from now on.
void CustomBonusProgressGiftPanel::ApplyGift() {
    if (m_granted) return;
    m_granted = true;
    const auto args = Args();
    if (BonusLevelsController && GiftsResourcesManager && args) {
        // Two slots are assumed when no GameConfig is bound.
        const int slots = GameConfig ? GameConfig->WeaponSetSlotsCount() : 2;
        BonusLevelsController->ApplyGift(args->CompletedLevel, *GiftsResourcesManager, slots, Analytics);
    }
    if (auto* fx = m_3dModelFx.Get()) fx->Stop();
    if (auto* confetti = m_confettiParticleSystem.Get()) confetti->Play();
    // Shown before the flight, which takes this button's position as its end point.
    if (::ButtonWidget* shop = m_shopButtonWidget.Get()) {
        shop->SetActive(true);
        shop->ShowWidget();
    }
    FlyToShop();
}

// Moves the holder, and the model with it, to the shop button while shrinking it to nothing. If
// the holder, the button or the preview is absent, the closing step runs directly, so the panel
// still hides.
void CustomBonusProgressGiftPanel::FlyToShop() {
    BonusProgressGiftAnimator* holder = m_bonusProgressGiftAnimator.Get();
    ::ButtonWidget* shop = m_shopButtonWidget.Get();
    if (!holder || !shop || !m_itemPreview.Get()) {
        OnGiftHideFinished();
        return;
    }
    // An enabled animator could overwrite the position and scale that the tweens write each frame.
    if (engine::Animator* animator = holder->Animator()) animator->SetEnabled(false);
    engine::Transform& moving = holder->GetTransform();
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence fly = tweens.NewSequence();
    // Insert at 0.0 places the scaling beside the move instead of after it; both last the same
    // time and end together.
    fly.Append(tweens.MoveTo(moving, shop->GetTransform().Position(), m_bonusProgressGiftAnimatorDuration)
                   .SetEase(m_bonusProgressGiftAnimatorSpeedAnimationCurve))
        .Insert(0.0f, tweens.ScaleTo(moving, 0.0f, m_bonusProgressGiftAnimatorDuration).SetEase(engine::Ease::InBack))
        .OnComplete([this] { OnGiftHideFinished(); })
        .SetTarget(this);
    SetCurrentSequence(fly);
}

// Common end of a claim, with or without a flight: stops tweens left on the holder, hides the
// model and starts closing.
void CustomBonusProgressGiftPanel::OnGiftHideFinished() {
    if (auto* holder = m_bonusProgressGiftAnimator.Get()) engine::Tweens(Rt()).KillTarget(&holder->GetTransform());
    SetObjectActive(m_ui3DObject.Get(), false);
    Hide();
}

// Declines the offer without granting. It is refused during a video, since a reward may still
// arrive.
void CustomBonusProgressGiftPanel::Skip() {
    if (m_granted || m_videoRunning || m_isHideCalled) return;
    GiftScreens::SendPopup(Analytics, "offer_skip_popup", m_placement);
    if (BonusLevelsController) BonusLevelsController->SkipGift();
    Hide();
}

// Begins closing once; later calls return until ShowPanel clears the flag. The module is hidden in
// the delayed action, a second after the transition panel is told to close.
void CustomBonusProgressGiftPanel::Hide() {
    if (m_isHideCalled) return;
    m_isHideCalled = true;
    SetTransactPanelOpen(false, true, [this] {
        if (m_modulesController) m_modulesController->HideModule(Gifts::CustomBonusProgressGiftModule::MODULE_NAME);
        if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Tweens(Rt()).KillTarget(&preview->GetTransform());
        SetCurrentSequence({});
    });
}

// Tells the transition panel to open or close and runs the action after a fixed second, not on a
// signal from that panel. The action runs even without a UI manager. One slot holds it, so a new
// call replaces an action still waiting.
void CustomBonusProgressGiftPanel::SetTransactPanelOpen(bool isOpen, bool, std::function<void()> action) {
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
        auto data = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        data->IsOpen = isOpen;
        ui->UpdatePanel<TransactPanel>(data);
    }
    EventHideCallback = std::move(action);
    engine::Tweens(Rt()).NewSequence().AppendInterval(1.0f).AppendCallback([this] { InvokeHideCallback(); }).SetTarget(this);
}

// Empties the slot before running the action, so an action that calls SetTransactPanelOpen can
// store the next one without having it erased.
void CustomBonusProgressGiftPanel::InvokeHideCallback() {
    auto action = std::move(EventHideCallback);
    EventHideCallback = nullptr;
    if (action) action();
}

// The panel owns the preview, so it is destroyed here and the handle cleared; the next show builds
// its own.
void CustomBonusProgressGiftPanel::HidePanel(bool hideInstance) {
    if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Destroy(preview);
    m_itemPreview = {};
    Base::HidePanel(hideInstance);
}

// The listeners capture this panel, so they are removed before the base shuts down. UnbindClose
// and UnbindClaimAd reset their own tokens; the other two are reset here.
void CustomBonusProgressGiftPanel::DeInitialize() {
    SetCurrentSequence({});
    if (::ButtonWidget* next = m_nextButtonWidget.Get()) next->RemoveListener(m_nextToken);
    UnbindClose();
    UnbindClaimAd();
    if (::ButtonWidget* claim = m_claimButtonWidget.Get()) claim->RemoveListener(m_claimToken);
    m_nextToken = m_claimToken = 0;
    Base::DeInitialize();
}

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
