/*
 * Drives the start-up screen's bar and percent text with a routine that moves the shown fraction
 * toward a target a little each frame. Initialize resets the values and starts the routine,
 * ChangeProgress only stores numbers that the next pass picks up, and EndProgress or DeInitialize
 * stops it. Widgets are looked up through their handles at each use, and one that is gone is
 * skipped.
 */
#include "framework/loading/LoadingScreenController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Korvo::Modules::Core::Loading {

void LoadingScreenController::Describe(engine::TypeBuilder<LoadingScreenController>& t) {
    t.Name("Korvo.Modules.Core.Loading.LoadingScreenController").Base<engine::Component>();
    t.Field("m_progressBar", &LoadingScreenController::m_progressBar);
    t.Field("m_usePercents", &LoadingScreenController::m_usePercents);
    t.Field("m_percent", &LoadingScreenController::m_percent);
    t.Field("m_speed", &LoadingScreenController::m_speed);
    t.Field("m_gameIcon", &LoadingScreenController::m_gameIcon);
    t.Field("m_androidIcon", &LoadingScreenController::m_androidIcon);
    t.Field("m_iosIcon", &LoadingScreenController::m_iosIcon);
    t.Field("m_tollanLogo", &LoadingScreenController::m_tollanLogo);
    t.Field("m_gameNameText", &LoadingScreenController::m_gameNameText);
}

std::string LoadingScreenController::PercentText(float fraction) {
    // In single precision, as the bar holds it: 0.29 shows "29%", where double maths would give 28.
    const float percent = std::trunc(fraction * 100.0f);
    return engine::Format("{0}%", static_cast<int>(percent));
}

void LoadingScreenController::Show(float fraction) {
    if (engine::Text* text = m_percent.Get()) text->SetText(PercentText(fraction));
    if (engine::Slider* bar = m_progressBar.Get()) bar->SetValue(fraction);
}

void LoadingScreenController::Initialize(bool showTollanLogo) {
    if (engine::Text* text = m_percent.Get()) text->Object().SetActive(m_usePercents);
    Object().SetActive(true);
    if (engine::Slider* bar = m_progressBar.Get()) bar->SetValue(0.0f);
    if (engine::Text* text = m_percent.Get()) text->SetText("0%");
    m_percentValue = 0.0f;
    m_oldValue = 0.0f;
    m_progress = 1.0f;
    if (engine::Image* icon = m_gameIcon.Get()) {
        icon->SetSprite(m_androidIcon);
        icon->Object().SetActive(showTollanLogo);
    }
    if (engine::SceneObject* logo = m_tollanLogo.Get()) logo->SetActive(showTollanLogo);
    if (engine::SceneObject* name = m_gameNameText.Get()) name->SetActive(showTollanLogo);
    // A second Initialize must not leave two easing loops running, as both would advance
    // m_percentValue each frame.
    StopRoutine(&m_stateUpdateRoutine);
    m_stateUpdateRoutine = StartRoutine(StateUpdate());
}

void LoadingScreenController::ChangeProgress(float progress) {
    // With targets 0.3 then 0.6 after Initialize, the first call puts the shown value at 0 and the
    // second at 0.3, from where it eases on to 0.6.
    m_percentValue = m_oldValue;
    m_oldValue = progress;
    m_progress = progress;
}

engine::Routine LoadingScreenController::StateUpdate() {
    while (true) {
        // At speed 0.5 a frame of 0.02 s gives 0.01, so a hundredth of the remaining distance is
        // covered and steps shrink near the target. The upper clamp keeps a long frame from
        // overshooting: 3 s would give 1.5 and is cut to 1.
        const float factor = std::clamp(Rt().Time().DeltaTime() * m_speed, 0.0f, 1.0f);
        m_percentValue += (m_progress - m_percentValue) * factor;
        Show(m_percentValue);
        co_await engine::NextFrame{};
    }
}

bool LoadingScreenController::IsUpdating() const { return Rt().Tasks().IsRunning(m_stateUpdateRoutine); }

void LoadingScreenController::EndProgress() {
    // The routine has to stop first, or its next pass would write the eased value over the 100%.
    // PercentValue() keeps the last eased fraction.
    StopRoutine(&m_stateUpdateRoutine);
    if (engine::Text* text = m_percent.Get()) text->SetText("100%");
    if (engine::Slider* bar = m_progressBar.Get()) bar->SetValue(1.0f);
}

void LoadingScreenController::StopUpdateRoutine() { StopRoutine(&m_stateUpdateRoutine); }

void LoadingScreenController::DeInitialize() {
    StopRoutine(&m_stateUpdateRoutine);
    Object().SetActive(false);
}

}  // namespace Korvo::Modules::Core::Loading
