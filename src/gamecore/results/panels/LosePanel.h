#pragma once
// The library lose panel and the restart panel: a revive (by rewarded video for the lose panel, free for the
// restart panel) under a countdown; declining, or letting the countdown end, hands over to the result panel
// through the data's EventReturnToMenu.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"

namespace engine {
class Button;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}
namespace Korvo::ResultScreen::UI::Widgets {
class TimerWidget;
}

namespace Korvo::ResultScreen::UI::Panels {

class LosePanelData : public Korvo::Core::UI::UIPanelData {
public:
    std::function<void()> EventReturnToMenu;  ///< the player declined; may be empty

    static void Describe(engine::TypeBuilder<LosePanelData>& t);
};

class RestartPanelData final : public LosePanelData {
public:
    static void Describe(engine::TypeBuilder<RestartPanelData>& t);
};

/// The analytics placement of the revive offer's events.
inline constexpr const char* kLevelRevivePopup = "level_revive";

/// The buttons of a template bound to a panel's methods (what the editor's persistent listeners did): a click
/// calls the method; Unbind removes every listener added here.
class TemplateButtons {
public:
    void Bind(engine::Button* button, const engine::TrackedObject* owner, std::function<void()> action);
    void Unbind();

private:
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerToken>> m_bound;
};

class LosePanel : public Korvo::Core::UI::UiPanel<LosePanelData> {
public:
    /// The typed base; the small or the default revive button is on by m_isReviveButtonSmall; the template's
    /// buttons are bound (revive buttons to OnRestartLevel, the decline button to OnReturnToMenu).
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    void DeInitialize() override;
    void Tick() override;
    /// The base show, "offer_show_popup" for "level_revive", then the countdown of the game-core config's
    /// retry seconds.
    void ShowPanel(bool showInstance = false) override;
    /// The base hide, then the countdown's hide (which stops it).
    void HidePanel(bool hideInstance = false) override;

    /// True: the revive needs a rewarded video.
    virtual bool RestartNeedRv() const { return true; }
    /// Without a video at once; otherwise "offer_accept_popup" and the video "level_revive", whose success
    /// restarts.
    virtual void OnRestartLevel();
    /// Asks for this panel's hide, then ILevelResult::OnLevelRestart.
    virtual void RestartLevel();
    /// The countdown ended: as a decline.
    void OnTimerFinished(Widgets::TimerWidget& timerWidget);
    /// "offer_skip_popup" (only when the revive needs a video), this panel's hide, then EventReturnToMenu.
    void OnReturnToMenu();

    static void Describe(engine::TypeBuilder<LosePanel>& t);

protected:
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;              // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;  // injected
    Korvo::GameCore::Model::GameCoreConfig* GameCoreConfig = nullptr;    // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* LevelResult = nullptr;  // injected

private:
    void SendOffer(const char* eventName);

    bool m_isReviveButtonSmall = false;
    engine::Handle<engine::Button> m_reviveSmallButton;
    engine::Handle<engine::Button> m_reviveDefaultButton;
    engine::Handle<Widgets::TimerWidget> m_timerWidget;
    engine::Handle<engine::Button> m_declineButton;  ///< the template's decline button
    TemplateButtons m_templateButtons;
};

/// The free retry: its revive restarts at once, without a video or an accept or skip event.
class RestartPanel final : public LosePanel {
public:
    bool RestartNeedRv() const override { return false; }

    static void Describe(engine::TypeBuilder<RestartPanel>& t);
};

}  // namespace Korvo::ResultScreen::UI::Panels
