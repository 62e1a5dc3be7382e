#pragma once
// The ghost prompt of the event's in-level panel: while the player chooses a weapon set it offers the hint
// (the ghost in the sub-level's stored pose) for a rewarded video, or, once the video was watched for this
// event level, for free. Taking it fires "OnProjectionPromptLook" once and hides the prompt.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Button;
class ParticleSystem;
class SceneObject;
class SignalBus;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace Publisher {
class TJ;
}
namespace ZORIDE {
class AdManager;
}

namespace Korvo::Modules::GameEvent::UI::Widgets {

class ProjectionPromptWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    static constexpr const char* kDefaultPlacement = "event_get_hint";

    /// The base show; the look by the hint's flag (video offer or free); the video button scaled to nothing
    /// while no video is ready; the button of the look armed.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Both buttons' listeners removed, the particles stopped and off; the base hide.
    void HideWidget(bool immediate = false) override;
    /// The video look (true) or the free look (false); the particles play with the video look.
    void SetButtonState(bool isAdsActive);
    /// Fires "OnProjectionPromptLook" and marks the hint's video as watched; nothing calls it in the game.
    void OnAdsWatched();

    /// True while a video the prompt asked for has not answered yet.
    bool IsVideoPending() const { return m_videoPending; }
    const std::string& Placement() const { return m_placement; }

    static void Describe(engine::TypeBuilder<ProjectionPromptWidget>& t);

    engine::Handle<engine::Button> m_adsButton;
    engine::Handle<engine::Button> m_freeButton;
    engine::Handle<engine::SceneObject> m_adsObject;
    engine::Handle<engine::SceneObject> m_freeObject;
    engine::Handle<engine::ParticleSystem> m_particleSystem;

private:
    void OnAdsButtonClicked();
    void OnFreeButtonClicked();
    void ArmAdsButton();
    void RemoveListeners();
    void StopParticles();
    void FireLook();

    std::string m_placement = kDefaultPlacement;
    bool m_videoPending = false;
    engine::ListenerToken m_adsToken = 0;
    engine::ListenerToken m_freeToken = 0;

    engine::SignalBus* m_signalBus = nullptr;                                     // injected when bound
    Korvo::Modules::GameEvent::Data::GameEventDataModel* m_gameEventDataModel = nullptr;  // injected when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected when bound, under "CallBackADS"
    ZORIDE::AdManager* m_adManager = nullptr;                   // injected when bound: is a video ready
    Publisher::TJ* m_tj = nullptr;                              // injected when bound: the "hint" counter
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
