#pragma once
// The one panel manager of the run: shows, updates and hides panels by template GUID or by panel class through
// panel commands, keeps the registry of shown panels and one canvas layer per sort order, and ticks every
// registered panel once per frame.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "framework/ui/commands/ChangePanelCommand.h"
#include "framework/ui/commands/HidePanelCommand.h"
#include "framework/ui/commands/LoadPanelCommand.h"
#include "framework/ui/commands/PanelCommand.h"
#include "framework/ui/commands/ShowPanelCommand.h"
#include "framework/ui/commands/UnloadPanelCommand.h"
#include "framework/ui/commands/UpdatePanelCommand.h"

namespace engine {
class Container;
class SceneObject;
class SignalBus;
class Transform;
}  // namespace engine

namespace Korvo::Core::UI {

namespace detail {
/// Logs and throws std::invalid_argument("Name null for type <type>").
[[noreturn]] void ThrowNameNull(const std::type_info& type);
/// Logs and throws std::out_of_range for a panel class the table does not name.
[[noreturn]] void ThrowNotInTable(const std::string& fullName);
}  // namespace detail

/// Bound in the project container (single, made from its template on first use); lives for the whole run. Every
/// operation returns at once; the command it makes starts on the next frame.
class UIManager : public engine::Component {
public:
    using PanelCommand = Korvo::Modules::Core::Ui::Scripts::Commands::PanelCommand;
    using PanelCommandPtr = std::shared_ptr<PanelCommand>;

    UIManager();
    ~UIManager() override;

    static void Describe(engine::TypeBuilder<UIManager>& t);

    /// After a show through ShowPanel completed and registered the panel.
    engine::ListenerList<UIPanel*> EventPanelShow;
    /// After a ChangePanel completed, with the panel that was replaced.
    engine::ListenerList<UIPanel*> EventPanelChange;
    /// After a hide through HidePanel completed (the panel is destroyed by then: compare, don't use).
    engine::ListenerList<UIPanel*> EventPanelHide;

    // ---- Operations by panel class (T is described; its full name is looked up in the panel table) ----

    template <class T>
    PanelCommandPtr ShowPanel(UIPanelDataPtr data = nullptr, engine::Container* injectContainer = nullptr,
                              std::function<void()> showAction = nullptr, bool showInstant = false) {
        return ShowPanel(GetGuidByPanelType<T>(), std::move(data), injectContainer, std::move(showAction),
                         showInstant);
    }
    template <class T>
    void HidePanel(std::function<void()> hideAction = nullptr, bool hideInstant = false) {
        HidePanel(GetGuidByPanelType<T>(), std::move(hideAction), hideInstant);
    }
    /// When T's GUID is registered, hands its panel `data` (next frame); otherwise nothing.
    template <class T>
    void UpdatePanel(UIPanelDataPtr data = nullptr) {
        UpdatePanel(GetGuidByPanelType<T>(), std::move(data));
    }
    /// Replaces the registered panel of T1 by a new panel of T2; nothing when T1 is not registered.
    template <class T1, class T2>
    void ChangePanel(UIPanelDataPtr data, engine::Container* injectContainer, std::function<void()> changeAction,
                     bool changeInstance) {
        ChangePanel(GetGuidByPanelType<T1>(), GetGuidByPanelType<T2>(), std::move(data), injectContainer,
                    std::move(changeAction), changeInstance);
    }
    /// True when T's GUID is registered and its panel's state is Show.
    template <class T>
    bool IsShow() const {
        return IsShow(GetGuidByPanelType<T>());
    }
    /// The first registered panel (registry order) that is a T, derived classes included; nullptr when none.
    template <class T>
    T* TryGetPanel() const {
        for (const auto& [guid, panel] : m_panels)
            if (auto* typed = dynamic_cast<T*>(panel.Get())) return typed;
        return nullptr;
    }
    /// The registered panel of that GUID when it is a T; nullptr otherwise.
    template <class T>
    T* TryGetPanel(const std::string& panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }

    // ---- Operations by template GUID ----

    /// Shown already: an update with `data` (no show animation, no showAction, no EventPanelShow). A show of the
    /// GUID in progress: that command (this call's arguments are dropped). Otherwise a new show; on success the
    /// panel is registered, then `showAction` runs and EventPanelShow is raised. A null container means
    /// Container().
    PanelCommandPtr ShowPanel(const std::string& panelGuid, UIPanelDataPtr data = nullptr,
                              engine::Container* injectContainer = nullptr, std::function<void()> showAction = nullptr,
                              bool showInstant = false);
    /// Nothing while the registered panel is hiding; a show of the GUID in progress is cancelled; nothing when the
    /// GUID is not registered; otherwise starts a hide and fires StartHidePanelSignal (a handler may cancel it).
    /// `hideAction` runs once the panel is hidden, destroyed and unregistered.
    void HidePanel(const std::string& panelGuid, std::function<void()> hideAction = nullptr, bool hideInstant = false);
    /// When the GUID is registered, hands its panel `data` on the next frame; otherwise nothing.
    void UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data = nullptr);
    void ChangePanel(const std::string& hiddenGuid, const std::string& shownGuid, UIPanelDataPtr data,
                     engine::Container* injectContainer, std::function<void()> changeAction, bool changeInstance);
    /// Loads the template without showing it; `onLoadAction` gets the result. The command is not registered.
    void LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction = nullptr);
    bool IsShow(const std::string& panelGuid) const;
    /// The registered panel of that GUID; nullptr when none.
    UIPanel* TryGetPanel(const std::string& panelGuid) const;

    // ---- Layers (used by the panel commands) ----

    /// The layer of that sort order, made from the layer template when missing; nullptr (error in the log)
    /// when the template is missing or broken.
    PanelLayer* GetOrCreateLayer(int order);
    /// Destroys the layer when it holds no panel and forgets its order; otherwise nothing.
    void TryDestroyLayer(PanelLayer* layer);
    /// The layer of that order; nullptr when there is none.
    PanelLayer* FindLayer(int order) const;
    std::size_t LayerCount() const { return m_layers.size(); }

    /// The camera object that renders the UI (set in the template); nullptr when none.
    engine::SceneObject* UiCamera() const { return m_uiCamera.Get(); }
    /// The container panels and layers are instantiated with by default: the one that made the manager (the
    /// project container).
    engine::Container* Container() const { return m_container; }

    // ---- Internal (public for the commands and for tests) ----

    /// Builds the panel table (run by the container right after injection). Until it has run (the container
    /// skips it when a required member is missing) every operation logs an error and does nothing.
    void Initialize();
    /// The panel table Initialize builds: the tables merged in order, the first that names a class winning; the
    /// framework's own table when there is none.
    static PanelGuidMap MergePanelTables(const UIPanelsGuidProviders& tables);
    /// Adds the command to the in-progress list until it completes (with any result).
    void RegisterCommand(const PanelCommandPtr& command);
    /// The GUID of T's template. A class the table lacks is looked up in the framework's own table (with a
    /// warning once per class); throws (a programming error) when T has no full name or neither table names it.
    template <class T>
    std::string GetGuidByPanelType() const {
        std::string fullName;
        if constexpr (engine::Described<T>) fullName = engine::TypeOf<T>().FullName();
        if (fullName.empty()) detail::ThrowNameNull(typeid(T));
        auto it = m_panelGuids.find(fullName);
        if (it == m_panelGuids.end()) return FrameworkGuid(fullName);
        return it->second;
    }
    /// Unloads the registered panel of the GUID (only at destruction).
    void UnloadPanel(const std::string& panelGuid);
    const PanelGuidMap& PanelGuids() const { return m_panelGuids; }
    const std::vector<PanelCommandPtr>& CommandsInProgress() const { return m_commandsInProgress; }
    /// The registered GUIDs in registry order.
    std::vector<std::string> RegisteredGuids() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Registry = std::vector<std::pair<std::string, engine::Handle<UIPanel>>>;

    PanelLayer* CreateLayer(int order);
    /// True once initialised; otherwise logs that `operation` on the GUID does nothing.
    bool Usable(const char* operation, const std::string& panelGuid) const;
    /// Hides the panel of `show` once that show completes true.
    void HideAfterShow(const std::shared_ptr<Korvo::Modules::Core::Ui::Scripts::Commands::ShowPanelCommand>& show,
                       const std::string& panelGuid, std::function<void()> hideAction, bool hideInstant);
    /// The framework table's GUID of a class the panel table lacks; throws when that table lacks it too.
    std::string FrameworkGuid(const std::string& fullName) const;
    Registry::iterator FindRegistered(const std::string& panelGuid);
    Registry::const_iterator FindRegistered(const std::string& panelGuid) const;
    void Register(const std::string& panelGuid, UIPanel* panel);
    /// Removes the GUID's entry only while it still holds `panel`.
    void Unregister(const std::string& panelGuid, const UIPanel* panel);
    template <class C>
    std::shared_ptr<C> FindInProgress(const std::string& panelGuid) const {
        for (const auto& command : m_commandsInProgress)
            if (command->PanelId() == panelGuid)
                if (auto typed = std::dynamic_pointer_cast<C>(command)) return typed;
        return nullptr;
    }

    engine::Handle<engine::SceneObject> m_uiCamera;
    std::vector<std::string> m_startPanels;
    engine::Handle<engine::SceneObject> m_layersRoot;
    engine::AssetRef<engine::TemplateAsset> m_panelLayerTemplate;
    std::map<int, engine::Handle<PanelLayer>> m_layers;
    Registry m_panels;
    std::vector<PanelCommandPtr> m_commandsInProgress;
    PanelGuidMap m_panelGuids;
    mutable std::set<std::string, std::less<>> m_frameworkGuidWarned;  // classes found in the framework's table
    engine::Container* m_container = nullptr;
    UIPanelsGuidProviders* m_panelTables = nullptr;
    bool m_initialised = false;
    Korvo::Modules::Core::Ui::Scripts::Commands::LoadPanelCommand::Factory* m_loadPanelCommandFactory = nullptr;
    Korvo::Modules::Core::Ui::Scripts::Commands::ShowPanelCommand::Factory* m_showPanelCommandFactory = nullptr;
    Korvo::Modules::Core::Ui::Scripts::Commands::HidePanelCommand::Factory* m_hidePanelCommandFactory = nullptr;
    Korvo::Modules::Core::Ui::Scripts::Commands::UnloadPanelCommand::Factory* m_unloadPanelCommandFactory = nullptr;
    Korvo::Modules::Core::Ui::Scripts::Commands::ChangePanelCommand::Factory* m_changePanelCommandFactory = nullptr;
    Korvo::Modules::Core::Ui::Scripts::Commands::UpdatePanelCommand::Factory* m_updatePanelCommandFactory = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
};

}  // namespace Korvo::Core::UI
