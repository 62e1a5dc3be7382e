/*
 * Runs the fortune-wheel screen and a bar showing progress towards the next wheel. ShowPanel picks
 * a wheel and clones its sectors; TurnWheel starts a spin, directly on a free wheel or through a
 * rewarded video on a paid one; Update advances the turn and hands its end to GiveAwardByAngle.
 * Coins are sent off by signal, other prizes are presented as a model, and the panel hides once no
 * spin is left. The flags for a running video, turn, prize and hide keep these stages from
 * overlapping.
 */
#include "meta/wheel/ui/FortuneWheelPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/WheelSpin.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/ui/panels/CoinsPanel.h"
#include "modules/utils/Layers.h"

namespace Korvo::Modules::FortuneWheel::Ui {

namespace {
using ::Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;
using CoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CoinsPanel;
constexpr const char* kSpinPlacement = "wheel_spin";
constexpr float kHideTimeout = 2.0f;  // seconds an animated hide waits for the clip's event

void SetActive(engine::Component* component, bool on) {
    if (component) component->Object().SetActive(on);
}
}  // namespace

void FortuneWheelPanel::Templates::Describe(engine::TypeBuilder<Templates>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Ui.FortuneWheelPanel.Templates");
    t.Field("m_itemsCount", &Templates::m_itemsCount);
    t.Field("m_coinsTemplate", &Templates::m_coinsTemplate);
    t.Field("m_characterTemplate", &Templates::m_characterTemplate);
}

// The named fields come from the prefab, the injected ones from the container. Localization alone
// is optional, which is why RefreshCaption can do without it.
void FortuneWheelPanel::Describe(engine::TypeBuilder<FortuneWheelPanel>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Ui.FortuneWheelPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_mainAnimator", &FortuneWheelPanel::m_mainAnimator);
    t.Field("m_closeButton", &FortuneWheelPanel::m_closeButton);
    t.Field("m_closeButtonAppearanceDelay", &FortuneWheelPanel::m_closeButtonAppearanceDelay);
    t.Field("m_circle", &FortuneWheelPanel::m_circle);
    t.Field("m_templates", &FortuneWheelPanel::m_templates);
    t.Field("m_fullCircles", &FortuneWheelPanel::m_fullCircles);
    t.Field("m_maxLerpRotationTime", &FortuneWheelPanel::m_maxLerpRotationTime);
    t.Field("m_pointer", &FortuneWheelPanel::m_pointer);
    t.Field("m_pointerMoveTime", &FortuneWheelPanel::m_pointerMoveTime);
    t.Field("m_pointerMoveAngle", &FortuneWheelPanel::m_pointerMoveAngle);
    t.Field("m_fortuneWheelAnimatorEvents", &FortuneWheelPanel::m_fortuneWheelAnimatorEvents);
    t.Field("m_closeButtonAnimator", &FortuneWheelPanel::m_closeButtonAnimator);
    t.Field("m_spinButtonText", &FortuneWheelPanel::m_spinButtonText);
    t.Field("m_turnButtonAnimator", &FortuneWheelPanel::m_turnButtonAnimator);
    t.Field("m_turnButtonAdIcon", &FortuneWheelPanel::m_turnButtonAdIcon);
    t.Field("m_camera3DTransform", &FortuneWheelPanel::m_camera3DTransform);
    t.Field("m_rewardUI3DObject", &FortuneWheelPanel::m_rewardUI3DObject);
    t.Field("m_rewardAnimator", &FortuneWheelPanel::m_rewardAnimator);
    t.Field("m_rewardOpenParticleSystem", &FortuneWheelPanel::m_rewardOpenParticleSystem);
    t.Field("m_showGiftDelay", &FortuneWheelPanel::m_showGiftDelay);
    t.Inject(&FortuneWheelPanel::m_container);
    t.Inject(&FortuneWheelPanel::m_rewards);
    t.Inject(&FortuneWheelPanel::m_analytics);
    t.Inject(&FortuneWheelPanel::m_ads);
    t.Inject(&FortuneWheelPanel::m_modulesController);
    t.Inject(&FortuneWheelPanel::m_user);
    t.Inject(&FortuneWheelPanel::m_wheelGiftConfigs);
    t.Inject(&FortuneWheelPanel::m_wheelData);
    t.Inject(&FortuneWheelPanel::m_signalBus);
    t.Inject(&FortuneWheelPanel::m_random);
    t.InjectOptional(&FortuneWheelPanel::m_localization);
}

FortuneWheelPanel::FortuneWheelPanel() { SetTicks(engine::kTickUpdate); }

// Puts the animators into their starting state and hides both templates of each entry, because
// only clones of a template are meant to be seen. The 3D camera stays off until a prize model is
// ready.
void FortuneWheelPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    Base::Initialize(std::move(data));
    if (engine::Animator* animator = m_mainAnimator.Get()) {
        animator->SetTrigger("reset");
        animator->SetTrigger("show");
    }
    for (const Templates& entry : m_templates) {
        SetActive(entry.m_coinsTemplate.Get(), false);
        SetActive(entry.m_characterTemplate.Get(), false);
    }
    if (engine::Animator* turn = m_turnButtonAnimator.Get()) {
        turn->SetBool("active", false);
        turn->SetTrigger("reset");
    }
    if (engine::SceneObject* camera = m_camera3DTransform.Get()) camera->SetActive(false);
}

// Reads is_free on each call, and returns 0 while no wheel is chosen, which makes SpinsLeft false
// and blocks spinning.
int FortuneWheelPanel::MaxSpins() const {
    if (!m_wheelGiftConfig || !m_postLevelWheels) return 0;
    return m_postLevelWheels->is_free ? m_wheelGiftConfig->MaxTurnWheelCountFree() : m_wheelGiftConfig->MaxTurnWheelCount();
}

// Won sectors leave m_wheelItems, so a wheel of two sectors ends after two spins even when the
// limit is three.
bool FortuneWheelPanel::SpinsLeft() const { return !m_wheelItems.empty() && m_currentSpinsCount < MaxSpins(); }

// The counter is reset and the wheel chosen before anything else is set up, because the ad icon,
// the close button and the caption depend on them.
void FortuneWheelPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    if (Korvo::Core::UI::UIManager* ui = GetUIManager(); ui && !ui->IsShow<CoinsPanel>()) ui->ShowPanel<CoinsPanel>();
    m_currentSpinsCount = 0;
    FillInFortuneWheel();
    const bool paid = m_postLevelWheels && !m_postLevelWheels->is_free;
    if (engine::SceneObject* icon = m_turnButtonAdIcon.Get()) icon->SetActive(paid);
    if (engine::Button* close = m_closeButton.Get()) close->Object().SetActive(paid);
    if (engine::Animator* turn = m_turnButtonAnimator.Get()) turn->SetBool("active", true);
    RefreshCaption();
    if (engine::Animator* close = m_closeButtonAnimator.Get()) close->SetTrigger("reset");
    if (!m_analyticWheelShowSended) {
        m_analyticWheelShowSended = true;
        // The count is still that of finished spins, so adding one gives the number of the spin on
        // offer. The flag keeps the event to one per offer.
        SendWheel("wheel_show", std::to_string(m_currentSpinsCount + 1));
    }
}

void FortuneWheelPanel::HidePanel(bool hideInstance) {
    Base::HidePanel(hideInstance);
    if (Korvo::Core::UI::UIManager* ui = GetUIManager(); ui && ui->IsShow<CoinsPanel>()) ui->HidePanel<CoinsPanel>();
}

// Rebuilds the wheel from nothing. On any early return m_postLevelWheels is null, which stops
// Update and leaves no spins.
void FortuneWheelPanel::FillInFortuneWheel() {
    // This list still holds the sectors already won, which m_wheelItems has lost, so the clones
    // are destroyed through it.
    for (const auto& item : m_wheelItemsList)
        if (WheelItem* sector = item.Get()) engine::Destroy(&sector->Object());
    m_wheelItemsList.clear();
    m_wheelItems.clear();
    // Without this the next spin would treat a sector of the old wheel as the previous win.
    m_targetItem = {0.0f, {}};
    m_postLevelWheels = nullptr;
    // The stored level index starts at 0 while wheel level numbers start at 1. Without user data
    // the first level is assumed.
    const int level = m_user && m_user->Data() ? m_user->Data()->CurrentLevelIndex().Value() + 1 : 1;
    if (m_wheelGiftConfigs && m_random) {
        const auto sets = m_wheelGiftConfigs->WheelGiftsConfigs();
        if (!sets.empty()) {
            const int n = static_cast<int>(sets.size());
            int i = m_wheelData && m_wheelData->Data() ? m_wheelData->Data()->CurrentConfigIndex : 0;
            // A stored index outside the list, for example after sets were removed, is replaced by
            // a random set for this fill only; the stored value is not changed.
            if (i < 0 || i >= n) i = std::clamp(m_random->Range(0, n), 0, n - 1);
            m_wheelGiftConfig = sets[static_cast<std::size_t>(i)];
            m_postLevelWheels = Spin::ChooseWheel(*m_wheelGiftConfig, level, *m_random);
        }
    }
    if (!m_postLevelWheels) {
        engine::log::Error(engine::Format("ERROR: FortuneWheelManager: Configure(level = {0}) wheelLevelItem is NULL!", level));
        return;
    }
    const int n = static_cast<int>(m_postLevelWheels->gifts.size());
    CoinsItem* prototype = nullptr;
    for (const Templates& entry : m_templates)
        if (entry.m_itemsCount == n && (prototype = entry.m_coinsTemplate.Get())) break;
    if (!prototype) {
        engine::log::Error(engine::Format("FortuneWheelPanel -> FillInFortuneWheel: no sector template for {0} sectors.", n));
        m_postLevelWheels = nullptr;
        return;
    }
    for (int k = 0; k < n; ++k) {
        const auto& gift = m_postLevelWheels->gifts[static_cast<std::size_t>(k)];
        engine::SceneObject* copy = m_container ? m_container->InstantiateTemplate(prototype->Object(), prototype->GetTransform().Parent())
                                                : nullptr;
        auto* sector = copy ? copy->GetComponent<CoinsItem>() : nullptr;
        // A sector that could not be cloned leaves a gap. The others keep their places, since
        // angles come from k and n and not from the number of clones made.
        if (!sector) continue;
        copy->SetActive(true);
        const float angle = Spin::SectorCentreAngle(n, k);
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vec2(0.0f));
        // The clone is rotated by the negated centre angle, while the positive angle is stored
        // with it below and later given to the turn.
        copy->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, -angle));
        // Each clone goes in front of the earlier ones, so the sibling order ends up reversed,
        // with sector 0 last among them.
        copy->GetTransform().SetAsFirstSibling();
        sector->Initialize(gift.gift.Get(), static_cast<float>(gift.weight), gift.wheel_step_for_reward);
        sector->ApplyColors(k);
        m_wheelItemsList.emplace_back(sector);
        // The angle also serves as the sector's key when it is removed after a win, so it must be
        // unique on the wheel.
        m_wheelItems.emplace_back(angle, engine::Handle<WheelItem>(sector));
    }
    CalculateChances();
}

// Copies the remaining sectors into the plain form the arithmetic uses and writes the ranges back
// by position, so both lists must keep the same order. It has to run after every removal: with
// weights 1, 1 and 2, once the first is won the others get 0 to 1/3 and 1/3 to 1.
void FortuneWheelPanel::CalculateChances() {
    std::vector<Spin::Sector> sectors;
    // A destroyed sector keeps its slot, but with step -1 and out of the draw it can be won
    // neither by force nor by weight.
    for (const auto& [angle, item] : m_wheelItems)
        sectors.push_back({item.Get() ? item->Weight : 0.0f, item.Get() ? item->WheelStep() : -1, item.Get() != nullptr});
    Spin::CalculateChances(sectors);
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (WheelItem* s = m_wheelItems[i].second.Get()) s->SetChances(sectors[i].chanceMin, sectors[i].chanceMax);
}

void FortuneWheelPanel::RefreshCaption() {
    engine::Text* caption = m_spinButtonText.Get();
    if (!caption) return;
    // The English term is both the look-up key and the text shown when there is no translation.
    const char* term = m_currentSpinsCount > 0 ? "SPIN AGAIN!" : "SPIN!";
    const auto text = m_localization ? m_localization->GetTranslation(term) : std::nullopt;
    caption->SetText(text.value_or(term));
}

void FortuneWheelPanel::TurnWheel() {
    if (m_isRewardVideoUnderShowing) return;
    // The spin limit holds whatever the button's look: a tap past it, or during a turn or a prize, is ignored.
    if (m_turn.started || m_showRewardModel || m_hiding || !SpinsLeft()) return;
    const bool free = m_postLevelWheels && m_postLevelWheels->is_free;
    // A paid spin needs a video that is ready. Without one the tap changes nothing and no spin is
    // used up.
    if (!free && !(m_ads && m_ads->IsRewardedVideoAvailable())) {
        m_isRewardVideoUnderShowing = false;
        return;
    }
    // Lets Update report the next offer once this spin is over.
    m_analyticWheelShowSended = false;
    m_isRewardVideoUnderShowing = true;
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(false);
    if (engine::Animator* turn = m_turnButtonAnimator.Get()) turn->SetBool("active", false);
    // Stops the pending delay so that it cannot enable the close button in the middle of the spin.
    // Update starts a new one when the wheel is idle again.
    m_closeWait.Kill();
    if (free) {
        m_isRewardVideoUnderShowing = false;
        RewardedTurnWheel();
        return;
    }
    // The video can outlast the panel, so each callback checks that the panel still exists before
    // it touches a member.
    const engine::LifetimeGuard alive(this);
    auto over = [this, alive] {
        if (alive.Alive()) m_isRewardVideoUnderShowing = false;
    };
    // The first and last callbacks only release the flag, and the middle one starts the spin.
    // Neither depends on the other, so they may arrive in either order.
    m_ads->TryShowRewardedVideo(
        over,
        [this, alive] {
            if (alive.Alive()) RewardedTurnWheel();
        },
        [over](const std::string&) { over(); }, kSpinPlacement);
}

void FortuneWheelPanel::RewardedTurnWheel() {
    // Raised before the draw, so the first spin has number 1 and matches sectors whose step is 1.
    m_currentSpinsCount += 1;
    if (WheelItem* previous = m_targetItem.second.Get()) {
        previous->Apply();
        previous->UpdateItem();
    }
    std::vector<Spin::Sector> sectors;
    for (const auto& [angle, item] : m_wheelItems) {
        const WheelItem* s = item.Get();
        sectors.push_back({s ? s->Weight : 0.0f, s ? s->WheelStep() : -1, s != nullptr, s ? s->ChanceMin() : 0.0f,
                           s ? s->ChanceMax() : 0.0f});
    }
    // Without a random source the chance is 0, which falls to the first weighted sector unless one
    // is forced for this spin.
    const int index = Spin::PickSector(sectors, m_currentSpinsCount, m_random ? m_random->Value() : 0.0f);
    if (index < 0) {
        engine::log::Error("FortuneWheelPanel -> RewardedTurnWheel: no sector can be won; no spin.");
        return;
    }
    // This is a copy of the entry, so it stays valid when GiveAwardByAngle erases the original.
    m_targetItem = m_wheelItems[static_cast<std::size_t>(index)];
    m_turn.Begin(m_targetItem.first, m_fullCircles);
}

// Sets the buttons from the current state on every frame, then moves the turn on. Doing it here
// means the code that ends a turn or a prize need not restore them.
void FortuneWheelPanel::Update() {
    if (!m_postLevelWheels) return;
    engine::Button* close = m_closeButton.Get();
    if (m_showRewardModel || m_turn.started || !SpinsLeft()) {
        if (close) close->SetInteractable(false);
        if (engine::Animator* turn = m_turnButtonAnimator.Get()) turn->SetBool("active", false);
    } else {
        // The close button reacts only when it is shown, as on a paid wheel, and its delay has run
        // out.
        if (close) close->SetInteractable(close->Object().ActiveSelf() && m_closeInteractable);
        RefreshCaption();
        engine::Animator* turn = m_turnButtonAnimator.Get();
        const bool wasActive = turn && turn->GetBool("active");
        if (turn) turn->SetBool("active", true);
        // Reports an offer when the spin button comes back to life. The video flag matters because
        // the wheel looks idle while an ad plays, and that is not a new offer.
        if (!wasActive && !m_analyticWheelShowSended && !m_isRewardVideoUnderShowing) {
            m_analyticWheelShowSended = true;
            SendWheel("wheel_show", std::to_string(m_currentSpinsCount + 1));
        }
        // Testing for a running wait prevents a new sequence on each frame. A free wheel never
        // starts one.
        if (!m_closeInteractable && !m_closeWait.IsActive() && !m_postLevelWheels->is_free) {
            m_closeWait = engine::Tweens(Rt()).NewSequence();
            m_closeWait.AppendInterval(std::max(m_closeButtonAppearanceDelay, 0.0f)).AppendCallback([this] {
                m_closeInteractable = true;
                if (engine::Animator* animator = m_closeButtonAnimator.Get()) animator->SetBool("active", true);
            });
            m_closeWait.SetTarget(this);
        }
    }
    // Each true result gives an award, so Advance has to return true once per turn.
    if (m_turn.Advance(Rt().Time().DeltaTime(), m_maxLerpRotationTime, m_circle.Get(), m_pointer.Get(), m_pointerMoveAngle,
                       m_pointerMoveTime))
        GiveAwardByAngle();
}

void FortuneWheelPanel::GiveAwardByAngle() {
    WheelItem* target = m_targetItem.second.Get();
    // Comparing floats for equality works here because the target's angle was copied from this
    // very entry.
    std::erase_if(m_wheelItems, [&](const auto& entry) { return entry.first == m_targetItem.first; });
    // Done before the target is checked, so the ranges are right for the next spin even if the
    // sector object is gone.
    CalculateChances();
    if (!target) return;
    target->ShowFX();
    const RewardConfig* gift = target->GiftConfig();
    // A missing gift fails this cast too and goes on to the model path, which ends early because
    // there is nothing to load.
    if (const auto* coins = dynamic_cast<const CoinsRewardConfig*>(gift)) {
        if (m_signalBus) {
            const engine::LifetimeGuard alive(this);
            // Closing waits for the signal's callback, so the panel stays open until the coins
            // have been dealt with. The guard covers a panel destroyed before then.
            m_signalBus->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(coins->Value(), &target->Object(), [this, alive] {
                if (alive.Alive()) CloseWhenDone();
            }));
        }
        target->Apply();
        target->UpdateItem();
        SendWheel("wheel_collect", engine::Format("{0}", coins->Value()));
        return;
    }
    SendWheel("wheel_collect", gift ? gift->Id() : std::string());
    // Drops whatever remains of an earlier presentation, including a model still loading, so that
    // it cannot appear over this prize.
    m_presentation.Kill();
    m_loads.Invalidate();
    PresentModel(*target);
}

// SpinsLeft is already false while the last spin is turning, because the count rises at its start.
// The check on the turn keeps a late callback from an earlier prize from closing the panel then.
void FortuneWheelPanel::CloseWhenDone() {
    if (!m_turn.started && !SpinsLeft()) Hide(true);
}

// Plays the prize in steps: half a second of pause, the wheel hides, another half second, then the
// model is loaded and shown for m_showGiftDelay. m_showRewardModel blocks new spins from here
// until `end` runs, so every path through the callbacks has to reach it.
void FortuneWheelPanel::PresentModel(WheelItem& target) {
    m_showRewardModel = true;
    target.Apply();
    // The sector may be destroyed during the waits, so the callbacks hold a handle and look it up
    // again.
    const engine::Handle<WheelItem> sector(&target);
    // Closes the presentation in one of two ways. After the last spin the prize stays in view for
    // one more second and the panel hides; otherwise the model and its camera go and the wheel
    // returns.
    auto end = [this] {
        m_showRewardModel = false;
        if (!m_turn.started && !SpinsLeft()) {
            m_presentation = engine::Tweens(Rt()).NewSequence();
            m_presentation.AppendInterval(1.0f).AppendCallback([this] { Hide(true); });
            m_presentation.SetTarget(this);
            return;
        }
        if (engine::Animator* reward = m_rewardAnimator.Get()) reward->SetTrigger("hide");
        if (engine::SceneObject* camera = m_camera3DTransform.Get()) camera->SetActive(false);
        if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("show_wheel");
    };
    m_presentation = engine::Tweens(Rt()).NewSequence();
    m_presentation.AppendInterval(0.5f)
        .AppendCallback([this] {
            if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("hide_wheel");
        })
        .AppendInterval(0.5f)
        .AppendCallback([this, sector, end] {
            WheelItem* s = sector.Get();
            if (s) s->UpdateItem();
            const RewardConfig* gift = s ? s->GiftConfig() : nullptr;
            auto load = m_rewards && gift ? m_rewards->GetItemModelForUITemplate(gift->Id()) : nullptr;
            // No gift, no rewards manager or no loader for this id: the presentation finishes at
            // once.
            if (!load) {
                end();
                return;
            }
            const engine::LoadTicket ticket = m_loads.Issue();
            load->OnCompleted(
                [this, ticket, end](::Modules::Core::Modules::Scripts::Rewards::ModelTemplateLoad& done) {
                    // A ticket made stale by a later Invalidate means this result belongs to an
                    // abandoned presentation and must not touch the screen.
                    if (!ticket.IsValid()) return;
                    auto* holder = m_rewardUI3DObject.Get();
                    engine::Transform* model = holder && done.Result() ? holder->Setup(done.Result()) : nullptr;
                    if (!model) {
                        // No model to show: the presentation ends rather than leaving the wheel waiting.
                        engine::log::Error("FortuneWheelPanel -> PresentModel: the prize's model did not load.");
                        end();
                        return;
                    }
                    if (m_container) {
                        using LayersT = ::Modules::Core::Modules::Scripts::Utils::Layers;
                        // The layer is set before the camera is switched on below, so the model is
                        // never on view with its old layer.
                        LayersT::SetLayerOnAll(&model->Object(), m_container->Resolve<LayersT>()->UI3D_INDEX);
                    }
                    if (engine::SceneObject* camera = m_camera3DTransform.Get()) camera->SetActive(true);
                    if (engine::Animator* reward = m_rewardAnimator.Get()) reward->SetTrigger("show");
                    if (auto* fx = m_rewardOpenParticleSystem.Get()) {
                        // Stopping first makes the effect start afresh if it is still playing from
                        // the previous prize.
                        fx->Stop();
                        fx->Play();
                    }
                    m_presentation = engine::Tweens(Rt()).NewSequence();
                    m_presentation.AppendInterval(m_showGiftDelay).AppendCallback(end);
                    m_presentation.SetTarget(this);
                },
                this);
        });
    m_presentation.SetTarget(this);
}

// The first call wins: m_hiding makes later ones do nothing and also stops TurnWheel. Without
// animation the module is hidden at once; otherwise that waits for the clip's event or the
// timeout.
void FortuneWheelPanel::Hide(bool isAnimated) {
    if (m_hiding) return;
    m_hiding = true;
    m_analyticWheelShowSended = false;
    if (!isAnimated) {
        if (m_modulesController) m_modulesController->HideModule(kFortuneWheelModuleName);
        return;
    }
    if (engine::Animator* animator = m_mainAnimator.Get()) animator->SetTrigger("hide");
    // A hide clip without its event still closes the screen.
    m_hideWait.Start(*this, m_fortuneWheelAnimatorEvents.Get(), kHideTimeout, [this] { OnAnimationHideFinished(); });
}

void FortuneWheelPanel::OnAnimationHideFinished() {
    if (m_modulesController) m_modulesController->HideModule(kFortuneWheelModuleName);
}

// For "wheel_show" the value is itself the index; for "wheel_collect" the index is the spin count
// and the value is the prize. Both events of one spin share an index: the first offer sends 0 + 1,
// and its win is reported after the count has risen to 1.
void FortuneWheelPanel::SendWheel(const char* eventName, const std::string& value) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("index", std::string(eventName) == "wheel_show" ? value : std::to_string(m_currentSpinsCount));
    if (std::string(eventName) == "wheel_collect") parameters.Add("value", value);
    m_analytics->CustomEvent(eventName, &parameters);
}

// ---- WheelProgressBar ----

WheelProgressBar::WheelProgressBar() { SetTicks(engine::kTickUpdate); }

void WheelProgressBar::Describe(engine::TypeBuilder<WheelProgressBar>& t) {
    t.Name("Korvo.Modules.FortuneWheel.Ui.WheelProgressBar").Base<engine::Component>();
    t.Field("m_config", &WheelProgressBar::m_config);
    t.Field("m_check", &WheelProgressBar::m_check);
    t.Field("m_progress", &WheelProgressBar::m_progress);
    t.Field("m_disabled", &WheelProgressBar::m_disabled);
    t.Field("m_progressPercent", &WheelProgressBar::m_progressPercent);
    t.Field("m_startFillLevel", &WheelProgressBar::m_startFillLevel);
    t.Field("m_endFillLevel", &WheelProgressBar::m_endFillLevel);
}

// Returns the fill before and after the current level, as shares of the way from the previous
// wheel to the next. With wheels at 5 and 10, level 7 gives (7 - 5 - 1) / 5 = 0.2 and 0.4.
std::pair<float, float> WheelProgressBar::FillLevels(const WheelGiftConfig& config, int currentLevel) {
    const int open = config.OpenWheelLevel();
    // Before the first wheel the bar counts from the level below the opening one, so opening at 5
    // with a wheel at 5 fills from 0 to 1.
    int prev = open == 0 ? 0 : open - 1;
    int next = 0;
    const int trigger = config.TriggerLevel();
    if (trigger >= currentLevel) {
        // The loop stops at the first wheel not below the current level, so the wheels must be
        // listed in ascending order.
        for (const auto& wheel : config.PostLevelsWheels()) {
            if (wheel.level_number < currentLevel) {
                prev = wheel.level_number;
            } else {
                next = wheel.level_number;
                break;
            }
        }
    } else {
        const int i = config.ShowIntervalInRandomLevels();
        const int k = i > 0 ? (currentLevel - trigger) / i : 1;
        prev = trigger + k * i;
        // A level that has a wheel itself belongs to the end of its stretch. With a trigger of 10
        // and an interval of 4, level 14 runs from 10 to 14 and fills from 0.75 to 1.
        if (prev == currentLevel) prev -= i;
        next = prev + i;
    }
    // No wheel ahead (or a zero interval): the bar shows full instead of dividing by nothing.
    if (next <= prev) return {1.0f, 1.0f};
    const float span = static_cast<float>(next - prev);
    return {static_cast<float>(currentLevel - prev - 1) / span, static_cast<float>(currentLevel - prev) / span};
}

void WheelProgressBar::Show(int currentLevel, float fillTime, std::function<void()> onFinished, bool crossEnable,
                            bool checkEnable) {
    const WheelGiftConfig* config = m_config.Get();
    if (!config || currentLevel < config->OpenWheelLevel()) {
        // The caller is told at once, so a sequence waiting for the bar goes on even when there is
        // nothing to show.
        if (onFinished) onFinished();
        return;
    }
    Object().SetActive(true);
    SetActive(m_check.Get(), checkEnable);
    SetActive(m_disabled.Get(), crossEnable);
    SetActive(m_progress.Get(), !crossEnable);
    SetActive(m_progressPercent.Get(), !crossEnable && !checkEnable);
    std::tie(m_startFillLevel, m_endFillLevel) = FillLevels(*config, currentLevel);
    m_fillTime = fillTime;
    m_t = 0.0f;
    // A second call during a fill replaces the callback, and the earlier one is then never run.
    m_onFinished = std::move(onFinished);
    m_filling = true;
    SetFill(m_startFillLevel);
}

void WheelProgressBar::SetFill(float fill) {
    if (engine::Image* progress = m_progress.Get()) progress->SetFillAmount(fill);
    if (engine::Text* percent = m_progressPercent.Get())
        percent->SetText(engine::Format("{0}%", static_cast<int>(std::nearbyint(fill * 100.0f))));
}

void WheelProgressBar::Update() {
    if (!m_filling) return;
    // Tested before the step is advanced, so the bar ends exactly on m_endFillLevel and not on an
    // overshoot.
    if (m_t > 1.0f) {
        m_filling = false;
        SetFill(m_endFillLevel);
        // The flag is cleared and the callback moved out before it runs, so it may call Show again
        // without its new fill being cancelled or its new callback lost.
        if (auto done = std::move(m_onFinished)) done();
        return;
    }
    SetFill(m_startFillLevel + (m_endFillLevel - m_startFillLevel) * m_t);
    // With no fill time the step jumps to 2, and the next frame finishes the fill.
    m_t += m_fillTime > 0.0f ? Rt().Time().DeltaTime() / m_fillTime : 2.0f;
}

}  // namespace Korvo::Modules::FortuneWheel::Ui
