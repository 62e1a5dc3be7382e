#pragma once
// A popup with a message that closes itself once its life time (game time) has run out.
#include "engine/core/HandleField.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/popups/PopupPanelData.h"
#include "framework/ui/popups/UIMessageBoard.h"

namespace engine {
class Text;
}

namespace Korvo::Modules::Core::UI::MessageBoards {

class NotificationPopupPanel : public UIMessageBoard<NotificationPopupPanelData> {
public:
    static void Describe(engine::TypeBuilder<NotificationPopupPanel>& t);

    /// The base, the message, then the life-time routine: from this call (the show animation included) the
    /// popup counts game time and asks the manager to hide it once the data's LifeTime has passed.
    void Initialize(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// The base, the message, and the life time starts again.
    void UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Stops the life-time routine, then the base.
    void DeInitialize() override;

    /// Seconds of game time counted since the life time (re)started.
    float CurrentTime() const { return m_currentTime; }

private:
    engine::Routine LifeTimeRoutine();
    float LifeTime() const;

    engine::Handle<engine::Text> m_message;
    engine::RoutineHandle m_lifeTimeRoutine;
    float m_currentTime = 0.0f;
};

}  // namespace Korvo::Modules::Core::UI::MessageBoards
