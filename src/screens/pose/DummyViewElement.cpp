/*
 * Keeps one marker in step with one pose handle through three channels. Selection arrives as a bus
 * signal and ends in SetupSprite, the active flag arrives through a listener on the handle and
 * switches the marker's object, and the position is polled in Tick, which the owning DummyView
 * calls. Init opens the two subscriptions and DeInit closes them, using the stored bus and handle
 * to do so.
 */
#include "screens/pose/DummyViewElement.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameconfig/GameSignals.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace UI::Widgets {

void DummyViewElementItem::Describe(engine::TypeBuilder<DummyViewElementItem>& t) {
    t.Name("UI.Widgets.DummyViewElementItem");
    t.Field("PartType", &DummyViewElementItem::PartType);
    t.Field("Sprite", &DummyViewElementItem::Sprite);
    t.Field("SelectedSprite", &DummyViewElementItem::SelectedSprite);
}

void DummyViewElement::Describe(engine::TypeBuilder<DummyViewElement>& t) {
    t.Name("UI.Widgets.DummyViewElement").Base<engine::Component>();
    t.Field("m_image", &DummyViewElement::m_image);
    t.Field("m_defaultSprite", &DummyViewElement::m_defaultSprite);
    t.Field("m_defaultSelectedSprite", &DummyViewElement::m_defaultSelectedSprite);
    t.Field("m_dummyViewElementItem", &DummyViewElement::m_dummyViewElementItem);
    t.InjectOptional(&DummyViewElement::m_instances);
}

void DummyViewElement::Init(Fighters::DummyController* handle, engine::Camera* uiCamera, engine::Camera* mainCamera,
                            engine::SignalBus* signalBus) {
    // This must run before the members below are overwritten: DeInit needs the old bus and the old
    // handle to remove the old subscriptions.
    DeInit();
    m_dummyController = engine::Handle<Fighters::DummyController>(handle);
    m_uiCamera = engine::Handle<engine::Camera>(uiCamera);
    m_mainCamera = engine::Handle<engine::Camera>(mainCamera);
    m_signalBus = signalBus;
    m_rectTransform = engine::Handle<engine::RectTransform>(Object().GetComponent<engine::RectTransform>());
    // The handle has to be stored by now, because SetupSprite reads the part type from it. The
    // selection is asked for once here, as the signal reports only later changes.
    SetupSprite(handle && handle->IsSelected());
    if (m_signalBus)
        m_selectToken = m_signalBus->Subscribe<Fighters::DummySignalData>(
            this, [this](const Fighters::DummySignalData& data) { OnDummyIsSelectedChanged(data); });
    if (handle) m_activeToken = handle->OnActiveChanged.AddListener([this](bool active) { OnActiveChanged(active); }, this);
}

void DummyViewElement::DeInit() {
    if (m_signalBus && m_selectToken) m_signalBus->Unsubscribe(m_selectToken);
    m_selectToken = {};
    // The handle may have been destroyed before the marker; there is then no listener list to
    // leave, and clearing the token is enough.
    if (Fighters::DummyController* handle = m_dummyController.Get(); handle && m_activeToken)
        handle->OnActiveChanged.RemoveListener(m_activeToken);
    m_activeToken = 0;
}

void DummyViewElement::OnDestroy() {
    // Both subscriptions are bound to this marker and end with it; the bus may be gone when the run shuts down.
    m_selectToken = {};
    m_activeToken = 0;
}

void DummyViewElement::Tick() {
    Fighters::DummyController* handle = m_dummyController.Get();
    engine::Camera* main = m_mainCamera.Get();
    if (!handle || !handle->IsActive() || !main) return;
    const engine::Vec3 viewport = main->WorldToViewportPoint(handle->GetTransform().Position());
    const engine::Camera* ui = m_uiCamera.Get();
    // The depth is dropped, as only the place in the picture matters. Without a UI camera the game
    // camera does both conversions.
    engine::Vec3 world = (ui ? ui : main)->ViewportToScreenPoint(engine::Vec3(viewport.x, viewport.y, 0.0f));
    world.z = 0.0f;
    GetTransform().SetPosition(world);
}

void DummyViewElement::SetupSprite(bool isSelected) {
    const Fighters::DummyController* handle = m_dummyController.Get();
    // With no handle the type is undefined, which normally matches no entry and so leads to the
    // default pictures.
    const auto type = handle ? handle->PartType() : Fighters::DummyController::EPartType::undefined;
    const auto item = std::find_if(m_dummyViewElementItem.begin(), m_dummyViewElementItem.end(),
                                   [type](const DummyViewElementItem& i) { return i.PartType == type; });
    std::string picture = isSelected ? m_defaultSelectedSprite : m_defaultSprite;
    // An entry counts only if its Sprite is filled. With Sprite empty, both pictures come from the
    // defaults, even if SelectedSprite has a value.
    if (item != m_dummyViewElementItem.end() && !item->Sprite.empty())
        picture = isSelected ? item->SelectedSprite : item->Sprite;
    m_shownSprite = picture;
    if (engine::Image* image = m_image.Get()) image->SetSprite(picture);
    // The test is on the picture's name, not on the selection, so the sound can also play from the
    // first call in Init.
    if (std::find(std::begin(kMoveSoundSprites), std::end(kMoveSoundSprites), picture) != std::end(kMoveSoundSprites))
        if (Publisher::StaticInstances* instances = m_instances.Get())
            ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_MOVE);
}

void DummyViewElement::OnDummyIsSelectedChanged(const Fighters::DummySignalData& data) {
    // The signal goes to all subscribed markers, so each one reacts only to its own handle. The
    // null test keeps a signal without a handle from matching a marker whose handle is gone.
    if (data.dummyController && data.dummyController == m_dummyController.Get()) SetupSprite(data.isSelect);
}

// The listener stays attached while the object is off, which is what lets the handle switch the
// marker on again.
void DummyViewElement::OnActiveChanged(bool isActive) { Object().SetActive(isActive); }

}  // namespace UI::Widgets
