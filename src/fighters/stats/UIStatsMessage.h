#pragma once
// One pop-up message over a name label: its text is set, the animator plays "show_trigger", and the show
// animation's end event (OnAnimationShowFinish) tells the label, which pools the pop-up again.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Animator;
class Outline;
class Text;
}  // namespace engine

namespace Mono::Stats {

class UIStatsMessage final : public engine::Component {
public:
    /// The animator hash of the show trigger.
    static const int show_trigger;  // NOLINT(readability-identifier-naming): the animator's name for it

    static void Describe(engine::TypeBuilder<UIStatsMessage>& t);

    /// Text := `message`, then the show trigger; the trigger waits while the pop-up is switched off.
    void Show(const std::string& message);
    /// Called by the show animation's end event; raises EventAnimationShowFinished with this pop-up.
    void OnAnimationShowFinish();

    engine::ListenerList<UIStatsMessage*> EventAnimationShowFinished;

    engine::Handle<engine::Text> m_statsMessageText;
    engine::Handle<engine::Outline> m_statsMessageOutline;
    engine::Handle<engine::Animator> m_animator;

protected:
    void Awake() override;
};

}  // namespace Mono::Stats
