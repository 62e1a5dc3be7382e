#pragma once
// The factory callers resolve to make composites by kind; it hands the work to CustomMacroCommandsFactory.
#include <memory>

#include "framework/commands/CustomMacroCommandsFactory.h"
#include "framework/commands/MacroCommand.h"

namespace Korvo::Core::Platform::Commands {

class MacroCommandsFactory {
public:
    /// For the container, which injects the CustomMacroCommandsFactory.
    MacroCommandsFactory() = default;
    explicit MacroCommandsFactory(CustomMacroCommandsFactory& factory) : m_factory(&factory) {}
    virtual ~MacroCommandsFactory() = default;

    /// What CustomMacroCommandsFactory::Create gives: a new sequence, a new parallel command, or nullptr.
    virtual std::unique_ptr<MacroCommand> Create(MacroCommandType type);

    static void Describe(engine::TypeBuilder<MacroCommandsFactory>& t);

private:
    CustomMacroCommandsFactory* m_factory = nullptr;
};

}  // namespace Korvo::Core::Platform::Commands
