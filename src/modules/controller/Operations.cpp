/*
 * Runs showing and hiding a module as commands that spread over several frames. Execute only books
 * Start for the end of the frame, and Start then runs a prepared sequence or waits for an event
 * before the operation completes with a result. A show loads the module between raising and
 * lowering the overlay. A hide may first run a chained module or panel show, which has to be
 * chained before Start. Waits that can outlast their operation hold an engine::Handle to it and do
 * nothing once it is gone.
 */
#include "modules/controller/Operations.h"

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "modules/controller/ModulesContainer.h"
#include "modules/controller/ModulesController.h"
#include "modules/controller/ModulesLoader.h"
#include "modules/loading/LoadingModuleConfig.h"
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::Operations {

using LoadingPanel = Dizo::UI::MessageBoards::LoadingPanel;

// ---- Operation ----

void Operation::Describe(engine::TypeBuilder<Operation>& t) {
    t.Name("Modules.Core.Modules.Scripts.Operations.Operation").Base<AbstractCommand>();
    t.Inject(&Operation::m_runtime);
}

// A repeated call is ignored without a word, so Start is booked once per object. Without a runtime
// the flag stays unset and the command does not complete, so whoever waits for it gets no answer.
void Operation::Execute() {
    if (m_executed || !m_runtime) {
        if (!m_runtime) engine::log::Error("Operation: executed without a runtime; it never starts");
        return;
    }
    m_executed = true;
    m_runtime->Tasks().EndOfFrame([this] { Start(); }, this);
}

void Operation::RunSequence(const std::shared_ptr<SequenceCommand>& sequence) {
    // AddCompleted returns the id only after the handler has been built, so the handler reads it
    // through this shared box. It holds the sequence weakly because the sequence stores the
    // handler, and a strong pointer would make it own itself.
    auto id = std::make_shared<HandlerId>(0);
    *id = sequence->AddCompleted([this, id, keep = std::weak_ptr<SequenceCommand>(sequence)](ICommand&, bool result) {
        if (auto s = keep.lock()) s->RemoveCompleted(*id);
        OnCompleted(result);
    });
    // Comes after the subscription, so a sequence that finishes inside this call still finds its
    // handler and a filled id.
    sequence->Execute();
}

// ---- ModuleOperation ----

void ModuleOperation::Describe(engine::TypeBuilder<ModuleOperation>& t) {
    t.Name("Modules.Core.Modules.Scripts.Operations.ModuleOperation").Base<Operation>();
    t.Inject(&ModuleOperation::Loader);
    t.Inject(&ModuleOperation::Container);
    t.Inject(&ModuleOperation::m_actionCommandFactory);
}

// A missing Loader counts as a missing config: the answer is no.
bool ModuleOperation::IsCanShow(const std::string& name, const Base::BaseModule::ArgsPtr& args) const {
    const Loading::LoadingModuleConfig* config = Loader ? Loader->GetLoadModuleConfig(name) : nullptr;
    return config && config->IsCanShow(args);
}

// The returned command's completion is the point where the real request is made: the handler looks
// the module up and calls LoadAssets on it. The callback therefore answers for the module's
// assets, which may come later than the command's own completion.
std::shared_ptr<ICommand> ModuleOperation::GetModuleLoader(const std::string& name, Base::BaseModule::ArgsPtr args,
                                                           LoadCallback callback) {
    std::shared_ptr<ICommand> loader;
    // A module that is already registered is not loaded again.
    if (!Container->TryGetContainer(name)) loader = Loader->GetModuleLoader(name, nullptr);
    // Covers both a registered module and a name with no config. The instant success leads into
    // the same handler, where the unknown name then fails at the lookup.
    if (!loader) loader = m_actionCommandFactory->Create([](ActionCommand::CompletionCallback done) { done(true); });

    auto id = std::make_shared<HandlerId>(0);
    std::weak_ptr<ICommand> weak = loader;
    engine::Handle<ModuleOperation> self(this);
    *id = loader->AddCompleted([this, self, id, weak, name, args = std::move(args), callback = std::move(callback)](
                                   ICommand&, bool) mutable {
        if (auto l = weak.lock()) l->RemoveCompleted(*id);
        if (!self.Get()) return;
        // The load's own result is ignored; what counts is whether a live module is registered
        // under the name now.
        Base::Module* module = Container->TryGetModule(name);
        if (!module || !module->IsAlive()) {
            // A config with no usable template or scene, or content without the module: the show fails
            // instead of waiting for a module that never comes.
            engine::log::Error(engine::TypeOf<Base::Module>().FullName() + " '" + name + "' not found");
            if (callback) callback(false, nullptr);
            return;
        }
        // The module keeps this callback: it must do nothing once the operation is gone.
        auto answer = [self, callback](bool result, Base::BaseModule& m) {
            if (self.Get() && callback) callback(result, &m);
        };
        try {
            // A dependent module whose UI loaded (or failed to load) its start panel in an earlier show gets no
            // second answer from the UI by itself: the UI answers again, loading a failed panel anew.
            const auto& record = Container->GetContainer(*module);
            // Read before LoadAssets, so that it reflects earlier shows and not the request made
            // below.
            UI::DependedUiBase* loadedUi =
                module->Dependent && record.Ui && record.Ui->LoadingAssets().Value() ? record.Ui : nullptr;
            module->LoadAssets(std::move(args), answer);
            // Must follow LoadAssets, which hands over the answer callback; asked earlier, the UI
            // would answer before the module had it.
            if (loadedUi) loadedUi->AnswerLoadAgain();
        } catch (const std::exception& e) {
            engine::log::Error("ModuleOperation: the load request on '" + name + "' failed: " + e.what());
            // Here a failure carries a non-null module, so callers have to test the result and not
            // the pointer.
            if (callback) callback(false, module);
        }
    });
    return loader;
}

// The member keeps the loader alive after this call, since its own handler holds it only weakly. A
// later LoadModule replaces it.
void ModuleOperation::LoadModule(const std::string& name, Base::BaseModule::ArgsPtr args, LoadCallback callback) {
    m_loadingCommand = GetModuleLoader(name, std::move(args), std::move(callback));
    m_loadingCommand->Execute();
}

// ---- ShowModuleOperation ----

ShowModuleOperation::ShowModuleOperation(std::string moduleName, Base::BaseModule::ArgsPtr args)
    : m_moduleName(std::move(moduleName)), m_args(std::move(args)) {}

ShowModuleOperation::~ShowModuleOperation() = default;

void ShowModuleOperation::Describe(engine::TypeBuilder<ShowModuleOperation>& t) {
    t.Name("Modules.Core.Modules.Scripts.Operations.ShowModuleOperation").Base<ModuleOperation>();
    t.Inject(&ShowModuleOperation::m_uiManager);
    t.Inject(&ShowModuleOperation::m_uiLoadingAwaiter);
    t.Inject(&ShowModuleOperation::m_sequenceCommandFactory);
    // Build uses the injected factories, so it has to run after the injections.
    t.Init(&ShowModuleOperation::Build);
}

// Prepares the steps without running them. Each captures this operation, so it must stay alive
// while the sequence runs, also when another operation runs the sequence through Command().
void ShowModuleOperation::Build() {
    m_sequenceCommand = m_sequenceCommandFactory->Create();
    auto step = [this](ActionCommand::Action action) {
        m_sequenceCommand->Add(m_actionCommandFactory->Create(Guarded(std::move(action))));
    };
    step([this](ActionCommand::CompletionCallback done) {
        if (m_uiManager) m_uiManager->ShowPanel<LoadingPanel>();
        done(true);
    });
    step([this](ActionCommand::CompletionCallback done) {
        // m_args is passed as a copy because the last step asks the validator about the same
        // arguments again.
        m_loader = GetModuleLoader(m_moduleName, m_args, [this, done](bool result, Base::BaseModule* module) {
            if (result && module) m_loadedModule = module;
            if (!result) HideLoadingAfterFailure();
            done(result);
        });
        m_loader->Execute();
    });
    step([this](ActionCommand::CompletionCallback done) {
        // The flag is read when the step runs, so DontHideLoading still works after the sequence
        // is built.
        if (!m_hideLoading || !m_uiLoadingAwaiter) return done(true);
        m_uiLoadingAwaiter->Wait([this, self = engine::Handle<ShowModuleOperation>(this), done] {
            if (!self.Get()) return;
            // Marks the overlay as handled, so a failure in the show step does not hide the panel
            // a second time.
            m_overlayDown = true;
            if (m_uiManager) m_uiManager->HidePanel<LoadingPanel>();
            done(true);
        });
    });
    step([this](ActionCommand::CompletionCallback done) {
        Base::BaseModule* module = m_loadedModule.Get();
        // Loading took time: the module may have been destroyed since, or the validator may now
        // refuse, so both are checked again just before the show.
        if (!module || !IsCanShow(m_moduleName, m_args)) return done(false);
        module->Show(nullptr);
        done(true);
    });
}

// The try covers what the action does before it returns; work it leaves to a later callback runs
// outside it.
ActionCommand::Action ShowModuleOperation::Guarded(ActionCommand::Action action) {
    return [this, action = std::move(action)](ActionCommand::CompletionCallback done) {
        try {
            action(done);
        } catch (const std::exception& e) {
            // Runs at the end of a frame or from a callback: nothing above would catch it.
            engine::log::Error("ShowModuleOperation: showing '" + m_moduleName + "' failed: " + e.what());
            HideLoadingAfterFailure();
            done(false);
        }
    };
}

// After DontHideLoading the overlay stays up even when the load fails, and its owner has to take
// it down.
void ShowModuleOperation::HideLoadingAfterFailure() {
    // The overlay went up in the first step; a failed load would otherwise leave it over the screen.
    if (!m_hideLoading || m_overlayDown || !m_uiManager) return;
    m_overlayDown = true;
    m_uiManager->HidePanel<LoadingPanel>();
}

void ShowModuleOperation::Start() { RunSequence(m_sequenceCommand); }

// ---- HideModuleOperation ----

HideModuleOperation::HideModuleOperation(Base::Module* module) : m_hideModule(module) {}

// The subscription's callback captures a bare pointer to this operation, so it must not outlive
// it.
HideModuleOperation::~HideModuleOperation() { m_visualSubscription.Dispose(); }

void HideModuleOperation::Describe(engine::TypeBuilder<HideModuleOperation>& t) {
    t.Name("Modules.Core.Modules.Scripts.Operations.HideModuleOperation").Base<ModuleOperation>();
    t.Inject(&HideModuleOperation::m_sequenceCommandFactory);
    t.Inject(&HideModuleOperation::m_showModuleOperationFactory);
    t.Inject(&HideModuleOperation::m_modulesController);
    t.Inject(&HideModuleOperation::m_uiLoadingAwaiter);
    t.Inject(&HideModuleOperation::m_uiManager);
    t.Init(&HideModuleOperation::Construct);
}

void HideModuleOperation::Construct() {
    // Subscribed from construction, so the module disappears as soon as the loading visual covers
    // the screen, even if the sequence has not yet reached its hide step.
    if (m_uiLoadingAwaiter)
        m_visualSubscription = m_uiLoadingAwaiter->LoadingVisualShow().Subscribe([this](const engine::Unit&) {
            OnLoadingVisualShowed();
        });
    m_sequenceCommand = m_sequenceCommandFactory->Create();
    m_sequenceCommand->Add(HideStep());
}

// Reports success even when the module was already hidden or Hide threw, because HideRoutine logs
// such errors and returns.
std::shared_ptr<ICommand> HideModuleOperation::HideStep() {
    return m_actionCommandFactory->Create([this](ActionCommand::CompletionCallback done) {
        HideRoutine();
        done(true);
    });
}

// Reached from the hide step, the loading visual and the panel-loaded event. The IsShowed test
// lets a second arrival pass without hiding or unloading again.
void HideModuleOperation::HideRoutine() {
    Base::Module* module = m_hideModule.Get();
    if (!module || !module->IsShowed().Value()) return;
    try {
        module->Hide();
        // Runs only after Hide has returned; if Hide throws, the module stays loaded.
        if (m_modulesController) m_modulesController->Loader().TryUnloadModule(*module);
    } catch (const std::exception& e) {
        engine::log::Error("HideModuleOperation: hiding '" + module->TypeName() + "' failed: " + e.what());
    }
}

void HideModuleOperation::OnLoadingVisualShowed() {
    // Dropped first, so a later loading visual cannot hide the module again through this
    // operation.
    m_visualSubscription.Dispose();
    HideRoutine();
}

bool HideModuleOperation::AndShowModule(const std::string& name, Base::BaseModule::ArgsPtr args) {
    if (m_started) {
        engine::log::Error("HideModuleOperation: AndShowModule('" + name + "') after the hide started; ignored");
        return false;
    }
    if (!IsCanShow(name, args)) return false;
    // Owned by this operation, because the steps added below point back into the show object.
    m_chainedShow = m_showModuleOperationFactory->Create(name, std::move(args));
    // Disarms the listeners of a panel chained earlier; they test this flag and then do nothing.
    // The last chain call wins.
    m_waitsForPanelLoad = false;
    m_sequenceCommand = m_sequenceCommandFactory->Create();
    // The show's steps run directly, without its Execute or Start. The order is show, then hide,
    // so a failed show ends the sequence with the hide step not reached.
    m_sequenceCommand->Add(m_chainedShow->Command());
    m_sequenceCommand->Add(HideStep());
    return true;
}

// Chooses between two ways to finish. A panel that is already loaded, or a command of another
// type, puts a wait and a hide step into the sequence. A panel still loading leaves the sequence
// empty and lets the load event do the hide and complete the operation.
void HideModuleOperation::ChainPanel(Korvo::Core::UI::UIManager::PanelCommandPtr command) {
    if (m_started) {
        engine::log::Error("HideModuleOperation: AndShowPanel after the hide started; ignored");
        return;
    }
    m_chainedShow.reset();
    m_waitsForPanelLoad = false;
    m_sequenceCommand = m_sequenceCommandFactory->Create();
    m_chainedPanel = command;
    if (!command) return;
    std::weak_ptr<Korvo::Core::UI::UIManager::PanelCommand> weak = command;
    auto* show = dynamic_cast<Korvo::Modules::Core::Ui::Scripts::Commands::ShowPanelCommand*>(command.get());
    if (!show || show->PanelLoaded()) {
        // Hide once the panel has finished showing (or updating); a failed panel stops the hide.
        m_sequenceCommand->Add(m_actionCommandFactory->Create([weak](ActionCommand::CompletionCallback done) {
            auto panelCommand = weak.lock();
            if (!panelCommand) return done(false);
            if (panelCommand->IsCompleted()) return done(true);
            panelCommand->AddCompleted([done](ICommand&, bool result) { done(result); });
        }));
        m_sequenceCommand->Add(HideStep());
        return;
    }
    // The flag is a one-time ticket: the load event or the failed command, whichever comes first,
    // clears it and completes the operation.
    m_waitsForPanelLoad = true;
    const engine::TrackedObject* owner = this;
    // Listens for the load and not for the command's completion, so the module goes away before
    // the panel has finished showing.
    show->PanelLoadedEvent.AddListener(
        [this] {
            if (!m_waitsForPanelLoad) return;
            m_waitsForPanelLoad = false;
            HideRoutine();
            OnCompleted(true);
        },
        owner);
    // A template that never loads (failed or cancelled) ends the operation false; the module stays.
    engine::Handle<HideModuleOperation> self(this);
    command->AddCompleted([this, self](ICommand&, bool result) {
        // A true result is left to the load event; only a failure that comes while still waiting
        // ends the operation here.
        if (!self.Get() || result || !m_waitsForPanelLoad) return;
        m_waitsForPanelLoad = false;
        OnCompleted(false);
    });
}

void HideModuleOperation::Start() {
    // Closes the chaining calls, which would otherwise replace the sequence while it runs.
    m_started = true;
    if (m_waitsForPanelLoad) return;  // completes when the chained panel's template has loaded
    RunSequence(m_sequenceCommand);
}

// ---- HideLoadingOperation ----

void HideLoadingOperation::Describe(engine::TypeBuilder<HideLoadingOperation>& t) {
    t.Name("Modules.Core.Modules.Scripts.Operations.HideLoadingOperation").Base<Operation>();
    t.Inject(&HideLoadingOperation::m_uiLoadingAwaiter);
    t.Inject(&HideLoadingOperation::m_uiManager);
}

// With no awaiter the panel is hidden at once, which is still the end of the frame because Execute
// deferred this call.
void HideLoadingOperation::Start() {
    auto finish = [this, self = engine::Handle<HideLoadingOperation>(this)] {
        if (!self.Get()) return;
        if (m_uiManager) m_uiManager->HidePanel<LoadingPanel>();
        OnCompleted(true);
    };
    if (m_uiLoadingAwaiter) m_uiLoadingAwaiter->Wait(finish);
    else finish();
}

}  // namespace Modules::Core::Modules::Scripts::Operations
