#pragma once
// Extrudes a flat cross-section (a sector: vertices in its x-y plane, one in-plane normal each, the triangles of
// its face, texture channel 0) along a path its caller walks: a start cap, one ring per sample joined to the
// ring before by a band of quads, and an end cap, all into one SimpleMesh.
//
// Calling order: Init, StartPath, AddSector once per further sample, ClosePath(true); then Mesh().
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "techart/geometry/SimpleMesh.h"

namespace Korvo::TechArt::Tools::Geometry::Builders::Path {

/// The texture coordinate of one ring vertex.
class IUVCalculator {
public:
    virtual ~IUVCalculator() = default;
    /// `sectorUVs` is the (x, y) of the sector's channel-0 entry `index`; `vertices` the ring placed.
    virtual engine::Vec4 Calculate(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation,
                                   const engine::Vec2& sectorUVs, const std::vector<engine::Vec3>& vertices, int index,
                                   float t) const = 0;
};

/// (sectorUVs.x, t, 0, 0).
class DefaultUVCalculator final : public IUVCalculator {
public:
    engine::Vec4 Calculate(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation,
                           const engine::Vec2& sectorUVs, const std::vector<engine::Vec3>& vertices, int index,
                           float t) const override;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Builders::Path

namespace Korvo::TechArt::Tools::Geometry {

class PathMeshBuilder {
public:
    /// Stores the sector and starts a new empty mesh.
    void Init(Data::SimpleMesh sector);
    /// Starts a new empty mesh; the sector and the last ring stay.
    void ClearMesh();
    void SetUVCalculator(std::unique_ptr<Builders::Path::IUVCalculator> calculator);
    template <class T>
    void SetUVCalculator() {
        SetUVCalculator(std::make_unique<T>());
    }

    /// The start cap (facing back) and the first ring, which shares the cap's positions but not its vertices.
    /// Makes a DefaultUVCalculator when none is set.
    bool StartPath(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation);
    /// The next ring and the band of quads that joins it to the ring before (the mesh's last ring-sized run of
    /// vertices); remembered as the last ring.
    bool AddSector(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation, float t);
    /// The end cap at the last ring. Refused (false, error) before any AddSector since the path started.
    bool ClosePath(bool forward);
    /// A flat cap facing the ring's +z (`forward`) or -z; its triangles wound to face that way.
    bool AddFace(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation, bool forward);

    const Data::SimpleMesh& Mesh() const { return m_mesh; }
    Data::SimpleMesh& Mesh() { return m_mesh; }

private:
    /// The sector's vertices scaled by `size` in its plane, turned and moved.
    std::vector<engine::Vec3> Place(const engine::Vec3& position, const engine::Vec2& size, const engine::Quat& rotation) const;
    /// The sector's channel 0, with an error (at `where`) when it has fewer entries than vertices.
    const std::vector<engine::Vec4>* SectorUVs(const char* where) const;

    Data::SimpleMesh m_mesh;
    Data::SimpleMesh m_sector;
    engine::Vec3 m_lastPosition{0.0f};
    engine::Vec2 m_lastSize{0.0f};
    engine::Quat m_lastRotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<Builders::Path::IUVCalculator> m_uvCalculator;
    std::vector<engine::Vec4> m_sectorUVs;  // a copy of the sector's channel 0
    bool m_sectorAdded = false;
};

}  // namespace Korvo::TechArt::Tools::Geometry
