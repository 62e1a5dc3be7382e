#pragma once
// Images: a sprite by name with a tint and an optional fill, or a texture by id with a uv rect.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    /// Sprite name as the sprite catalogue knows it; empty draws the colour alone.
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string name) { m_sprite = std::move(name); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    /// 0..1; values outside are clamped, a non-number is refused with a warning. Used by Filled images.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    /// Draw the sprite fitted inside the rect with its own proportions.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

/// A texture by its id (the render data's Texture::Id); content names a render texture file by its key
/// instead, or writes the number.
struct TextureId {
    std::uint64_t value = 0;
};

class TextureIdFieldType final : public FieldType {
public:
    TextureIdFieldType() : FieldType(FieldKind::Custom, sizeof(TextureId)) {}
    static void Set(void* value, std::uint64_t id) { static_cast<TextureId*>(value)->value = id; }
    void Copy(void* dst, const void* src) const override {
        *static_cast<TextureId*>(dst) = *static_cast<const TextureId*>(src);
    }
};

template <>
struct FieldTypeTrait<TextureId> {
    static const FieldType& Get() {
        static const TextureIdFieldType type;
        return type;
    }
};

class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& t);

    /// Texture id from the renderer (a render texture, a photo); 0 draws the colour alone.
    std::uint64_t Texture() const { return m_texture.value; }
    void SetTexture(std::uint64_t id) { m_texture.value = id; }
    /// The part of the texture shown, in 0..1 texture space; default the whole texture.
    UiRect UvRect() const { return {m_uvRect.x, m_uvRect.y, m_uvRect.z, m_uvRect.w}; }
    void SetUvRect(const UiRect& rect) { m_uvRect = Vec4(rect.x, rect.y, rect.width, rect.height); }

    void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;

private:
    TextureId m_texture;
    Vec4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
};

}  // namespace engine
