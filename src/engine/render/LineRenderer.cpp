/*
 * Holds the points of a line and hands them out in local or world space. The component adds itself
 * to the render system while enabled and removes itself when disabled. GetPosition and SetPosition
 * check the index and warn, whereas WorldPosition expects a valid one.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Name("Engine.LineRenderer").Base<Component>();
    t.Field("m_positions", &LineRenderer::m_positions);
    t.Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
    t.Field("m_loop", &LineRenderer::m_loop);
    t.Field("m_startWidth", &LineRenderer::m_startWidth);
    t.Field("m_endWidth", &LineRenderer::m_endWidth);
    t.Field("m_startColor", &LineRenderer::m_startColor);
    t.Field("m_endColor", &LineRenderer::m_endColor);
    t.Field("m_material", &LineRenderer::m_material);
}

// Clamped before the cast, since -1 as a size_t would become an enormous size.
void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        log::Warning(Format("LineRenderer '{0}': no point {1} of {2}.", Object().Name(), index, PositionCount()));
        return Vec3(0.0f);
    }
    return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        log::Warning(Format("LineRenderer '{0}': no point {1} of {2}; nothing set.", Object().Name(), index,
                            PositionCount()));
        return;
    }
    m_positions[static_cast<std::size_t>(index)] = position;
}

// The index must lie within 0..PositionCount()-1, as it is not checked here.
Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 p = m_positions[static_cast<std::size_t>(index)];
    // The w of 1 makes the matrix's translation count: with the object at (5, 0, 0), unrotated and
    // unscaled, the local point (1, 0, 0) becomes (6, 0, 0).
    return m_useWorldSpace ? p : Vec3(GetTransform().LocalToWorldMatrix() * Vec4(p, 1.0f));
}

void LineRenderer::OnEnable() {
    m_system = &Rt().Get<RenderSystem>();
    m_system->Add(*this);
}

void LineRenderer::OnDisable() {
    // m_system stays null if the component was never enabled.
    if (m_system) m_system->Remove(*this);
}

}  // namespace engine
