/*
 * Turns the settings of an image or raw image into one draw item per call. MakeItem supplies
 * corners, tint and sorting, and each class then adds its own fields.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Name("Engine.UI.Image").Base<Graphic>();
    t.Field("m_sprite", &Image::m_sprite);
    t.Field("m_type", &Image::m_type);
    t.Field("m_fillMethod", &Image::m_fillMethod);
    t.Field("m_fillAmount", &Image::m_fillAmount);
    t.Field("m_preserveAspect", &Image::m_preserveAspect);
}

void Image::SetFillAmount(float amount) {
    // Tested before clamping because every ordered comparison with NaN is false, so a clamp cannot
    // be relied on to remove it.
    if (std::isnan(amount)) {
        log::Warning("Image: fill amount of '" + Object().Name() + "' is not a number; kept.");
        return;
    }
    m_fillAmount = math::Clamp01(amount);
}

// A NaN fill amount draws as a full image and 1.7 draws as 1, while the stored field keeps its
// value.
void Image::AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const {
    UiDrawItem item = MakeItem(context, UiDrawKind::Image);
    item.sprite = m_sprite;
    item.imageType = m_type;
    item.fillMethod = m_fillMethod;
    // Content may carry any number here; the drawing always gets 0..1.
    item.fillAmount = std::isnan(m_fillAmount) ? 1.0f : math::Clamp01(m_fillAmount);
    item.preserveAspect = m_preserveAspect;
    out.push_back(std::move(item));
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Name("Engine.UI.RawImage").Base<Graphic>();
    t.Field("m_texture", &RawImage::m_texture);
    t.Field("m_uvRect", &RawImage::m_uvRect);
}

void RawImage::AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const {
    UiDrawItem item = MakeItem(context, UiDrawKind::RawImage);
    item.texture = m_texture.value;
    // The z and w of the stored vector are a width and a height, not the far corner.
    item.uvRect = UvRect();
    out.push_back(std::move(item));
}

}  // namespace engine
