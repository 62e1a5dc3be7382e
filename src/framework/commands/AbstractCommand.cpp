#include "framework/commands/AbstractCommand.h"

#include <algorithm>

#include "framework/utils/TypeText.h"

namespace Korvo::Core::Platform::Commands {

std::string CommandText(const ICommand& command) { return Utils::FullTypeName(typeid(command)); }

AbstractCommand::~AbstractCommand() {
    // Dead before the members go, so a raise in progress stops before touching them.
    MarkDead();
}

void AbstractCommand::Describe(engine::TypeBuilder<AbstractCommand>& t) {
    t.Name("Korvo.Core.Platform.Commands.AbstractCommand").Interface<ICommand>();
}

ICommand::HandlerId AbstractCommand::AddCompleted(CompletedHandler handler) {
    if (!handler) return 0;
    const HandlerId id = m_nextHandler++;
    m_completed.emplace_back(id, std::move(handler));
    return id;
}

void AbstractCommand::RemoveCompleted(HandlerId id) {
    auto it = std::find_if(m_completed.begin(), m_completed.end(), [id](const auto& e) { return e.first == id; });
    if (it != m_completed.end()) m_completed.erase(it);
}

void AbstractCommand::OnCompleted(bool result) {
    m_isCompleted = true;
    if (m_completed.empty()) return;
    // Handlers may add or remove handlers, or end this command's owner; work from a copy and stop as soon
    // as this command is gone.
    const auto snapshot = m_completed;
    const engine::LifetimeGuard guard(this);
    for (const auto& [id, handler] : snapshot) {
        if (!guard.Alive()) return;
        const bool stillAdded = std::any_of(m_completed.begin(), m_completed.end(),
                                            [id = id](const auto& e) { return e.first == id; });
        if (stillAdded) handler(*this, result);
    }
}

}  // namespace Korvo::Core::Platform::Commands
