/*
 * Drives the result screens as a chain of events. Show fills the queue and ShowNextScreen takes
 * items from it until one is on screen; the hide of that screen, reported by a signal or a panel
 * event, calls ShowNextScreen again. A module's hide operation is passed along so that the next
 * screen can be shown as part of it. An empty queue ends the walk through EndWalk, while an
 * outside restart or return to the menu only calls Hide. Subscription tokens and the current item
 * are shared by all handlers, so they are cleared before the walk moves on or ends.
 */
#include "gamecore/results/ResultScreenController.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/commands/ICommand.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/signals/PanelSignals.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelKinds.h"
#include "gamecore/levels/LevelLoader.h"
#include "gamecore/results/panels/CustomLosePanel.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/controller/Operations.h"
#include "modules/signals/ModuleSignals.h"

namespace Korvo::ResultScreen {

namespace detail {

namespace {
using ResultScreenType = ResultScreenControllerBase::ResultScreenItem::ResultScreenType;
using Korvo::Core::Platform::Commands::ICommand;
using ::Modules::Core::Modules::Scripts::Operations::HideLoadingOperation;
using ::Modules::Core::Modules::Scripts::Signals::HideModuleSignal;
using Korvo::Modules::Core::Ui::Scripts::Signals::StartHidePanelSignal;
using UI::Panels::ResultPanel;
}  // namespace

// Defined in this source file, so it can be instantiated only here, by the two controllers below.
// A controller in another source file would need the definition moved to a header.
template <class T>
void ResultScreenControllerBase::DescribeParts(engine::TypeBuilder<T>& t) {
    t.template Interface<Korvo::GameCore::Main::IResultScreenController>();
    t.Inject(&ResultScreenControllerBase::m_levelExit);
    t.Inject(&ResultScreenControllerBase::m_levelResult);
    t.Inject(&ResultScreenControllerBase::m_gameCoreConfig);
    t.Inject(&ResultScreenControllerBase::m_modulesController);
    t.Inject(&ResultScreenControllerBase::m_signalBus);
    t.Inject(&ResultScreenControllerBase::m_uiManager);
    t.Inject(&ResultScreenControllerBase::m_hideLoadingOperationFactory);
}

ResultScreenControllerBase::~ResultScreenControllerBase() = default;

void ResultScreenControllerBase::Show(engine::Container& container, const Korvo::GameCore::Gameplay::SessionArgsPtr& args) {
    // Must come before the new tokens are stored: overwriting them first would leave the old
    // handlers subscribed with no way to remove them.
    UnsubscribeAll();
    m_container = &container;
    m_args = args;
    m_walking = true;
    if (m_levelResult)
        m_restartToken = m_levelResult->OnLevelRestartEvent().Add([this] { OnRequestLevelRestart(); }, this);
    if (m_levelExit)
        m_returnToken = m_levelExit->OnReturnToMenuEvent().Add([this] { OnRequestReturnToMenuEvent(); }, this);
    m_screenQueue.clear();
    if (m_gameCoreConfig)
        for (const ResultScreenItem& item : m_gameCoreConfig->ResultScreenItems())
            if (item.m_resultType != ResultScreenType::Undefined) m_screenQueue.push_back(item);
    // The first screen has no hide to join. With no usable items this call already ends the walk
    // and returns to the menu.
    ShowNextScreen(nullptr);
}

ResultScreenControllerBase::CommandPtr ResultScreenControllerBase::ShowNextScreen(HideModuleOperationPtr hideOperation) {
    // Missing session arguments count as a defeat.
    const bool isWin = m_args && m_args->IsWin;
    while (true) {
        if (m_screenQueue.empty()) {
            EndWalk();
            return nullptr;
        }
        // The item is copied into the member before it leaves the queue. The reference below
        // points into that member, so it must not be used after a reset or a nested
        // ShowNextScreen.
        m_currentResultScreenItem = m_screenQueue.front();
        m_screenQueue.pop_front();
        const ResultScreenItem& item = *m_currentResultScreenItem;
        // The result step ignores the win and defeat flags. Another item with only m_onWin set is
        // shown after a win and passed over after a defeat.
        const bool eligible = item.m_resultType == ResultScreenType::Result || (item.m_onWin && isWin) ||
                              (item.m_onDefeat && !isWin);
        if (!eligible) {
            engine::log::Info("Not show [" + item.ToString() + "]");
            m_currentResultScreenItem.reset();
            // The hide operation is dropped with the skipped item, so the next eligible item is
            // shown on its own.
            hideOperation.reset();
            continue;
        }
        engine::log::Info("ShowNextScreen [" + item.ToString() + "]");
        switch (item.m_resultType) {
            case ResultScreenType::Module: {
                CommandPtr operation;
                if (!hideOperation) {
                    operation = m_modulesController ? m_modulesController->TryShowModule(item.m_moduleName) : nullptr;
                    if (!operation) continue;
                } else {
                    // When the module cannot be chained, the hide operation is kept, and a
                    // following item can still join the same hide.
                    if (!hideOperation->AndShowModule(item.m_moduleName, nullptr)) continue;
                    operation = hideOperation;
                }
                // The previous token is released first, so one module hide cannot advance the walk
                // twice.
                m_signalBus->Unsubscribe(m_moduleHideToken);
                m_moduleHideToken =
                    m_signalBus->Subscribe<HideModuleSignal>(this, [this](const HideModuleSignal& s) { OnStartModuleHide(s); });
                // The hide signal alone is not enough to continue the walk, so the operation's
                // completion is followed as well.
                WatchModuleShow(operation);
                return operation;
            }
            case ResultScreenType::UiPanel: {
                if (SkipUiPanel()) {
                    hideOperation.reset();
                    continue;
                }
                // An item without a panel id, or a missing panel manager, would give no hide event
                // to wait for, so the walk moves on at once.
                const std::optional<std::string> panelId = item.m_panelReference.PanelId();
                if (!panelId || !m_uiManager) {
                    engine::log::Error("ERROR: ResultScreenController: ShowNextScreen: " + item.ToString() +
                                       " has no panel to show; it is skipped.");
                    hideOperation.reset();
                    continue;
                }
                if (m_panelHideToken) m_uiManager->EventPanelHide.RemoveListener(m_panelHideToken);
                // The listener is added before the panel is shown, so even an immediate hide is
                // noticed.
                m_panelHideToken =
                    m_uiManager->EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* p) { OnUiPanelHide(p); }, this);
                m_uiManager->ShowPanel(*panelId, nullptr, m_container, nullptr, false);
                // Null tells OnPanelStartHide that no module is coming and the result panel may go
                // on hiding.
                return nullptr;
            }
            case ResultScreenType::Result:
                if (isWin) ShowResultPanel(hideOperation);
                else if (!m_args || m_args->RestartsCount <= 0) ShowLosePanel(hideOperation);
                else ShowRestartPanel(hideOperation);
                return nullptr;
            case ResultScreenType::Undefined:
                // Leaves only the switch; the loop then takes the next item.
                break;
        }
    }
}

template <class T>
void ResultScreenControllerBase::ShowStepPanel(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                                               const HideModuleOperationPtr& hideOperation) {
    // The show action is held by the panel or the hide operation and may run after this controller
    // is gone; the guard, captured by value, turns it into a no-op then.
    const engine::LifetimeGuard alive(this);
    auto onShow = [this, alive] {
        if (alive.Alive()) OnShowPanel();
    };
    if (hideOperation) hideOperation->AndShowPanel<T>(data, m_container, onShow, false);
    else if (m_uiManager) m_uiManager->ShowPanel<T>(data, m_container, onShow, false);
}

void ResultScreenControllerBase::ShowResultPanel(HideModuleOperationPtr hideOperation) {
    // Subscribed here and not for the lose or restart panel: only the result panel's start of hide
    // carries the walk to the next item.
    SubscribePanelStartHide();
    ShowStepPanel<ResultPanel>(std::make_shared<UI::Panels::ResultPanelData>(m_args), hideOperation);
}

void ResultScreenControllerBase::ShowLosePanel(HideModuleOperationPtr hideOperation) {
    // With the lose panel switched off, a defeat goes straight to the result panel and keeps the
    // hide operation. Without a config the lose panel is shown.
    if (m_gameCoreConfig && !m_gameCoreConfig->ShowLosePanelOnLose()) {
        ShowResultPanel(std::move(hideOperation));
        return;
    }
    auto data = std::make_shared<UI::Panels::LosePanelData>();
    const engine::LifetimeGuard alive(this);
    // Leaving the lose panel does not take the next item; it opens the result panel, whose hide
    // then continues the walk. No hide operation is passed, because the one given to this method
    // belongs to the lose panel's own show.
    data->EventReturnToMenu = [this, alive] {
        if (alive.Alive()) ShowResultPanel(nullptr);
    };
    ShowLosePanelOf(data, hideOperation);
}

void ResultScreenControllerBase::ShowRestartPanel(HideModuleOperationPtr hideOperation) {
    auto data = std::make_shared<UI::Panels::RestartPanelData>();
    const engine::LifetimeGuard alive(this);
    data->EventReturnToMenu = [this, alive] {
        if (alive.Alive()) ShowResultPanel(nullptr);
    };
    ShowStepPanel<UI::Panels::RestartPanel>(data, hideOperation);
}

// The show action of every step panel: the loading screen is taken away once the panel is there to
// be seen.
void ResultScreenControllerBase::OnShowPanel() {
    if (!m_hideLoadingOperationFactory) return;
    std::shared_ptr<HideLoadingOperation> operation = m_hideLoadingOperationFactory->Create();
    if (!operation) return;
    // Stored before Execute, because the operation may complete inside that call. Storing it
    // afterwards would keep a finished operation.
    m_hideLoading = operation;
    const engine::LifetimeGuard alive(this);
    operation->AddCompleted([this, alive](ICommand& done, bool) {
        // A second panel may have replaced the stored operation meanwhile; comparing addresses
        // keeps an older completion from releasing the newer one.
        if (alive.Alive() && m_hideLoading.get() == &done) m_hideLoading.reset();
    });
    operation->Execute();
}

void ResultScreenControllerBase::SubscribePanelStartHide() {
    if (!m_signalBus) return;
    m_signalBus->Unsubscribe(m_panelStartHideToken);
    m_panelStartHideToken =
        m_signalBus->Subscribe<StartHidePanelSignal>(this, [this](const StartHidePanelSignal& s) { OnPanelStartHide(s); });
}

void ResultScreenControllerBase::WatchModuleShow(const CommandPtr& operation) {
    // The raw pointer serves only as an identity to compare with and is not dereferenced, so it
    // does not keep the operation alive.
    m_moduleShow = operation.get();
    const engine::LifetimeGuard alive(this);
    operation->AddCompleted([this, alive](ICommand& done, bool result) {
        // Success needs no action, since the module's hide will move the walk on. A failure counts
        // only while this operation is still the awaited one; after the module began to hide, or
        // the walk ended, the pointer is null and a late failure is ignored.
        if (!alive.Alive() || result || m_moduleShow != &done) return;
        OnModuleShowFailed();
    });
}

void ResultScreenControllerBase::OnModuleShowFailed() {
    // A module whose show started and then failed (its template or scenes would not load) never hides, so
    // its hide cannot move the walk on: it is skipped here instead.
    m_moduleShow = nullptr;
    const std::string name = m_currentResultScreenItem ? m_currentResultScreenItem->ToString() : std::string("?");
    engine::log::Warning("ResultScreenController: " + name + " could not be shown; the walk goes on without it.");
    if (m_signalBus) m_signalBus->Unsubscribe(m_moduleHideToken);
    m_moduleHideToken = {};
    ShowNextScreen(nullptr);
}

void ResultScreenControllerBase::OnStartModuleHide(const HideModuleSignal& signal) {
    // Other modules may hide during the walk; only the current item's module moves it on.
    if (!m_currentResultScreenItem || signal.ModuleName != m_currentResultScreenItem->m_moduleName) return;
    m_moduleShow = nullptr;
    // Released before ShowNextScreen, which may store a new token for the next module; clearing
    // afterwards would drop that new subscription. The same order is used in the other hide
    // handlers.
    m_signalBus->Unsubscribe(m_moduleHideToken);
    m_moduleHideToken = {};
    // The running hide is handed over, so the next module or result-step panel can be shown as
    // part of it.
    ShowNextScreen(signal.Operation);
}

void ResultScreenControllerBase::OnPanelStartHide(const StartHidePanelSignal& signal) {
    if (!dynamic_cast<ResultPanel*>(signal.Panel())) return;
    // The result panel is hidden again further down once a module is up. With this subscription
    // still active, that second hide would take another item from the queue.
    m_signalBus->Unsubscribe(m_panelStartHideToken);
    m_panelStartHideToken = {};
    CommandPtr operation = ShowNextScreen(nullptr);
    // Null means that a UI panel or result step is showing or the walk has ended, so the hide in
    // progress is left alone.
    if (!operation) return;
    // The result panel stays until the module is up, so the screen is never empty in between.
    if (signal.Command()) signal.Command()->Cancel();
    m_moduleShowBehindResult = operation;
    const engine::LifetimeGuard alive(this);
    // Runs for a failed show as well as a successful one, so the postponed hide of the result
    // panel is carried out in both cases.
    operation->AddCompleted([this, alive](ICommand& done, bool) {
        if (!alive.Alive()) return;
        if (m_moduleShowBehindResult.get() == &done) m_moduleShowBehindResult.reset();
        // A walk that ended meanwhile (a failed show with nothing after it) has hidden the panel already.
        if (m_uiManager && m_uiManager->IsShow<ResultPanel>()) m_uiManager->HidePanel<ResultPanel>();
    });
}

void ResultScreenControllerBase::OnUiPanelHide(Korvo::Core::UI::UIPanel* panel) {
    // The panel is destroyed by now; its object stays readable until the end of the frame.
    if (!panel || !m_currentResultScreenItem) return;
    const std::optional<std::string> panelId = m_currentResultScreenItem->m_panelReference.PanelId();
    // The event reports every panel the manager hides; those with another id than the current
    // item's are ignored.
    if (!panelId || panel->PanelId() != *panelId) return;
    if (m_uiManager && m_panelHideToken) m_uiManager->EventPanelHide.RemoveListener(m_panelHideToken);
    m_panelHideToken = 0;
    // Ends the walk even when items are still queued.
    if (EndsWalk(*panel)) {
        EndWalk();
        return;
    }
    ShowNextScreen(nullptr);
}

// Restart and return requests stop at Hide. EndWalk would call OnReturnToMenu as well, which is
// wrong for a restart and a repeat for a return already requested.
void ResultScreenControllerBase::OnRequestLevelRestart() { Hide(); }
void ResultScreenControllerBase::OnRequestReturnToMenuEvent() { Hide(); }

void ResultScreenControllerBase::EndWalk() {
    // Hide comes first because it removes the walk's own return-to-menu callback, so an event
    // raised by OnReturnToMenu does not come back here.
    Hide();
    if (m_levelExit) m_levelExit->OnReturnToMenu();
}

void ResultScreenControllerBase::Hide() {
    // The walk is over before the result panel goes: its start-of-hide signal must not show the next item.
    m_screenQueue.clear();
    m_currentResultScreenItem.reset();
    // The loading and module operations still held are not touched here; their completion
    // callbacks release them.
    UnsubscribeAll();
    m_walking = false;
    if (m_uiManager && m_uiManager->IsShow<ResultPanel>()) m_uiManager->HidePanel<ResultPanel>();
}

// Clears each token after its removal, so Show and Hide can both call this whatever part of the
// walk had been set up.
void ResultScreenControllerBase::UnsubscribeAll() {
    if (m_uiManager && m_panelHideToken) m_uiManager->EventPanelHide.RemoveListener(m_panelHideToken);
    m_panelHideToken = 0;
    if (m_levelExit && m_returnToken) m_levelExit->OnReturnToMenuEvent().Remove(m_returnToken);
    m_returnToken = 0;
    if (m_levelResult && m_restartToken) m_levelResult->OnLevelRestartEvent().Remove(m_restartToken);
    m_restartToken = 0;
    if (m_signalBus) {
        m_signalBus->Unsubscribe(m_panelStartHideToken);
        // A finished walk must never go on from a module hidden later in another state.
        m_signalBus->Unsubscribe(m_moduleHideToken);
    }
    m_panelStartHideToken = {};
    m_moduleHideToken = {};
    // Makes WatchModuleShow's callback ignore a show that fails after the walk is over.
    m_moduleShow = nullptr;
}

}  // namespace detail

// ---- CustomResultScreenController ----

void CustomResultScreenController::Describe(engine::TypeBuilder<CustomResultScreenController>& t) {
    t.Name("Korvo.ResultScreen.CustomResultScreenController");
    DescribeParts(t);
    t.Inject(&CustomResultScreenController::LevelLoader);
    t.Inject(&CustomResultScreenController::GameDataModel);
}

// The order of checks matters. A choose-person level skips the panel at once, and a level that is
// not a custom level shows it whatever the result. Of the remaining custom levels, a won non-bonus
// level shows the panel unless IsAllOpened is set.
bool CustomResultScreenController::SkipUiPanel() const {
    namespace Kinds = Korvo::GameCore::Gameplay::LevelKinds;
    const engine::Component* level = LevelLoader ? static_cast<const engine::Component*>(LevelLoader->CurrentLevel()) : nullptr;
    if (Kinds::IsA(level, Kinds::kChoosePersonLevelInfo)) return true;
    if (!Kinds::IsA(level, Kinds::kAbstractCustomLevelInfo)) return false;
    // Missing game data counts as not all opened, so it does not cause a skip by itself.
    const bool allOpened = GameDataModel && GameDataModel->Data() && GameDataModel->Data()->IsAllOpened;
    const bool won = Kinds::LevelWon(level, Args() && Args()->IsWin);
    return Kinds::IsA(level, Kinds::kBonusLevelInfo) || !won || allOpened;
}

bool CustomResultScreenController::EndsWalk(const Korvo::Core::UI::UIPanel& panel) const {
    // The panel class is looked up by its registered name, so this file needs no header for it.
    // When the name is not registered, no panel ends the walk early.
    const engine::TypeInfo* gift = engine::TypeRegistry::Instance().Find(kBonusLevelGiftPanel);
    return gift && panel.Type() && panel.Type()->IsA(*gift);
}

// Only the panel class differs between the controllers; the base has already put the
// return-to-menu callback into the data.
void CustomResultScreenController::ShowLosePanelOf(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                                                   const HideModuleOperationPtr& hideOperation) {
    ShowStepPanel<UI::Panels::CustomLosePanel>(data, hideOperation);
}

// ---- ResultScreenController ----

void ResultScreenController::Describe(engine::TypeBuilder<ResultScreenController>& t) {
    t.Name("Korvo.ResultScreen.ResultScreenController");
    DescribeParts(t);
    t.Inject(&ResultScreenController::User);
}

void ResultScreenController::ShowLosePanelOf(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                                             const HideModuleOperationPtr& hideOperation) {
    ShowStepPanel<UI::Panels::LosePanel>(data, hideOperation);
}

}  // namespace Korvo::ResultScreen
