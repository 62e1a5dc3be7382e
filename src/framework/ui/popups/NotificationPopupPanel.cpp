/*
 * Shows a message and counts game time in a routine that ends by requesting the hide. Initialize
 * starts the routine, and UpdatePanel only resets the shared counter, so the running loop counts
 * from zero again. DeInitialize stops the routine before the base drops the record that LifeTime
 * reads.
 */
#include "framework/ui/popups/NotificationPopupPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/detail/PopupSupport.h"

namespace Korvo::Modules::Core::UI::MessageBoards {

void NotificationPopupPanel::Describe(engine::TypeBuilder<NotificationPopupPanel>& t) {
    t.Name("Korvo.Modules.Core.UI.MessageBoards.NotificationPopupPanel").Base<::Korvo::Core::UI::UIPanel>();
    t.Field("m_message", &NotificationPopupPanel::m_message);
}

// Without a record this gives 0, so the loop in LifeTimeRoutine never waits.
float NotificationPopupPanel::LifeTime() const { return Data() ? Data()->LifeTime() : 0.0f; }

void NotificationPopupPanel::Initialize(::Korvo::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::Initialize(std::move(data));
    if (!Data()) engine::log::Error("ERROR: NotificationPopupPanel: Initialize: data is NULL!");
    detail::SetText(m_message, Data() ? Data()->Message : std::string());
    // A repeated Initialize would otherwise leave two routines adding to m_currentTime, and the
    // popup would close early.
    StopRoutine(&m_lifeTimeRoutine);
    m_lifeTimeRoutine = StartRoutine(LifeTimeRoutine());
}

void NotificationPopupPanel::UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    detail::SetText(m_message, Data() ? Data()->Message : std::string());
    m_currentTime = 0.0f;
}

void NotificationPopupPanel::DeInitialize() {
    StopRoutine(&m_lifeTimeRoutine);
    UIMessageBoard::DeInitialize();
}

engine::Routine NotificationPopupPanel::LifeTimeRoutine() {
    m_currentTime = 0.0f;
    // The limit is read again on each pass, so a record swapped in by UpdatePanel counts from the
    // next check. With 2 s and frames of 0.5 s the loop adds four times and ends at the fifth
    // check.
    while (m_currentTime < LifeTime()) {
        m_currentTime += Rt().Time().DeltaTime();
        co_await engine::NextFrame{};
    }
    // Cleared before the hide request, so that a DeInitialize reached from it does not stop the
    // routine still executing here.
    m_lifeTimeRoutine = {};
    InvokeHidePanel();
}

}  // namespace Korvo::Modules::Core::UI::MessageBoards
