/*
 * Changes a pivot or a pair of anchors and then corrects the position, using values read before
 * the change. A null or dead rect is left as it is.
 */
#include "framework/ui/widgets/RectTransformExt.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Core::Ui::Scripts::Extensions {

void RectTransformExt::SetPivot(engine::RectTransform* rectTransform, engine::Vec2 pivot) {
    if (!rectTransform || !rectTransform->IsAlive()) return;
    const engine::Vec2 size = rectTransform->Rect().Size();
    const engine::Vec2 old = rectTransform->Pivot();
    rectTransform->SetPivot(pivot);
    engine::Transform& transform = rectTransform->GetTransform();
    engine::Vec3 local = transform.LocalPosition();
    // With a width of 200 and the pivot x going from 0.5 to 0, x drops by 0.5 * 200 = 100: the new
    // pivot lands on the left edge, where that edge already was.
    local.x -= (old.x - pivot.x) * size.x;
    local.y -= (old.y - pivot.y) * size.y;
    transform.SetLocalPosition(local);
}

void RectTransformExt::SetAnchor(engine::RectTransform* rectTransform, engine::Vec3 anchorMin, engine::Vec3 anchorMax) {
    if (!rectTransform || !rectTransform->IsAlive()) return;
    engine::Transform& transform = rectTransform->GetTransform();
    // Saved first because the position of a rect depends on its anchors; writing it back cancels
    // the move.
    const engine::Vec3 world = transform.Position();
    rectTransform->SetAnchors(engine::Vec2(anchorMin), engine::Vec2(anchorMax));
    transform.SetPosition(world);
}

}  // namespace Korvo::Core::Ui::Scripts::Extensions
