/*
 * Ties a UI to its start panel: loading, showing and hiding are passed to the UI manager under the
 * panel's key, and results come back through OnUILoaded and OnUIShowed. The load state is kept so
 * that AnswerLoadAgain can reply to a later request without repeating a successful load.
 * ModuleViewBase shares only the registration pattern and holds an injected module.
 */
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::UI {

void DependedUiBase::Describe(engine::TypeBuilder<DependedUiBase>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.DependedUiBase").Base<Base::BaseModule>();
    t.Field("m_startPanelRef", &DependedUiBase::m_startPanelRef);
    t.Inject(&DependedUiBase::UiManager);
}

const engine::TypeInfo& DependedUiBase::BaseClass() const { return engine::TypeOf<DependedUiBase>(); }

Korvo::Core::UI::UIPanelDataPtr DependedUiBase::CreatePanelData() {
    return std::make_shared<Korvo::Core::UI::UIPanelData>();
}

void DependedUiBase::OnLoadAssets() {
    // With no panel to load the UI still reports success, so a module waiting for OnUILoaded can
    // finish its own load.
    if (!StartPanelValid() || !UiManager) {
        m_startPanelState = StartPanelState::Loaded;
        OnUILoaded(true);
        return;
    }
    m_startPanelState = StartPanelState::Loading;
    UiManager->LoadPanel(m_startPanelRef.Key(), [this, guard = engine::Handle<DependedUiBase>(this)](bool result) {
        // The UI may be gone when the load ends, so the guard is tested before any member is
        // touched.
        if (!guard.Get()) return;
        m_startPanelState = result ? StartPanelState::Loaded : StartPanelState::Failed;
        OnUILoaded(result);
    });
}

void DependedUiBase::AnswerLoadAgain() {
    switch (m_startPanelState) {
        case StartPanelState::Loaded: OnUILoaded(true); break;
        case StartPanelState::Failed: OnLoadAssets(); break;
        case StartPanelState::NotLoaded:
        // A running load needs no reply here, because its callback calls OnUILoaded.
        case StartPanelState::Loading: break;
    }
}

void DependedUiBase::OnShow() {
    if (!StartPanelValid() || !UiManager) return;
    UiManager->ShowPanel(m_startPanelRef.Key(), CreatePanelData(), Container(),
                         [this, guard = engine::Handle<DependedUiBase>(this)] {
                             if (guard.Get()) OnUIShowed();
                         });
}

void DependedUiBase::OnHide() {
    if (!StartPanelValid() || !UiManager) return;
    UiManager->HidePanel(m_startPanelRef.Key());
}

void DependedUiBase::FollowShown(bool shown) {
    // Equal flags return early, so a repeated true does not call Show again.
    if (shown == IsShowed().Value()) return;
    if (shown) Show(nullptr);
    else Hide();
}

void ModuleViewBase::Describe(engine::TypeBuilder<ModuleViewBase>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.ModuleViewBase").Base<Base::BaseModule>();
    t.Inject(&ModuleViewBase::m_baseModule);
}

const engine::TypeInfo& ModuleViewBase::BaseClass() const { return engine::TypeOf<ModuleViewBase>(); }

}  // namespace Modules::Core::Modules::Scripts::UI
