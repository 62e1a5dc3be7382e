/*
 * Builds a rectangular grid in the x-z plane, centred on the object's origin, with its vertices
 * optionally shifted within the plane. OnValidate replaces all-zero sizes and calls Generate,
 * which makes every check before building and swaps in a new mesh at the end, so a refusal leaves
 * the old one in place. GetRandomValue supplies the shifts, either from noise or from the
 * runtime's generator; the latter is shared state, so each vertex's shift depends on the draws
 * before it.
 */
#include "techart/geometry/PlaneGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "techart/geometry/GeneratorLimits.h"

namespace Korvo::TechArt::Tools::Geometry::Generators {

using engine::Vec2;

void PlaneGenerator::Describe(engine::TypeBuilder<PlaneGenerator>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Generators.PlaneGenerator").Base<engine::Component>();
    t.Field("size", &PlaneGenerator::m_size);
    t.Field("segmentSize", &PlaneGenerator::m_segmentSize);
    t.Field("randomizeVertices", &PlaneGenerator::m_randomizeVertices);
    t.Field("flatEdge", &PlaneGenerator::m_flatEdge);
    t.Field("value", &PlaneGenerator::m_value);
    t.Field("usePerlinNoise", &PlaneGenerator::m_usePerlinNoise);
    t.Field("perlinNoiseScale", &PlaneGenerator::m_perlinNoiseScale);
    t.Field("perlinNoiseOffset", &PlaneGenerator::m_perlinNoiseOffset);
}

void PlaneGenerator::Awake() { RequireFilterAndRenderer(Object()); }

float PlaneGenerator::GetRandomValue(float x, float z) {
    // Noise depends only on the position and the two settings, so the same grid comes out the same
    // on each rebuild; the generator below moves on with every draw.
    if (m_usePerlinNoise)
        return engine::math::PerlinNoise(m_perlinNoiseOffset + m_perlinNoiseScale * x,
                                         m_perlinNoiseOffset + m_perlinNoiseScale * z);
    return Rt().Rng().Value();
}

void PlaneGenerator::OnValidate() {
    // Only a size of exactly (0, 0) is replaced; one such as (0, 3) stays and is refused by
    // Generate.
    if (m_size == Vec2(0.0f)) m_size = Vec2(1.0f);
    if (m_segmentSize == Vec2(0.0f)) m_segmentSize = Vec2(1.0f);
    Generate();
}

bool PlaneGenerator::Generate() {
    auto refuse = [this](const std::string& what) {
        engine::log::Error("PlaneGenerator -> Generate: '" + Object().Name() + "': " + what + "!");
        return false;
    };
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(m_size.x > 0.0f) || !(m_size.y > 0.0f))
        return refuse("the size " + engine::ToString(m_size.x) + " x " + engine::ToString(m_size.y) + " is not above 0");
    if (!(m_segmentSize.x > 0.0f) || !(m_segmentSize.y > 0.0f))
        return refuse("the cell size " + engine::ToString(m_segmentSize.x) + " x " + engine::ToString(m_segmentSize.y) +
                      " is not above 0");
    // Rounded up so that a remainder gets a narrower cell of its own: size 10 with cells of 3
    // gives 4 cells. The counts stay in double until the limit is checked, since a huge ratio
    // would not fit an int.
    const double cellsX = std::ceil(static_cast<double>(m_size.x / m_segmentSize.x));
    const double cellsZ = std::ceil(static_cast<double>(m_size.y / m_segmentSize.y));
    // Each direction has one more vertex than cells, so 4 by 4 cells need 25 vertices.
    if ((cellsX + 1.0) * (cellsZ + 1.0) > kMaxGeneratedVertices)
        return refuse("the plane would have more than " + std::to_string(kMaxGeneratedVertices) + " vertices");
    engine::MeshFilter* filter = Object().GetComponent<engine::MeshFilter>();
    if (!filter) return refuse("there is no mesh filter");
    const int nx = static_cast<int>(cellsX), nz = static_cast<int>(cellsZ);

    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i <= nz; ++i)
        for (int a = 0; a <= nx; ++a) {
            // Clips the last column to the plane's edge: for size 10 and cells of 3 the positions
            // are 0, 3, 6, 9, 10.
            float f = std::min(m_size.x, m_segmentSize.x * static_cast<float>(a));
            float g = std::min(m_size.y, m_segmentSize.y * static_cast<float>(i));
            if (m_randomizeVertices) {
                // Each coordinate tests its own index, so with a flat edge a border vertex can
                // still slide along its border but not off it, and the corners stay put.
                if ((0 < a && a < nx) || !m_flatEdge) f += m_value * GetRandomValue(f, g) * m_segmentSize.x;
                // The second draw already sees the moved f.
                if ((0 < i && i < nz) || !m_flatEdge) g += m_value * GetRandomValue(f, g) * m_segmentSize.y;
            }
            // Centres the plane and turns the rows round: with a depth of 10, row 0 lies at z = 5
            // and the last row at z = -5.
            mesh->vertices.emplace_back(f - m_size.x * 0.5f, 0.0f, m_size.y * 0.5f - g);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            // Taken from the shifted position, so a texture stays flat across the plane instead of
            // being dragged along with the vertices.
            mesh->uv.emplace_back(f / m_size.x, g / m_size.y);
        }
    const int w = nx + 1;
    for (int j = 0; j < nx; ++j)
        for (int r = 0; r < nz; ++r) {
            // The cell's first corner; adding w reaches the same column in the next row. With nx =
            // 4, w is 5, and j = 1, r = 2 gives e = 11 and the triangles (11, 12, 16) and (12, 17,
            // 16).
            const int e = r * w + j;
            for (int index : {e, e + 1, e + w, e + 1, e + w + 1, e + w})
                mesh->indices.push_back(static_cast<std::uint32_t>(index));
        }
    if (!mesh->indices.empty()) mesh->subMeshes.push_back({0, static_cast<std::uint32_t>(mesh->indices.size()), {}});
    mesh->name = engine::Format("Plane {0:0.0}x{1:0.0}", m_size.x, m_size.y);
    mesh->RecalculateBounds();
    filter->SetSharedMesh(mesh);
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Generators
