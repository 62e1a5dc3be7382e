#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color32::ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

Color32 Color32::From(const Color& c) {
    auto byte = [](float v) {
        if (!(v > 0.0f)) return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Mesh::RecalculateBounds() { bounds = Bounds::Around(vertices); }

std::string Mesh::Validate() const {
    const std::size_t n = vertices.size();
    auto perVertex = [n](std::size_t size, const char* what) -> std::string {
        if (size == 0 || size == n) return {};
        return std::string(what) + ": " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices";
    };
    for (const std::string& problem :
         {perVertex(normals.size(), "normals"), perVertex(colors.size(), "colours"),
          perVertex(uv.size(), "texture coordinates"), perVertex(boneWeights.size(), "bone weights")})
        if (!problem.empty()) return problem;
    if (indices.size() % 3 != 0) return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " is beyond the " + std::to_string(n) + " vertices";
    for (const BoneWeight& w : boneWeights)
        for (int k = 0; k < 4; ++k)
            if (w.weight[k] > 0.0f &&
                (w.boneIndex[k] < 0 || static_cast<std::size_t>(w.boneIndex[k]) >= bindposes.size()))
                return "bone index " + std::to_string(w.boneIndex[k]) + " is beyond the " +
                       std::to_string(bindposes.size()) + " bind poses";
    for (const SubMesh& s : subMeshes)
        if (static_cast<std::size_t>(s.indexStart) + s.indexCount > indices.size())
            return "a sub-mesh reaches beyond the " + std::to_string(indices.size()) + " indices";
    return {};
}

void SkinVertices(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid, std::vector<Vec3>& positions,
                  std::vector<Vec3>* normals) {
    const std::size_t n = mesh.vertices.size();
    positions.resize(n);
    const bool withNormals = normals && mesh.normals.size() == n;
    if (normals) normals->assign(withNormals ? n : 0, Vec3(0.0f));
    const bool skinned = mesh.boneWeights.size() == n && !boneMatrices.empty();
    for (std::size_t v = 0; v < n; ++v) {
        Mat4 m(0.0f);
        if (skinned) {
            const BoneWeight& w = mesh.boneWeights[v];
            float total = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const int b = w.boneIndex[k];
                if (w.weight[k] <= 0.0f || b < 0 || static_cast<std::size_t>(b) >= boneMatrices.size()) continue;
                m += boneMatrices[static_cast<std::size_t>(b)] * w.weight[k];
                total += w.weight[k];
            }
            m = total > 0.0f ? m * (1.0f / total) : rigid;
        } else {
            m = rigid;
        }
        positions[v] = Vec3(m * Vec4(mesh.vertices[v], 1.0f));
        if (withNormals) (*normals)[v] = math::Normalized(Vec3(m * Vec4(mesh.normals[v], 0.0f)));
    }
}

}  // namespace engine
