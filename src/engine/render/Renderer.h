#pragma once
// What draws a mesh: the renderer base (materials, bounds, baked-lighting slot) and the rigid mesh pair,
// MeshFilter (the mesh) and MeshRenderer (draws the filter's mesh on the same object). The skinned renderer
// is engine/anim/SkinnedMeshRenderer.h. Renderers draw while enabled on an active object, for every camera
// whose culling mask holds their object's layer.
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSystem;

class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& t);
    ~Renderer() override;

    /// One material per sub-mesh (the last one serves any further sub-meshes); shared with the renderer's
    /// copies. A null slot draws nothing for its sub-mesh.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first material; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    /// Replaces the first material (adds one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The first material as this renderer's own copy: made from the shared one on the first call (later
    /// changes to it show on this renderer only). Null when the renderer has no material.
    Material* GetMaterial();
    /// Every slot as this renderer's own copy, as GetMaterial does for the first.
    std::vector<Material*> GetMaterials();

    /// Index into the active scene's lightmap list; -1 (default) for none.
    int LightmapIndex() const { return m_lightmapIndex; }
    void SetLightmapIndex(int index) { m_lightmapIndex = index; }
    /// The part of the lightmap this renderer uses: x, y scale, z, w offset; default (1, 1, 0, 0).
    Vec4 LightmapScaleOffset() const { return m_lightmapScaleOffset; }
    void SetLightmapScaleOffset(const Vec4& scaleOffset) { m_lightmapScaleOffset = scaleOffset; }

    /// True when it has a mesh to draw.
    virtual bool HasMesh() const = 0;
    /// The mesh it draws as authored (for a skinned mesh, the bind pose); null when none.
    virtual const Mesh* DrawnMesh() const = 0;
    /// The world-space box around what it draws now; an empty box at the object's position without a mesh.
    virtual Bounds WorldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownCopy;  // per slot: the material is this renderer's own copy
    int m_lightmapIndex = -1;
    Vec4 m_lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    RenderSystem* m_system = nullptr;
};

/// Holds the mesh that a MeshRenderer (or a collider, or an effect) on the same object uses.
class MeshFilter final : public Component {
public:
    static void Describe(TypeBuilder<MeshFilter>& t);

    /// Shared with every copy; null for none.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> m_mesh;
};

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    bool HasMesh() const override;
    const Mesh* DrawnMesh() const override;
    /// The mesh's own box (Mesh::bounds) carried into world space: the box around its eight moved corners.
    Bounds WorldBounds() const override;
};

/// The box around `local` (in the space of `matrix`) after `matrix`: the box of its eight moved corners.
Bounds TransformBounds(const Bounds& local, const Mat4& matrix);

}  // namespace engine
