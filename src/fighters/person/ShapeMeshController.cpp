/*
 * Merges the separate meshes of a posed model into one mesh that particles can be emitted from.
 * GenerateMesh walks the skinned renderers and then the mesh filters, and CombineInto appends each
 * part to a mesh that becomes m_bakedMesh only once it is complete.
 */
#include "fighters/person/ShapeMeshController.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"

#include "engine/scene/SceneObject.h"
#include "publisher/singletons/StaticInstance.h"

namespace Fighters {

void ShapeMeshController::Describe(engine::TypeBuilder<ShapeMeshController>& t) {
    t.Name("Fighters.ShapeMeshController").Base<engine::Component>();
    t.Field("m_meshFilters", &ShapeMeshController::m_meshFilters);
    t.Field("m_skinnedMeshRenderers", &ShapeMeshController::m_skinnedMeshRenderers);
    t.Field("m_explosionEffects", &ShapeMeshController::m_explosionEffects);
    t.Field("m_meshTexture", &ShapeMeshController::m_meshTexture);
    t.Field("m_colorsProbabilities", &ShapeMeshController::m_colorsProbabilities);
    t.InjectOptional(&ShapeMeshController::m_instances);
}

void ShapeMeshController::GenerateMesh() {
    auto combined = std::make_shared<engine::Mesh>();
    bool first = true;
    for (const auto& handle : m_skinnedMeshRenderers) {
        const engine::SkinnedMeshRenderer* renderer = handle.Get();
        if (!renderer) continue;
        engine::Mesh baked;
        renderer->BakeMesh(baked, true);
        engine::Transform& t = renderer->GetTransform();
        // World pose is overwritten with the local one: a part at local (0, 1, 0) under a model
        // standing at (5, 0, 0) ends up at world (0, 1, 0). The matrix below must be read after
        // this, or the model's own place would be baked in.
        t.SetPositionAndRotation(t.LocalPosition(), t.LocalRotation());
        CombineInto(*combined, baked, t.LocalToWorldMatrix(), first);
        first = false;
    }
    for (const auto& handle : m_meshFilters) {
        const engine::MeshFilter* filter = handle.Get();
        if (!filter || !filter->SharedMesh()) continue;
        engine::Transform& t = filter->GetTransform();
        t.SetPositionAndRotation(t.LocalPosition(), t.LocalRotation());
        CombineInto(*combined, *filter->SharedMesh(), t.LocalToWorldMatrix(), first);
        first = false;
    }
    combined->RecalculateBounds();
    // With no usable parts this is still an empty mesh, not null, so a null check alone does not
    // prove there are vertices.
    m_bakedMesh = std::move(combined);
}

void CombineInto(engine::Mesh& into, const engine::Mesh& part, const engine::Mat4& matrix, bool first) {
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    // These sizes must be compared before the vertices are appended. After 100 coloured vertices,
    // a part of 50 without colours clears the list; a later coloured part then finds 0 colours
    // against 150 vertices and is refused as well.
    const bool keepColors = (first || into.colors.size() == into.vertices.size()) && part.colors.size() == part.VertexCount();
    const bool keepUv = (first || into.uv.size() == into.vertices.size()) && part.uv.size() == part.VertexCount();
    const bool keepNormals =
        (first || into.normals.size() == into.vertices.size()) && part.normals.size() == part.VertexCount();
    // The 3x3 part leaves out the translation, so normals turn without shifting; normalising them
    // takes the scale back out of their length.
    const glm::mat3 turn = glm::mat3(matrix);
    for (const engine::Vec3& v : part.vertices) into.vertices.push_back(engine::Vec3(matrix * engine::Vec4(v, 1.0f)));
    if (keepNormals)
        for (const engine::Vec3& n : part.normals) into.normals.push_back(glm::normalize(turn * n));
    else
        into.normals.clear();
    if (keepColors)
        into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    else
        into.colors.clear();
    if (keepUv)
        into.uv.insert(into.uv.end(), part.uv.begin(), part.uv.end());
    else
        into.uv.clear();
    // Part indices count from zero: with 100 vertices already present, index 2 becomes 102.
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
    if (into.subMeshes.empty()) into.subMeshes.push_back(engine::SubMesh{});
    into.subMeshes.front().indexCount = static_cast<std::uint32_t>(into.indices.size());
}

}  // namespace Fighters
