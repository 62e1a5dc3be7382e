#pragma once
// Turns every start-up sub-loader bound in the project container into one parallel command whose progress
// is the plain average of theirs.
#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/commands/MacroCommandsFactory.h"
#include "framework/interfaces/IAppSubLoader.h"

namespace Korvo::Modules::Core::Loading {

class AppSubLoadersController {
public:
    AppSubLoadersController() = default;
    ~AppSubLoadersController() { m_disposables.Clear(); }
    AppSubLoadersController(const AppSubLoadersController&) = delete;
    AppSubLoadersController& operator=(const AppSubLoadersController&) = delete;

    /// A new parallel command of every sub-loader's command (sub-loaders whose GetLoader gives nullptr are
    /// left out). LoadingProgress follows the average of the taken sub-loaders from this call on.
    std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> GetLoader();
    /// Drops the progress subscriptions and the progresses taken; LoadingProgress keeps its last value.
    void Dispose();

    /// 0 to 1; 0 at construction.
    engine::ReactiveProperty<float> LoadingProgress{0.0f};
    /// Every IAppSubLoader bound in the container.
    std::vector<Korvo::Core::Platform::Interfaces::IAppSubLoader*> AppSubLoaders;

    static void Describe(engine::TypeBuilder<AppSubLoadersController>& t);

private:
    void Recalculate();

    Korvo::Core::Platform::Commands::MacroCommandsFactory* MacroCommandsFactory = nullptr;
    std::vector<engine::ReadOnlyReactiveProperty<float>> m_progresses;
    engine::CompositeDisposable m_disposables;
};

}  // namespace Korvo::Modules::Core::Loading
