#pragma once
// The three signals of the panel system, declared on the project signal bus by the UI installer with optional
// subscribers (firing with nobody listening is fine; handlers run inside the fire).
#include <memory>

namespace Korvo::Core::UI {
class UIPanel;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {
class HidePanelCommand;
}

namespace Korvo::Modules::Core::Ui::Scripts::Signals {

/// Fired by a panel at the end of its ShowPanel (State is already Show when it has no animators).
class ShowPanelSignal {
public:
    explicit ShowPanelSignal(Korvo::Core::UI::UIPanel* panel) : m_panel(panel) {}
    Korvo::Core::UI::UIPanel* Panel() const { return m_panel; }

private:
    Korvo::Core::UI::UIPanel* m_panel;
};

/// Fired by a panel at the end of its HidePanel.
class HidePanelSignal {
public:
    explicit HidePanelSignal(Korvo::Core::UI::UIPanel* panel) : m_panel(panel) {}
    Korvo::Core::UI::UIPanel* Panel() const { return m_panel; }

private:
    Korvo::Core::UI::UIPanel* m_panel;
};

/// Fired by UIManager::HidePanel with the panel and its hide command, which starts only on the next frame: a
/// handler may Cancel() the command to keep the panel shown.
class StartHidePanelSignal {
public:
    StartHidePanelSignal(Korvo::Core::UI::UIPanel* panel,
                         std::shared_ptr<Korvo::Modules::Core::Ui::Scripts::Commands::HidePanelCommand> command)
        : m_panel(panel), m_command(std::move(command)) {}
    Korvo::Core::UI::UIPanel* Panel() const { return m_panel; }
    const std::shared_ptr<Korvo::Modules::Core::Ui::Scripts::Commands::HidePanelCommand>& Command() const {
        return m_command;
    }

private:
    Korvo::Core::UI::UIPanel* m_panel;
    std::shared_ptr<Korvo::Modules::Core::Ui::Scripts::Commands::HidePanelCommand> m_command;
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Signals
