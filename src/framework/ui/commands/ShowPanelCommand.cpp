/*
 * Takes a panel from its asset GUID to the screen in three stages: Start requests the template,
 * OnTemplateLoaded builds the instance and puts it on its layer, and CheckState polls on every
 * update until the panel reports Show. The two later stages test Canceled themselves, because a
 * cancel only sets the flag and completes the command; an instance that exists by then is
 * destroyed by the next CheckState. The callbacks capture a shared pointer to the command, which
 * keeps it alive from one stage to the next.
 */
#include "framework/ui/commands/ShowPanelCommand.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIManager.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

using Korvo::Core::UI::PanelLayer;
using Korvo::Core::UI::UIPanel;

ShowPanelCommand::ShowPanelCommand(std::string panelId, engine::SceneObject* uiCamera,
                                   Korvo::Core::UI::UIPanelDataPtr data, engine::Container* injectContainer,
                                   bool isInstanceAnim)
    : PanelCommand(std::move(panelId)), m_uiCamera(uiCamera), m_data(std::move(data)), m_container(injectContainer),
      m_isInstanceAnim(isInstanceAnim) {}

ShowPanelCommand::~ShowPanelCommand() { m_disposable.Dispose(); }

void ShowPanelCommand::Describe(engine::TypeBuilder<ShowPanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.ShowPanelCommand").Base<PanelCommand>();
    t.Inject(&ShowPanelCommand::m_assetsProvider);
    t.Inject(&ShowPanelCommand::m_uiManager);
    t.Inject(&ShowPanelCommand::m_tweens);
}

PanelLayer* ShowPanelCommand::PanelLayerOf() const { return m_panelLayer.Get(); }

void ShowPanelCommand::Start() {
    if (!m_assetsProvider) {
        engine::log::Error("ERROR: ShowPanelCommand: Start('" + m_panelId + "'): m_assetsProvider is NULL!");
        Complete(false);
        return;
    }
    auto self = std::static_pointer_cast<ShowPanelCommand>(Self());
    auto load = m_assetsProvider->LoadByGuid<engine::TemplateAsset>(m_panelId);
    load->OnCompleted([self](engine::AssetLoad<engine::TemplateAsset>& done) { self->OnTemplateLoaded(done.Result()); });
}

void ShowPanelCommand::OnTemplateLoaded(engine::TemplateAsset* panelTemplate) {
    // Cancelled while loading: it completed with false when it was cancelled.
    if (Canceled) return;
    // The catalogue has logged why the load failed.
    if (!panelTemplate) {
        Complete(false);
        return;
    }
    m_panelLoaded = true;
    PanelLoadedEvent.Invoke();
    // A listener of the event may just have cancelled the command. Nothing has been instantiated
    // yet, so returning is enough.
    if (Canceled) return;
    if (!m_uiManager || !m_container) {
        engine::log::Error("ERROR: ShowPanelCommand: '" + m_panelId + "': " +
                           (m_uiManager ? "no container to instantiate with" : "m_uiManager is NULL!"));
        Complete(false);
        return;
    }

    // The instance is built asleep under an inactive holder, so its own order can be asked before it wakes on
    // its layer.
    engine::SceneWorld& world = m_uiManager->World();
    engine::SceneObject* holder = world.Create("PanelStaging");
    holder->SetActive(false);
    engine::SceneObject* instance = engine::Instantiate(*panelTemplate, &holder->GetTransform(), m_container);
    UIPanel* panel = instance ? instance->GetComponent<UIPanel>() : nullptr;
    if (!panel) {
        engine::log::Error("ERROR: ShowPanelCommand: the template '" + panelTemplate->Name() + "' (" + m_panelId +
                           ") has no UIPanel on its root; nothing is shown");
        world.Destroy(holder);
        Complete(false);
        return;
    }
    PanelLayer* layer = m_uiManager->GetOrCreateLayer(panel->GetPanelOrder());
    if (!layer) {
        world.Destroy(holder);
        Complete(false);
        return;
    }
    m_panelLayer = layer;
    // The instance has to leave the holder before the holder is destroyed, or it would go with it.
    // The failure paths above rely on just that to get rid of an instance they can't use.
    instance->GetTransform().SetParent(&layer->GetTransform(), false);
    world.Destroy(holder);
    SetPanel(panel);

    if (auto* animator = instance->GetComponentInChildren<engine::Animator>()) animator->Update(0.0f);
    layer->AddPanel(panel);
    // The id, canvas, scaler and camera are set before Initialize, so a panel's own Initialize can
    // already use them.
    panel->SetPanelId(m_panelId);
    panel->SetCanvas(layer->Canvas());
    panel->SetCanvasScaler(layer->CanvasScaler());
    panel->SetUiCamera(m_uiCamera.Get());
    panel->Initialize(m_data);

    auto self = std::static_pointer_cast<ShowPanelCommand>(Self());
    // Success is reported only from this poll: a panel that reaches Show inside the ShowPanel call
    // below is still picked up by a later update.
    m_disposable = engine::EveryUpdate(Rt()).Subscribe([self](const std::int64_t&) { self->CheckState(); });
    panel->ShowPanel(m_isInstanceAnim);
}

// Ends in one of three ways: cancelled, which cleans up without a Complete because Cancel has
// already made that call; panel destroyed from outside, which completes with false; or state Show,
// which completes with true. Canceled is tested first, so a panel that is cancelled and also
// reaches Show before the same update is destroyed and not reported as shown. m_checkDone is set
// before the subscription is disposed, so a further call does nothing.
void ShowPanelCommand::CheckState() {
    if (m_checkDone) return;
    if (Canceled) {
        m_checkDone = true;
        m_disposable.Dispose();
        DestroyCanceledPanel();
        return;
    }
    UIPanel* panel = Panel();
    if (!panel) {
        m_checkDone = true;
        m_disposable.Dispose();
        engine::log::Warning("ShowPanelCommand: the panel of '" + m_panelId + "' was destroyed while showing");
        Complete(false);
        return;
    }
    if (panel->State() != UIPanel::PanelState::Show) return;
    m_checkDone = true;
    m_disposable.Dispose();
    Complete(true);
}

// Undoes OnTemplateLoaded: the panel is de-initialised while it still sits on its layer, then
// taken off it, and its tweens are killed before their targets are destroyed. The panel may be
// gone by now; the layer is still offered for removal in that case.
void ShowPanelCommand::DestroyCanceledPanel() {
    PanelLayer* layer = m_panelLayer.Get();
    if (UIPanel* panel = Panel()) {
        panel->DeInitialize();
        if (layer) layer->RemovePanel(panel);
        if (m_tweens) {
            m_tweens->KillTarget(&panel->Object());
            m_tweens->KillTarget(&panel->GetTransform());
        }
        engine::Destroy(&panel->Object());
    }
    // Left empty, the layer goes too, as after an unload.
    if (layer && m_uiManager) m_uiManager->TryDestroyLayer(layer);
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
