/*
 * Builds a convex hull by brute force: a triangle belongs to it when no other point lies in front
 * of its plane. Execute gathers the transformed points of the mesh filters, drops duplicates,
 * looks for the faces that start at each point in turn and writes them into a mesh. The work grows
 * with up to the fourth power of the point count, so it suits small clouds. ConvexerTest feeds it
 * randomly placed copies of an object.
 */
#include "techart/geometry/Convexer.h"

#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "techart/geometry/SimpleMesh.h"

namespace Korvo::TechArt::Tools::Geometry::Utils {

namespace {
using engine::Vec3;
using engine::Vec4;
using engine::math::Normalized;

// Not unit length: the cross product of two unit edges is as long as the sine of the angle at a,
// so 1 for a right angle and 0.5 for 30 degrees.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return glm::cross(Normalized(b - a), Normalized(c - a)); }
}  // namespace

std::shared_ptr<engine::Mesh> Convexer::Execute(const std::vector<engine::MeshFilter*>& filters) {
    std::vector<Vec3> points;
    for (engine::MeshFilter* filter : filters) {
        if (!filter || !filter->SharedMesh()) {
            engine::log::Warning("Convexer -> Execute: a filter without a mesh is left out.");
            continue;
        }
        const engine::Transform& t = filter->GetTransform();
        for (const Vec3& v : filter->SharedMesh()->vertices) points.push_back(t.TransformPoint(v));
    }
    return Execute(points);
}

// Merges exactly equal points only, so 1.0 and 1.0001 both stay. The first of each is kept, in
// order, and the caller's vector is changed in place.
std::vector<Vec3>& Convexer::MergeCloseVertices(std::vector<Vec3>& vertices) {
    std::vector<Vec3> kept;
    kept.reserve(vertices.size());
    for (const Vec3& v : vertices) {
        bool seen = false;
        for (const Vec3& k : kept)
            if (k == v) {
                seen = true;
                break;
            }
        if (!seen) kept.push_back(v);
    }
    vertices = std::move(kept);
    return vertices;
}

bool Convexer::TriangleOnShell(const std::vector<Vec3>& vertices, int a, int b, int c) {
    const int n = static_cast<int>(vertices.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return false;
    const Vec3& pa = vertices[a];
    const Vec3 normal = FaceNormal(pa, vertices[b], vertices[c]);
    for (int p = 0; p < n; ++p) {
        if (p == a || p == b || p == c) continue;
        // The order of a, b and c decides the side: (0,0,0), (1,0,0), (0,1,0) has the normal
        // (0,0,1), so a point at (0,0,1) gives 1 and rejects it, while swapping b and c flips the
        // normal and passes. The 0.001 lets points of the same flat face through in spite of
        // rounding.
        if (glm::dot(normal, vertices[p] - pa) > 0.001f) return false;
    }
    return true;
}

std::vector<Convexer::Triple> Convexer::LookForTrianglesOnShell(const std::vector<Vec3>& vertices, int a,
                                                                const std::set<int>& completeIndices) {
    std::vector<Triple> found;
    const int n = static_cast<int>(vertices.size());
    for (int b = 0; b < n; ++b) {
        // The faces of a completed point were collected when it was a itself, so skipping it keeps
        // the same triangle from coming back as (b, c, a).
        if (b == a || completeIndices.count(b)) continue;
        for (int c = 0; c < n; ++c) {
            if (c == a || c == b || completeIndices.count(c)) continue;
            if (TriangleOnShell(vertices, a, b, c)) found.push_back({a, b, c});
        }
    }
    return found;
}

std::shared_ptr<engine::Mesh> Convexer::Execute(std::vector<Vec3>& vertices) {
    MergeCloseVertices(vertices);
    std::set<int> complete;
    std::vector<Triple> faces;
    std::set<Triple> known;
    for (int a = 0; a < static_cast<int>(vertices.size()); ++a) {
        const std::vector<Triple> found = LookForTrianglesOnShell(vertices, a, complete);
        if (found.empty()) continue;
        complete.insert(a);
        for (const Triple& f : found)
            if (known.insert(f).second) faces.push_back(f);
    }
    Data::SimpleMesh mesh{std::string()};
    for (const Triple& f : faces) {
        const Vec3 &a = vertices[f[0]], &b = vertices[f[1]], &c = vertices[f[2]];
        const Vec3 normal = FaceNormal(a, b, c);
        mesh.AddTris({0, 1, 2}, false);
        // Each face gets three vertices of its own, all with the face's normal, which keeps the
        // edges hard: 12 faces give 36 vertices.
        mesh.AddVertices({a, b, c});
        mesh.AddNormals({normal, normal, normal});
    }
    return mesh.ToMesh();
}

void ConvexerTest::Describe(engine::TypeBuilder<ConvexerTest>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Utils.ConvexerTest").Base<engine::Component>();
    t.Field("filter", &ConvexerTest::m_filter);
    t.Field("count", &ConvexerTest::m_count);
    t.Field("cube", &ConvexerTest::m_cube);
}

bool ConvexerTest::Generate() {
    engine::MeshFilter* target = m_filter.Get();
    engine::SceneObject* cube = m_cube.Get();
    if (!target || !cube || !cube->GetComponent<engine::MeshFilter>()) {
        engine::log::Error("ConvexerTest -> Generate: needs a filter and a cube with a mesh filter!");
        return false;
    }
    engine::Random& random = Rt().Rng();
    std::vector<engine::SceneObject*> copies;
    std::vector<engine::MeshFilter*> filters;
    for (int i = 0; i < m_count; ++i) {
        engine::SceneObject* copy = World().Instantiate(*cube);
        // Drawn in separate declarations, since C++ leaves the order of arguments within one call
        // open; this way the same generator state places the copies alike.
        const float r1 = random.Value(), r2 = random.Value(), r3 = random.Value();
        const float r4 = random.Value(), r5 = random.Value(), r6 = random.Value(), r7 = random.Value();
        engine::Transform& t = copy->GetTransform();
        t.SetPosition(Vec3(2.0f * r1 - 1.0f, 2.0f * r2 - 1.0f, 2.0f * r3 - 1.0f));
        t.SetRotation(engine::math::Euler(360.0f * r4, 360.0f * r5, 360.0f * r6));
        t.SetLocalScale(Vec3(1.0f + r7));
        copies.push_back(copy);
        filters.push_back(copy->GetComponent<engine::MeshFilter>());
    }
    target->SetSharedMesh(Convexer::Execute(filters));
    // The copies have to live until Execute has read their meshes and transforms.
    for (engine::SceneObject* copy : copies) World().Destroy(copy);
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Utils
