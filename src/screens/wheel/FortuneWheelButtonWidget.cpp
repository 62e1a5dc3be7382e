/*
 * Turns the stored wait into either a running countdown or the mark, and stores what is left
 * again. A show works out the wait from the record and keeps it with the moment it was measured;
 * from then on the per-frame update measures against that fixed pair instead of adding up frame
 * times. UpdateWidget is the one switch between the two looks, and it also gates the update. Hide,
 * pause and quit write the last computed wait back, but only after a show has produced one.
 */
#include "screens/wheel/FortuneWheelButtonWidget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "meta/wheel/WheelSpin.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "screens/menu/CustomMenuPanel.h"

namespace ProjectAssets::Scripts::UI::Widgets {

namespace Spin = Korvo::Modules::FortuneWheel::Spin;

void FortuneWheelButtonWidget::Describe(engine::TypeBuilder<FortuneWheelButtonWidget>& t) {
    t.Name("ProjectAssets.Scripts.UI.Widgets.FortuneWheelButtonWidget").Base<::ButtonWidget>();
    t.Field("m_image", &FortuneWheelButtonWidget::m_image);
    t.Field("m_textTime", &FortuneWheelButtonWidget::m_textTime);
    t.Inject(&FortuneWheelButtonWidget::m_uiManager);
    t.Inject(&FortuneWheelButtonWidget::ModulesController);
    t.Inject(&FortuneWheelButtonWidget::GameDataModel);
    t.Inject(&FortuneWheelButtonWidget::m_wheelGiftConfigs);
    t.Inject(&FortuneWheelButtonWidget::m_clock);
}

FortuneWheelButtonWidget::FortuneWheelButtonWidget() { SetTicks(engine::kTickUpdate); }

framework::DateTime FortuneWheelButtonWidget::Now() const {
    // The show, the countdown and the save take the time from here, so the moments they compare
    // come from one clock.
    return m_clock ? m_clock->Now() : framework::DateTime::Now();
}

framework::TimeSpan FortuneWheelButtonWidget::Period() const {
    // Without the injected configs a fixed period stands in, so WaitLeft is still given a bound.
    return m_wheelGiftConfigs ? m_wheelGiftConfigs->TimeFreeSpin()
                              : Korvo::Modules::FortuneWheel::WheelGiftConfigs::TimeFreeSpinOf(28800);
}

void FortuneWheelButtonWidget::Awake() {
    ::ButtonWidget::Awake();
    m_currentTime = Now();
}

void FortuneWheelButtonWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    ::ButtonWidget::ShowWidget(std::move(data), immediate);
    auto* record = GameDataModel ? GameDataModel->Data() : nullptr;
    // Read once for both the wait and m_currentTime below; with two readings the time between them
    // would drop out of the countdown.
    const framework::DateTime now = Now();
    const framework::TimeSpan left =
        record ? Spin::WaitLeft(record->LastCurrentTime, record->LastGameTime, now, Period()) : framework::TimeSpan();
    // WaitingTime is the wait as measured at m_currentTime. Update hands both to WaitLeft, so they
    // must change together.
    if (GameDataModel) GameDataModel->WaitingTime = left;
    m_currentTime = now;
    if (left > framework::TimeSpan()) {
        // What a hide or pause before the first frame saves back: the real wait, never a free spin.
        m_fireTimeSpan = left;
        if (engine::Text* text = m_textTime.Get()) text->SetText(Spin::FormatCountdown(left));
        UpdateWidget(true);
    } else {
        m_fireTimeSpan = framework::TimeSpan();
        UpdateWidget(false);
    }
    // Set last, once m_fireTimeSpan holds a real result. A save before that would store the
    // default zero wait, which the next show reads as a spin that is due.
    m_shown = true;
}

void FortuneWheelButtonWidget::HideWidget(bool immediate) {
    ::ButtonWidget::HideWidget(immediate);
    m_isTimerActive = false;
    if (m_shown) SaveTimeData();
}

void FortuneWheelButtonWidget::OnClick() {
    // Leaves before the base call, so a blocked button plays no click trigger either.
    if (!IsInteractable()) return;
    ::ButtonWidget::OnClick();
    Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    if (ui && ui->IsShow<CustomMenuPanel>()) {
        m_fortuneWheelParentPanel = true;
        ui->HidePanel<CustomMenuPanel>();
    }
    if (ModulesController) ModulesController->TryShowModule(Korvo::Modules::FortuneWheel::kFortuneWheelModuleName, nullptr);
}

// Also starts and stops the work in Update: passing false ends the countdown, not just its
// display.
void FortuneWheelButtonWidget::UpdateWidget(bool active) {
    if (engine::Text* text = m_textTime.Get()) text->Object().SetActive(active);
    m_isTimerActive = active;
    if (engine::Image* image = m_image.Get()) image->Object().SetActive(!active);
}

void FortuneWheelButtonWidget::SaveTimeData() {
    // Both the model and its record can be absent; then nothing is written or saved.
    if (!GameDataModel || !GameDataModel->Data()) return;
    // This time and the wait below form one pair, which ShowWidget passes to WaitLeft together;
    // writing only one would make the next wait wrong.
    GameDataModel->Data()->LastGameTime = Now();
    GameDataModel->Data()->LastCurrentTime = m_fireTimeSpan;
    GameDataModel->Save();
}

void FortuneWheelButtonWidget::Update() {
    if (!m_isTimerActive) return;
    const framework::TimeSpan waiting = GameDataModel ? GameDataModel->WaitingTime : framework::TimeSpan();
    // WaitingTime is left as it was, so each frame starts again from the same pair and a long or
    // skipped frame adds no error.
    m_fireTimeSpan = Spin::WaitLeft(waiting, m_currentTime, Now(), Period());
    // On the frame the wait runs out the mark replaces the text, and the timer flag stops further
    // updates until a later show.
    if (m_fireTimeSpan <= framework::TimeSpan()) {
        UpdateWidget(false);
        return;
    }
    if (engine::Text* text = m_textTime.Get()) text->SetText(Spin::FormatCountdown(m_fireTimeSpan));
}

void FortuneWheelButtonWidget::OnApplicationPause(bool paused) {
    m_isPause = paused;
    if (paused && m_shown) SaveTimeData();
}

void FortuneWheelButtonWidget::OnApplicationQuit() {
    // A pause has already saved. Saving again here would pair the wait from before the pause with
    // a later time, and the paused time would not count.
    if (!m_isPause && m_shown) SaveTimeData();
}

}  // namespace ProjectAssets::Scripts::UI::Widgets
