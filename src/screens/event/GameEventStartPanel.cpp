/*
 * Shows the event announcement: a timer, a start button and a posed 3D person. ShowPanel arms the
 * button, starts a one-second delay and requests the person model; the delay sets a flag, and from
 * then on Update passes the current time to Refresh each frame. The model arrives through a
 * callback that leads to OnPersonLoaded, which puts it into the holder and starts its dance. A
 * finish time that has been reached makes the panel hide itself, while a tap on start only calls
 * the callback carried by the panel data.
 */
#include "screens/event/GameEventStartPanel.h"

#include <cstdio>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "event/data/GameEventDataModel.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/pose/IKController.h"
#include "framework/analytics/IAnalytics.h"
#include "modules/utils/Layers.h"
#include "screens/widgets/CustomUI3DObject.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

void GameEventStartPanelData::Describe(engine::TypeBuilder<GameEventStartPanelData>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventStartPanel.GameEventStartPanelData")
        .Base<Korvo::Core::UI::UIPanelData>();
}

void GameEventStartPanel::Describe(engine::TypeBuilder<GameEventStartPanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventStartPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_startButton", &GameEventStartPanel::m_startButton);
    t.Field("m_timerText", &GameEventStartPanel::m_timerText);
    t.Field("m_personUi3DObject", &GameEventStartPanel::m_personUi3DObject);
    t.Field("m_personAssetReference", &GameEventStartPanel::m_personAssetReference);
    // These are optional: a service that is not bound leaves its pointer null, so the methods
    // below test each one before use.
    t.InjectOptional(&GameEventStartPanel::Analytics);
    t.InjectOptional(&GameEventStartPanel::GameEventDataModel);
    t.InjectOptional(&GameEventStartPanel::m_container);
    t.InjectOptional(&GameEventStartPanel::m_catalogue);
    t.InjectOptional(&GameEventStartPanel::m_pending);
}

std::string GameEventStartPanel::FormatRemaining(framework::TimeSpan remaining) {
    // Zero and negative spans collapse to 0 here, because the remainders of a negative total would
    // print minus signs in the fields. Part seconds are cut off, so half a second left already
    // reads 0:00:00. Hours are not wrapped into days: 90061 seconds give 25:01:01.
    const long long total = remaining.Ticks() > 0 ? remaining.Ticks() / framework::TimeSpan::kTicksPerSecond : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

void GameEventStartPanel::ShowPanel(bool showInstant) {
    UiPanel::ShowPanel(showInstant);
    SetTicks(engine::kTickUpdate);
    // A nonzero token means the handler is still attached, so showing the panel again without a
    // tap in between does not make one tap start the event twice.
    if (engine::Button* start = m_startButton.Get(); start && !m_startToken)
        m_startToken = start->OnClick().AddListener([this] { OnStartButtonClicked(); }, this);
    if (Analytics) Analytics->CustomEvent("event_show_popup", nullptr);
    // A delay left from an earlier show is killed first, so that only the newest one can set the
    // flag.
    m_refreshDelay.Kill();
    m_refreshDelay = engine::Tweens(Rt()).NewSequence();
    m_refreshDelay.AppendInterval(kRefreshDelay).AppendCallback([this] { m_refreshing = true; }).SetTarget(this);
    // Without a usable person the panel stays open and working, just with no model; the timer and
    // the button are already set up by this point.
    if (!m_catalogue || !m_pending || !m_catalogue->IsValidKey(m_personAssetReference.Key())) {
        engine::log::Warning("GameEventStartPanel -> ShowPanel: the person '" + m_personAssetReference.Key() +
                             "' is not in the content.");
        return;
    }
    // The load can finish after the panel is gone. The callback therefore holds a handle, not a
    // bare pointer, and drops the result when the handle no longer resolves.
    engine::Handle<GameEventStartPanel> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pending, m_personAssetReference, [self](engine::TemplateAsset* loaded) {
            if (GameEventStartPanel* panel = self.Get()) panel->OnPersonLoaded(loaded);
        });
}

void GameEventStartPanel::Update() {
    if (m_refreshing && !m_ended) Refresh(framework::DateTime::Now());
}

void GameEventStartPanel::Refresh(framework::DateTime now) {
    const auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    // With no event record the text stays as it is and the panel stays open. Once the end has been
    // handled, m_ended keeps InvokeHidePanel from being called again every frame.
    if (!data || m_ended) return;
    const framework::TimeSpan remaining = data->EventFinishDateTime - now;
    engine::Text* text = m_timerText.Get();
    if (remaining.Ticks() > 0) {
        if (text) text->SetText(FormatRemaining(remaining));
        return;
    }
    // The event's time is up while the announcement is open: it reads 00:00:00 and goes.
    m_ended = true;
    if (text) text->SetText("00:00:00");
    InvokeHidePanel();
}

void GameEventStartPanel::OnPersonLoaded(engine::TemplateAsset* loaded) {
    ::UI::CustomUI3DObject* holder = m_personUi3DObject.Get();
    if (!loaded || !holder) return;
    // The holder is emptied before the new model goes in, so a second load replaces the person
    // instead of adding another.
    holder->ClearModel();
    engine::Transform* model = holder->Setup(loaded);
    if (!model) return;
    if (m_container) m_container->InjectTree(model->Object());
    using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
    // The whole tree moves to the UI layer, not just its root, since the visible meshes may sit on
    // child objects.
    Layers::SetLayerOnAll(&model->Object(), Layers(World()).UI_INDEX);
    model->SetLocalRotation(engine::math::AngleAxis(180.0f, engine::Vec3(0.0f, 1.0f, 0.0f)));
    model->SetLocalScale(engine::Vec3(310.0f));
    model->Object().SetActive(true);
    if (auto* mesh = model->Object().GetComponentInChildren<Fighters::PersonMesh>(true)) {
        // The IK weight goes to zero before the dance starts, so that the limbs follow the
        // animation and not the IK targets.
        if (auto* ik = mesh->Controller()) ik->SetIKWeight(0.0f);
        mesh->PlayDanceAnimation();
    }
}

void GameEventStartPanel::OnStartButtonClicked() {
    // The handler goes before the callback runs, so a second tap cannot start the event again; the
    // next ShowPanel arms the button anew.
    if (engine::Button* start = m_startButton.Get()) start->OnClick().RemoveListener(m_startToken);
    m_startToken = 0;
    // The callback is tested because calling an empty std::function throws.
    if (Data() && Data()->EventStartBtnClicked) Data()->EventStartBtnClicked();
}

void GameEventStartPanel::HidePanel(bool hideInstant) {
    // Killed so that a panel closed within the first second does not have its refresh switched on
    // afterwards.
    m_refreshDelay.Kill();
    UiPanel::HidePanel(hideInstant);
    if (::UI::CustomUI3DObject* holder = m_personUi3DObject.Get()) holder->ClearModel();
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
