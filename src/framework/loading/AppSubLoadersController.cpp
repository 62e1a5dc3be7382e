/*
 * Gathers the sub-loaders' commands into one parallel command and keeps a single progress value
 * for them. GetLoader pairs each accepted command with a progress subscription; every report
 * passes through Recalculate, which writes the average to LoadingProgress. Progresses accumulate
 * until Dispose, so call it before asking for another loader.
 */
#include "framework/loading/AppSubLoadersController.h"

#include "engine/core/Log.h"
#include "engine/di/InjectAll.h"
#include "framework/commands/MacroCommand.h"

namespace Korvo::Modules::Core::Loading {

using Korvo::Core::Platform::Commands::AbstractCommand;
using Korvo::Core::Platform::Commands::MacroCommandType;

void AppSubLoadersController::Describe(engine::TypeBuilder<AppSubLoadersController>& t) {
    t.Name("Korvo.Modules.Core.Loading.AppSubLoadersController");
    t.Inject(&AppSubLoadersController::MacroCommandsFactory);
    engine::InjectAll(t, &AppSubLoadersController::AppSubLoaders);
}

std::shared_ptr<AbstractCommand> AppSubLoadersController::GetLoader() {
    if (!MacroCommandsFactory) {
        engine::log::Error("AppSubLoadersController: no MacroCommandsFactory was injected; the sub-loaders cannot run");
        return nullptr;
    }
    std::shared_ptr<Korvo::Core::Platform::Commands::MacroCommand> parallel =
        MacroCommandsFactory->Create(MacroCommandType::Parallel);
    if (!parallel) return nullptr;
    for (auto* subLoader : AppSubLoaders) {
        if (!subLoader) continue;
        std::shared_ptr<AbstractCommand> command = subLoader->GetLoader();
        if (!command) continue;
        parallel->Add(std::move(command));
        // Taken only after a command was accepted, so a skipped sub-loader does not weigh on the
        // average. It must be stored before subscribing, because the immediate report makes
        // Recalculate read this list.
        m_progresses.push_back(subLoader->LoadingProgress());
        // Reports the current value at once, then every change.
        m_disposables.Add(m_progresses.back().Subscribe([this](const float&) { Recalculate(); }));
    }
    return parallel;
}

void AppSubLoadersController::Recalculate() {
    // With no entries the sum would be 0 and overwrite the last value.
    if (m_progresses.empty()) return;
    const float count = static_cast<float>(m_progresses.size());
    float sum = 0.0f;
    // Two loaders at 1 and 0.5 give 0.5 + 0.25 = 0.75.
    for (const auto& progress : m_progresses) sum += progress.Value() / count;
    LoadingProgress.SetValue(sum);
}

void AppSubLoadersController::Dispose() {
    m_disposables.Clear();
    m_progresses.clear();
}

}  // namespace Korvo::Modules::Core::Loading
