#pragma once
// Turns every start-up waiter bound in the project container into one sequence, in ascending Order.
#include <memory>
#include <vector>

#include "framework/commands/MacroCommandsFactory.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/interfaces/IWaitersController.h"

namespace Korvo::Core::Loading::Waiting {

class WaitersController final : public Platform::Interfaces::IWaitersController {
public:
    /// Logged when the sequence is asked for again.
    static constexpr const char* kReturnExisting = "Return existing waiter";
    /// The binding id of the bool that overrides AutoStart.
    static constexpr const char* kAutoStartId = "AutoStartWaiters";

    /// Built on the first call (waiters sorted by Order, null commands left out) and kept: later calls log
    /// kReturnExisting and return the same, maybe already completed, command. It is never executed here.
    std::shared_ptr<Platform::Commands::AbstractCommand> GetWaitersLoader() override;

    /// True at construction; the bool bound under kAutoStartId replaces it when present.
    bool AutoStart = true;
    /// Every IWaiter bound in the container.
    std::vector<Platform::Interfaces::IWaiter*> Waiters;

    static void Describe(engine::TypeBuilder<WaitersController>& t);

private:
    /// After injection: with AutoStart the sequence is built at once (not executed).
    void Init();
    std::shared_ptr<Platform::Commands::AbstractCommand> Build();

    Platform::Commands::MacroCommandsFactory* MacroCommandsFactory = nullptr;
    bool* m_autoStartBinding = nullptr;
    std::shared_ptr<Platform::Commands::AbstractCommand> m_waitersLoader;
};

}  // namespace Korvo::Core::Loading::Waiting
