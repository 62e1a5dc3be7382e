#pragma once
// Textures as the render data sees them: 2D pictures held on the CPU (readable, writable) and render
// textures, which live on the GPU while created. Every texture has a process-unique id (what a RawImage
// shows and what the window backend keys its GPU copies by); TextureRegistry finds a live texture by it.
// A texture is owned by shared pointers (materials, cameras, assets, game code); nothing collects it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SharedFieldType.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

/// Flags of objects made at run time that the authoring side should neither list nor save.
enum HideFlags : std::uint8_t {
    kHideFlagsNone = 0,
    kHideInEditor = 1 << 0,  ///< not listed by tools
    kDontSave = 1 << 1,      ///< never written to saved data or content
    kHideAndDontSave = kHideInEditor | kDontSave,
};

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Never 0, never reused within the process.
    std::uint64_t Id() const { return m_id; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool IsRenderTexture() const { return false; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    std::uint8_t hideFlags = kHideFlagsNone;  ///< HideFlags bits

protected:
    Texture();

private:
    std::uint64_t m_id;
};

/// A picture of RGBA bytes on the CPU. Writes show on the GPU after Apply().
class Texture2D final : public Texture {
public:
    /// A picture of width x height (each at least 1; smaller values are raised to 1), filled with `fill`.
    Texture2D(int width, int height, Color32 fill = Color32{255, 255, 255, 255});

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    /// The pixel at column x, row y (row 0 at the bottom); coordinates outside are clamped or wrapped by
    /// wrapMode.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    /// The colour at texture coordinates (u, v) (0..1 across the picture, v up), blended between the four
    /// nearest pixel centres; outside 0..1 the wrap mode applies.
    Color GetPixelBilinear(float u, float v) const;
    /// Row by row from the bottom; a span of the wrong size is refused (false, error in the log).
    bool SetPixels(const std::vector<Color32>& pixels);
    const std::vector<Color32>& Pixels() const { return m_pixels; }
    /// Marks the pixels changed, so the GPU copy is refreshed before the next draw.
    void Apply() { ++m_revision; }
    std::uint32_t Revision() const { return m_revision; }

private:
    int Wrap(int i, int size) const;
    int m_width;
    int m_height;
    std::vector<Color32> m_pixels;
    std::uint32_t m_revision = 0;
};

enum class RenderTextureFormat : std::uint8_t {
    DefaultHDR,  ///< 16-bit float per channel: the default colour format
    ARGB32,      ///< 8 bits per channel
};

/// What a render texture is made of; another render texture can be made from it.
struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    /// Bits of the depth buffer: 0 (none), 8, 16, 24 or 32. Any non-zero value gives a depth buffer; the
    /// window backend uses 24 bits for all of them.
    int depthBufferBits = 24;
    RenderTextureFormat colorFormat = RenderTextureFormat::DefaultHDR;
};

/// A texture a camera renders into. Its GPU memory exists between Create (or the first use) and Release;
/// release it explicitly when done: dropping the last pointer also frees it, but nothing else does.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBufferBits,
                  RenderTextureFormat format = RenderTextureFormat::DefaultHDR);

    int Width() const override { return m_descriptor.width; }
    int Height() const override { return m_descriptor.height; }
    bool IsRenderTexture() const override { return true; }
    const RenderTextureDescriptor& Descriptor() const { return m_descriptor; }
    int DepthBufferBits() const { return m_descriptor.depthBufferBits; }
    RenderTextureFormat Format() const { return m_descriptor.colorFormat; }

    /// Marks the texture created (the backend allocates it before its next use). False, with an error in the
    /// log, when a side is not positive.
    bool Create();
    /// Frees the GPU memory; a later render or Create makes it again (with undefined contents). Harmless when
    /// not created.
    void Release();
    bool IsCreated() const { return m_created; }
    /// Counts Release calls, so a backend holding GPU memory for it knows to free it.
    std::uint32_t ReleaseCount() const { return m_releases; }

private:
    RenderTextureDescriptor m_descriptor;
    bool m_created = false;
    std::uint32_t m_releases = 0;
};

/// Live textures by id (process-wide; textures register themselves while they exist).
class TextureRegistry {
public:
    /// The live texture with `id`, or nullptr. The pointer is valid while its owners keep it.
    static Texture* Find(std::uint64_t id);
    /// How many textures exist now.
    static std::size_t Count();
};

template <>
struct FieldTypeTrait<std::shared_ptr<Texture>> : SharedPtrFieldTrait<Texture> {};
template <>
struct FieldTypeTrait<std::shared_ptr<RenderTexture>> : SharedPtrFieldTrait<RenderTexture> {};
template <>
struct FieldTypeTrait<std::shared_ptr<Texture2D>> : SharedPtrFieldTrait<Texture2D> {};

}  // namespace engine
