#pragma once
// Small commands and a completion recorder shared by the command tests.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/commands/AbstractCommand.h"

namespace FrameworkTests {

using Korvo::Core::Platform::Commands::AbstractCommand;
using Korvo::Core::Platform::Commands::ICommand;

/// Records every Completed raise of the command it is attached to.
struct Completions {
    std::vector<bool> results;

    void Attach(ICommand& command) {
        command.AddCompleted([this](ICommand&, bool result) { results.push_back(result); });
    }
    int Count() const { return static_cast<int>(results.size()); }
};

/// Completes inside Execute with the result it was made with; writes its name into `trace` when started.
class SyncCommand : public AbstractCommand {
public:
    SyncCommand() = default;
    SyncCommand(bool result, std::vector<std::string>* trace = nullptr, std::string name = {})
        : m_result(result), m_trace(trace), m_name(std::move(name)) {}
    void Execute() override {
        if (m_trace) m_trace->push_back(m_name);
        OnCompleted(m_result);
    }
    static void Describe(engine::TypeBuilder<SyncCommand>& t) {
        t.Name("Tests.Commands.SyncCommand").Base<AbstractCommand>();
    }

private:
    bool m_result = true;
    std::vector<std::string>* m_trace = nullptr;
    std::string m_name;
};

/// Starts in Execute and completes only when the test calls Finish.
class LaterCommand : public AbstractCommand {
public:
    LaterCommand() = default;
    LaterCommand(std::vector<std::string>* trace, std::string name) : m_trace(trace), m_name(std::move(name)) {}
    void Execute() override {
        ++m_started;
        if (m_trace) m_trace->push_back(m_name);
    }
    void Finish(bool result) { OnCompleted(result); }
    int Started() const { return m_started; }
    static void Describe(engine::TypeBuilder<LaterCommand>& t) {
        t.Name("Tests.Commands.LaterCommand").Base<AbstractCommand>();
    }

private:
    std::vector<std::string>* m_trace = nullptr;
    std::string m_name;
    int m_started = 0;
};

// Registered before any test runs, so error lines use the registered names.
inline const bool kTestCommandsRegistered = (engine::TypeOf<SyncCommand>(), engine::TypeOf<LaterCommand>(), true);

}  // namespace FrameworkTests
