/*
 * Does the arithmetic on mesh arrays: colour conversion, texture channels, normals, merging
 * meshes, consistency checks and skinning on the CPU. Per-vertex arrays are matched by vertex
 * number; CombineMeshes and the skinning functions treat normals or weights of the wrong length as
 * absent, while Validate reports the mismatch. SkinVertices and SkinnedBounds both go through
 * ForEachSkinMatrix, so they place a vertex with the same matrix. Editing the vertices does not
 * update the bounds: CombineMeshes refreshes them for its result, and other code has to call
 * RecalculateBounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Color Color32::ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

Color32 Color32::From(const Color& c) {
    auto byte = [](float v) {
        // The negated test sends NaN to 0 along with zero and negative values, so lround never
        // sees NaN. Above it, 0.5 gives 127.5 and rounds to 128.
        if (!(v > 0.0f)) return std::uint8_t{0};
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool Mesh::SetUVs(int channel, std::vector<Vec4> values) {
    if (channel < 0 || channel >= kMaxUVChannels) {
        log::Error("Mesh '" + name + "': texture channel " + std::to_string(channel) + " is not one of 0.." +
                   std::to_string(kMaxUVChannels - 1) + ".");
        return false;
    }
    // `uv` keeps only x and y; the full four components are stored in uvChannels below. The length
    // is not compared with the vertex count here, Validate does that.
    if (channel == 0) {
        uv.resize(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) uv[i] = Vec2(values[i].x, values[i].y);
    }
    // Growing the list leaves the channels in between empty, which counts as missing: setting
    // channel 3 on a mesh without channels gives four entries, the first three empty.
    if (uvChannels.size() <= static_cast<std::size_t>(channel)) uvChannels.resize(static_cast<std::size_t>(channel) + 1);
    uvChannels[static_cast<std::size_t>(channel)] = std::move(values);
    return true;
}

// Returns a copy, so changing the result has no effect on the mesh until it is passed to SetUVs.
std::vector<Vec4> Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= kMaxUVChannels) return {};
    const auto c = static_cast<std::size_t>(channel);
    // Channel 0 written through `uv` since SetUVs is read from `uv`.
    if (c < uvChannels.size() && !uvChannels[c].empty() && (c != 0 || uvChannels[0].size() == uv.size()))
        return uvChannels[c];
    std::vector<Vec4> out;
    if (channel == 0) {
        out.reserve(uv.size());
        for (const Vec2& t : uv) out.emplace_back(t.x, t.y, 0.0f, 0.0f);
    }
    return out;
}

void Mesh::RecalculateBounds() { bounds = Bounds::Around(vertices); }

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    // Needs three whole indices per step, so one or two left over at the end of the list are
    // ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // A triangle that names a missing vertex adds nothing to any normal, rather than reading
        // past the array.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area: larger faces weigh more.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = math::Normalized(n);
}

void CombineMeshes(std::span<const CombineInstance> parts, Mesh& out, bool mergeSubMeshes, bool useMatrices) {
    // The output is emptied before any part is read, so `out` must not be the mesh of one of the
    // parts.
    out = Mesh();
    // A first pass finds which arrays at least one part has. The second pass needs this from its
    // first part on, since a part without the array must still add one filler entry per vertex to
    // keep the arrays parallel.
    bool anyNormals = false, anyColors = false, anyUv = false;
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        anyNormals = anyNormals || !p.mesh->normals.empty();
        anyColors = anyColors || !p.mesh->colors.empty();
        anyUv = anyUv || !p.mesh->uv.empty();
    }
    std::size_t skipped = 0;
    for (const CombineInstance& p : parts) {
        if (!p.mesh) {
            ++skipped;
            continue;
        }
        const Mesh& m = *p.mesh;
        const std::size_t n = m.vertices.size();
        // Number of vertices already written, added to each index of this part: after a part of 24
        // vertices, index 5 of the next one becomes 29.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        const Mat4 matrix = useMatrices ? p.transform : Mat4(1.0f);
        // Normals go through the inverse transpose, so a scaled part keeps its normals at right angles.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
        // All vertices of the part are copied even when a single sub-mesh is wanted, so its
        // indices need only the `base` offset and no remapping.
        for (std::size_t v = 0; v < n; ++v) out.vertices.push_back(Vec3(matrix * Vec4(m.vertices[v], 1.0f)));
        if (anyNormals) {
            // The length has to match exactly; an array that is too short or too long is handled
            // like a missing one.
            if (m.normals.size() == n) {
                for (const Vec3& normal : m.normals) out.normals.push_back(math::Normalized(normalMatrix * normal));
            } else {
                // Filled from the part's own faces below.
                out.normals.resize(out.normals.size() + n, Vec3(0.0f));
            }
        }
        if (anyColors) {
            if (m.colors.size() == n) out.colors.insert(out.colors.end(), m.colors.begin(), m.colors.end());
            else out.colors.resize(out.colors.size() + n, Color32{255, 255, 255, 255});
        }
        if (anyUv) {
            if (m.uv.size() == n) out.uv.insert(out.uv.end(), m.uv.begin(), m.uv.end());
            else out.uv.resize(out.uv.size() + n, Vec2(0.0f));
        }
        std::uint32_t first = 0, count = static_cast<std::uint32_t>(m.indices.size());
        if (p.subMeshIndex >= 0) {
            if (static_cast<std::size_t>(p.subMeshIndex) >= m.subMeshes.size()) {
                log::Warning("CombineMeshes: mesh '" + m.name + "' has no sub-mesh " + std::to_string(p.subMeshIndex) +
                             "; its triangles are left out.");
                // The part's vertices stay in the output, and without merging it still gets a
                // sub-mesh of zero indices.
                count = 0;
            } else {
                first = m.subMeshes[static_cast<std::size_t>(p.subMeshIndex)].indexStart;
                count = m.subMeshes[static_cast<std::size_t>(p.subMeshIndex)].indexCount;
            }
        }
        const auto start = static_cast<std::uint32_t>(out.indices.size());
        // The second condition cuts off a sub-mesh range that runs past the end of the index list.
        for (std::uint32_t i = first; i < first + count && i < m.indices.size(); ++i) {
            const std::uint32_t index = m.indices[i];
            if (index >= n) continue;  // a bad index would point into another part
            out.indices.push_back(base + index);
        }
        // A mirroring transform turns the faces inside out; keep them facing out.
        if (glm::determinant(glm::mat3(matrix)) < 0.0f)
            for (std::size_t t = start; t + 2 < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
        // Runs after the mirrored faces were turned, because the direction of these normals comes
        // from the index order. The vertices are already transformed, so normalMatrix is not
        // applied.
        if (anyNormals && m.normals.size() != n) {
            for (std::size_t t = start; t + 2 < out.indices.size(); t += 3) {
                const std::uint32_t a = out.indices[t], b = out.indices[t + 1], c = out.indices[t + 2];
                const Vec3 fn = glm::cross(out.vertices[b] - out.vertices[a], out.vertices[c] - out.vertices[a]);
                out.normals[a] += fn;
                out.normals[b] += fn;
                out.normals[c] += fn;
            }
            // Starts at `base` because the normals of earlier parts are already finished.
            for (std::size_t v = base; v < out.normals.size(); ++v) out.normals[v] = math::Normalized(out.normals[v]);
        }
        const auto added = static_cast<std::uint32_t>(out.indices.size()) - start;
        if (!mergeSubMeshes) {
            out.subMeshes.push_back({start, added, m.subMeshes.empty() ? std::string() : m.subMeshes.front().material});
        }
    }
    // The merged range covers the whole index list and names no material; it is added even when no
    // part contributed anything.
    if (mergeSubMeshes) out.subMeshes.push_back({0, static_cast<std::uint32_t>(out.indices.size()), {}});
    if (skipped > 0)
        log::Warning("CombineMeshes: " + std::to_string(skipped) + " part(s) without a mesh were skipped.");
    out.RecalculateBounds();
}

std::string Mesh::Validate() const {
    const std::size_t n = vertices.size();
    auto perVertex = [n](std::size_t size, const char* what) -> std::string {
        // An empty array means the mesh does not have that attribute, which is allowed for each
        // array checked this way.
        if (size == 0 || size == n) return {};
        return std::string(what) + ": " + std::to_string(size) + " entries for " + std::to_string(n) + " vertices";
    };
    for (const std::string& problem :
         {perVertex(normals.size(), "normals"), perVertex(colors.size(), "colours"),
          perVertex(uv.size(), "texture coordinates"), perVertex(boneWeights.size(), "bone weights")})
        if (!problem.empty()) return problem;
    for (std::size_t c = 0; c < uvChannels.size(); ++c) {
        const std::string problem = perVertex(uvChannels[c].size(), "a texture channel");
        if (!problem.empty()) return problem + " (channel " + std::to_string(c) + ")";
    }
    if (indices.size() % 3 != 0) return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " is beyond the " + std::to_string(n) + " vertices";
    // Only slots with a positive weight are checked, so an unused slot may hold any bone index.
    for (const BoneWeight& w : boneWeights)
        for (int k = 0; k < 4; ++k)
            if (w.weight[k] > 0.0f &&
                (w.boneIndex[k] < 0 || static_cast<std::size_t>(w.boneIndex[k]) >= bindposes.size()))
                return "bone index " + std::to_string(w.boneIndex[k]) + " is beyond the " +
                       std::to_string(bindposes.size()) + " bind poses";
    // The start is widened before the addition so that the sum is not formed in 32 bits, where a
    // large start and count could wrap to a small number and pass.
    for (const SubMesh& s : subMeshes)
        if (static_cast<std::size_t>(s.indexStart) + s.indexCount > indices.size())
            return "a sub-mesh reaches beyond the " + std::to_string(indices.size()) + " indices";
    return {};
}

namespace {

// Hands `visit(v, m)` every vertex with the matrix that moves it: its usable bones' matrices by weight over
// the weights' total, or `rigid` when none moves it (or the mesh has no weights). Most vertices of our dolls
// follow one bone at weight 1, whose matrix is then the same for all of them: it is worked out once per bone,
// by the same operations, so it comes out the same to the bit.
template <class Visit>
void ForEachSkinMatrix(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid, Visit&& visit) {
    const std::size_t n = mesh.vertices.size();
    // Weights that do not match the vertex count are not used in part: the entire mesh then moves
    // rigidly.
    if (mesh.boneWeights.size() != n || boneMatrices.empty()) {
        for (std::size_t v = 0; v < n; ++v) visit(v, rigid);
        return;
    }
    // Kept per thread to reuse the memory between calls. `made` is cleared each time because the
    // matrices differ per call, and an entry of `single` means something only where `made` is 1.
    // `visit` must not start another skinning pass on the same thread or keep the matrix
    // reference, as both buffers would be overwritten.
    thread_local std::vector<Mat4> single;
    thread_local std::vector<char> made;
    single.resize(boneMatrices.size());
    made.assign(boneMatrices.size(), 0);
    for (std::size_t v = 0; v < n; ++v) {
        const BoneWeight& w = mesh.boneWeights[v];
        int usable = 0, only = 0;
        for (int k = 0; k < 4; ++k) {
            const int b = w.boneIndex[k];
            if (w.weight[k] <= 0.0f || b < 0 || static_cast<std::size_t>(b) >= boneMatrices.size()) continue;
            ++usable;
            only = k;
        }
        // The weight must be exactly 1 to share the cached matrix; a lone bone at 0.6 takes the
        // general path and is scaled there.
        if (usable == 1 && w.weight[only] == 1.0f) {
            const auto b = static_cast<std::size_t>(w.boneIndex[only]);
            if (!made[b]) {
                // These steps look redundant but mirror the general path below. Adding to a zero
                // matrix, for example, turns an entry of -0.0 into +0.0, which a plain copy would
                // not.
                Mat4 m(0.0f);
                m += boneMatrices[b] * 1.0f;
                single[b] = m * (1.0f / 1.0f);
                made[b] = 1;
            }
            visit(v, single[b]);
            continue;
        }
        Mat4 m(0.0f);
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const int b = w.boneIndex[k];
            if (w.weight[k] <= 0.0f || b < 0 || static_cast<std::size_t>(b) >= boneMatrices.size()) continue;
            m += boneMatrices[static_cast<std::size_t>(b)] * w.weight[k];
            total += w.weight[k];
        }
        // Dividing by the total makes up for skipped bones: with 0.5 on a valid bone and 0.5 on
        // one out of range, the total is 0.5 and the valid bone ends up moving the vertex fully.
        visit(v, total > 0.0f ? m * (1.0f / total) : rigid);
    }
}

}  // namespace

void SkinVertices(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid, std::vector<Vec3>& positions,
                  std::vector<Vec3>* normals) {
    const std::size_t n = mesh.vertices.size();
    positions.resize(n);
    const bool withNormals = normals && mesh.normals.size() == n;
    // Leaves either one normal per vertex or an empty array, so results of an earlier call do not
    // linger when the mesh has no usable normals.
    if (normals) normals->assign(withNormals ? n : 0, Vec3(0.0f));
    ForEachSkinMatrix(mesh, boneMatrices, rigid, [&](std::size_t v, const Mat4& m) {
        positions[v] = Vec3(m * Vec4(mesh.vertices[v], 1.0f));
        // The fourth component 0 keeps the matrix's translation out of the direction; positions
        // use 1 to include it.
        if (withNormals) (*normals)[v] = math::Normalized(Vec3(m * Vec4(mesh.normals[v], 0.0f)));
    });
}

Bounds SkinnedBounds(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid) {
    Bounds b;
    // Vertices arrive in order from 0, so the first one can start the box at its own position with
    // no size; growing a default box instead could include a point that is not on the mesh. With
    // no vertices the default Bounds is returned.
    ForEachSkinMatrix(mesh, boneMatrices, rigid, [&](std::size_t v, const Mat4& m) {
        const Vec3 p(m * Vec4(mesh.vertices[v], 1.0f));
        if (v == 0)
            b = Bounds(p, Vec3(0.0f));
        else
            b.Encapsulate(p);
    });
    return b;
}

}  // namespace engine
