#pragma once
// The in-level HUD of the event's levels: the weapon choice with the ghost prompt and the silhouettes, then the
// pose overlay and the start button (the only sender of "OnPush" in an event level), the continue button after
// a won sub-level that is not the last, the sub-level row, and a to-map button in place of the exit button.
// No shop button and no coins panel.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "event/mono/IGameEventGamePanel.h"
#include "screens/game/AbstractGamePanel.h"

class ButtonWidget;
class WeaponSetShopItemConfig;

namespace engine {
class CanvasGroup;
}
namespace UI::Widgets {
class DummyView;
class SilhouetteWidget;
class WeaponsWidget;
}  // namespace UI::Widgets
namespace Managers {
class CamerasManager;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelExit;
}
namespace Korvo::Modules::GameEvent::UI::Widgets {
class ProjectionPromptWidget;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventGamePanel final : public ProjectAssets::Scripts::UI::Panels::AbstractGamePanel,
                                 public Korvo::Modules::GameEvent::Mono::IGameEventGamePanel {
public:
    /// Base; start and continue buttons hidden at once and off, the map button hidden at once, the prompt and the
    /// wardrobe widget hidden, a shown coins panel hidden; the start listener (a bonus level presses start at
    /// once instead).
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    void DeInitialize() override;
    /// Base; "hint" counter 0; "OnNearWall" heard; the map button shown and usable.
    void ShowPanel(bool showInstant = false) override;
    /// Base; overlay, prompt and map button hidden; the silhouettes hidden; the signals and the weapons widget
    /// no longer heard.
    void HidePanel(bool hideInstant = false) override;

    // IFightGamePanel
    /// The weapon choice, the silhouettes whose cameras are active and the ghost prompt.
    void ShowWeaponsWidget() override;
    engine::ListenerList<WeaponSetShopItemConfig*>& WeaponSetSelectedEvent() override { return EventWeaponSetSelected; }
    /// Never raised: the event panel leaves for the map itself.
    engine::ListenerList<>& ExitBtnClickedEvent() override { return m_noExit; }
    // IGamePanel
    engine::ListenerList<>& EventContinueBtnClicked() override { return m_eventContinueBtnClicked; }
    void ShowContinueButton() override;
    void HideContinueButton() override;

    /// The weapons widget's answer: the prompt and the choice hidden, the overlay and the start button shown,
    /// then EventWeaponSetSelected.
    void OnWeaponSelected(WeaponSetShopItemConfig* config);
    /// The curtain closes (isOpen false) or opens; `then` runs when its close animation ends.
    void SetTransactPanelOpen(bool isOpen, std::function<void()> then);
    void HideSilhouetteWidgets();
    void SetupStats() {}
    /// The canvas group the panel blocks taps with (found in its parents on first use); null when none.
    engine::CanvasGroup* GraphicRaycaster();
    bool IsMapButtonInteractable() const;

    engine::ListenerList<WeaponSetShopItemConfig*> EventWeaponSetSelected;
    std::function<void()> EventTransactPanelComplete;

    static void Describe(engine::TypeBuilder<GameEventGamePanel>& t);

    engine::Handle<::UI::Widgets::DummyView> m_dummyView;
    engine::Handle<::ButtonWidget> m_startButton;
    engine::Handle<::UI::Widgets::WeaponsWidget> m_weaponsWidget;
    engine::Handle<::ButtonWidget> m_continueButtonWidget;
    engine::Handle<::ButtonWidget> m_toMapButtonWidget;
    engine::Handle<Widgets::ProjectionPromptWidget> m_promptWidget;
    engine::Handle<::UI::Widgets::SilhouetteWidget> m_damagingObjectsSilhouetteWidget;
    std::vector<engine::Handle<::UI::Widgets::SilhouetteWidget>> m_enemySilhouetteWidgets;

private:
    void OnStartButtonClick();
    void OnToMapButtonClicked();
    void OnContinueBtnClicked();
    void OnNearWall(bool isNear);
    void SetDummyView(bool shown) const;
    void HidePrompt();
    void UnhookWeapons();

    engine::ListenerList<> m_eventContinueBtnClicked;
    engine::ListenerList<> m_noExit;
    engine::ListenerToken m_startListener = 0;
    engine::ListenerToken m_toMapListener = 0;
    engine::ListenerToken m_continueListener = 0;
    engine::ListenerToken m_weaponSelectedToken = 0;
    engine::SignalToken m_nearWallToken;
    engine::Disposable m_curtainSubscription;
    engine::Handle<engine::CanvasGroup> m_graphicRaycaster;
    bool m_raycasterLooked = false;

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected when bound
    Managers::CamerasManager* m_camerasManager = nullptr;               // injected when bound
    States::Interfaces::IGameEventLevelExit* m_gameEventLevelExit = nullptr;  // injected when bound
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: the click sound
    Publisher::TJ* m_tj = nullptr;                            // injected when bound: the "hint" counter
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
