#pragma once
// GLSL of the 3D passes: meshes (lit, unlit, voxel and gradient, rigid or skinned), the skinning pass on the
// GPU, and camera-facing particles and lines. Private to the window backend.
namespace engine::detail {

/// Bones a skinned mesh may have for GPU skinning (uniform space OpenGL 3.3 guarantees).
inline constexpr int kMaxGpuBones = 64;

/// Mesh vertex attributes: 0 position, 1 normal, 2 colour (normalised bytes), 3 uv, 4 bone indices (integer
/// bytes), 5 bone weights; per instance of a rigid mesh, 6-9 its model matrix and 10-12 its normal matrix
/// (columns). A skinned mesh is drawn from its skinned vertices (kSkinVertexShader) as one instance placed by
/// the uniform uModel, with uSkinned set.
inline constexpr unsigned kInstanceModelAttribute = 6;
inline constexpr unsigned kInstanceNormalAttribute = 10;
inline constexpr unsigned kInstanceAttributes = 7;
extern const char* const kMeshVertexShader;
/// Linked once per kind, after a "#version 330 core" line and a "#define KIND n" line: 0 lit, 1 unlit, 2 voxel,
/// 3 gradient (one program each, so the software renderer runs only the kind's own code per pixel). With a
/// "#define SPHERE" line too it shades the spheres of kSphereVertexShader.
extern const char* const kMeshFragmentShader;
/// The primitive sphere drawn as the sphere itself: per instance (attributes 6-9, its model matrix, a uniform
/// scale) a square facing the eye (attribute 0, its corners from -1 to 1) whose pixels find the sphere's surface
/// along their ray, with its depth. A handful of vertices instead of hundreds for a sphere a few pixels across;
/// the faces of the mesh lie within a hundredth of its radius of the surface, so the picture is the same.
extern const char* const kSphereVertexShader;
inline constexpr int kMeshShaderKinds = 4;
/// Skinning on the GPU for a transform-feedback pass (attributes 0, 1, 4 and 5 of a mesh, the uniforms uRigid
/// and uBones): per vertex its position (a vec4, kSkinnedPosition) and normal (kSkinnedNormal) moved by its
/// bones, as the mesh shader then places them. Nothing is drawn; kSkinFragmentShader completes the program.
extern const char* const kSkinVertexShader;
extern const char* const kSkinFragmentShader;
inline constexpr const char* kSkinnedPosition = "vSkinnedPos";
inline constexpr const char* kSkinnedNormal = "vSkinnedNormal";
/// Floats of one skinned vertex in the feedback buffer: the position's four, then the normal's three.
inline constexpr unsigned kSkinnedVertexFloats = 7;
/// World-space vertices with uv and colour: 0 position, 1 uv, 2 colour.
extern const char* const kBillboardVertexShader;
extern const char* const kBillboardFragmentShader;

}  // namespace engine::detail
