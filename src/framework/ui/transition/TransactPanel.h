#pragma once
// The transition curtain: a full-screen panel that hides the switch between two screens. Shown once through
// the panel manager, then driven by updates of its data; its graph reports the end of each animation.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/reactive/Observable.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Animator;
}

namespace Korvo::TransactScreen::UI::Panels {

/// The curtain's requested state (TransactPanel::TransactData).
class TransactData : public ::Korvo::Core::UI::UIPanelData {
public:
    bool IsOpen = false;     ///< true: the curtain is open and the scene visible; false: the screen is covered
    bool IsInstant = false;  ///< skip the animation

    /// "[TransactData IsOpen=True]".
    std::string ToString() const;
};

class TransactPanel : public ::Korvo::Core::UI::UiPanel<TransactData> {
public:
    using TransactData = Panels::TransactData;

    // Parameters of the curtain graph.
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kCloseTrigger = "Close";
    static constexpr const char* kIsInstantBool = "IsInstant";

    static void Describe(engine::TypeBuilder<TransactPanel>& t);

    /// Raised by the end event of the open animation, before IsShow turns false.
    engine::Observable<TransactPanel*> EventOpenAnimationFinished() const {
        return m_eventOpenAnimationFinished.AsObservable();
    }
    /// Raised by the end event of the close animation, before IsShow turns true.
    engine::Observable<TransactPanel*> EventCloseAnimationFinished() const {
        return m_eventCloseAnimationFinished.AsObservable();
    }

    /// True while the curtain covers the screen: after a close animation ended, until an open animation ends.
    bool IsShow() const { return m_isShow; }
    /// The requested state: the IsOpen of the current data (false without data).
    bool IsOpen() const;

    /// Stores the data, then sets "Open" or "Close" (after resetting the other one) and "IsInstant", steps the
    /// curtain's animator by zero time so the transition starts now, and moves the panel in front of every
    /// other panel of its layer.
    void UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;

    /// Called by the event at the end of the open animation.
    void OnAnimatorOpenAnimationFinished();
    /// Called by the event at the end of the close animation.
    void OnAnimatorCloseAnimationFinished();

private:
    engine::Subject<TransactPanel*> m_eventOpenAnimationFinished;
    engine::Subject<TransactPanel*> m_eventCloseAnimationFinished;
    engine::Handle<engine::Animator> m_animator;  ///< the curtain's animator, set in the template
    bool m_isShow = false;
};

}  // namespace Korvo::TransactScreen::UI::Panels
