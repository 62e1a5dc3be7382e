/*
 * Keeps a renderer's material slots and its registration with RenderSystem, and finds the mesh and
 * world box of a rigid mesh. Materials start out shared; GetMaterial and GetMaterials replace a
 * slot with a private copy on first request, and m_ownCopy records which slots are private.
 * MeshRenderer owns no mesh and asks the MeshFilter on its object at each call.
 */
#include "engine/render/Renderer.h"

#include <array>

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Name("Engine.Renderer").Base<Component>();
    t.Field("m_materials", &Renderer::m_materials);
    t.Field("m_lightmapIndex", &Renderer::m_lightmapIndex);
    t.Field("m_lightmapScaleOffset", &Renderer::m_lightmapScaleOffset);
}

Renderer::~Renderer() = default;

void Renderer::OnEnable() {
    // Remembered so that OnDisable leaves the same system; it is null until the first enable.
    m_system = &Rt().Get<RenderSystem>();
    m_system->Add(*this);
}

void Renderer::OnDisable() {
    if (m_system) m_system->Remove(*this);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownCopy.assign(m_materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
    } else {
        m_materials.front() = std::move(material);
    }
    // Slot 0 holds a shared material again, so its flag is cleared; otherwise GetMaterial would
    // hand out the shared one for editing.
    m_ownCopy.resize(m_materials.size(), false);
    m_ownCopy[0] = false;
}

Material* Renderer::GetMaterial() {
    if (m_materials.empty() || !m_materials.front()) return nullptr;
    // m_materials is also a described field, so the flags can be fewer than the slots. Missing
    // ones are added as false and existing ones kept.
    m_ownCopy.resize(m_materials.size(), false);
    if (!m_ownCopy[0]) {
        // The copy takes the slot itself, so SharedMaterial returns it from now on too.
        m_materials[0] = std::make_shared<Material>(*m_materials[0]);
        m_ownCopy[0] = true;
    }
    return m_materials[0].get();
}

std::vector<Material*> Renderer::GetMaterials() {
    m_ownCopy.resize(m_materials.size(), false);
    std::vector<Material*> out;
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        if (m_materials[i] && !m_ownCopy[i]) {
            m_materials[i] = std::make_shared<Material>(*m_materials[i]);
            m_ownCopy[i] = true;
        }
        // Empty slots go in as null, which keeps the result's indices equal to the slot indices.
        out.push_back(m_materials[i].get());
    }
    return out;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    t.Name("Engine.MeshFilter").Base<Component>();
    t.Field("m_mesh", &MeshFilter::m_mesh);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.Name("Engine.MeshRenderer").Base<Renderer>(); }

bool MeshRenderer::HasMesh() const { return DrawnMesh() != nullptr; }

const Mesh* MeshRenderer::DrawnMesh() const {
    const auto* filter = Object().GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    if (!mesh || mesh->vertices.empty()) return Bounds(GetTransform().Position(), Vec3(0.0f));
    // Works from the stored mesh->bounds, not the vertices, so those bounds must match the mesh.
    return TransformBounds(mesh->bounds, GetTransform().LocalToWorldMatrix());
}

Bounds TransformBounds(const Bounds& local, const Mat4& matrix) {
    std::array<Vec3, 8> corners;
    const Vec3 lo = local.Min(), hi = local.Max();
    // Bits 0, 1 and 2 of i choose the high or low x, y and z: i = 5 gives hi.x, lo.y, hi.z. All
    // eight corners are needed because a rotation can make a different one the outermost; w = 1
    // lets the translation apply.
    for (int i = 0; i < 8; ++i) {
        const Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        corners[static_cast<std::size_t>(i)] = Vec3(matrix * Vec4(c, 1.0f));
    }
    return Bounds::Around(corners);
}

}  // namespace engine
