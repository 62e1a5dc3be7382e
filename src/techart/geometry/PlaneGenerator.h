#pragma once
// A subdivided flat plane whose vertices can be jittered by random values or Perlin noise; rebuilt when a value
// changes in the editor (OnValidate) and put on the object's mesh filter.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Korvo::TechArt::Tools::Geometry::Generators {

/// Needs a mesh filter and a mesh renderer on its object (added when missing).
class PlaneGenerator final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PlaneGenerator>& t);

    /// The plane, rows of vertices along -z, columns along +x, centred on the object, facing +y, named by
    /// "Plane {0:0.0}x{1:0.0}" of the size; set as the filter's mesh. Refused (false, error, nothing changed)
    /// for a size or a cell size not above 0 (or not a number) and for more than kMaxGeneratedVertices vertices.
    bool Generate();
    /// Perlin noise at (offset + scale x, offset + scale z) with `usePerlinNoise`, else a uniform value in
    /// [0, 1] from the runtime's generator (one draw).
    float GetRandomValue(float x, float z);
    /// The editor's value-changed hook: a size or cell size of exactly (0, 0) becomes (1, 1), then Generate.
    void OnValidate();

    void Awake() override;

    engine::Vec2 m_size{0.0f};         ///< along x and along z
    engine::Vec2 m_segmentSize{0.0f};  ///< the wanted cell size along x and z
    bool m_randomizeVertices = false;
    bool m_flatEdge = false;  ///< jitter only inner rows and columns
    float m_value = 0.0f;     ///< jitter strength, in cells
    bool m_usePerlinNoise = false;
    float m_perlinNoiseScale = 0.0f;
    float m_perlinNoiseOffset = 0.0f;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Generators
