#pragma once
// Showing and hiding a module take several frames (loading its template or scenes, waiting for its UI's
// start panel, the loading overlay over the switch): each show and hide is an operation, a command that
// starts at the end of the frame it was executed in, so signal subscribers can still chain more into it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/commands/ActionCommand.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/commands/ShowPanelCommand.h"
#include "modules/base/Module.h"

namespace engine {
class Runtime;
}
namespace Modules::Core::UI {
class UILoadingAwaiter;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesContainer;
class ModulesController;
class ModulesLoader;
}  // namespace Modules::Core::Modules::Scripts::Controller

namespace Modules::Core::Modules::Scripts::Operations {

using Korvo::Core::Platform::Commands::AbstractCommand;
using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Commands::SequenceCommand;

class Operation : public AbstractCommand {
public:
    /// Arranges for Start() to run once at the end of the current frame; returns at once.
    void Execute() override;

    static void Describe(engine::TypeBuilder<Operation>& t);

protected:
    virtual void Start() = 0;
    /// Listens to `sequence`, executes it and completes with its result.
    void RunSequence(const std::shared_ptr<SequenceCommand>& sequence);

    engine::Runtime* m_runtime = nullptr;

private:
    bool m_executed = false;
};

class ModuleOperation : public Operation {
public:
    /// The callback of a load request: the result and the module (null when it never registered).
    using LoadCallback = std::function<void(bool result, Base::BaseModule* module)>;

    /// False when no config has the name; true without a validator; else the validator's answer.
    bool IsCanShow(const std::string& name, const Base::BaseModule::ArgsPtr& args) const;
    /// A command (not started) that brings the module into the registry, then makes the load request on it.
    std::shared_ptr<ICommand> GetModuleLoader(const std::string& name, Base::BaseModule::ArgsPtr args,
                                              LoadCallback callback);
    /// GetModuleLoader, executed at once.
    void LoadModule(const std::string& name, Base::BaseModule::ArgsPtr args, LoadCallback callback);

    static void Describe(engine::TypeBuilder<ModuleOperation>& t);

protected:
    Controller::ModulesLoader* Loader = nullptr;
    Controller::ModulesContainer* Container = nullptr;
    ActionCommand::Factory* m_actionCommandFactory = nullptr;

private:
    std::shared_ptr<ICommand> m_loadingCommand;  // LoadModule's loader, kept until it completes
};

class ShowModuleOperation final : public ModuleOperation {
public:
    using Factory = engine::Factory<ShowModuleOperation, std::string, Base::BaseModule::ArgsPtr>;

    ShowModuleOperation(std::string moduleName, Base::BaseModule::ArgsPtr args);
    ~ShowModuleOperation() override;

    /// Leaves the loading overlay up at the end; call before the operation starts.
    void DontHideLoading() { m_hideLoading = false; }
    /// The four steps: overlay up, load, overlay down, show.
    const std::shared_ptr<SequenceCommand>& Command() const { return m_sequenceCommand; }
    const std::string& ModuleName() const { return m_moduleName; }

    static void Describe(engine::TypeBuilder<ShowModuleOperation>& t);

protected:
    void Start() override;

private:
    void Build();
    void HideLoadingAfterFailure();
    /// A step that cannot throw: an error in it is logged, the overlay goes down and the step fails.
    ActionCommand::Action Guarded(ActionCommand::Action action);

    std::string m_moduleName;
    Base::BaseModule::ArgsPtr m_args;
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;
    engine::Handle<::Modules::Core::UI::UILoadingAwaiter> m_uiLoadingAwaiter;
    SequenceCommand::Factory* m_sequenceCommandFactory = nullptr;
    std::shared_ptr<SequenceCommand> m_sequenceCommand;
    std::shared_ptr<ICommand> m_loader;
    engine::Handle<Base::BaseModule> m_loadedModule;
    bool m_hideLoading = true;
    bool m_overlayDown = false;
};

class HideModuleOperation final : public ModuleOperation {
public:
    using Factory = engine::Factory<HideModuleOperation, Base::Module*>;

    explicit HideModuleOperation(Base::Module* module);
    ~HideModuleOperation() override;

    /// Chains the show of another module before the hide; false (nothing changes) when it may not be shown,
    /// or when the operation has started already (chaining is for HideModuleSignal's subscribers).
    bool AndShowModule(const std::string& name, Base::BaseModule::ArgsPtr args);
    /// Chains the show of a panel of class T before the hide.
    template <class T>
    void AndShowPanel(Korvo::Core::UI::UIPanelDataPtr data, engine::Container* container,
                      std::function<void()> showAction, bool showInstant) {
        ChainPanel(m_uiManager ? m_uiManager->ShowPanel<T>(std::move(data), container, std::move(showAction), showInstant)
                               : nullptr);
    }
    Base::Module* HiddenModule() const { return m_hideModule.Get(); }

    static void Describe(engine::TypeBuilder<HideModuleOperation>& t);

protected:
    void Start() override;

private:
    void Construct();
    void HideRoutine();
    void OnLoadingVisualShowed();
    std::shared_ptr<ICommand> HideStep();
    void ChainPanel(Korvo::Core::UI::UIManager::PanelCommandPtr command);

    engine::Handle<Base::Module> m_hideModule;
    std::shared_ptr<SequenceCommand> m_sequenceCommand;
    std::unique_ptr<ShowModuleOperation> m_chainedShow;
    Korvo::Core::UI::UIManager::PanelCommandPtr m_chainedPanel;
    SequenceCommand::Factory* m_sequenceCommandFactory = nullptr;
    ShowModuleOperation::Factory* m_showModuleOperationFactory = nullptr;
    Controller::ModulesController* m_modulesController = nullptr;
    engine::Handle<::Modules::Core::UI::UILoadingAwaiter> m_uiLoadingAwaiter;
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;
    engine::Disposable m_visualSubscription;
    bool m_waitsForPanelLoad = false;
    bool m_started = false;
};

class HideLoadingOperation final : public Operation {
public:
    using Factory = engine::Factory<HideLoadingOperation>;

    static void Describe(engine::TypeBuilder<HideLoadingOperation>& t);

protected:
    void Start() override;

private:
    engine::Handle<::Modules::Core::UI::UILoadingAwaiter> m_uiLoadingAwaiter;
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;
};

}  // namespace Modules::Core::Modules::Scripts::Operations
