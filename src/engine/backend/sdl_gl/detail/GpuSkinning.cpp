/*
 * Poses meshes on the GPU and keeps the result in one buffer per renderer, so it can be drawn like
 * a static mesh. Skinned compares the mesh upload and the matrices with those of the last pass,
 * runs a transform-feedback pass when they differ, and returns a vertex array that joins the posed
 * positions and normals with the mesh's own colours, uvs and indices. Init has to link the program
 * first, or Skinned returns 0. BeginFrame advances the frame counter that decides which entries
 * are dropped.
 */
#include "engine/backend/sdl_gl/detail/GpuSkinning.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl_gl/detail/GlRenderer.h"
#include "engine/backend/sdl_gl/detail/GlResources.h"
#include "engine/backend/sdl_gl/detail/SceneShaders.h"

namespace engine::detail {

GpuSkinning::~GpuSkinning() {
    for (auto& [renderer, entry] : m_entries) Free(entry);
    if (m_program) glDeleteProgram(m_program);
}

void GpuSkinning::Free(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    entry.vao = entry.vbo = 0;
}

bool GpuSkinning::Init() {
    // The order fixes the buffer layout: the position takes the first four floats and the normal
    // follows at byte 16, where Skinned points its attributes.
    static constexpr std::array<const char*, 2> kOutputs{kSkinnedPosition, kSkinnedNormal};
    m_program = LinkProgram(kSkinVertexShader, kSkinFragmentShader, "skinning", kOutputs);
    if (!m_program) return false;
    m_rigidUniform = glGetUniformLocation(m_program, "uRigid");
    m_bonesUniform = glGetUniformLocation(m_program, "uBones");
    return true;
}

// Meant to run once per frame. An entry last used in frame 5 survives the start of frame 6 and is
// freed at the start of frame 7, after a whole frame without use.
void GpuSkinning::BeginFrame() {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.frame < m_frame - 1) {
            Free(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint32_t GpuSkinning::Skinned(const Renderer& renderer, const GpuMesh& mesh, std::span<const Mat4> bones,
                                   const Mat4& rigid) {
    if (!m_program || !mesh.vao || mesh.vertexCount == 0) return 0;
    Entry& e = m_entries[&renderer];
    // Marked before the early return below, so an unchanged pose still counts as used.
    e.frame = m_frame;
    // The same mesh upload under the same matrices skins to the same vertices: nothing to do. (A renderer made
    // where a freed one was finds the other's vertices only when they are its own too.)
    if (e.upload == mesh.upload && e.rigid == rigid && std::equal(bones.begin(), bones.end(), e.bones.begin(), e.bones.end()))
        return e.vao;

    constexpr std::size_t kStride = kSkinnedVertexFloats * sizeof(float);
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
    }
    // The buffer only grows: after 100 vertices, a mesh of 80 reuses it. New storage keeps the
    // buffer's name, so the vertex array's pointers still hold, and the pass below fills it.
    if (e.capacity < mesh.vertexCount) {
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexCount * kStride), nullptr, GL_STREAM_COPY);
        e.capacity = mesh.vertexCount;
    }
    // The wiring depends on the mesh's buffers and not on the pose, so a change of matrices alone
    // skips it.
    if (e.upload != mesh.upload) {
        // Positions and normals from the skinned buffer, colours and uvs from the mesh's own, its indices.
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kStride), nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kStride),
                              reinterpret_cast<void*>(4 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(GpuMeshVertex));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuMeshVertex, uv)));
        for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBindVertexArray(0);
    }

    // The pass: one point per vertex, its outputs captured in vertex order, nothing rasterised.
    glUseProgram(m_program);
    glUniformMatrix4fv(m_rigidUniform, 1, GL_FALSE, glm::value_ptr(rigid));
    if (!bones.empty())
        glUniformMatrix4fv(m_bonesUniform, static_cast<GLsizei>(bones.size()), GL_FALSE, glm::value_ptr(bones[0]));
    glBindVertexArray(mesh.vao);
    // These switches belong to the mesh's own vertex array and stay off afterwards, so an
    // instanced draw from it has to enable them again.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) glDisableVertexAttribArray(kInstanceModelAttribute + i);
    glBindBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, e.vbo, 0, static_cast<GLsizeiptr>(mesh.vertexCount * kStride));
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(mesh.vertexCount));
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindVertexArray(0);
    ++m_passes;

    // Stored after the pass, so the next call compares against what the buffer really holds.
    e.upload = mesh.upload;
    e.rigid = rigid;
    e.bones.assign(bones.begin(), bones.end());
    return e.vao;
}

}  // namespace engine::detail
