#pragma once
// The base of every panel command: a single-use command that starts on the frame after Execute, so the caller
// (or a listener of a signal fired in the same call) can still cancel it.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Runtime;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

/// Always held by a std::shared_ptr (the factories' results are turned into one): a running command keeps itself
/// alive through its frame subscriptions until it is done.
class PanelCommand : public Korvo::Core::Platform::Commands::AbstractCommand,
                     public std::enable_shared_from_this<PanelCommand> {
public:
    ~PanelCommand() override;

    static void Describe(engine::TypeBuilder<PanelCommand>& t);

    /// The panel the command works on; nullptr before a show has instantiated it, or once it is destroyed.
    Korvo::Core::UI::UIPanel* Panel() const { return m_panel.Get(); }
    /// The asset GUID the command works on.
    const std::string& PanelId() const { return m_panelId; }

    /// Subscribes the start to the next frame and returns. The command starts at most once, on the frame after
    /// the first Execute, and never when it was cancelled before.
    void Execute() override;
    /// Canceled = true, then completes with false at once (also when it had completed before).
    void Cancel();
    /// True once Start has run.
    bool Started() const { return m_started; }

    bool Canceled = false;

protected:
    explicit PanelCommand(std::string panelId);

    virtual void Start() = 0;

    void SetPanel(Korvo::Core::UI::UIPanel* panel) { m_panel = panel; }
    void Complete(bool result) { OnCompleted(result); }
    engine::Runtime& Rt() const { return *m_runtime; }
    bool HasRuntime() const { return m_runtime != nullptr; }
    /// A shared handle to this command (kept by the frame subscriptions of a running command).
    std::shared_ptr<PanelCommand> Self() { return shared_from_this(); }

    engine::Handle<Korvo::Core::UI::UIPanel> m_panel;
    std::string m_panelId;

private:
    engine::Runtime* m_runtime = nullptr;  // injected
    engine::Disposable m_startSubscription;
    bool m_started = false;
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
