/*
 * Builds a set of screen markers from a template that may arrive late, and drives them while they
 * exist. ShowWidget starts the load, InitElements pairs each active handle of the player's rig
 * with a new marker, and Update ticks the markers. The load can finish after the widget was
 * hidden, so the callback path checks the shown state before building. The list holds handles
 * rather than owning pointers, so a marker destroyed elsewhere reads as null and is dropped.
 */
#include "screens/pose/DummyView.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/RectTransform.h"
#include "fighters/player/Player.h"
#include "fighters/pose/IKController.h"
#include "framework/ui/UIManager.h"
#include "levels/cameras/CamerasManager.h"
#include "screens/pose/DummyViewElement.h"

namespace UI::Widgets {

DummyView::DummyView() { SetTicks(engine::kTickUpdate); }

void DummyView::Describe(engine::TypeBuilder<DummyView>& t) {
    t.Name("UI.Widgets.DummyView").Base<::Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_viewReference", &DummyView::m_viewReference);
    t.Field("m_viewParentTransform", &DummyView::m_viewParentTransform);
    // The first three may be absent, and InitElements checks each of them before use. ShowWidget
    // dereferences m_catalogue, so that one has to be resolved before the first show.
    t.InjectOptional(&DummyView::m_player);
    t.InjectOptional(&DummyView::m_uiManager);
    t.InjectOptional(&DummyView::m_camerasManager);
    t.Inject(&DummyView::m_signalBus);
    t.Inject(&DummyView::m_catalogue);
    t.Inject(&DummyView::m_container);
}

std::vector<DummyViewElement*> DummyView::Elements() const {
    std::vector<DummyViewElement*> out;
    for (const auto& h : m_elements)
        if (DummyViewElement* e = h.Get()) out.push_back(e);
    return out;
}

void DummyView::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(data, immediate);
    // A second show while a load is pending removes the earlier callback first; otherwise both
    // would fire and the markers would be built twice.
    if (m_load && m_loadCallback) m_load->RemoveOnCompleted(m_loadCallback);
    m_loadCallback = 0;
    m_load = m_viewReference.LoadAsync(*m_catalogue);
    if (!m_load) return;
    if (m_load->IsDone()) {
        if (const engine::TemplateAsset* asset = m_load->Result()) InitElements(*asset);
        return;
    }
    m_loadCallback = m_load->OnCompleted([this](engine::AssetLoad<engine::TemplateAsset>& load) { OnViewLoad(load); }, this);
}

void DummyView::OnViewLoad(engine::AssetLoad<engine::TemplateAsset>& load) {
    m_loadCallback = 0;  // it runs once and is dropped with the load's other callbacks
    // A hide before the load completed leaves the overlay without markers.
    if (!IsShowed().Value()) return;
    if (const engine::TemplateAsset* asset = load.Result()) InitElements(*asset);
}

void DummyView::InitElements(const engine::TemplateAsset& asset) {
    // Old markers go first, even if there turns out to be no rig, so a repeated show replaces the
    // set instead of adding to it.
    ClearElements();
    Mono::Person::Player::Player* player = m_player.Get();
    const Fighters::IKController* rig = player ? player->IKController() : nullptr;
    if (!rig) return;
    engine::SceneObject* parent = m_viewParentTransform.Get();
    // Either camera may stay null. A marker's Tick then uses the game camera for both steps if the
    // UI camera is missing, and leaves the marker in place if the game camera is missing.
    engine::Camera* uiCamera = nullptr;
    if (Korvo::Core::UI::UIManager* ui = m_uiManager.Get())
        if (engine::SceneObject* object = ui->UiCamera()) uiCamera = object->GetComponent<engine::Camera>();
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    engine::Camera* gameCamera = cameras ? cameras->GameCamera() : nullptr;
    for (Fighters::DummyController* handle : rig->DummyControllers()) {
        if (!handle || !handle->IsActive()) continue;
        engine::SceneObject* marker = engine::Instantiate(asset, parent ? &parent->GetTransform() : nullptr, m_container);
        if (!marker) continue;
        if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vec2(0.0f));
        DummyViewElement* element = marker->GetComponent<DummyViewElement>();
        if (!element) continue;
        element->Init(handle, uiCamera, gameCamera, m_signalBus);
        m_elements.emplace_back(element);
    }
}

void DummyView::ClearElements() {
    for (const auto& h : m_elements)
        if (DummyViewElement* element = h.Get()) {
            // DeInit comes before the destroy so that the marker's subscriptions are removed while
            // the marker still exists.
            element->DeInit();
            element->Object().SetActive(false);
            engine::Destroy(&element->Object());
        }
    m_elements.clear();
}

void DummyView::HideWidget(bool immediate) {
    UiAnimatedWidget::HideWidget(immediate);
    ClearElements();
}

void DummyView::Update() {
    // Walking from the end makes erasing safe for the index: with three entries and a dead one at
    // 1, entry 2 is already ticked when it moves down to 1, and the loop goes on with 0.
    for (std::size_t i = m_elements.size(); i-- > 0;) {
        if (DummyViewElement* element = m_elements[i].Get())
            element->Tick();
        else
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace UI::Widgets
