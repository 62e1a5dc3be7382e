// Meshes from primitives, combined meshes, renderer bounds and materials.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Checks mesh geometry and the material and renderer state that rests on it. A parameterised suite
// looks up the named primitives and tests size and winding; the tests after it feed box meshes
// through CombineMeshes, put a primitive on a scene object to read its world bounds, and write
// material properties and texture channels to read them back. Expected numbers are worked out from
// unit boxes placed by simple matrices. A test that needs scene objects or the captured log builds
// its own TestRuntime; the others work on plain mesh values.
struct PrimitiveCase {
    const char* name;
    Vec3 size;  // of the box around it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PrimitiveCase; without it a failing case would be printed as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Every shared primitive is consistent, sized as documented and faces outwards: each triangle's
// cross(b - a, c - a) agrees with its vertex normals.
TEST_P(Primitives, AreWholeSizedAndFaceOut) {
    const PrimitiveCase& c = GetParam();
    auto mesh = FindPrimitiveMesh(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Validate(), "");
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    // Flat shapes are covered too: Plane expects 0 on y and Quad 0 on z, within 1e-4.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mesh->bounds.Size()[i], c.size[i], 1e-4f) << "axis " << i;
    // Takes three indices per triangle, so t + 2 stays inside the list only while the index count
    // is a multiple of three.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const auto a = mesh->indices[t], b = mesh->indices[t + 1], d = mesh->indices[t + 2];
        const Vec3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[d] - mesh->vertices[a]);
        // The sum is left unnormalised because only the sign of the dot product counts. A triangle
        // without area gives a zero cross product and fails as well, since the test is strictly
        // greater than 0.
        const Vec3 normals = mesh->normals[a] + mesh->normals[b] + mesh->normals[d];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3;
    }
    // Compares pointers, not contents: lookup by type and lookup by name must hand out the same
    // mesh object.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube), FindPrimitiveMesh("Cube")) << "shared, not rebuilt";
}

// The name serves twice, as the lookup key and as the test's suffix, so it must be unique and hold
// only characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(All, Primitives,
                         ::testing::Values(PrimitiveCase{"Cube", Vec3(1)}, PrimitiveCase{"Sphere", Vec3(1)},
                                           PrimitiveCase{"Capsule", Vec3(1, 2, 1)},
                                           PrimitiveCase{"Cylinder", Vec3(1, 2, 1)},
                                           PrimitiveCase{"Plane", Vec3(10, 0, 10)}, PrimitiveCase{"Quad", Vec3(1, 1, 0)}),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(Mesh, UnknownPrimitiveNamesFindNothing) { EXPECT_EQ(FindPrimitiveMesh("Teapot"), nullptr); }

// Takes the mesh by value, gives it one colour per vertex and moves it into a shared, read-only
// mesh that a CombineInstance can hold.
std::shared_ptr<const Mesh> Coloured(Mesh m, Color32 colour) {
    m.colors.assign(m.vertices.size(), colour);
    return std::make_shared<const Mesh>(std::move(m));
}

TEST(Mesh, CombiningPlacesEachPartByItsMatrixAndKeepsItsColours) {
    const Color32 red{235, 87, 87, 255};
    CombineInstance a{Coloured(MakeBox(Vec3(1)), red), -1, math::TRS(Vec3(-2, 0, 0), math::Identity(), Vec3(1))};
    // The second part has no colours: it comes out white.
    CombineInstance b{std::make_shared<const Mesh>(MakeBox(Vec3(1))), -1,
                      math::TRS(Vec3(3, 1, 0), math::Euler(0, 90, 0), Vec3(2))};
    const CombineInstance parts[] = {a, b};
    Mesh merged;
    CombineMeshes(parts, merged);
    EXPECT_EQ(merged.Validate(), "");
    // A box has 24 vertices and 36 indices, so two make 48 and 72. Parts are appended in array
    // order, which is why colors[24] below is the first vertex of the second box.
    EXPECT_EQ(merged.VertexCount(), 48u);
    EXPECT_EQ(merged.indices.size(), 72u);
    ASSERT_EQ(merged.subMeshes.size(), 1u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, 72u);
    EXPECT_EQ(merged.colors[0], red);
    EXPECT_EQ(merged.colors[24], (Color32{255, 255, 255, 255}));
    // min (-2.5, -0.5, -1) from the first, max (4, 2, 1) from the doubled second.
    EXPECT_EQ(merged.bounds.Min(), Vec3(-2.5f, -0.5f, -1.0f));
    // The second box has half size 1 around (3, 1, 0), giving 4, 2 and 1; its quarter turn maps
    // the cube onto itself. The first box reaches only 0.5 along z, so both z ends come from the
    // second.
    EXPECT_EQ(merged.bounds.Max(), Vec3(4.0f, 2.0f, 1.0f));

    Mesh separate;
    // With false as the third argument the parts stay separate sub-meshes in one index list: the
    // first takes indices 0 to 35, the second starts at 36.
    CombineMeshes(parts, separate, false);
    ASSERT_EQ(separate.subMeshes.size(), 2u);
    EXPECT_EQ(separate.subMeshes[1].indexStart, 36u);
    EXPECT_EQ(separate.subMeshes[1].indexCount, 36u);

    Mesh unmoved;
    CombineMeshes(parts, unmoved, true, false);
    // Both unit boxes now lie on the origin, so the far corner is half a side.
    EXPECT_EQ(unmoved.bounds.Max(), Vec3(0.5f)) << "matrices left out";
}

TEST(Mesh, CombiningThroughAMirrorKeepsFacesOutAndSkipsMissingParts) {
    TestRuntime rt;
    // A scale of -1 on one axis reverses the winding. Copying the indices unchanged would turn the
    // faces inwards, so the merge has to swap the order for such a matrix.
    CombineInstance mirrored{std::make_shared<const Mesh>(MakeBox(Vec3(1))), -1,
                             math::TRS(Vec3(0), math::Identity(), Vec3(-1, 1, 1))};
    // A default CombineInstance has no mesh; it is counted in the log message and the remaining
    // part is still merged.
    const CombineInstance parts[] = {mirrored, CombineInstance{}};
    Mesh out;
    CombineMeshes(parts, out);
    EXPECT_TRUE(rt.Log().Contains("CombineMeshes: 1 part(s) without a mesh were skipped."));
    for (std::size_t t = 0; t < out.indices.size(); t += 3) {
        const auto a = out.indices[t], b = out.indices[t + 1], c = out.indices[t + 2];
        const Vec3 face = glm::cross(out.vertices[b] - out.vertices[a], out.vertices[c] - out.vertices[a]);
        // The box is convex and centred on the origin, so a triangle's centre doubles as its
        // outward direction. A translation in the matrix would break this check.
        const Vec3 centre = (out.vertices[a] + out.vertices[b] + out.vertices[c]) / 3.0f;
        ASSERT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3 << " points in";
    }
}

TEST(Renderer, WorldBoundsFollowTheObjectAndMaterialCopiesAreTheRenderersOwn) {
    TestRuntime rt;
    SceneObject* o = rt.Create("Box");
    o->GetTransform().SetPosition(Vec3(1, 2, 3));
    o->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    o->GetTransform().SetLocalScale(Vec3(2, 1, 1));
    o->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh(PrimitiveType::Cube));
    auto* renderer = o->AddComponent<MeshRenderer>();
    // Turned a quarter about y, the doubled x side now runs along z.
    const Bounds b = renderer->WorldBounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Size().z, 2.0f, 1e-5f);
    EXPECT_TRUE(renderer->HasMesh());
    // Adding the component is enough to enter the render system's list.
    EXPECT_EQ(rt.Rt().Get<RenderSystem>().Renderers().size(), 1u);

    auto shared = std::make_shared<Material>(Shader::Find("Engine/Lit"));
    shared->SetColor("_BaseColor", Color(1, 0, 0, 1));
    renderer->SetSharedMaterial(shared);
    SceneObject* twin = rt.World().Instantiate(*o);
    auto* twinRenderer = twin->GetComponent<MeshRenderer>();
    EXPECT_EQ(twinRenderer->SharedMaterial(), shared) << "copies share the material";
    // The first call gives this renderer a private copy, and later calls return that same copy.
    // Changing it leaves the shared material red; a change meant for all users has to go through
    // the shared material.
    Material* own = twinRenderer->GetMaterial();
    ASSERT_NE(own, nullptr);
    own->SetColor("_BaseColor", Color(0, 0, 1, 1));
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(twinRenderer->GetMaterial(), own) << "made once";
    EXPECT_EQ(renderer->SharedMaterial(), shared);

    o->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_FALSE(renderer->HasMesh());
    // Bounds follow the filter's current mesh, so removing it gives zero size instead of the last
    // known box.
    EXPECT_EQ(renderer->WorldBounds().Size(), Vec3(0.0f));
}

TEST(Material, PropertiesByNameAndIdAndTheShadersDefaults) {
    TestRuntime rt;
    Material voxel(Shader::Find("Engine/Voxel"));
    // Nothing has been set yet, so this value comes from the shader's defaults.
    EXPECT_EQ(voxel.GetColor("ColorStart"), Color(1.0f));
    EXPECT_TRUE(voxel.HasProperty("Transition"));
    voxel.SetColor("ColorStart", Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(voxel.GetColor(Shader::PropertyToID("ColorStart")), Color(0.2f, 0.4f, 0.6f, 1.0f));
    voxel.SetFloat(Shader::PropertyToID("Transition"), 0.5f);
    EXPECT_FLOAT_EQ(voxel.GetFloat("Transition"), 0.5f);
    voxel.SetInt("_Colors", 3);
    EXPECT_EQ(voxel.GetInt("_Colors"), 3);
    // An unknown property reads as zero, and the HasProperty check after it shows that reading
    // does not add it.
    EXPECT_EQ(voxel.GetColor("_Missing"), Color(0.0f));
    EXPECT_FALSE(voxel.HasProperty("_Missing"));
    EXPECT_EQ(voxel.RenderQueue(), kRenderQueueGeometry);
    // The second name is assembled at run time, so equal ids show that the characters decide, not
    // the string's address.
    EXPECT_EQ(Shader::PropertyToID("_BaseColor"), Shader::PropertyToID(std::string("_Base") + "Color"));

    Material copy(voxel);
    copy.SetFloat("Transition", 1.0f);
    EXPECT_FLOAT_EQ(voxel.GetFloat("Transition"), 0.5f);

    EXPECT_EQ(Shader::Find("Engine/Nonexistent"), nullptr);
    // Shader::Find gives null for an unknown name, and a material built from null falls back to
    // Engine/Lit with a log message.
    Material fallback(nullptr);
    EXPECT_EQ(fallback.GetShader()->Name(), "Engine/Lit");
    EXPECT_TRUE(rt.Log().Contains("Material: no shader given; Engine/Lit used."));
    EXPECT_TRUE(Shader::Find("Engine/Particles")->IsTransparent());
}

TEST(Mesh, FourComponentTextureChannelsSitBesideTheDrawnOne) {
    Mesh mesh;
    mesh.vertices = {Vec3(0.0f), Vec3(1.0f)};
    ASSERT_TRUE(mesh.SetUVs(0, {Vec4(0.5f, 0.25f, 1.0f, 2.0f), Vec4(1.0f)}));
    EXPECT_EQ(mesh.uv[0], Vec2(0.5f, 0.25f)) << "channel 0 is what the renderer draws with";
    EXPECT_EQ(mesh.GetUVs(0)[0], Vec4(0.5f, 0.25f, 1.0f, 2.0f)) << "z and w kept";
    // Channels need not be filled in order: 3 is set here while 2 stays empty.
    ASSERT_TRUE(mesh.SetUVs(3, {Vec4(3.0f), Vec4(4.0f)}));
    EXPECT_EQ(mesh.GetUVs(3)[1], Vec4(4.0f));
    EXPECT_TRUE(mesh.GetUVs(2).empty()) << "a missing channel reads empty";
    EXPECT_TRUE(mesh.Validate().empty());
    mesh.uv = {Vec2(9.0f), Vec2(8.0f), Vec2(7.0f)};  // written through uv: channel 0 follows it
    EXPECT_EQ(mesh.GetUVs(0).size(), 3u);
    // The third entry had no stored z and w, so both read as 0.
    EXPECT_EQ(mesh.GetUVs(0)[2], Vec4(7.0f, 7.0f, 0.0f, 0.0f));

    Mesh plain;
    plain.uv = {Vec2(0.25f, 0.75f)};
    EXPECT_EQ(plain.GetUVs(0), (std::vector<Vec4>{Vec4(0.25f, 0.75f, 0.0f, 0.0f)}));
    plain.vertices = {Vec3(0.0f)};
    // SetUVs stores two entries for a single vertex; the mismatch comes out only when Validate is
    // asked.
    plain.SetUVs(1, {Vec4(1.0f), Vec4(2.0f)});
    EXPECT_NE(plain.Validate().find("a texture channel: 2 entries for 1 vertices (channel 1)"), std::string::npos);

    TestRuntime rt;
    // Announced before the call that logs it. Channel 8 is the first past the valid range and is
    // refused with false.
    rt.ExpectError("Mesh '': texture channel 8 is not one of 0..7.");
    EXPECT_FALSE(plain.SetUVs(8, {}));
}

}  // namespace
}  // namespace engine
