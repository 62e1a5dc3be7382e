#pragma once
// A stand-in for the in-level game panel in the fight level's test content: the weapons widget, a start button
// that fires "OnPush" once a set is chosen, an exit button and a continue button. The game's own game panel
// takes its place in the shipped content.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "levels/base/IGamePanel.h"
#include "levels/fight/IFightGamePanel.h"

namespace engine {
class Button;
class Container;
class SignalBus;
}  // namespace engine
namespace UI::Widgets {
class SilhouetteWidget;
class WeaponsWidget;
}  // namespace UI::Widgets
namespace Managers {
class CamerasManager;
}

namespace Levels::Testing {

class StandGamePanel final : public Korvo::Core::UI::UIPanel,
                             public Mono::CustomLevels::IGamePanel,
                             public Mono::CustomLevels::IFightGamePanel {
public:
    /// The panel's class in the stand's panel table and its template.
    static constexpr const char* kClassName = "Levels.Testing.StandGamePanel";
    static constexpr const char* kTemplateGuid = "5b1f0e7a9c2d4a8e9f3b6c1d2e4a7f90";

    engine::ListenerList<>& EventContinueBtnClicked() override { return m_continueClicked; }
    void ShowContinueButton() override;
    void HideContinueButton() override;
    engine::ListenerList<WeaponSetShopItemConfig*>& EventWeaponSetSelected() override { return m_weaponSetSelected; }
    engine::ListenerList<>& EventExitBtnClicked() override { return m_exitClicked; }
    void ShowWeaponsWidget() override;

    void ShowPanel(bool showInstant = false) override;
    void HidePanel(bool hideInstant = false) override;

    static void Describe(engine::TypeBuilder<StandGamePanel>& t);

    engine::Handle<UI::Widgets::WeaponsWidget> m_weaponsWidget;
    engine::Handle<engine::Button> m_startButton;
    engine::Handle<engine::Button> m_exitButton;
    engine::Handle<engine::Button> m_continueButton;
    /// One per enemy silhouette camera in use, shown with the weapon choice.
    std::vector<engine::Handle<UI::Widgets::SilhouetteWidget>> m_silhouetteWidgets;

private:
    void OnStart();
    static void SetShown(const engine::Handle<engine::Button>& button, bool shown);
    void ShowSilhouettes();
    void HideSilhouettes();

    engine::SignalBus* m_signalBus = nullptr;                   // injected when bound
    engine::Handle<Managers::CamerasManager> m_camerasManager;  // injected when bound: the silhouette cameras
    engine::ListenerList<> m_continueClicked;
    engine::ListenerList<WeaponSetShopItemConfig*> m_weaponSetSelected;
    engine::ListenerList<> m_exitClicked;
    engine::ListenerToken m_selectedToken = 0;
    engine::ListenerToken m_startToken = 0;
    engine::ListenerToken m_exitToken = 0;
    engine::ListenerToken m_continueToken = 0;
};

/// Adds the stand's panel table (the stand game panel) to the project's tables; a second call adds nothing.
void AddStandPanelTable(engine::Container& project);

}  // namespace Levels::Testing
