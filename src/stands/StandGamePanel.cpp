/*
 * Runs the fight level's panel through its steps: ShowPanel hooks the buttons, ShowWeaponsWidget
 * opens the weapon choice with the enemy silhouettes, a choice closes the widget and reveals the
 * start button, and start fires kOnPush. Exit and continue clicks are passed on through the
 * panel's own listener lists, so a level never touches the buttons. The listener tokens tie the
 * methods together: zero means not subscribed, which lets the panel be shown again without
 * doubling a listener.
 */
#include "stands/StandGamePanel.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "gameconfig/GameSignals.h"
#include "engine/render/Camera.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "screens/weapons/WeaponsWidget.h"
#include "screens/widgets/SilhouetteWidget.h"

namespace Levels::Testing {

namespace {

struct StandPanels : Korvo::Core::UI::UIPanelsGuidProviderAttribute {
    static const Korvo::Core::UI::PanelGuidMap Panels;
};
const Korvo::Core::UI::PanelGuidMap StandPanels::Panels = {
    {StandGamePanel::kClassName, StandGamePanel::kTemplateGuid},
};

}  // namespace

// Does nothing when the container holds no panel tables.
void AddStandPanelTable(engine::Container& project) {
    auto* tables = project.TryResolve<Korvo::Core::UI::UIPanelsGuidProviders>();
    if (!tables) return;
    const auto& providers = tables->Providers();
    // The address of the map identifies the table, so another table that lists the same class does
    // not count as this one.
    if (std::any_of(providers.begin(), providers.end(), [](const auto& p) { return p.panels == &StandPanels::Panels; }))
        return;
    tables->Add<StandPanels>("StandPanels");
}

// Both injections are optional: without a signal bus start fires nothing, and without a cameras
// manager no silhouettes appear.
void StandGamePanel::Describe(engine::TypeBuilder<StandGamePanel>& t) {
    t.Name(kClassName).Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_weaponsWidget", &StandGamePanel::m_weaponsWidget);
    t.Field("m_startButton", &StandGamePanel::m_startButton);
    t.Field("m_exitButton", &StandGamePanel::m_exitButton);
    t.Field("m_continueButton", &StandGamePanel::m_continueButton);
    t.Field("m_silhouetteWidgets", &StandGamePanel::m_silhouetteWidgets);
    t.InjectOptional(&StandGamePanel::m_signalBus);
    t.InjectOptional(&StandGamePanel::m_camerasManager);
}

void StandGamePanel::SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->Object().SetActive(shown);
}

void StandGamePanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Start waits for a weapon choice and continue for ShowContinueButton; exit is left as it is.
    SetShown(m_startButton, false);
    SetShown(m_continueButton, false);
    // The token check keeps a second ShowPanel without a HidePanel between them from adding a
    // second listener, which would report each click twice.
    if (engine::Button* start = m_startButton.Get(); start && !m_startToken)
        m_startToken = start->OnClick().AddListener([this] { OnStart(); }, this);
    if (engine::Button* exit = m_exitButton.Get(); exit && !m_exitToken)
        m_exitToken = exit->OnClick().AddListener([this] { m_exitClicked.Invoke(); }, this);
    if (engine::Button* next = m_continueButton.Get(); next && !m_continueToken)
        m_continueToken = next->OnClick().AddListener([this] { m_continueClicked.Invoke(); }, this);
}

void StandGamePanel::HidePanel(bool hideInstant) {
    if (engine::Button* start = m_startButton.Get()) start->OnClick().RemoveListener(m_startToken);
    if (engine::Button* exit = m_exitButton.Get()) exit->OnClick().RemoveListener(m_exitToken);
    if (engine::Button* next = m_continueButton.Get()) next->OnClick().RemoveListener(m_continueToken);
    // Cleared even when a button is already gone, so that the next ShowPanel subscribes afresh.
    m_startToken = m_exitToken = m_continueToken = 0;
    HideSilhouettes();
    UIPanel::HidePanel(hideInstant);
}

void StandGamePanel::ShowWeaponsWidget() {
    UI::Widgets::WeaponsWidget* widget = m_weaponsWidget.Get();
    if (!widget) {
        engine::log::Error("StandGamePanel: no weapons widget is set; the weapon choice is left out");
        return;
    }
    widget->Object().SetActive(true);
    widget->ShowWidget();
    ShowSilhouettes();
    // Reopening the choice before a set was picked replaces the earlier listener, so one pick is
    // reported once.
    if (m_selectedToken) widget->EventWeaponSelected.RemoveListener(m_selectedToken);
    m_selectedToken = widget->EventWeaponSelected.AddListener(
        [this](WeaponSetShopItemConfig* config) {
            // The widget is looked up again because it may be gone by the time the event arrives.
            if (UI::Widgets::WeaponsWidget* w = m_weaponsWidget.Get()) {
                w->EventWeaponSelected.RemoveListener(m_selectedToken);
                w->HideWidget();
            }
            // Reset before the listeners run: one of them may call ShowWeaponsWidget again, and a
            // later reset would lose the token that call stores.
            m_selectedToken = 0;
            SetShown(m_startButton, true);
            m_weaponSetSelected.Invoke(config);
        },
        this);
}

// Pairs active followers with widgets in list order. With followers A active, B inactive and C
// active and two widgets, A gets widget 0 and C gets widget 1; active followers beyond the last
// widget are left out.
void StandGamePanel::ShowSilhouettes() {
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr;
    if (!silhouettes) return;
    std::size_t shown = 0;
    for (Mono::Cameras::CameraSilhouetteFollower* follower : silhouettes->AllCameraSilhouetteFollower()) {
        if (!follower->Object().ActiveSelf() || shown >= m_silhouetteWidgets.size()) continue;
        // The index moves on even when the handle is empty, so that follower goes without a widget
        // and the next one takes the next slot.
        UI::Widgets::SilhouetteWidget* widget = m_silhouetteWidgets[shown++].Get();
        if (!widget) continue;
        auto data = std::make_shared<UI::Widgets::SilhouetteWidgetData>();
        data->Camera = follower->Camera();
        widget->Object().SetActive(true);
        widget->ShowWidget(data);
    }
}

// Goes through all the widgets, including those that ShowSilhouettes had no camera for.
void StandGamePanel::HideSilhouettes() {
    for (const auto& handle : m_silhouetteWidgets)
        if (UI::Widgets::SilhouetteWidget* widget = handle.Get()) {
            widget->HideWidget();
            widget->Object().SetActive(false);
        }
}

void StandGamePanel::OnStart() {
    // The panel is cleared before the signal goes out, so its listeners find the button and
    // silhouettes already hidden.
    SetShown(m_startButton, false);
    HideSilhouettes();
    engine::log::Info("StandGamePanel: start pressed");
    if (m_signalBus) m_signalBus->Fire<int>(Levels::Signals::kOnPush, 0);
}

void StandGamePanel::ShowContinueButton() { SetShown(m_continueButton, true); }

void StandGamePanel::HideContinueButton() { SetShown(m_continueButton, false); }

}  // namespace Levels::Testing
