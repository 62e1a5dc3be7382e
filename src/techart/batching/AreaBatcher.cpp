/*
 * Merges the meshes under a batching root into fewer objects, split by grid cell and then by
 * material. AreaBatcher::Init sorts the sources into cells, one PatchBatcher each; a PatchBatcher
 * groups its sub-meshes by material and gives each group to a PatchMaterialBatcher, which creates
 * the merged objects under the patches root. Merged sources are switched off, not destroyed, and
 * remembered so that disposal can bring them back. AreaBatcher::Batch disposes of the previous
 * result before Init, because Init drops the old cells without undoing them.
 */
#include "techart/batching/AreaBatcher.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "techart/batching/MeshBatcher.h"

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

namespace {
using engine::Vec3;

/// Adds `object` to `list` unless it is there already.
void AddOnce(std::vector<engine::Handle<engine::SceneObject>>& list, engine::SceneObject* object) {
    // A linear search. Duplicates are normal here, since a source with several materials is
    // reported once for each merged slot.
    for (const auto& h : list)
        if (h.Get() == object) return;
    list.emplace_back(object);
}

// Handles whose object has been destroyed in the meantime are passed over.
void SwitchOn(const std::vector<engine::Handle<engine::SceneObject>>& objects) {
    for (const auto& h : objects)
        if (engine::SceneObject* o = h.Get()) o->SetActive(true);
}
}  // namespace

void Vector3Int::Describe(engine::TypeBuilder<Vector3Int>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Batcher.Scripts.MeshHelpers.Batching.Vector3Int");
    t.Field("x", &Vector3Int::x);
    t.Field("y", &Vector3Int::y);
    t.Field("z", &Vector3Int::z);
}

// ---- one material of a cell ----

PatchMaterialBatcher::PatchMaterialBatcher(engine::SceneObject* parent, std::shared_ptr<engine::Material> material) {
    Init(parent, std::move(material));
}

// Forgets the lists without destroying scene objects; that is the job of Dispose.
void PatchMaterialBatcher::Init(engine::SceneObject* parent, std::shared_ptr<engine::Material> material) {
    m_filters.clear();
    m_simpleMeshes.clear();
    m_parent = engine::Handle<engine::SceneObject>(parent);
    m_material = std::move(material);
}

// Creates one empty merged object under the patches root and appends its filter to m_filters.
// Returns null if the root has been destroyed. Each successful call must be followed by
// AddCustomMesh, so that m_filters[i] and m_simpleMeshes[i] belong together.
engine::SceneObject* PatchMaterialBatcher::AddObject(int index, const Vec3& pivot, const std::string& postfix) {
    engine::SceneObject* parent = m_parent.Get();
    if (!parent) {
        engine::log::Error("PatchMaterialBatcher -> AddObject: the patches root is gone!");
        return nullptr;
    }
    // For cell 3, a material named Stone and the first object this gives "patch-3-Stone-0".
    const std::string name = engine::Format("patch-{0}-{1}-{2}", postfix, m_material ? m_material->name : "", index);
    engine::SceneObject* object = parent->World().Create(name, &parent->GetTransform());
    object->GetTransform().SetLocalPosition(pivot);
    m_filters.emplace_back(object->AddComponent<engine::MeshFilter>());
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m_material);
    return object;
}

void PatchMaterialBatcher::AddCustomMesh(int index, const std::string& postfix) {
    m_simpleMeshes.emplace_back(
        engine::Format("patch-{0}-{1}-{2}", postfix, m_material ? m_material->name : "", index));
}

// Fills one merged mesh after another with the sub-meshes of a single material. A source that
// cannot be merged is logged and stays active, except that an entry whose filter is gone is
// skipped silently.
void PatchMaterialBatcher::Batch(const Settings::BatchSettings& settings, const std::vector<MeshFilterData>& meshFilterDatas,
                                 const Vec3& pivot, const std::string& postfix) {
    const char* where = "PatchMaterialBatcher -> Batch";
    if (!AddObject(0, pivot, postfix)) return;
    AddCustomMesh(0, postfix);
    // Moves forward only, so a patch once left is not filled further. If the limit were 100
    // vertices, adding 60, 50 and 30 would give patches of 60 and 80, although the 30 would also
    // have fitted the first.
    std::size_t current = 0;
    for (const MeshFilterData& entry : meshFilterDatas) {
        engine::MeshFilter* filter = entry.Filter.Get();
        if (!filter) continue;
        const engine::Mesh* mesh = filter->SharedMesh().get();
        const std::string source = "'" + filter->Object().Name() + "'";
        if (!mesh) {
            engine::log::Warning(std::string(where) + ": " + source + " has no mesh; it is left as it is.");
            continue;
        }
        if (mesh->VertexCount() > static_cast<std::size_t>(MeshBatcher::MaxVerticesCount)) {
            // It can never fit: a new object for it would be just as full.
            engine::log::Error(std::string(where) + ": " + source + " has " + std::to_string(mesh->VertexCount()) +
                               " vertices, more than " + std::to_string(MeshBatcher::MaxVerticesCount) +
                               " fit in a patch; it is left as it is.");
            continue;
        }
        // The index comes from the renderer's material slot, and a renderer can have more slots
        // than its mesh has sub-meshes.
        if (entry.SubmeshIndex < 0 || entry.SubmeshIndex >= Data::SubMeshCount(*mesh)) {
            engine::log::Error(std::string(where) + ": " + source + " has no sub-mesh " +
                               std::to_string(entry.SubmeshIndex) + " for its material slot; it is left as it is.");
            continue;
        }
        bool added = false;
        // Takes at most two tries per source: a refusal by a partly filled mesh opens an empty
        // one, and a refusal by an empty one ends the loop. That empty mesh stays current and
        // serves the next source.
        while (!(added = MeshBatcher::Batch(settings, m_simpleMeshes[current], *filter, entry.SubmeshIndex,
                                            m_filters[current].Get()->GetTransform()))) {
            // A refusal into an empty mesh is not the vertex limit: another object would refuse it too.
            if (m_simpleMeshes[current].VCount() == 0) break;
            ++current;
            if (!AddObject(static_cast<int>(current), pivot, postfix)) return;
            AddCustomMesh(static_cast<int>(current), postfix);
        }
        if (!added) continue;
        // The merged copy now draws this geometry, so leaving the source active would draw it
        // twice. It is recorded so that disposal can reverse the step.
        filter->Object().SetActive(false);
        AddOnce(m_switchedOff, &filter->Object());
    }
    // The engine meshes are built once, after the last source, instead of after each addition.
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        if (engine::MeshFilter* f = m_filters[i].Get()) f->SetSharedMesh(m_simpleMeshes[i].ToMesh());
}

// Destroys the merged objects but leaves the sources switched off. m_switchedOff is kept on
// purpose: PatchBatcher::Dispose reads it right after this call.
void PatchMaterialBatcher::Dispose() {
    for (const auto& filter : m_filters)
        if (engine::MeshFilter* f = filter.Get()) f->World().Destroy(&f->Object());
    m_filters.clear();
    m_simpleMeshes.clear();
}

// ---- one cell ----

PatchBatcher::PatchBatcher(const std::vector<engine::MeshFilter*>& filters, const std::vector<engine::MeshRenderer*>& renderers,
                           engine::SceneObject* patchesRoot, const engine::Bounds& bounds, std::string name)
    : m_name(std::move(name)), m_transform(patchesRoot), m_bounds(bounds) {
    // Filters and renderers are matched by index. Each material slot becomes its own entry, with
    // the slot number as sub-mesh index: slots A, B, A file sub-meshes 0 and 2 under A and
    // sub-mesh 1 under B. A renderer without materials passes null, so that AddFilterData logs it.
    for (std::size_t i = 0; i < renderers.size() && i < filters.size(); ++i) {
        m_renderers.emplace_back(renderers[i]);
        const auto& materials = renderers[i]->SharedMaterials();
        if (materials.empty()) AddFilterData(nullptr, filters[i], 0);
        for (std::size_t s = 0; s < materials.size(); ++s) AddFilterData(materials[s], filters[i], static_cast<int>(s));
    }
}

void PatchBatcher::AddFilterData(const std::shared_ptr<engine::Material>& material, engine::MeshFilter* filter,
                                 int submeshIndex) {
    if (!filter) return;
    if (!material) {
        engine::log::Error(filter->Object().Name() + " has no material!");
        return;
    }
    // Materials are compared by pointer, so two separate materials with equal settings are not
    // merged together. The list keeps the order in which materials were first met.
    for (auto& [m, list] : m_materialMapping)
        if (m == material) {
            list.emplace_back(filter, submeshIndex);
            return;
        }
    m_materialMapping.emplace_back(material, std::vector<MeshFilterData>{MeshFilterData(filter, submeshIndex)});
}

// Creates one PatchMaterialBatcher per material. A cell without usable sources returns early and
// stays unbatched, which makes its Dispose do nothing.
void PatchBatcher::Batch(const Settings::BatchSettings& settings) {
    if (m_materialMapping.empty()) return;
    for (const auto& [material, list] : m_materialMapping) {
        auto patch = std::make_unique<PatchMaterialBatcher>(m_transform.Get(), material);
        patch->Batch(settings, list, m_bounds.center, m_name);
        m_materialPatches.push_back(std::move(patch));
    }
    m_batched = true;
}

// Removes the merged objects and switches their sources back on. The material mapping is kept, so
// the cell could be batched again.
void PatchBatcher::Dispose() {
    if (!m_batched) return;
    for (const auto& patch : m_materialPatches) {
        patch->Dispose();
        SwitchOn(patch->SwitchedOff());
    }
    m_materialPatches.clear();
    m_batched = false;
}

// ---- the area ----

void AreaBatcher::Describe(engine::TypeBuilder<AreaBatcher>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Batcher.Scripts.MeshHelpers.Batching.AreaBatcher").Base<engine::Component>();
    t.Field("center", &AreaBatcher::m_center);
    t.Field("boundingBox", &AreaBatcher::m_boundingBox);
    t.Field("segmentCounts", &AreaBatcher::m_segmentCounts);
    t.Field("settings", &AreaBatcher::m_settings);
    t.Field("batchingRoot", &AreaBatcher::m_batchingRoot);
    t.Field("patchesRoot", &AreaBatcher::m_patchesRoot);
    t.Field("patchesFilters", &AreaBatcher::m_patchesFilters);
    // Saved along with the patches root because the cells in m_patches are not: after loading,
    // this list is what tells ManualDispose which sources to switch back on.
    t.Field("switchedOff", &AreaBatcher::m_switchedOff);
}

// Rebuilds the grid of cells and assigns sources to them without merging anything. A source
// belongs to the cell that contains its object's position, whatever the extent of its mesh.
void AreaBatcher::Init() {
    m_patches.clear();
    engine::SceneObject* root = m_batchingRoot.Get();
    if (!root) {
        engine::log::Error("AreaBatcher -> Init: '" + Object().Name() + "': batchingRoot is NULL!");
        return;
    }
    const engine::SceneObject* patchesRoot = m_patchesRoot.Get();
    struct Source {
        engine::MeshFilter* filter;
        engine::MeshRenderer* renderer;
        Vec3 position;
    };
    std::vector<Source> sources;
    for (engine::MeshFilter* filter : root->GetComponentsInChildren<engine::MeshFilter>(false)) {
        const engine::Transform* parent = filter->GetTransform().Parent();
        if (patchesRoot && parent == &patchesRoot->GetTransform()) continue;  // an earlier merged object
        engine::MeshRenderer* renderer = filter->Object().GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;  // nothing draws it, so there is nothing to merge
        sources.push_back({filter, renderer, filter->GetTransform().Position()});
    }
    const int n[3] = {m_segmentCounts.x, m_segmentCounts.y, m_segmentCounts.z};
    // A count of zero or less leaves no cells at all, and returning here also keeps the division
    // below from dividing by zero.
    if (n[0] <= 0 || n[1] <= 0 || n[2] <= 0) return;
    const Vec3 origin = root->GetTransform().Position();
    const Vec3 cell = m_boundingBox / Vec3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    // Centre of cell k on one axis. With origin and centre offset 0, a box of 10 and 5 segments,
    // the cell size is 2 and the centres run from -4 for k = 0 to 4 for k = 4. Only the root's
    // position enters, so the grid stays aligned with the world axes when the root is rotated.
    auto centre = [&](int axis, int k) {
        return origin[axis] - cell[axis] * 0.5f - m_boundingBox[axis] * 0.5f + m_center[axis] +
               cell[axis] * static_cast<float>(k + 1);
    };
    // A source's cell on one axis: cells share their boundaries (each cell's upper face), lower faces belong
    // to the cell, upper faces to the next one, and the area's far face to the last cell; -1 outside.
    auto cellOf = [&](int axis, float p) {
        // Each upper face is carried over as the next lower face, so rounding cannot open a gap
        // between cells. In the same example -3 falls into cell 1, 5 into cell 4 as the far face,
        // and 5.1 gives -1.
        float lower = centre(axis, 0) - cell[axis] * 0.5f;
        for (int k = 0; k < n[axis]; ++k) {
            const float upper = centre(axis, k) + cell[axis] * 0.5f;
            if (p >= lower && (p < upper || (k == n[axis] - 1 && p <= upper))) return k;
            lower = upper;
        }
        return -1;
    };
    std::vector<int> cellOfSource;
    for (const Source& s : sources) {
        const int x = cellOf(0, s.position.x), y = cellOf(1, s.position.y), z = cellOf(2, s.position.z);
        // Outside on one axis means outside the area, and such a source is not merged. Otherwise x
        // runs fastest: with counts 2, 3 and 4, cell (1, 2, 3) gets 1 + 4 + 18 = 23, the last of
        // 24.
        cellOfSource.push_back(x < 0 || y < 0 || z < 0 ? -1 : x + y * n[0] + z * n[0] * n[1]);
    }
    m_patches.resize(static_cast<std::size_t>(n[0]) * n[1] * n[2]);
    for (int x = 0; x < n[0]; ++x)
        for (int y = 0; y < n[1]; ++y)
            for (int z = 0; z < n[2]; ++z) {
                // Must stay the same formula as the one used for cellOfSource, or sources would
                // land in the wrong cell.
                const int index = x + y * n[0] + z * n[0] * n[1];
                std::vector<engine::MeshFilter*> filters;
                std::vector<engine::MeshRenderer*> renderers;
                // Scans all sources again for each cell, so the cost grows with cells times
                // sources; a fine grid over a large scene is slow to build.
                for (std::size_t i = 0; i < sources.size(); ++i)
                    if (cellOfSource[i] == index) {
                        filters.push_back(sources[i].filter);
                        renderers.push_back(sources[i].renderer);
                    }
                const engine::Bounds box(Vec3(centre(0, x), centre(1, y), centre(2, z)), cell);
                // Empty cells get a batcher too, so m_patches holds no null entries and Batch,
                // Dispose and the gizmos can use each one unchecked.
                m_patches[static_cast<std::size_t>(index)] =
                    std::make_unique<PatchBatcher>(filters, renderers, m_patchesRoot.Get(), box, std::to_string(index));
            }
}

// Returns false for settings that fail their check or a missing root, before anything is changed.
// An area with nothing to merge counts as success.
bool AreaBatcher::Batch() {
    const char* where = "AreaBatcher -> Batch";
    if (!m_settings.Check(where)) return false;
    if (!m_batchingRoot.Get() || !m_patchesRoot.Get()) {
        engine::log::Error(std::string(where) + ": '" + Object().Name() + "' needs a batching root and a patches root!");
        return false;
    }
    // This order matters: Dispose switches the earlier sources back on and removes the earlier
    // merged objects, so that Init gathers the originals.
    Dispose();
    Init();
    // With no sources the result is simply the undone state, as the previous merge has already
    // been removed.
    const bool any = std::any_of(m_patches.begin(), m_patches.end(), [](const auto& p) { return !p->Renderers().empty(); });
    if (!any) return true;
    for (const auto& patch : m_patches) patch->Batch(m_settings);
    m_patchesFilters.clear();
    for (engine::MeshFilter* f : m_patchesRoot.Get()->GetComponentsInChildren<engine::MeshFilter>(true))
        m_patchesFilters.emplace_back(f);
    m_switchedOff.clear();
    // Copies the lists of all cells into the saved one. A source with two materials appears in two
    // of them, hence AddOnce.
    for (const auto& patch : m_patches)
        for (const auto& material : patch->MaterialPatches())
            for (const auto& object : material->SwitchedOff()) AddOnce(m_switchedOff, object.Get());
    return true;
}

// Undoes the merge first through the live cells and then through the saved references, which
// covers a merge made before the scene was loaded. Switching a source on twice does no harm.
void AreaBatcher::Dispose() {
    m_patchesFilters.clear();
    for (const auto& patch : m_patches) patch->Dispose();
    ManualDispose();
}

// Works without any cells, from the patches root and the saved list alone. It destroys every child
// of the patches root, so nothing else may be kept there.
void AreaBatcher::ManualDispose() {
    if (engine::SceneObject* root = m_patchesRoot.Get()) {
        // A copy, so that destroying children cannot disturb the list being walked.
        const std::vector<engine::Transform*> children = root->GetTransform().Children();
        for (engine::Transform* child : children) World().Destroy(&child->Object());
    }
    SwitchOn(m_switchedOff);
    m_switchedOff.clear();
}

// Fills in missing settings and rebuilds the cells, so the gizmos follow the edited values. Counts
// are replaced only when all three are zero; (0, 1, 1) stays and yields no cells.
void AreaBatcher::OnValidate() {
    if (m_segmentCounts == Vector3Int{}) m_segmentCounts = {1, 1, 1};
    if (!m_batchingRoot.Get()) m_batchingRoot = engine::Handle<engine::SceneObject>(&Object());
    if (!m_patchesRoot.Get()) {
        // By default the batching root is this same object, which puts the patches root inside it;
        // that is why Init skips filters directly under the patches root.
        engine::SceneObject* patches = World().Create("PatchesRoot", &GetTransform());
        patches->GetTransform().SetLocalScale(Vec3(1.0f));
        patches->GetTransform().SetLocalPosition(Vec3(0.0f));
        m_patchesRoot = engine::Handle<engine::SceneObject>(patches);
    }
    Init();
}

// The cell boxes date from the last Init, while the outer box follows the root's current position,
// so the two separate when the root moves until Init runs again.
void AreaBatcher::OnDrawGizmos(engine::DebugDraw& draw) const {
    for (const auto& patch : m_patches) draw.WireBox(patch->Bounds().center, patch->Bounds().Size(), engine::Color(0, 0, 1, 1));
    const engine::SceneObject* root = m_batchingRoot.Get();
    const Vec3 origin = root ? root->GetTransform().Position() : GetTransform().Position();
    draw.WireBox(origin + m_center, m_boundingBox, engine::Color(1.0f));
}

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching
