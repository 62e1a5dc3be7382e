/*
 * Runs one show of a gift progress bar: ShowPanel clears the once-only flags and starts the fill
 * tween, whose completion either arms the next button or opens the offer. The offer arms the claim
 * button and, after a delay, the decline. The next button, the decline and a paid video all end in
 * Hide, which m_closed lets through once per show. m_granted and m_closed are also read again when
 * a video answers, so a reward that comes after the close adds nothing. Listener tokens are kept
 * so that a repeated show replaces a listener instead of stacking a second one.
 */
#include "screens/gifts/BonusProgressGiftPanel.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/widgets/ButtonWidget.h"
#include "modules/audio/IAudioManager.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardConfig.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/ui/UI3DObject.h"
#include "screens/gifts/GiftScreens.h"

namespace Korvo::Modules::BonusProgressGift::Scripts {

namespace {
// Switches the whole scene object on or off, not just the component. Null is accepted, so callers
// can pass an unresolved handle's result directly.
void SetObjectActive(engine::Component* c, bool on) {
    if (c) c->Object().SetActive(on);
}
}  // namespace

// The strings are the keys the fields are bound by, so a member can be renamed but its string
// cannot without touching the bound data. What comes through InjectOptional may stay null, which
// is why the audio manager and the ads are tested before use.
void BonusProgressGiftPanel::Describe(engine::TypeBuilder<BonusProgressGiftPanel>& t) {
    t.Name("Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("tool", &BonusProgressGiftPanel::tool);
    t.Field("m_toolBackgroundImage", &BonusProgressGiftPanel::m_toolBackgroundImage);
    t.Field("m_toolFillImage", &BonusProgressGiftPanel::m_toolFillImage);
    t.Field("m_toolProgressText", &BonusProgressGiftPanel::m_toolProgressText);
    t.Field("m_toolFxShow", &BonusProgressGiftPanel::m_toolFxShow);
    t.Field("m_ui3DObject", &BonusProgressGiftPanel::m_ui3DObject);
    t.Field("m_nextButtonWidget", &BonusProgressGiftPanel::m_nextButtonWidget);
    t.Field("m_closeButton", &BonusProgressGiftPanel::m_closeButton);
    t.Field("m_claimAdsWidget", &BonusProgressGiftPanel::m_claimAdsWidget);
    t.Field("m_plusPercentRvWidget", &BonusProgressGiftPanel::m_plusPercentRvWidget);
    t.Field("m_plusPercentValueText", &BonusProgressGiftPanel::m_plusPercentValueText);
    t.Field("m_audioShowBonusName", &BonusProgressGiftPanel::m_audioShowBonusName);
    t.Field("m_placement", &BonusProgressGiftPanel::m_placement);
    t.Inject(&BonusProgressGiftPanel::m_modulesController);
    t.Inject(&BonusProgressGiftPanel::m_bonusLevelsController);
    t.InjectOptional(&BonusProgressGiftPanel::m_audioManager);
    t.Inject(&BonusProgressGiftPanel::m_diContainer);
    t.InjectOptional(&BonusProgressGiftPanel::m_ads);
    t.InjectOptional(&BonusProgressGiftPanel::m_analytics);
    t.InjectOptional(&BonusProgressGiftPanel::BonusProgressGiftConfigs);
    t.Inject(&BonusProgressGiftPanel::GiftsResourcesManager);
    t.Inject(&BonusProgressGiftPanel::User);
}

// Asks the controller afresh on each call, for the completed level named in the show arguments.
// The result is null without arguments or controller, so the fill, the offer and the reward each
// test it.
std::shared_ptr<Gifts::BonusLevelsController::BonusLevelProgress> BonusProgressGiftPanel::GetProgress() const {
    const auto args = Args();
    if (!args || !m_bonusLevelsController) return nullptr;
    return m_bonusLevelsController->GetBonusLevelProgress(args->CompletedLevel);
}

// Reads the value back from the fill image instead of a stored copy, so a tween using it as getter
// starts from what the bar shows.
float BonusProgressGiftPanel::ToolProgress() const { return GiftScreens::ToolProgress(m_toolFillImage.Get()); }

void BonusProgressGiftPanel::SetToolProgress(float value) {
    GiftScreens::SetToolProgress(m_toolFillImage.Get(), m_toolProgressText.Get(), value);
}

// Kills the old sequence before taking the new one, so at most one decline delay is pending.
// Passing an empty sequence simply cancels it, as Hide and DeInitialize do.
void BonusProgressGiftPanel::SetCurrentSequence(engine::Sequence sequence) {
    m_curSequence.Kill();
    m_curSequence = std::move(sequence);
}

void BonusProgressGiftPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    // Both flags must be cleared before the fill: left over from an earlier show, m_closed would
    // make Hide return at once and the panel could not be closed by its buttons.
    m_granted = false;
    m_closed = false;
    if (engine::SceneObject* fx = m_toolFxShow.Get()) fx->SetActive(false);
    ShowBonusLevelProgress();
}

void BonusProgressGiftPanel::ShowBonusLevelProgress() {
    const auto progress = GetProgress();
    if (!progress) return;
    if (engine::SceneObject* bar = tool.Get()) bar->SetActive(true);
    if (const auto* icons = progress->ConfigIcons) {
        if (engine::Image* image = m_toolBackgroundImage.Get()) image->SetSprite(icons->ProgressBackgroundSprite);
        if (engine::Image* image = m_toolFillImage.Get()) image->SetSprite(icons->ProgressFillSprite);
    }
    // The ways out stay hidden while the bar fills, so nothing can be answered before it is known
    // whether the bar is full.
    for (FrameworkButton* w : {m_plusPercentRvWidget.Get(), m_nextButtonWidget.Get(), m_claimAdsWidget.Get()})
        if (w) w->SetActive(false);
    SetObjectActive(m_closeButton.Get(), false);
    // The start value has to be written before the tween is made, because the tween's getter reads
    // the bar. With 0.2 now and 0.5 next, the bar jumps to 0.2 and climbs to 0.5 within a second.
    SetToolProgress(progress->CurrentProgress);
    // Taken by value before the tween, so the completion acts on the state the fill began with.
    const bool full = progress->IsFull();
    engine::Tweens(Rt())
        .To([this] { return ToolProgress(); }, [this](float v) { SetToolProgress(v); }, progress->NextProgress, 1.0f)
        .SetTarget(this)
        .OnComplete([this, full] {
            if (full) {
                if (m_audioManager && !m_audioShowBonusName.empty()) m_audioManager->PlaySound(m_audioShowBonusName, 1.0f, 0.0f);
                ShowBonusLevelOffer();
                return;
            }
            if (FrameworkButton* next = m_nextButtonWidget.Get()) {
                next->SetActive(true);
                next->ShowWidget();
                // Dropping the old token first keeps one listener on the button when the panel is
                // shown again.
                next->RemoveListener(m_nextToken);
                m_nextToken = next->AddListener([this] { Hide(); });
            }
        });
}

// Brings the decline in 3 s after the offer. The delay is held as the current sequence, so closing
// the panel earlier cancels it and the button does not appear afterwards.
void BonusProgressGiftPanel::ShowDecline() {
    engine::Sequence later = engine::Tweens(Rt()).NewSequence();
    later.AppendInterval(3.0f)
        .AppendCallback([this] {
            engine::Button* close = m_closeButton.Get();
            if (!close) return;
            close->Object().SetActive(true);
            close->OnClick().RemoveListener(m_closeToken);
            m_closeToken = close->OnClick().AddListener([this] { Skip(); }, this);
        })
        .SetTarget(this);
    SetCurrentSequence(later);
}

void BonusProgressGiftPanel::ShowBonusLevelOffer() {
    const auto progress = GetProgress();
    if (!progress) return;
    if (FrameworkButton* claim = m_claimAdsWidget.Get()) {
        claim->SetActive(true);
        claim->ShowWidget();
        claim->RemoveListener(m_claimToken);
        m_claimToken = claim->AddListener([this] { OnClaimBtn(); });
    }
    // Without a template to load there is no model, effect or preview, but the claim button is
    // already armed and the decline still follows.
    const auto args = Args();
    const engine::TemplateAsset* model =
        args && args->GiftTemplate ? GiftScreens::LoadTemplate(Rt(), *args->GiftTemplate, "BonusProgressGiftPanel") : nullptr;
    if (!model) {
        ShowDecline();
        return;
    }
    if (engine::SceneObject* fx = m_toolFxShow.Get()) fx->SetActive(true);
    if (engine::SceneObject* bar = tool.Get()) bar->SetActive(false);
    if (engine::SceneObject* old = m_itemPreview.Get()) engine::Destroy(old);
    Gifts::StubItemView stub;
    // args cannot be null here, since a model is loaded only through it. The stub stands in when
    // the arguments carry no view, so MakeItemPreview gets a view in both cases.
    const ::Modules::Core::Modules::Scripts::UI::IItemView* view = args->GiftView ? args->GiftView.get() : &stub;
    engine::SceneObject* preview = GiftScreens::MakeItemPreview(Rt(), m_ui3DObject.Get(), *model, m_diContainer, view);
    m_itemPreview = engine::Handle<engine::SceneObject>(preview);
    if (preview) {
        // A turn about the world's vertical every 2 s and a bob of one unit up and back, for ever.
        engine::Transform& moving = preview->GetTransform();
        // Both endless tweens are targeted at the preview's transform, not at the panel; Hide
        // stops them together with one KillTarget on that same transform.
        auto& tweens = engine::Tweens(Rt());
        tweens.RotateBy(moving, engine::Vec3(0.0f, 360.0f, 0.0f), 2.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1)
            .SetTarget(&moving);
        // The target height is fixed when the tween is made: from a local y of 2 it rises to 3 in
        // one second, and the yoyo loop brings it back to 2 in the next.
        tweens.MoveLocalYTo(moving, moving.LocalPosition().y + 1.0f, 1.0f)
            .SetEase(engine::Ease::InOutFlash)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(&moving);
    }
    // The model's holder is hidden for the first 0.3 s. This short sequence is not stored as the
    // current one, because ShowDecline below would kill it there.
    SetObjectActive(m_ui3DObject.Get(), false);
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(0.3f)
        .AppendCallback([this] { SetObjectActive(m_ui3DObject.Get(), true); })
        .SetTarget(this);
    ShowDecline();
    GiftScreens::SendPopup(m_analytics, "offer_show_popup", m_placement);
}

void BonusProgressGiftPanel::OnClaimBtn() {
    if (m_granted || m_closed) return;
    GiftScreens::SendPopup(m_analytics, "offer_accept_popup", m_placement);
    // Without ads the panel stays open and the offer can still be declined.
    if (!m_ads) {
        engine::log::Error("BonusProgressGiftPanel -> OnClaimBtn: no ads are bound; no video.");
        return;
    }
    const engine::LifetimeGuard alive(this);
    m_ads->TryShowRewardedVideo(
        nullptr,
        [this, alive] {
            // The video can answer after the panel is destroyed, so the guard is tested before a
            // member is read. The flags are tested again because the decline may have closed the
            // panel while the video was running.
            if (!alive.Alive() || m_granted || m_closed) return;
            // Set before the gift is added, so a second reward call returns at the test above.
            m_granted = true;
            const auto progress = GetProgress();
            const std::string id = progress ? progress->Config.GiftId : std::string();
            auto* config = GiftsResourcesManager ? GiftsResourcesManager->GetGiftConfig(id) : nullptr;
            if (!config) {
                engine::log::Warning("Gift item for gift id " + id + " is null!");
            } else if (User) {
                User->AddItem(config->GetRewardItem(), true, true);
                User->Save();
            }
            Hide();
        },
        nullptr, m_placement);
}

void BonusProgressGiftPanel::Skip() {
    // Tested here as well as in Hide, so the skip event is not sent for a panel that is already
    // closed.
    if (m_closed) return;
    GiftScreens::SendPopup(m_analytics, "offer_skip_popup", m_placement);
    Hide();
}

void BonusProgressGiftPanel::Hide() {
    // Once: the next button, the decline and a late reward may all ask.
    if (m_closed) return;
    // Set before the module is hidden, so a Hide reached from inside that call returns at once.
    m_closed = true;
    if (m_modulesController) m_modulesController->HideModule(Gifts::BonusProgressGiftModule::MODULE_NAME);
    // The preview's tweens loop without end and would not stop by themselves. If the handle is
    // already empty, there is nothing to kill.
    if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Tweens(Rt()).KillTarget(&preview->GetTransform());
    SetCurrentSequence({});
}

void BonusProgressGiftPanel::Unbind() {
    if (FrameworkButton* next = m_nextButtonWidget.Get()) next->RemoveListener(m_nextToken);
    if (engine::Button* close = m_closeButton.Get()) close->OnClick().RemoveListener(m_closeToken);
    if (FrameworkButton* claim = m_claimAdsWidget.Get()) claim->RemoveListener(m_claimToken);
    m_nextToken = m_closeToken = m_claimToken = 0;
}

void BonusProgressGiftPanel::HidePanel(bool hideInstance) {
    if (engine::SceneObject* preview = m_itemPreview.Get()) engine::Destroy(preview);
    // Clearing the handle makes a later Hide or a new offer see that no preview is left.
    m_itemPreview = {};
    Base::HidePanel(hideInstance);
}

void BonusProgressGiftPanel::DeInitialize() {
    // The pending decline delay goes before the listeners: its callback adds a listener to the
    // close button, which must not happen after Unbind.
    SetCurrentSequence({});
    Unbind();
    Base::DeInitialize();
}

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
