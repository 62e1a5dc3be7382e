/*
 * Shows, hides, changes and unloads panels by GUID, keeping at most one registered panel for a
 * GUID. An operation typically makes a command from an injected factory, adds its completion
 * handlers, puts it in the in-progress list and then executes it. The registry changes when the
 * command reports back, not when the request is made, and handlers are added before Execute so
 * that a command completing inside it is handled too. Handlers that touch the manager check a
 * lifetime guard first. Layers are kept separately, by sort order, and made on demand.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "framework/ui/signals/PanelSignals.h"
#include "framework/utils/TypeText.h"

namespace Korvo::Core::UI {

namespace Commands = Korvo::Modules::Core::Ui::Scripts::Commands;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Modules::Core::Ui::Scripts::Signals::StartHidePanelSignal;

namespace detail {

// Logs before throwing, so the text is in the log even where a caller catches the exception. Like
// ThrowNotInTable, it does not return.
void ThrowNameNull(const std::type_info& type) {
    const std::string text = "Name null for type " + Utils::FullTypeName(type);
    engine::log::Error(text);
    throw std::invalid_argument(text);
}

void ThrowNotInTable(const std::string& fullName) {
    const std::string text = "The given key '" + fullName + "' was not present in the panel table.";
    engine::log::Error(text);
    throw std::out_of_range(text);
}

}  // namespace detail

// Asks for the update tick, on which Update passes Tick on to the registered panels.
UIManager::UIManager() { SetTicks(engine::kTickUpdate); }

UIManager::~UIManager() = default;

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Name("Korvo.Core.UI.UIManager").Base<engine::Component>();
    t.Field("m_uiCamera", &UIManager::m_uiCamera);
    t.Field("m_startPanels", &UIManager::m_startPanels);
    t.Field("m_layersRoot", &UIManager::m_layersRoot);
    t.Field("m_panelLayerTemplate", &UIManager::m_panelLayerTemplate);
    t.Inject(&UIManager::m_loadPanelCommandFactory);
    t.Inject(&UIManager::m_showPanelCommandFactory);
    t.Inject(&UIManager::m_hidePanelCommandFactory);
    t.Inject(&UIManager::m_unloadPanelCommandFactory);
    t.Inject(&UIManager::m_changePanelCommandFactory);
    t.Inject(&UIManager::m_updatePanelCommandFactory);
    t.Inject(&UIManager::m_signalBus);
    t.Inject(&UIManager::m_container);
    t.Inject(&UIManager::m_panelTables);
    // Initialize reads the injected m_panelTables, so it has to run after the injections listed
    // above.
    t.Init(&UIManager::Initialize);
}

// The flag is set last, so operations are refused until the GUID table is ready.
void UIManager::Initialize() {
    m_panelGuids = MergePanelTables(*m_panelTables);
    m_initialised = true;
}

// With no provider the framework's own table is used whole; with one or more it is not mixed in.
// If the first maps A to g1 and the second maps A to g2 and B to g3, the result holds A with g1
// and B with g3.
PanelGuidMap UIManager::MergePanelTables(const UIPanelsGuidProviders& tables) {
    const auto& providers = tables.Providers();
    if (providers.empty()) return Dizo::UI::UIPanels::Panels;
    PanelGuidMap merged;
    // The first table that names a class wins; later duplicates are dropped.
    for (const auto& provider : providers)
        for (const auto& [fullName, guid] : *provider.panels) merged.try_emplace(fullName, guid);
    return merged;
}

// Guards the operations that need injected members. Callers stop on false, so a failed injection
// shows as a log line naming the operation and not as a null dereference in it.
bool UIManager::Usable(const char* operation, const std::string& panelGuid) const {
    if (m_initialised) return true;
    // The container said which member was missing when it skipped Initialize.
    engine::log::Error(engine::Format(
        "ERROR: UIManager: {0}('{1}'): the panel manager is not initialised; nothing is done.", operation, panelGuid));
    return false;
}

std::string UIManager::FrameworkGuid(const std::string& fullName) const {
    // The game's table leaves out framework panels the game never shows by class itself (the library coins
    // panel); the framework's table still names their templates.
    const PanelGuidMap& framework = Dizo::UI::UIPanels::Panels;
    auto it = framework.find(fullName);
    if (it == framework.end()) detail::ThrowNotInTable(fullName);
    // insert reports true for a name not yet in the set, so the warning comes once per class
    // however often its GUID is asked for.
    if (m_frameworkGuidWarned.insert(fullName).second)
        engine::log::Warning(engine::Format(
            "UIManager: the panel table has no entry for '{0}'; the framework's table gives its template '{1}'.",
            fullName, it->second));
    return it->second;
}

// ---- Registry ----

UIManager::Registry::iterator UIManager::FindRegistered(const std::string& panelGuid) {
    // A linear search, as the registry is a sequence of pairs in the order of registration.
    // OnDestroy needs that order to unload in reverse.
    return std::find_if(m_panels.begin(), m_panels.end(), [&](const auto& e) { return e.first == panelGuid; });
}

UIManager::Registry::const_iterator UIManager::FindRegistered(const std::string& panelGuid) const {
    return std::find_if(m_panels.begin(), m_panels.end(), [&](const auto& e) { return e.first == panelGuid; });
}

// Keeps one entry for a GUID. A replaced panel is merely forgotten, not unloaded, and the new one
// takes over its place in the order.
void UIManager::Register(const std::string& panelGuid, UIPanel* panel) {
    auto it = FindRegistered(panelGuid);
    if (it != m_panels.end()) {
        it->second = panel;
    } else {
        m_panels.emplace_back(panelGuid, panel);
    }
}

// The address is compared without asking whether the panel still lives, because this also runs for
// panels that have been unloaded or destroyed.
void UIManager::Unregister(const std::string& panelGuid, const UIPanel* panel) {
    auto it = FindRegistered(panelGuid);
    // A panel shown again while this one was hiding owns the entry now.
    if (it != m_panels.end() && it->second.RawUnchecked() == panel) m_panels.erase(it);
}

std::vector<std::string> UIManager::RegisteredGuids() const {
    std::vector<std::string> guids;
    guids.reserve(m_panels.size());
    for (const auto& [guid, panel] : m_panels) guids.push_back(guid);
    return guids;
}

// A registered panel in another state, such as one on its way out, gives false; ShowPanel then
// starts a new show and not an update.
bool UIManager::IsShow(const std::string& panelGuid) const {
    const UIPanel* panel = TryGetPanel(panelGuid);
    return panel && panel->State() == UIPanel::PanelState::Show;
}

// Null both for an unknown GUID and for an entry whose panel has been destroyed.
UIPanel* UIManager::TryGetPanel(const std::string& panelGuid) const {
    auto it = FindRegistered(panelGuid);
    return it == m_panels.end() ? nullptr : it->second.Get();
}

// The list shares ownership of the command until it completes, with either result. Call this
// before Execute, so that the handler is in place when the command completes.
void UIManager::RegisterCommand(const PanelCommandPtr& command) {
    if (!command) return;
    m_commandsInProgress.push_back(command);
    const engine::LifetimeGuard alive(this);
    // The pointer serves to recognise the entry and is not dereferenced. Capturing the shared
    // pointer would make the command own itself through its handler.
    const PanelCommand* raw = command.get();
    command->AddCompleted([this, alive, raw](ICommand&, bool) {
        if (!alive.Alive()) return;
        auto it = std::find_if(m_commandsInProgress.begin(), m_commandsInProgress.end(),
                               [raw](const auto& c) { return c.get() == raw; });
        if (it != m_commandsInProgress.end()) m_commandsInProgress.erase(it);
    });
}

// ---- Operations ----

UIManager::PanelCommandPtr UIManager::ShowPanel(const std::string& panelGuid, UIPanelDataPtr data,
                                                engine::Container* injectContainer, std::function<void()> showAction,
                                                bool showInstant) {
    if (!Usable("ShowPanel", panelGuid)) return nullptr;
    // The panel is on screen already, so the data goes to it through an update. On this path
    // showAction is not called and EventPanelShow is not raised.
    if (IsShow(panelGuid)) {
        std::shared_ptr<Commands::UpdatePanelCommand> update =
            m_updatePanelCommandFactory->Create(TryGetPanel(panelGuid), std::move(data));
        RegisterCommand(update);
        update->Execute();
        return update;
    }
    // A second show during the first joins it: the caller gets the running command, and the new
    // data and showAction are dropped.
    if (auto inProgress = FindInProgress<Commands::ShowPanelCommand>(panelGuid)) return inProgress;
    std::shared_ptr<Commands::ShowPanelCommand> show = m_showPanelCommandFactory->Create(
        panelGuid, UiCamera(), std::move(data), injectContainer ? injectContainer : m_container, showInstant);
    const engine::LifetimeGuard alive(this);
    // Weak, so that the handler does not keep its own command alive.
    std::weak_ptr<Commands::ShowPanelCommand> weak = show;
    // Subscribed before RegisterCommand: the registry holds the panel by the time the command leaves the list.
    show->AddCompleted([this, alive, weak, panelGuid, showAction = std::move(showAction)](ICommand&, bool result) {
        if (!result || !alive.Alive()) return;
        auto command = weak.lock();
        UIPanel* panel = command ? command->Panel() : nullptr;
        if (!panel) return;
        // Registered before the callbacks, so they can already find the panel through the manager.
        Register(panelGuid, panel);
        if (showAction) showAction();
        EventPanelShow.Invoke(panel);
    });
    RegisterCommand(show);
    show->Execute();
    return show;
}

void UIManager::HidePanel(const std::string& panelGuid, std::function<void()> hideAction, bool hideInstant) {
    if (!Usable("HidePanel", panelGuid)) return;
    UIPanel* registered = TryGetPanel(panelGuid);
    // What a running show means depends on the loop below. If the registered panel is being hidden
    // already, the show brings its replacement, which is hidden later; otherwise the show is
    // cancelled.
    auto showing = FindInProgress<Commands::ShowPanelCommand>(panelGuid);
    // Only a hide of the panel the registry holds counts: one shown again during an older hide stays hideable.
    for (const auto& command : m_commandsInProgress) {
        if (command->PanelId() != panelGuid) continue;
        if (!dynamic_cast<Commands::HidePanelCommand*>(command.get())) continue;
        if (!registered || command->Panel() != registered) continue;
        // The old instance is on its way out and a new one is on its way in: hide the new one once its show
        // has completed (and registered it), so it does not stay on screen.
        if (showing) HideAfterShow(showing, panelGuid, std::move(hideAction), hideInstant);
        return;
    }
    // No hide of a registered panel is under way here, so a pending show is cancelled and a
    // registered panel goes on to be hidden. With nothing registered the request ends here and
    // hideAction is not called.
    if (showing) showing->Cancel();
    if (!registered) return;
    std::shared_ptr<Commands::HidePanelCommand> hide = m_hidePanelCommandFactory->Create(registered, hideInstant);
    const engine::LifetimeGuard alive(this);
    // On the unload, not the completion: a hide cancelled after its start completes false at once, but its panel
    // still goes, and then it is unregistered and reported like any other.
    hide->PanelUnloadedEvent.AddListener([this, alive, panelGuid, registered, hideAction = std::move(hideAction)] {
        if (!alive.Alive()) return;
        Unregister(panelGuid, registered);
        if (hideAction) hideAction();
        EventPanelHide.Invoke(registered);
    });
    RegisterCommand(hide);
    hide->Execute();
    // The signal carries the command, so subscribers can follow the hide that was just started.
    m_signalBus->Fire(StartHidePanelSignal(registered, hide));
}

void UIManager::HideAfterShow(const std::shared_ptr<Commands::ShowPanelCommand>& show, const std::string& panelGuid,
                              std::function<void()> hideAction, bool hideInstant) {
    const engine::LifetimeGuard alive(this);
    // Added after the manager's own handlers, so the new panel is registered and the show has left the
    // in-progress list when this runs. A second request while one waits finds the first one's hide in progress.
    show->AddCompleted([this, alive, panelGuid, hideAction = std::move(hideAction), hideInstant](ICommand&,
                                                                                                bool result) mutable {
        // A failed show brings no new panel to hide, so hideAction is not called then. HidePanel
        // looks the GUID up afresh and so finds the panel just registered, not the old one.
        if (result && alive.Alive()) HidePanel(panelGuid, std::move(hideAction), hideInstant);
    });
}

// Accepts a registered panel whatever its state, where ShowPanel updates one in state Show and
// would otherwise start a show. Without a registered panel nothing happens.
void UIManager::UpdatePanel(const std::string& panelGuid, UIPanelDataPtr data) {
    if (!Usable("UpdatePanel", panelGuid)) return;
    UIPanel* panel = TryGetPanel(panelGuid);
    if (!panel) return;
    std::shared_ptr<Commands::UpdatePanelCommand> update = m_updatePanelCommandFactory->Create(panel, std::move(data));
    RegisterCommand(update);
    update->Execute();
}

void UIManager::ChangePanel(const std::string& hiddenGuid, const std::string& shownGuid, UIPanelDataPtr data,
                            engine::Container* injectContainer, std::function<void()> changeAction,
                            bool changeInstance) {
    if (!Usable("ChangePanel", hiddenGuid)) return;
    // A change needs a registered panel to start from; without one, shownGuid is not shown and
    // changeAction is not called.
    UIPanel* hidden = TryGetPanel(hiddenGuid);
    if (!hidden) return;
    std::shared_ptr<Commands::ChangePanelCommand> change = m_changePanelCommandFactory->Create(
        hidden, shownGuid, UiCamera(), std::move(data), injectContainer ? injectContainer : m_container,
        changeInstance);
    const engine::LifetimeGuard alive(this);
    std::weak_ptr<Commands::ChangePanelCommand> weak = change;
    change->AddCompleted([this, alive, weak, hiddenGuid, shownGuid, hidden,
                          changeAction = std::move(changeAction)](ICommand&, bool result) {
        if (!result || !alive.Alive()) return;
        auto command = weak.lock();
        // The new panel is registered before the old one is dropped, so with two different GUIDs
        // changeAction finds both. With the same GUID, Register replaces the entry and Unregister
        // then leaves it alone, because it holds another address. The event passes the hidden
        // panel, not the new one.
        if (UIPanel* shown = command ? command->Panel() : nullptr) Register(shownGuid, shown);
        if (changeAction) changeAction();
        Unregister(hiddenGuid, hidden);
        EventPanelChange.Invoke(hidden);
    });
    RegisterCommand(change);
    change->Execute();
}

void UIManager::LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction) {
    if (!Usable("LoadPanel", panelGuid)) {
        if (onLoadAction) onLoadAction(false);
        return;
    }
    // A load registers no panel and is not put in the in-progress list; its result reaches the
    // caller through onLoadAction, which is called on failure too.
    std::shared_ptr<Commands::LoadPanelCommand> load = m_loadPanelCommandFactory->Create(panelGuid);
    load->AddCompleted([onLoadAction = std::move(onLoadAction)](ICommand&, bool result) {
        if (onLoadAction) onLoadAction(result);
    });
    load->Execute();
}

// The entry goes whatever the command's result, and EventPanelHide is not raised. An uninitialised
// manager is passed over without the log line that Usable writes.
void UIManager::UnloadPanel(const std::string& panelGuid) {
    UIPanel* panel = TryGetPanel(panelGuid);
    if (!panel || !m_initialised) return;
    std::shared_ptr<Commands::UnloadPanelCommand> unload = m_unloadPanelCommandFactory->Create(panel);
    const engine::LifetimeGuard alive(this);
    unload->AddCompleted([this, alive, panelGuid, panel](ICommand&, bool) {
        if (alive.Alive()) Unregister(panelGuid, panel);
    });
    RegisterCommand(unload);
    unload->Execute();
}

// ---- Layers ----

PanelLayer* UIManager::FindLayer(int order) const {
    auto it = m_layers.find(order);
    return it == m_layers.end() ? nullptr : it->second.Get();
}

PanelLayer* UIManager::GetOrCreateLayer(int order) {
    // A layer destroyed elsewhere also gives null, so a new one is made and CreateLayer overwrites
    // the stale entry.
    if (PanelLayer* layer = FindLayer(order)) return layer;
    return CreateLayer(order);
}

PanelLayer* UIManager::CreateLayer(int order) {
    const engine::TemplateAsset* layerTemplate = m_panelLayerTemplate.Get();
    if (!layerTemplate) {
        engine::log::Error("ERROR: UIManager: CreateLayer(order = " + std::to_string(order) +
                           ") m_panelLayerTemplate is NULL!");
        return nullptr;
    }
    engine::SceneObject* root = m_layersRoot.Get();
    // Without a root object the layers go under the manager's own transform.
    engine::Transform* parent = root ? &root->GetTransform() : &GetTransform();
    engine::SceneObject* instance = engine::Instantiate(*layerTemplate, parent, m_container);
    PanelLayer* layer = instance ? instance->GetComponent<PanelLayer>() : nullptr;
    if (!layer) {
        engine::log::Error("ERROR: UIManager: CreateLayer(order = " + std::to_string(order) + ") the layer template '" +
                           layerTemplate->Name() + "' has no PanelLayer on its root!");
        // The unusable instance is destroyed, so repeated failures do not pile up objects in the
        // scene.
        if (instance) engine::Destroy(instance);
        return nullptr;
    }
    layer->SetLayer(order);
    m_layers[order] = layer;
    return layer;
}

void UIManager::TryDestroyLayer(PanelLayer* layer) {
    if (!layer || layer->HasPanel()) return;
    // Searched by address and not by LayerOrder(), which gives 0 for a layer without a canvas
    // while its key may be, say, 5. A layer that is not in the map is destroyed all the same.
    for (auto it = m_layers.begin(); it != m_layers.end(); ++it) {
        if (it->second.RawUnchecked() == layer) {
            m_layers.erase(it);
            break;
        }
    }
    engine::Destroy(&layer->Object());
}

// ---- Lifecycle ----

void UIManager::Start() {
    // Start panels take the ordinary path, in list order. A GUID listed twice joins the running
    // show or updates the panel already shown.
    const auto startPanels = m_startPanels;
    for (const auto& guid : startPanels) ShowPanel(guid);
}

void UIManager::Update() {
    // Walks a copy, because a panel's Tick may show or hide panels and so change m_panels. A panel
    // registered meanwhile gets its first Tick on a later update.
    const Registry panels = m_panels;
    for (const auto& [guid, handle] : panels) {
        if (UIPanel* panel = handle.Get()) {
            panel->Tick();
        } else {
            engine::log::Warning("UIManager: the registered panel of '" + guid +
                                 "' was destroyed outside the panel manager; unregistered");
            // The handle's own address is passed, so an entry that a new panel has taken over in
            // the meantime is kept.
            Unregister(guid, handle.RawUnchecked());
        }
    }
}

void UIManager::OnDestroy() {
    // Unloads in reverse order of registration, the latest panel first. The GUIDs are a copy,
    // since UnloadPanel may shrink the registry, and each is looked up again because an earlier
    // unload may have taken its panel along.
    const auto guids = RegisteredGuids();
    for (auto it = guids.rbegin(); it != guids.rend(); ++it)
        if (TryGetPanel(*it)) UnloadPanel(*it);
}

}  // namespace Korvo::Core::UI
