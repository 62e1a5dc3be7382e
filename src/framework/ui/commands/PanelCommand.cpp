/*
 * Defers a command's work by one frame: Execute subscribes a callback to the next frame, and that
 * callback calls the derived class's Start unless Cancel has run by then. Derived classes end
 * their work through Complete, which Cancel also calls, with false.
 */
#include "framework/ui/commands/PanelCommand.h"

#include "engine/core/Log.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/time/Runtime.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

PanelCommand::PanelCommand(std::string panelId) : m_panelId(std::move(panelId)) {}

PanelCommand::~PanelCommand() = default;

void PanelCommand::Describe(engine::TypeBuilder<PanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.PanelCommand").Base<Korvo::Core::Platform::Commands::AbstractCommand>();
    t.Inject(&PanelCommand::m_runtime);
}

void PanelCommand::Execute() {
    std::shared_ptr<PanelCommand> self = weak_from_this().lock();
    if (!m_runtime || !self) {
        engine::log::Error("ERROR: " + Korvo::Core::Platform::Commands::CommandText(*this) + ": Execute: " +
                           (m_runtime ? "the command is not held by a shared pointer" : "no runtime was injected") +
                           "; completed with false");
        Complete(false);
        return;
    }
    // The subscription holds the command until it fires, so nobody else needs to keep it in between.
    m_startSubscription = engine::NextFrame(*m_runtime).Subscribe([self](const engine::Unit&) {
        // Tested when the frame comes and not in Execute, so a Cancel made in between still
        // counts. m_started keeps a repeated Execute from running Start twice.
        if (self->Canceled || self->m_started) return;
        self->m_started = true;
        self->Start();
    });
}

void PanelCommand::Cancel() {
    Canceled = true;
    Complete(false);
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
