#pragma once
// A line through a list of points, drawn as a flat ribbon that faces the camera, its width and colour blended
// from the first point to the last.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSystem;

class LineRenderer final : public Component {
public:
    static void Describe(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    /// The point at `index`; the origin (with a warning) outside 0..count-1.
    Vec3 GetPosition(int index) const;
    /// Ignored with a warning outside 0..count-1.
    void SetPosition(int index, const Vec3& position);
    /// Replaces every point (the count follows).
    void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
    const std::vector<Vec3>& Positions() const { return m_positions; }

    /// True: points are world positions; false: they move with this object.
    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool on) { m_useWorldSpace = on; }
    /// Joins the last point back to the first.
    bool Loop() const { return m_loop; }
    void SetLoop(bool on) { m_loop = on; }
    /// World units across; default 0.1 at both ends.
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w; }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(const Color& c) { m_startColor = c; }
    Color EndColor() const { return m_endColor; }
    void SetEndColor(const Color& c) { m_endColor = c; }
    /// Null draws in the line's colours alone.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    /// The point at `index` in world space.
    Vec3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> m_positions;
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor{1.0f};
    Color m_endColor{1.0f};
    std::shared_ptr<Material> m_material;
    RenderSystem* m_system = nullptr;
};

}  // namespace engine
