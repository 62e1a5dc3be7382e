/*
 * Runs the choice of a person from the task curtain to the select signal. Showing the panel
 * withdraws both select buttons and waits for the curtain's end, which binds touches and clicks.
 * Touches leave as signals, and outside code answers by offering the plain or the rewarded button.
 * Either click path ends in FireSelect, at once or after the video's reward. The shared selected
 * flag blocks changes of button while a choice is under way, and listener tokens, zero when
 * unbound, prevent double binding.
 */
#include "screens/choose/ChoosePersonPanel.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/input/FingerGestures.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ads/IAds.h"
#include "gameconfig/GameSignals.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/LevelTaskWidget.h"
#include "screens/widgets/SwipeCatcher.h"

namespace ProjectAssets::Scripts::UI::Panels {

namespace {
namespace Signals = Levels::Signals;

// A missing button counts as not interactable: its click handler then does nothing, while the two
// show methods still withdraw the other button and set their flag.
bool Interactable(const ::ButtonWidget* button) { return button && button->IsInteractable(); }

// The two select buttons share one spot: the one on offer is the only one on, so a tap always reaches it.
void Offer(::ButtonWidget* button) {
    if (!button) return;
    button->SetActive(true);
    button->ShowWidget();
}

// Undoes Offer in reverse order: the widget is hidden while its object is still active, and the
// object is switched off last.
void Withdraw(::ButtonWidget* button) {
    if (!button) return;
    button->HideWidget(true);
    button->SetActive(false);
}
}  // namespace

void ChoosePersonPanel::Describe(engine::TypeBuilder<ChoosePersonPanel>& t) {
    t.Name("ProjectAssets.Scripts.UI.Panels.ChoosePersonPanel")
        .Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_swipeCatcher", &ChoosePersonPanel::m_swipeCatcher);
    t.Field("m_selectButton", &ChoosePersonPanel::m_selectButton);
    t.Field("m_selectButtonForRv", &ChoosePersonPanel::m_selectButtonForRv);
    t.Field("m_levelTaskWidget", &ChoosePersonPanel::m_levelTaskWidget);
    t.Field("m_tutorFingerRectTransform", &ChoosePersonPanel::m_tutorFingerRectTransform);
    t.Field("m_selectPersonRvPlacement", &ChoosePersonPanel::m_selectPersonRvPlacement);
    // Both ad services are optional injections, so either pointer can stay null and is checked
    // before use.
    t.InjectOptionalId(&ChoosePersonPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&ChoosePersonPanel::m_adManager);
}

void ChoosePersonPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (auto* task = m_levelTaskWidget.Get()) {
        task->ShowWidget();
        // The token test keeps a second show without a hide between from adding a second listener,
        // which would start the choosing twice.
        if (!m_curtainToken)
            m_curtainToken = task->OnFinishCurtainUpAnimation.AddListener([this] { StartChoosingPerson(); }, this);
    }
    // Availability is read once per show. Without an ad manager the button counts as not ready and
    // gets scale 0. Scale is separate from the active flag that Offer and Withdraw switch.
    if (::ButtonWidget* rv = m_selectButtonForRv.Get()) {
        const bool ready = m_adManager && m_adManager->IsAdReady(m_adManager->GetAdName(m_selectPersonRvPlacement));
        rv->GetTransform().SetLocalScale(engine::Vec3(ready ? 1.0f : 0.0f));
    }
    HideAllWidgets();
}

void ChoosePersonPanel::HidePanel(bool hideInstant) {
    UnbindAll();
    UIPanel::HidePanel(hideInstant);
}

void ChoosePersonPanel::UnbindAll() {
    if (auto* catcher = m_swipeCatcher.Get()) {
        catcher->EventFingerDown.RemoveListener(m_downToken);
        catcher->EventFingerUpdate.RemoveListener(m_updateToken);
        catcher->EventFingerUp.RemoveListener(m_upToken);
    }
    if (::ButtonWidget* plain = m_selectButton.Get()) plain->RemoveListener(m_selectToken);
    if (::ButtonWidget* rv = m_selectButtonForRv.Get()) rv->RemoveListener(m_selectRvToken);
    if (auto* task = m_levelTaskWidget.Get()) task->OnFinishCurtainUpAnimation.RemoveListener(m_curtainToken);
    // Zero marks a listener as unbound. StartChoosingPerson and ShowPanel add only where the token
    // is zero, so without this reset the next show would bind nothing.
    m_downToken = m_updateToken = m_upToken = m_selectToken = m_selectRvToken = m_curtainToken = 0;
}

void ChoosePersonPanel::StartChoosingPerson() {
    if (auto* catcher = m_swipeCatcher.Get()) {
        if (!m_downToken)
            m_downToken = catcher->EventFingerDown.AddListener([this](const engine::Finger& f) { OnFingerDown(f); }, this);
        if (!m_updateToken)
            m_updateToken =
                catcher->EventFingerUpdate.AddListener([this](const engine::Finger& f) { OnFingerUpdate(f); }, this);
        if (!m_upToken)
            m_upToken = catcher->EventFingerUp.AddListener([this](const engine::Finger& f) { OnFingerUp(f); }, this);
    }
    if (::ButtonWidget* plain = m_selectButton.Get())
        if (!m_selectToken) m_selectToken = plain->AddListener([this] { OnSelectBtnClicked(); });
    if (::ButtonWidget* rv = m_selectButtonForRv.Get())
        if (!m_selectRvToken) m_selectRvToken = rv->AddListener([this] { OnSelectBtnForRvClicked(); });
    if (!m_tutorHidden)
        if (engine::SceneObject* finger = m_tutorFingerRectTransform.Get()) finger->SetActive(true);
}

void ChoosePersonPanel::OnFingerDown(const engine::Finger& finger) {
    m_tutorHidden = true;
    if (engine::SceneObject* tutor = m_tutorFingerRectTransform.Get()) tutor->SetActive(false);
    if (m_signalBus) m_signalBus->Fire<engine::Vec2>(Signals::kChosePersonFingerDown, finger.screenPosition);
}

void ChoosePersonPanel::OnFingerUpdate(const engine::Finger& finger) {
    // Sends the movement since the last update, whereas down and up send a position. All three
    // payloads are Vec2, so the type does not tell a listener which one it has.
    if (m_signalBus) m_signalBus->Fire<engine::Vec2>(Signals::kChosePersonFingerUpdate, finger.screenDelta);
}

void ChoosePersonPanel::OnFingerUp(const engine::Finger& finger) {
    if (m_signalBus) m_signalBus->Fire<engine::Vec2>(Signals::kChosePersonFingerUp, finger.screenPosition);
}

void ChoosePersonPanel::ShowSelectButton() {
    ::ButtonWidget* plain = m_selectButton.Get();
    // Does nothing if this button is already on offer, or once a person is selected, so a request
    // arriving during the video cannot swap the buttons.
    if (Interactable(plain) || m_isSelectedPerson) return;
    Withdraw(m_selectButtonForRv.Get());
    Offer(plain);
    m_isShowSelectButtonForRv = false;
}

void ChoosePersonPanel::ShowSelectButtonForRv() {
    ::ButtonWidget* rv = m_selectButtonForRv.Get();
    if (Interactable(rv) || m_isSelectedPerson) return;
    Withdraw(m_selectButton.Get());
    Offer(rv);
    m_isShowSelectButtonForRv = true;
}

void ChoosePersonPanel::OnSelectBtnClicked() {
    if (!Interactable(m_selectButton.Get())) return;
    // Set before the signal goes out, so a listener that asks for a select button in response is
    // refused.
    m_isSelectedPerson = true;
    HideAllWidgets();
    FireSelect();
}

void ChoosePersonPanel::OnSelectBtnForRvClicked() {
    ::ButtonWidget* rv = m_selectButtonForRv.Get();
    if (!Interactable(rv)) return;
    m_isSelectedPerson = true;
    // Blocks a second tap from asking for another video while this one is unanswered.
    rv->SetInteractable(false);
    if (!m_ads) {
        engine::log::Error("ChoosePersonPanel: no ads are bound; no video.");
        // The flag must be cleared first, because ShowSelectButtonForRv returns early while a
        // person is selected. Its other guard passes since the button was just made
        // non-interactable.
        m_isSelectedPerson = false;
        ShowSelectButtonForRv();
        return;
    }
    // The video's answers can come after the panel is gone, so each callback checks this guard
    // before touching a member.
    const engine::LifetimeGuard alive(this);
    // Once the reward has come the selection stands: a close or an error reported after it is ignored.
    auto back = [this, alive] {
        if (!alive.Alive() || m_selectFired) return;
        m_isSelectedPerson = false;
        ShowSelectButtonForRv();
    };
    m_ads->TryShowRewardedVideo(
        back,
        [this, alive] {
            if (alive.Alive()) FireSelect();
        },
        [back](const std::string&) { back(); }, m_selectPersonRvPlacement);
}

void ChoosePersonPanel::FireSelect() {
    if (m_selectFired) return;
    // Set before firing, so a call that comes back here from a listener returns at once.
    m_selectFired = true;
    // Needed when the close comes before the reward: the close clears the flag and offers the
    // button again, then the reward arrives, fires the signal and has to mark the person as
    // selected once more.
    m_isSelectedPerson = true;
    if (m_signalBus) m_signalBus->Fire<Signals::ChoosePersonPanelPayload>(Signals::kChosePersonSelect, this);
}

void ChoosePersonPanel::SetupTextLevelTaskWidget(const std::string& text) {
    if (auto* task = m_levelTaskWidget.Get()) task->SetupTextLevelTask(text);
}

void ChoosePersonPanel::SetupNumberClothingStarsWidget(int count) {
    if (auto* task = m_levelTaskWidget.Get()) task->SetupNumberClothingStars(count);
}

void ChoosePersonPanel::HideAllWidgets() {
    Withdraw(m_selectButton.Get());
    Withdraw(m_selectButtonForRv.Get());
}

}  // namespace ProjectAssets::Scripts::UI::Panels
