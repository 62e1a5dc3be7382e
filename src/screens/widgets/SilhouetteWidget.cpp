/*
 * Shows a camera's render texture in a raw image and stops the camera after a short delay, so that
 * its last frame stays as a still. Showing runs the base show first and then reads the camera
 * through Data(), has the manager prepare it, schedules the freeze and binds the texture. Hiding
 * goes through the same camera and manager to undo this. Without a camera or a silhouette manager,
 * a show goes no further than the base show.
 */
#include "screens/widgets/SilhouetteWidget.h"

#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"

namespace UI::Widgets {

void SilhouetteWidgetData::Describe(engine::TypeBuilder<SilhouetteWidgetData>& t) {
    t.Name("UI.Widgets.SilhouetteWidgetData").Base<::Korvo::Core::UI::UIPanelData>();
}

void SilhouetteWidget::Describe(engine::TypeBuilder<SilhouetteWidget>& t) {
    t.Name("UI.Widgets.SilhouetteWidget").Base<::Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_rawImage", &SilhouetteWidget::m_rawImage);
    t.InjectOptional(&SilhouetteWidget::m_camerasManager);
}

void SilhouetteWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(data, immediate);
    // A freeze still pending from an earlier show would switch the camera off partway through this
    // one, so it is killed before any early return.
    m_freeze.Kill();
    engine::Camera* camera = Data() ? Data()->Camera.Get() : nullptr;
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr;
    if (!camera || !silhouettes) return;

    silhouettes->SetIsBoundsCalculating(true);
    engine::RawImage* image = m_rawImage.Get();
    const engine::RectTransform* rect = image ? image->Object().GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vec2 size = rect ? rect->Size() : engine::Vec2(0.0f);
    // Rounding up keeps a fractional rect covered: 200.2 by 99.5 asks for 201 by 100. Without an
    // image or a rect the size passed is 0 by 0.
    silhouettes->SetSilhouetteCamera(camera, static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));

    // The callback runs after this method has returned, so it captures handles and looks both
    // objects up again, skipping one that is gone.
    engine::Handle<engine::Camera> shown(camera);
    engine::Handle<Managers::SilhouetteCamerasManager> manager(silhouettes);
    m_freeze = engine::Tweens(Rt()).NewSequence();
    m_freeze.AppendInterval(kFreezeDelay)
        .AppendCallback([shown, manager] {
            if (auto* m = manager.Get()) m->SetIsBoundsCalculating(false);
            if (auto* c = shown.Get()) c->SetEnabled(false);
        })
        .SetTarget(this);

    // The texture is read only after SetSilhouetteCamera has been given the size; a camera without
    // a target texture leaves the image with id 0.
    if (image) image->SetTexture(camera->TargetTexture() ? camera->TargetTexture()->Id() : 0);
    camera->SetEnabled(true);
}

void SilhouetteWidget::HideWidget(bool immediate) {
    UiAnimatedWidget::HideWidget(immediate);
    engine::Camera* camera = Data() ? Data()->Camera.Get() : nullptr;
    if (!camera) return;
    camera->SetEnabled(false);
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    if (Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr)
        silhouettes->ReleaseSilhouetteCamera(camera);
    // The image lets go of the id even when no manager was there to release the camera.
    if (engine::RawImage* image = m_rawImage.Get()) image->SetTexture(0);
}

}  // namespace UI::Widgets
