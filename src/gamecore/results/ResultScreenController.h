#pragma once
// The result-screen sequence: after a level it walks the configured result items in order (the result step,
// modules by name, UI panels by reference), each shown when the screen before it goes, and then returns to
// the menu. A restart or a return to the menu raised while it walks (by the lose panel, for instance) stops it.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/ListenerList.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/interfaces/CallbackList.h"
#include "gamecore/interfaces/GameCoreInterfaces.h"

namespace Korvo::Core::Platform::Commands {
class ICommand;
}
namespace Korvo::Core::UI {
class UIManager;
class UIPanel;
}  // namespace Korvo::Core::UI
namespace Korvo::Modules::Core::Ui::Scripts::Signals {
class StartHidePanelSignal;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Operations {
class HideLoadingOperation;
class HideModuleOperation;
}  // namespace Modules::Core::Modules::Scripts::Operations
namespace Modules::Core::Modules::Scripts::Signals {
struct HideModuleSignal;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::GameCore::Gameplay {
class LevelLoader;
namespace Interfaces {
class ILevelExit;
class ILevelResult;
}  // namespace Interfaces
}  // namespace Korvo::GameCore::Gameplay

namespace Korvo::ResultScreen {

namespace detail {

/// The walk both controllers share; the differences are the three virtual steps at the bottom.
class ResultScreenControllerBase : public Korvo::GameCore::Main::IResultScreenController, public engine::TrackedObject {
public:
    using ResultScreenItem = Korvo::GameCore::Model::GameCoreConfig::ResultScreenItem;
    using HideModuleOperationPtr = std::shared_ptr<::Modules::Core::Modules::Scripts::Operations::HideModuleOperation>;
    using CommandPtr = std::shared_ptr<Korvo::Core::Platform::Commands::ICommand>;

    /// The class name of the gift panel whose hide ends the walk.
    static constexpr const char* kBonusLevelGiftPanel = "UI.Panels.BonusLevelGiftPanel";

    ResultScreenControllerBase() = default;
    ~ResultScreenControllerBase() override;

    /// Starts a walk over the config's items (an Undefined item is left out). The subscriptions of a walk
    /// still running are dropped first, so no handler runs twice.
    void Show(engine::Container& container, const Korvo::GameCore::Gameplay::SessionArgsPtr& args) override;
    /// Shows the next eligible item. Returns the operation that carries a module's show (a new show, or the
    /// module hide `hideOperation` it was chained to); null for every other item and at the end of the list.
    CommandPtr ShowNextScreen(HideModuleOperationPtr hideOperation);
    /// The three screens of the result step; with a hide operation the panel shows as part of that hide.
    virtual void ShowResultPanel(HideModuleOperationPtr hideOperation = nullptr);
    virtual void ShowLosePanel(HideModuleOperationPtr hideOperation = nullptr);
    virtual void ShowRestartPanel(HideModuleOperationPtr hideOperation = nullptr);
    /// Ends the walk: hides the result panel when it is shown, empties the queue, forgets the current item and
    /// drops every subscription of the walk.
    void Hide();

    /// True from Show until the walk ends.
    bool IsWalking() const { return m_walking; }
    /// The item being shown; empty after an item that was not eligible and after the walk.
    const std::optional<ResultScreenItem>& CurrentItem() const { return m_currentResultScreenItem; }
    std::size_t QueuedItems() const { return m_screenQueue.size(); }

protected:
    template <class T>
    static void DescribeParts(engine::TypeBuilder<T>& t);

    /// A UI-panel item that may be eligible is skipped (the game's rule; the library shows every one).
    virtual bool SkipUiPanel() const { return false; }
    /// The hidden panel of the current UI-panel item ends the walk.
    virtual bool EndsWalk(const Korvo::Core::UI::UIPanel&) const { return false; }
    /// Shows the lose panel of the result step with `data`.
    virtual void ShowLosePanelOf(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                                 const HideModuleOperationPtr& hideOperation) = 0;

    /// Shows panel class T through the hide operation or the panel manager, with OnShowPanel as the show action.
    template <class T>
    void ShowStepPanel(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data, const HideModuleOperationPtr& hideOperation);

    const Korvo::GameCore::Gameplay::SessionArgsPtr& Args() const { return m_args; }

private:
    void OnRequestLevelRestart();
    void OnRequestReturnToMenuEvent();
    void OnStartModuleHide(const ::Modules::Core::Modules::Scripts::Signals::HideModuleSignal& signal);
    void OnPanelStartHide(const Korvo::Modules::Core::Ui::Scripts::Signals::StartHidePanelSignal& signal);
    void OnUiPanelHide(Korvo::Core::UI::UIPanel* panel);
    void OnShowPanel();
    /// Follows the show of the current module item: a show that fails skips the item.
    void WatchModuleShow(const CommandPtr& operation);
    void OnModuleShowFailed();
    /// Hide, then ILevelExit::OnReturnToMenu.
    void EndWalk();
    void SubscribePanelStartHide();
    void UnsubscribeAll();

    std::deque<ResultScreenItem> m_screenQueue;
    std::optional<ResultScreenItem> m_currentResultScreenItem;
    std::map<std::string, std::string> m_panelsIdsDictionary;  // nothing reads it
    Korvo::GameCore::Gameplay::Interfaces::ILevelExit* m_levelExit = nullptr;       // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* m_levelResult = nullptr;   // injected
    Korvo::GameCore::Model::GameCoreConfig* m_gameCoreConfig = nullptr;             // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    engine::SignalBus* m_signalBus = nullptr;                                       // injected
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                         // injected
    engine::Factory<::Modules::Core::Modules::Scripts::Operations::HideLoadingOperation>* m_hideLoadingOperationFactory =
        nullptr;  // injected
    engine::Container* m_container = nullptr;
    Korvo::GameCore::Gameplay::SessionArgsPtr m_args;

    bool m_walking = false;
    Korvo::GameCore::Gameplay::CallbackToken m_restartToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_returnToken = 0;
    engine::SignalToken m_moduleHideToken;
    engine::SignalToken m_panelStartHideToken;
    engine::ListenerToken m_panelHideToken = 0;
    // Operations kept alive until they complete.
    std::shared_ptr<::Modules::Core::Modules::Scripts::Operations::HideLoadingOperation> m_hideLoading;
    CommandPtr m_moduleShowBehindResult;
    // The operation carrying the current module item's show, until the module starts to hide or the walk ends.
    const Korvo::Core::Platform::Commands::ICommand* m_moduleShow = nullptr;
};

}  // namespace detail

/// The game's controller: UI-panel items are skipped after a lost level, on bonus and choose-person levels
/// and while every stars-bag gift is taken; a hidden BonusLevelGiftPanel ends the walk; the lose panel is the
/// game's CustomLosePanel.
class CustomResultScreenController final : public detail::ResultScreenControllerBase {
public:
    static void Describe(engine::TypeBuilder<CustomResultScreenController>& t);

protected:
    bool SkipUiPanel() const override;
    bool EndsWalk(const Korvo::Core::UI::UIPanel& panel) const override;
    void ShowLosePanelOf(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                         const HideModuleOperationPtr& hideOperation) override;

private:
    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> LevelLoader;  // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
};

/// The library's controller: every eligible UI panel shows, and the library LosePanel.
class ResultScreenController final : public detail::ResultScreenControllerBase {
public:
    static void Describe(engine::TypeBuilder<ResultScreenController>& t);

protected:
    void ShowLosePanelOf(const std::shared_ptr<Korvo::Core::UI::UIPanelData>& data,
                         const HideModuleOperationPtr& hideOperation) override;

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;  // injected; nothing reads it
};

}  // namespace Korvo::ResultScreen
