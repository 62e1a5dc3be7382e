/*
 * Joins the commands of the injected waiters into one sequence command for the caller to execute.
 * Injection fills the members, then Init settles AutoStart and may build straight away; otherwise
 * the first GetWaitersLoader call builds, and both paths share the cached m_waitersLoader.
 */
#include "framework/loading/WaitersController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/InjectAll.h"
#include "framework/commands/MacroCommand.h"
#include "framework/interfaces/OrderExtension.h"

namespace Korvo::Core::Loading::Waiting {

using Platform::Commands::AbstractCommand;
using Platform::Commands::MacroCommandType;
using Platform::Interfaces::IWaiter;

void WaitersController::Describe(engine::TypeBuilder<WaitersController>& t) {
    t.Name("Korvo.Core.Loading.Waiting.WaitersController").Interface<Platform::Interfaces::IWaitersController>();
    t.Inject(&WaitersController::MacroCommandsFactory);
    t.InjectOptionalId(&WaitersController::m_autoStartBinding, kAutoStartId);
    engine::InjectAll(t, &WaitersController::Waiters);
    t.Init(&WaitersController::Init);
}

void WaitersController::Init() {
    // The binding is optional: null means no bool was bound, and the member's own value stays.
    if (m_autoStartBinding) AutoStart = *m_autoStartBinding;
    if (AutoStart && !m_waitersLoader) m_waitersLoader = Build();
}

std::shared_ptr<AbstractCommand> WaitersController::GetWaitersLoader() {
    if (m_waitersLoader) {
        engine::log::Info(kReturnExisting);
        return m_waitersLoader;
    }
    // A failed Build returns null, which does not count as cached, so the next call tries again.
    m_waitersLoader = Build();
    return m_waitersLoader;
}

std::shared_ptr<AbstractCommand> WaitersController::Build() {
    if (!MacroCommandsFactory) {
        engine::log::Error("WaitersController: no MacroCommandsFactory was injected; the waiters cannot run");
        return nullptr;
    }
    std::shared_ptr<Platform::Commands::MacroCommand> sequence =
        MacroCommandsFactory->Create(MacroCommandType::Sequence);
    if (!sequence) return nullptr;
    // Commands are added in list order, so the sort must come before the loop; it reorders the
    // public Waiters member itself.
    Utils::OrderExtension::SortByOrder(Waiters);
    for (IWaiter* waiter : Waiters) {
        if (!waiter) continue;
        std::shared_ptr<AbstractCommand> command = waiter->GetWaiter();
        if (command) sequence->Add(std::move(command));
    }
    return sequence;
}

}  // namespace Korvo::Core::Loading::Waiting
