#pragma once
// Cutting draw calls in a static scene: AreaBatcher divides a box of the scene into a grid of cells (patches),
// gathers the mesh objects whose origin lies in each cell, merges, per cell and material, the sub-meshes that
// use the material into as few new objects under the patches root as the vertex limit allows, and switches the
// sources off. Dispose undoes it: the merged objects go, and exactly the objects the batch switched off come on
// again. It runs on a loaded scene when a content tool calls Batch; nothing runs it while the game plays.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "techart/debug/Gizmos.h"
#include "techart/batching/BatchSettings.h"
#include "techart/geometry/SimpleMesh.h"

namespace engine {
class DebugDraw;
class Material;
class MeshFilter;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

/// Three ints (x, y, z), stored as such.
struct Vector3Int {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
    static void Describe(engine::TypeBuilder<Vector3Int>& t);
};

/// The merged objects of one material of one cell.
class PatchMaterialBatcher {
public:
    PatchMaterialBatcher(engine::SceneObject* parent, std::shared_ptr<engine::Material> material);
    void Init(engine::SceneObject* parent, std::shared_ptr<engine::Material> material);

    /// A new object "patch-{postfix}-{material name}-{index}" under the parent at local position `pivot`, with a
    /// mesh filter (kept in Filters) and a renderer of the material.
    engine::SceneObject* AddObject(int index, const engine::Vec3& pivot, const std::string& postfix);
    /// A new merged mesh of the same name (kept in SimpleMeshes).
    void AddCustomMesh(int index, const std::string& postfix);
    /// Merges the entries in order, a new object whenever the current one would pass the vertex limit, and
    /// switches each merged source's object off. A source sub-mesh beyond the limit on its own, one without a
    /// mesh or without that sub-mesh is skipped with an error and stays as it is.
    void Batch(const Settings::BatchSettings& settings, const std::vector<MeshFilterData>& meshFilterDatas,
               const engine::Vec3& pivot, const std::string& postfix);
    /// Destroys the merged objects at once; both lists empty. The sources stay off (see SwitchedOff).
    void Dispose();

    const std::vector<engine::Handle<engine::MeshFilter>>& Filters() const { return m_filters; }
    const std::vector<Data::SimpleMesh>& SimpleMeshes() const { return m_simpleMeshes; }
    /// The source objects this batch switched off, each once.
    const std::vector<engine::Handle<engine::SceneObject>>& SwitchedOff() const { return m_switchedOff; }

private:
    std::vector<engine::Handle<engine::MeshFilter>> m_filters;
    std::vector<Data::SimpleMesh> m_simpleMeshes;
    engine::Handle<engine::SceneObject> m_parent;
    std::shared_ptr<engine::Material> m_material;
    std::vector<engine::Handle<engine::SceneObject>> m_switchedOff;
};

/// One cell: its sources by material, in the order the materials were first met.
class PatchBatcher {
public:
    using Mapping = std::vector<std::pair<std::shared_ptr<engine::Material>, std::vector<MeshFilterData>>>;

    /// filters[i] goes with renderers[i]; each of the renderer's materials at slot s adds (filter, s).
    PatchBatcher(const std::vector<engine::MeshFilter*>& filters, const std::vector<engine::MeshRenderer*>& renderers,
                 engine::SceneObject* patchesRoot, const engine::Bounds& bounds, std::string name);

    /// A null material logs "<object> has no material!" and adds nothing.
    void AddFilterData(const std::shared_ptr<engine::Material>& material, engine::MeshFilter* filter, int submeshIndex);
    /// Nothing for an empty cell; else one PatchMaterialBatcher per material, pivot at the cell's centre.
    void Batch(const Settings::BatchSettings& settings);
    /// When batched: the material batchers' objects go and the sources they switched off come on again.
    void Dispose();

    const std::string& Name() const { return m_name; }
    const engine::Bounds& Bounds() const { return m_bounds; }
    const std::vector<engine::Handle<engine::MeshRenderer>>& Renderers() const { return m_renderers; }
    const Mapping& MaterialMapping() const { return m_materialMapping; }
    const std::vector<std::unique_ptr<PatchMaterialBatcher>>& MaterialPatches() const { return m_materialPatches; }
    bool IsBatched() const { return m_batched; }

private:
    std::string m_name;
    std::vector<engine::Handle<engine::MeshRenderer>> m_renderers;
    Mapping m_materialMapping;
    std::vector<std::unique_ptr<PatchMaterialBatcher>> m_materialPatches;
    engine::Handle<engine::SceneObject> m_transform;
    engine::Bounds m_bounds;
    bool m_batched = false;
};

class AreaBatcher final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<AreaBatcher>& t);

    /// The merged objects' filters after Batch.
    const std::vector<engine::Handle<engine::MeshFilter>>& Patches() const { return m_patchesFilters; }
    bool Batched() const { return !m_patchesFilters.empty(); }
    const std::vector<std::unique_ptr<PatchBatcher>>& Cells() const { return m_patches; }

    /// (Re)builds the cells, x outermost and z innermost (cell index x + y nx + z nx ny), and gives each the
    /// sources whose object's origin lies in it: the active mesh filters under the batching root (itself
    /// included) that have a renderer and are not merged objects under the patches root. Cells are half-open
    /// (closed at the area's far faces), so a source belongs to one cell at most. No cell when a count is 0.
    void Init();
    /// Checks the settings and the two roots (refused with an error before any change), then Dispose, Init and
    /// every cell's Batch; returns at once when no source was found.
    bool Batch();
    /// Undoes a batch: Patches empty, every cell disposed, then ManualDispose.
    void Dispose();
    /// Destroys every child of the patches root at once and switches on the objects a batch switched off (kept
    /// with the scene, so this also works after the scene was saved and loaded).
    void ManualDispose();

    /// The editor's value-changed hook: counts of (0, 0, 0) become (1, 1, 1), a missing batching root becomes
    /// this object, a missing patches root a new child "PatchesRoot" at the origin; then Init.
    void OnValidate();
    /// Each cell as a blue wire box, the whole area as a white one.
    void OnDrawGizmos(engine::DebugDraw& draw) const override;

    engine::Vec3 m_center{0.0f};       ///< the area's centre, from the batching root's position
    engine::Vec3 m_boundingBox{0.0f};  ///< the area's size
    Vector3Int m_segmentCounts;        ///< cells along x, y, z
    Settings::BatchSettings m_settings;
    engine::Handle<engine::SceneObject> m_batchingRoot;
    engine::Handle<engine::SceneObject> m_patchesRoot;
    std::vector<engine::Handle<engine::MeshFilter>> m_patchesFilters;
    std::vector<engine::Handle<engine::SceneObject>> m_switchedOff;

private:
    std::vector<std::unique_ptr<PatchBatcher>> m_patches;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching
