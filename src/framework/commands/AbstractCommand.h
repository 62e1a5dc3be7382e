#pragma once
// Base of every command: the Completed event and the IsCompleted flag.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/commands/ICommand.h"

namespace Korvo::Core::Platform::Commands {

/// Commands are single-use: created, given their children, subscribed to, executed once. A command may be
/// held by the caller or by a composite; handles to it read null once it is destroyed.
class AbstractCommand : public ICommand, public engine::TrackedObject {
public:
    ~AbstractCommand() override;

    HandlerId AddCompleted(CompletedHandler handler) override;
    void RemoveCompleted(HandlerId id) override;
    void Execute() override = 0;

    /// False until the command first completes; never reset.
    bool IsCompleted() const { return m_isCompleted; }

    static void Describe(engine::TypeBuilder<AbstractCommand>& t);

protected:
    AbstractCommand() = default;

    /// Sets IsCompleted, then calls the handlers added so far, in the order added (a handler removed
    /// during the call is skipped). No guard: a second call raises Completed again.
    void OnCompleted(bool result);

private:
    std::vector<std::pair<HandlerId, CompletedHandler>> m_completed;
    HandlerId m_nextHandler = 1;
    bool m_isCompleted = false;
};

}  // namespace Korvo::Core::Platform::Commands
