#pragma once
// Merging scene meshes: one sub-mesh at a time into a SimpleMesh under a vertex limit (what the area batcher
// uses), or a whole list of objects into one engine mesh; and laying several objects' texture coordinates out
// as an atlas grid.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "techart/batching/BatchSettings.h"
#include "techart/geometry/SimpleMesh.h"

namespace engine {
class Mesh;
class MeshFilter;
class SceneObject;
class Transform;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

struct MeshBatcher {
    /// The most vertices of one merged mesh (the 16-bit index limit of phones' meshes).
    static constexpr int MaxVerticesCount = 65000;

    /// Appends sub-mesh `submeshIndex` of the filter's mesh to `simpleMesh`: every vertex of the mesh (also those
    /// the sub-mesh leaves out) and its normal moved from the filter's object into `parent`'s space, the
    /// sub-mesh's triangles, and what `settings` asks for (channels 0 and 1, zero for a mesh without them;
    /// colours, white for a mesh without them; the object's origin as pivots). False when the vertices would
    /// pass MaxVerticesCount (exactly that many fit), and, with an error, for a filter without a mesh, a
    /// sub-mesh it lacks, or settings that do not fit the channels `simpleMesh` has; nothing is appended then.
    static bool Batch(const Settings::BatchSettings& settings, Data::SimpleMesh& simpleMesh, const engine::MeshFilter& filter,
                      int submeshIndex, const engine::Transform& parent);
    /// Sub-mesh 0 of every object with a mesh filter (others are skipped with a warning), merged into a new
    /// engine mesh named `name` in `parent`'s space: no vertex limit, no pivots (an engine mesh may hold channel 1
    /// without channel 0).
    static std::shared_ptr<engine::Mesh> Batch(const std::vector<engine::SceneObject*>& objects,
                                               const engine::Transform& parent, const engine::Vec3& pivot,
                                               const Settings::BatchSettings& settings, const std::string& name);

    /// The filter's sub-mesh indices, each plus `vertexCount`.
    static void MergeTris(std::vector<int>& tris, int vertexCount, const engine::MeshFilter& filter, int submeshIndex);
    /// The filter's vertices into world space and then into `parent`'s (`pivot` is not used).
    static void MergeVertices(std::vector<engine::Vec3>& vertices, const engine::MeshFilter& filter,
                              const engine::Transform& parent, const engine::Vec3& pivot);
    /// The filter's normals turned into world space and then into `parent`'s (a mesh without normals gives the
    /// ones its faces make).
    static void MergeNormals(std::vector<engine::Vec3>& normals, const engine::MeshFilter& filter,
                             const engine::Transform& parent);
    /// The mesh's channel `channel` onto the same channel of `simpleMesh`; one zero entry per vertex when the
    /// mesh has no such channel.
    static bool MergeUVs(int channel, Data::SimpleMesh& simpleMesh, const engine::Mesh& mesh);
    /// (pivot, 0) once per vertex of `mesh` onto channel `intoChannel` of `intoMesh`.
    static bool WritePivot(const engine::Mesh& mesh, const engine::Vec3& pivot, Data::SimpleMesh& intoMesh, int intoChannel);
};

struct UVBatcher {
    /// Channel `index` of `mesh` becomes the objects' own channel-`index` coordinates laid out as an atlas: n
    /// objects in a grid of ceil(sqrt n) columns, object i in column i mod columns, row i div columns, each
    /// scaled into its cell. False (error, nothing changed) without objects, for an object without a mesh, or
    /// when the coordinates do not number the mesh's vertices.
    static bool Batch(engine::Mesh& mesh, const std::vector<engine::SceneObject*>& objects, int index);
};

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching
