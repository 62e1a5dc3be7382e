/*
 * Instantiates the pendulum over the concrete coin widget and runs the buttons that leave the
 * result screen. CurrencyPendulumWidget adds an animation event that restores its scale and plays
 * a sound. CustomResultNextButtonWidget shows one of two buttons according to IsWin; a click goes
 * to Leave, which updates the transact panel at once and hides ResultPanel after a pause. Showing,
 * leaving and hiding share the two listener tokens, where zero means that no listener is attached.
 */
#include "screens/results/CurrencyPendulumWidget.h"
#include "screens/results/CurrencyPendulumBaseImpl.h"

#include <memory>

#include "engine/anim/AnimationEventMethods.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Screens::Results {

namespace {

using Korvo::ResultScreen::UI::Widgets::CustomMoneyProfitWidget;

}  // namespace

// This emits the member code of the template for this base, so users of the widget need only its
// declaration. A program may contain just one such explicit instantiation.
template class CurrencyPendulumBase<CustomMoneyProfitWidget>;

// ---- The game's pendulum ----

void CurrencyPendulumWidget::Describe(engine::TypeBuilder<CurrencyPendulumWidget>& t) {
    t.Name("CurrencyPendulumWidget").Base<CustomMoneyProfitWidget>();
    DescribePendulum(t);
    // The string is the name by which an animation event finds the method, so it has to match the
    // name stored in the animation.
    engine::AnimationEventMethods::Add(t, "SetScale", &CurrencyPendulumWidget::SetScale);
    t.InjectOptional(&CurrencyPendulumWidget::m_staticInstances);
}

void CurrencyPendulumWidget::SetScale() {
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    // Quietly without a sound player (a screen shown on its own).
    if (Publisher::StaticInstances* instances = m_staticInstances.Get())
        if (auto* player = dynamic_cast<ZORIDE::AudioManager*>(instances->Find(typeid(ZORIDE::AudioManager))))
            player->OpenAudio(ZORIDE::AudioType::GAME_WIN);
}

// ---- the next / again button ----

void CustomResultNextButtonWidget::Describe(engine::TypeBuilder<CustomResultNextButtonWidget>& t) {
    t.Name("CustomResultNextButtonWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>>();
    t.Field("m_nextButtonWidget", &CustomResultNextButtonWidget::m_nextButtonWidget);
    t.Field("m_againButtonWidget", &CustomResultNextButtonWidget::m_againButtonWidget);
    t.Inject(&CustomResultNextButtonWidget::UiManager);
}

void CustomResultNextButtonWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    ::ButtonWidget* next = m_nextButtonWidget.Get();
    ::ButtonWidget* again = m_againButtonWidget.Get();
    // Both buttons are switched off first, so a button left on by an earlier show with the other
    // outcome does not remain beside the new one.
    if (next) next->Object().SetActive(false);
    if (again) again->Object().SetActive(false);
    // Missing data is treated as a loss and leads to the again button.
    const bool isWin = Data() && Data()->IsWin;
    ::ButtonWidget* shown = isWin ? next : again;
    if (!shown) return;
    // The reference selects the member that belongs to the shown button. Removing a listener left
    // from an earlier show keeps one click from running the handler twice.
    engine::ListenerToken& token = isWin ? m_nextToken : m_againToken;
    if (token) shown->RemoveListener(token);
    token = shown->AddListener([this, isWin] { isWin ? OnNextButtonClicked() : OnAgainButtonClicked(); });
    shown->Object().SetActive(true);
    shown->ShowWidget(nullptr, immediate);
}

void CustomResultNextButtonWidget::OnNextButtonClicked() { Leave(m_nextButtonWidget, m_nextToken); }

void CustomResultNextButtonWidget::OnAgainButtonClicked() { Leave(m_againButtonWidget, m_againToken); }

void CustomResultNextButtonWidget::Leave(engine::Handle<::ButtonWidget> clicked, engine::ListenerToken& token) {
    if (m_leaveSequence.IsActive()) return;  // one leave per show: a second click would hide the panel twice
    if (Korvo::Core::UI::UIManager* ui = UiManager.Get()) {
        auto curtain = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        curtain->IsOpen = false;
        ui->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(curtain);
    }
    // The callback runs after this function has returned, so it keeps the address of the token.
    // That works because both callers pass a member of this widget; a local token would be gone by
    // then.
    engine::ListenerToken* tokenSlot = &token;
    m_leaveSequence = engine::Tweens(Rt())
                          .NewSequence()
                          .AppendInterval(1.0f)
                          .OnComplete([this, clicked, tokenSlot] {
                              // Button and token are read when the pause ends, not at the click.
                              // If HideWidget ran in between, the token is already 0 and the
                              // removal is skipped.
                              if (::ButtonWidget* button = clicked.Get(); button && *tokenSlot)
                                  button->RemoveListener(*tokenSlot);
                              *tokenSlot = 0;
                              Korvo::Core::UI::UIManager* ui = UiManager.Get();
                              using Korvo::ResultScreen::UI::Panels::ResultPanel;
                              // The panel may have been hidden by something else during the pause,
                              // so it is hidden only if it is still showing.
                              if (ui && ui->IsShow<ResultPanel>()) ui->HidePanel<ResultPanel>();
                          })
                          .SetTarget(this);
}

void CustomResultNextButtonWidget::HideWidget(bool immediate) {
    // Both buttons are handled, whichever one was shown, and the tokens are zeroed so that neither
    // the next show nor a pending leave removes a listener a second time.
    if (::ButtonWidget* next = m_nextButtonWidget.Get(); next && m_nextToken) next->RemoveListener(m_nextToken);
    if (::ButtonWidget* again = m_againButtonWidget.Get(); again && m_againToken) again->RemoveListener(m_againToken);
    m_nextToken = m_againToken = 0;
    UiAnimatedWidget::HideWidget(immediate);
}

}  // namespace Screens::Results
