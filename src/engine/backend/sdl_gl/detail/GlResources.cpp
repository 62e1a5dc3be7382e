/*
 * Turns meshes and textures held in memory into GL objects and caches them, meshes by address and
 * textures by id. Mesh, Target and TextureFor compare the cached copy with its source by revision,
 * size, format or release count, and upload or rebuild on a mismatch, so callers can simply ask
 * again before a draw. A copy may outlive its source until Collect sweeps it out. Returned
 * pointers lead into the maps and hold until that entry is erased. MakeTarget and FreeTarget work
 * on a bare target, which is how the screen's framebuffer is handled without a map.
 */
#include "engine/backend/sdl_gl/detail/GlResources.h"

#include <cstddef>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/backend/sdl_gl/detail/SceneShaders.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine::detail {

namespace {

// Interleaves the mesh's separate arrays into one vertex buffer, filters the indices and fills
// `gpu` in place. An optional array is used only when it has exactly one entry per vertex;
// otherwise defaults stand in: white, uv (0, 0), no bones. The caller sets `source` and `upload`.
void Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    // A mesh without normals gets the ones of its faces, so it is still lit.
    std::vector<Vec3> normals = mesh.normals;
    if (normals.size() != n) {
        // The mesh is const, so the normals are worked out on a scratch copy holding just the
        // vertices and indices.
        engine::Mesh copy;
        copy.vertices = mesh.vertices;
        copy.indices = mesh.indices;
        copy.RecalculateNormals();
        normals = std::move(copy.normals);
    }
    std::vector<GpuMeshVertex> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        GpuMeshVertex& v = vertices[i];
        std::memcpy(v.position, &mesh.vertices[i], sizeof v.position);
        std::memcpy(v.normal, &normals[i], sizeof v.normal);
        const Color32 c = mesh.colors.size() == n ? mesh.colors[i] : Color32{255, 255, 255, 255};
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        const Vec2 uv = mesh.uv.size() == n ? mesh.uv[i] : Vec2(0.0f);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        if (mesh.boneWeights.size() == n) {
            for (int k = 0; k < 4; ++k) {
                const int b = mesh.boneWeights[i].boneIndex[static_cast<std::size_t>(k)];
                const float w = mesh.boneWeights[i].weight[static_cast<std::size_t>(k)];
                // Bones beyond what one draw can hold weigh nothing (the caller warns).
                const bool usable = b >= 0 && b < 64 && w > 0.0f;
                v.bones[k] = static_cast<std::uint8_t>(usable ? b : 0);
                v.weights[k] = usable ? w : 0.0f;
            }
        } else {
            std::memset(v.bones, 0, sizeof v.bones);
            std::memset(v.weights, 0, sizeof v.weights);
        }
    }
    // Indices outside the vertices would read past the buffer on the GPU: such triangles are left out.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    std::vector<SubMesh> subs = mesh.subMeshes;
    // A mesh without submeshes is treated as a single one that spans all its indices.
    if (subs.empty()) subs.push_back({0, static_cast<std::uint32_t>(mesh.indices.size()), {}});
    std::vector<SubMesh> kept;
    for (const SubMesh& s : subs) {
        // Dropped triangles shift everything behind them, so the start is taken from the filtered
        // list. With 4 vertices and indices 0 1 2, 0 2 9, the second triangle goes, this submesh
        // keeps 3 indices and the next one starts at 3.
        SubMesh out{static_cast<std::uint32_t>(indices.size()), 0, s.material};
        // One or two indices left over at the end form no triangle: with 7 indices, t takes the
        // values 0 and 3 and stops at 6.
        for (std::uint32_t t = s.indexStart; t + 2 < s.indexStart + s.indexCount && t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            indices.insert(indices.end(), {a, b, c});
            out.indexCount += 3;
        }
        // Kept even when no triangle survived, so that a submesh's position in the list still
        // matches the mesh's.
        kept.push_back(out);
    }
    // The names are made once; a refresh replaces the contents under the same names.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuMeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be bound while that is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuMeshVertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, normal)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, uv)));
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, bones)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, weights)));
    for (GLuint i = 0; i < 6; ++i) glEnableVertexAttribArray(i);
    // The instance attributes advance once per instance; the compositor points them at its instance buffer.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glVertexAttribDivisor(kInstanceModelAttribute + i, 1);
    glBindVertexArray(0);
    gpu.vertexCount = n;
    gpu.indexCount = indices.size();
    gpu.subMeshes = std::move(kept);
    gpu.revision = mesh.revision;
}

// Resetting the whole struct zeroes the names, so freeing twice does no harm and a later upload
// makes new ones.
void FreeMesh(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    gpu = GpuMesh();
}

}  // namespace

// Names and size go back to 0, while the format flags and the release count stay as they were; fbo
// = 0 alone is enough for Fits to reject the target.
void FreeTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
    t.width = t.height = 0;
}

// Frees what the target held before, so it can be called again to resize. It leaves framebuffer 0
// bound and changes the viewport and the clear values, which callers must set again for their own
// drawing. `releases` is left to the caller.
bool MakeTarget(GpuTarget& t, int width, int height, bool hdr, bool depth) {
    FreeTarget(t);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // The null pointer reserves storage without filling it; the clear at the end gives it its
    // contents.
    glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                 hdr ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // The status is read while the framebuffer is still bound, since the check looks at the
    // current binding.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Error(Format("GlResources: a {0}x{1} framebuffer is incomplete (status {2}).", width, height, status));
        FreeTarget(t);
        return false;
    }
    t.width = width;
    t.height = height;
    t.hdr = hdr;
    t.hasDepth = depth;
    // A remade target has lost its picture, so what was recorded about the old one is reset.
    t.rendered = false;
    t.picture = 0;
    // Defined contents until the first draw: transparent black, far depth.
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    // Without a depth buffer GL ignores the depth bit, so one call serves both kinds of target.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Deletes GL objects, so the context must still be current when this runs.
GlResources::~GlResources() {
    for (auto& [key, m] : m_meshes) FreeMesh(m);
    for (auto& [key, t] : m_targets) FreeTarget(t);
    for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.texture);
    FreeTarget(m_screen);
}

// Refreshes the copy when the mesh object or its revision differs. A mesh whose triangles were all
// filtered out also gives null, but its copy stays cached, so it is not uploaded again on each
// call.
GpuMesh* GlResources::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    GpuMesh& gpu = m_meshes[mesh.get()];
    // The address may have been reused by a new mesh since this copy was made.
    const bool same = !gpu.source.expired() && gpu.source.lock() == mesh;
    if (!gpu.vao || !same || gpu.revision != mesh->revision) {
        Upload(gpu, *mesh);
        // Counts across all meshes and starts at 1, so a number identifies one upload even when GL
        // names or addresses are reused. GpuSkinning compares it to tell whether its vertices are
        // out of date.
        static std::uint64_t uploads = 0;
        gpu.upload = ++uploads;
        gpu.source = mesh;
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

namespace {

// The release count catches a texture that was released and created again at the same size and
// format, which the other checks would let pass.
bool Fits(const GpuTarget& t, const RenderTexture& texture) {
    return t.fbo && t.width == texture.Width() && t.height == texture.Height() &&
           t.hdr == (texture.Format() == RenderTextureFormat::DefaultHDR) && t.hasDepth == (texture.DepthBufferBits() > 0) &&
           t.releases == texture.ReleaseCount();
}

}  // namespace

// Uses find rather than operator[], so asking leaves no empty entry behind.
GpuTarget* GlResources::ExistingTarget(const RenderTexture& texture) {
    auto it = m_targets.find(texture.Id());
    return it != m_targets.end() && texture.IsCreated() && Fits(it->second, texture) ? &it->second : nullptr;
}

// operator[] adds an empty target for a new id; its fbo of 0 fails Fits, so first use and a
// changed texture take the same path.
GpuTarget* GlResources::Target(RenderTexture& texture) {
    if (!texture.IsCreated() && !texture.Create()) return nullptr;
    GpuTarget& t = m_targets[texture.Id()];
    const bool hdr = texture.Format() == RenderTextureFormat::DefaultHDR;
    const bool depth = texture.DepthBufferBits() > 0;
    if (!Fits(t, texture)) {
        // A texture GL refused once is not tried again every frame (the error was logged).
        const auto refused = m_refused.find(texture.Id());
        if (refused != m_refused.end() && refused->second == std::make_pair(texture.Width(), texture.Height())) {
            m_targets.erase(texture.Id());
            return nullptr;
        }
        if (!MakeTarget(t, texture.Width(), texture.Height(), hdr, depth)) {
            m_targets.erase(texture.Id());
            // Remembered with its size, so a resized texture gets another attempt.
            m_refused[texture.Id()] = {texture.Width(), texture.Height()};
            return nullptr;
        }
        // Recorded after the framebuffer exists; Fits and Collect compare it with the texture's
        // current count.
        t.releases = texture.ReleaseCount();
    }
    return &t;
}

// An unknown id returns 0 and leaves `bottomUp` untouched.
std::uint32_t GlResources::TextureFor(std::uint64_t id, bool& bottomUp) {
    Texture* texture = TextureRegistry::Find(id);
    return texture ? TextureFor(*texture, bottomUp) : 0;
}

// Both kinds of texture have row 0 at the bottom here, so `bottomUp` comes back true even when the
// result is 0. For a render texture this may create the framebuffer, which changes the framebuffer
// binding and the viewport.
std::uint32_t GlResources::TextureFor(Texture& texture, bool& bottomUp) {
    bottomUp = true;
    if (texture.IsRenderTexture()) {
        GpuTarget* t = Target(static_cast<RenderTexture&>(texture));
        return t ? t->color : 0;
    }
    auto& t2d = static_cast<Texture2D&>(texture);
    Gpu2D& gpu = m_textures[texture.Id()];
    if (!gpu.texture || gpu.revision != t2d.Revision()) {
        // A new revision uploads into the existing name, so a name handed out earlier shows the
        // new pixels.
        if (!gpu.texture) glGenTextures(1, &gpu.texture);
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Color32 is four bytes r, g, b, a: the pixel list uploads as it is, row 0 at the bottom.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2d.Width(), t2d.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t2d.Pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Both filters are free of mip levels, so level 0 alone makes the texture complete.
        const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.revision = t2d.Revision();
    }
    return gpu.texture;
}

// 8-bit colour with a depth buffer. If GL refuses the size, the target comes back with fbo 0 and
// size 0, and the next call tries again.
GpuTarget& GlResources::Screen(int width, int height) {
    if (!m_screen.fbo || m_screen.width != width || m_screen.height != height)
        MakeTarget(m_screen, width, height, false, true);
    return m_screen;
}

// The loops take the iterator erase returns, because erasing invalidates the one in hand. Pointers
// to the erased entries end here.
void GlResources::Collect() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.source.expired()) {
            FreeMesh(it->second);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        Texture* t = TextureRegistry::Find(it->first);
        // The cast is made only once the registry's texture is known to be a render texture.
        auto* rt = t && t->IsRenderTexture() ? static_cast<RenderTexture*>(t) : nullptr;
        if (!rt || rt->ReleaseCount() != it->second.releases) {
            FreeTarget(it->second);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
    // Refusals are dropped with their texture; those of living textures stay.
    std::erase_if(m_refused, [](const auto& entry) { return TextureRegistry::Find(entry.first) == nullptr; });
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (!TextureRegistry::Find(it->first)) {
            glDeleteTextures(1, &it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
