#pragma once
// A still picture of an enemy's pose (or of the level's damaging objects) during the weapon choice: on show, the
// data's silhouette camera gets a render texture the size of the raw image (rounded up to whole pixels), framing
// starts, the camera draws for 0.5 s of game time and is then switched off, which freezes the picture. Hiding
// switches the camera off at once and releases its texture; a widget hidden without data touches no camera.
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine
namespace Managers {
class CamerasManager;
}

namespace UI::Widgets {

class SilhouetteWidgetData final : public ::Korvo::Core::UI::UIPanelData {
public:
    /// The silhouette camera this widget shows.
    engine::Handle<engine::Camera> Camera;

    static void Describe(engine::TypeBuilder<SilhouetteWidgetData>& t);
};

class SilhouetteWidget final : public ::Korvo::Core::Ui::Widgets::UiAnimatedWidget<SilhouetteWidgetData> {
public:
    static constexpr float kFreezeDelay = 0.5f;  ///< seconds of game time the camera draws before it freezes

    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;

    Managers::CamerasManager* CamerasManager() const { return m_camerasManager.Get(); }
    engine::RawImage* RawImage() const { return m_rawImage.Get(); }

    static void Describe(engine::TypeBuilder<SilhouetteWidget>& t);

    engine::Handle<engine::RawImage> m_rawImage;

private:
    engine::Handle<Managers::CamerasManager> m_camerasManager;  // injected
    engine::Sequence m_freeze;
};

}  // namespace UI::Widgets
