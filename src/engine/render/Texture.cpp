/*
 * Gives each texture an id and lists it under that id from construction to destruction, so other
 * code can hold a plain number and look the texture up. Texture2D keeps its pixels in one
 * row-by-row array that reads and writes index directly. RenderTexture holds no pixels here:
 * Create and Release only change a flag and a counter, which a backend reads to manage the GPU
 * memory.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
    // Guards live; the lookups and the texture constructor and destructor take it.
    std::mutex mutex;
    std::unordered_map<std::uint64_t, Texture*> live;
};

Registry& TheRegistry() {
    // Built inside the first Texture constructor or lookup, so it is ready during static
    // initialisation and outlives textures that are themselves statics.
    static Registry registry;
    return registry;
}

// Starts at 1 so that 0 never names a texture.
std::atomic<std::uint64_t> g_nextTextureId{1};

int ValidDepthBits(int bits) {
    if (bits == 0 || bits == 8 || bits == 16 || bits == 24 || bits == 32) return bits;
    log::Warning(Format("RenderTexture: {0} depth bits is not 0, 8, 16, 24 or 32; 24 used.", bits));
    return 24;
}

}  // namespace

Texture::Texture() : m_id(g_nextTextureId.fetch_add(1)) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.live[m_id] = this;
}

Texture::~Texture() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.live.erase(m_id);
}

// The lock covers the lookup only; the caller must make sure an owner keeps the texture while it
// uses the pointer.
Texture* TextureRegistry::Find(std::uint64_t id) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(id);
    return it == r.live.end() ? nullptr : it->second;
}

std::size_t TextureRegistry::Count() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.live.size();
}

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height, Color32 fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

int Texture2D::Wrap(int i, int size) const {
    if (wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // The remainder takes the sign of i: for size 4, i = -1 gives -1, then 3, the last pixel.
    const int m = i % size;
    return m < 0 ? m + size : m;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    return m_pixels[static_cast<std::size_t>(Wrap(y, m_height)) * m_width + Wrap(x, m_width)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    // Unlike GetPixel, writes outside the picture are dropped and never wrapped or clamped.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = color;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0).ToColor();
    // Pixel centres sit at (i + 0.5) / size.
    const float fx = u * m_width - 0.5f;
    const float fy = v * m_height - 0.5f;
    // floor rather than a cast, which would round towards zero and break the blend left of the
    // first centre. At width 4, u = 0.5 gives fx = 1.5, so columns 1 and 2 mix equally; u = 0
    // gives fx = -0.5, so columns -1 and 0 mix, and Wrap turns -1 into 0 (Clamp) or 3 (Repeat).
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const Color c00 = GetPixel(x0, y0).ToColor(), c10 = GetPixel(x0 + 1, y0).ToColor();
    const Color c01 = GetPixel(x0, y0 + 1).ToColor(), c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
    return (c00 * (1.0f - tx) + c10 * tx) * (1.0f - ty) + (c01 * (1.0f - tx) + c11 * tx) * ty;
}

bool Texture2D::SetPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() != m_pixels.size()) {
        log::Error(Format("Texture2D '{0}': SetPixels got {1} pixels for {2}x{3}; nothing changed.", name,
                          pixels.size(), m_width, m_height));
        return false;
    }
    // The revision stays as it is, so Apply must follow for the GPU copy to change.
    m_pixels = pixels;
    return true;
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : m_descriptor(descriptor) {
    // Only the depth bits are corrected here; the sides are kept as given and checked in Create.
    m_descriptor.depthBufferBits = ValidDepthBits(descriptor.depthBufferBits);
}

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format}) {}

bool RenderTexture::Create() {
    if (m_descriptor.width <= 0 || m_descriptor.height <= 0) {
        // Qualified because the member Format() hides the free function inside this class.
        log::Error(engine::Format("RenderTexture '{0}': cannot be created at {1}x{2}; both sides must be positive.", name,
                          m_descriptor.width, m_descriptor.height));
        return false;
    }
    m_created = true;
    return true;
}

void RenderTexture::Release() {
    // Repeated calls count once, so the counter moves only when there was something to free.
    if (!m_created) return;
    m_created = false;
    ++m_releases;
}

}  // namespace engine
