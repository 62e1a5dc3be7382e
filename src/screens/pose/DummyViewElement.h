#pragma once
// One marker of the handle overlay: it stands on the screen where its pose handle is, shows its handle's picture
// (the selected one while the handle is held) and is switched on and off with the handle. Picking a picture
// named "icn-arrows-active" or "icn-circle" plays the handle-move sound.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"
#include "fighters/pose/DummyController.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine
namespace Fighters {
struct DummySignalData;
}
namespace Publisher {
class StaticInstances;
}

namespace UI::Widgets {

/// The pictures for the handles of one part type.
struct DummyViewElementItem {
    Fighters::DummyController::EPartType PartType = Fighters::DummyController::EPartType::limb;
    std::string Sprite;          ///< empty: the marker's defaults are used
    std::string SelectedSprite;

    static void Describe(engine::TypeBuilder<DummyViewElementItem>& t);
};

class DummyViewElement final : public engine::Component {
public:
    static constexpr const char* kMoveSoundSprites[] = {"icn-arrows-active", "icn-circle"};

    /// Stores the handle, the cameras and the bus, shows the handle's picture, and follows its selection and its
    /// active flag until DeInit.
    void Init(Fighters::DummyController* handle, engine::Camera* uiCamera, engine::Camera* mainCamera,
              engine::SignalBus* signalBus);
    void DeInit();
    /// While the handle exists and is active: the handle's point in the game camera's picture, placed at the same
    /// point of the UI camera's picture (the UI's world is the screen).
    void Tick();
    void SetupSprite(bool isSelected);
    void OnDummyIsSelectedChanged(const Fighters::DummySignalData& data);
    void OnActiveChanged(bool isActive);

    Fighters::DummyController* DummyController() const { return m_dummyController.Get(); }
    /// The picture shown now.
    const std::string& ShownSprite() const { return m_shownSprite; }

    static void Describe(engine::TypeBuilder<DummyViewElement>& t);

    engine::Handle<engine::Image> m_image;
    std::string m_defaultSprite;
    std::string m_defaultSelectedSprite;
    std::vector<DummyViewElementItem> m_dummyViewElementItem;

protected:
    void OnDestroy() override;

private:
    engine::Handle<Fighters::DummyController> m_dummyController;
    engine::Handle<engine::RectTransform> m_rectTransform;
    engine::SignalBus* m_signalBus = nullptr;
    engine::Handle<engine::Camera> m_uiCamera;
    engine::Handle<engine::Camera> m_mainCamera;
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when made through a container: the sound
    engine::SignalToken m_selectToken;
    engine::ListenerToken m_activeToken = 0;
    std::string m_shownSprite;
};

}  // namespace UI::Widgets
