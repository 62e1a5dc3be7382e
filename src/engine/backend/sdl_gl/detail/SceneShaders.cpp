/*
 * Holds the GLSL text of the scene's programs as string constants, with the fog code spliced by
 * the preprocessor into the mesh and billboard fragment shaders. The skinning stage writes moved
 * vertices that the mesh vertex shader later reads as ordinary attributes. That shader and the
 * sphere one both feed the same mesh fragment shader, which picks its inputs by SPHERE and its
 * shading by KIND. Stages are joined by variable name, so renaming an output means renaming the
 * input that reads it.
 */
#include "engine/backend/sdl_gl/detail/SceneShaders.h"

namespace engine::detail {

// Fog shared by both fragment shaders: linear, exponential or squared exponential by distance from the camera,
// towards one colour or towards a vertical gradient across the camera's picture (the sky behind).
#define POSEFIGHT_FOG_GLSL                                                                        \
    "uniform int uFogMode;\n"                                                                     \
    "uniform vec3 uFogParams;\n"                                                                  \
    "uniform vec3 uFogColor;\n"                                                                   \
    "uniform bool uFogGradient;\n"                                                                \
    "uniform vec3 uFogTop;\n"                                                                     \
    "uniform vec3 uFogBottom;\n"                                                                  \
    "uniform vec4 uViewport;\n"                                                                   \
    "uniform vec3 uCameraPos;\n"                                                                  \
    "vec3 applyFog(vec3 color, vec3 world) {\n"                                                   \
    "    if (uFogMode == 0) return color;\n"                                                      \
    "    float d = length(world - uCameraPos);\n"                                                 \
    "    float keep;\n"                                                                           \
    "    if (uFogMode == 1) keep = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);\n" \
    "    else if (uFogMode == 2) keep = exp(-uFogParams.z * d);\n"                                \
    "    else keep = exp(-(uFogParams.z * d) * (uFogParams.z * d));\n"                            \
    "    vec3 fog = uFogColor;\n"                                                                 \
    "    if (uFogGradient) {\n"                                                                   \
    "        float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);\n" \
    "        fog = mix(uFogBottom, uFogTop, t);\n"                                                \
    "    }\n"                                                                                     \
    "    return mix(fog, color, keep);\n"                                                         \
    "}\n"

// Places a vertex by the uniform uModel when uSkinned is set, otherwise by the per-instance
// matrices; the mat4 at location 6 takes 6 to 9 and the mat3 takes 10 to 12, so these slots must
// stay free. Skinned normals use the upper 3x3 of uModel instead of a separate normal matrix.
// Normals leave here with whatever length the matrices gave them, and the fragment shader
// normalises them after interpolation.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform bool uSkinned;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    // A mesh's own positions come with w 1 (GL's default for the missing component); skinned ones with the w
    // their blended bone matrices gave.
    vec4 p = aPos;
    vec3 n = aNormal;
    if (uSkinned) {
        p = uModel * p;
        n = mat3(uModel) * n;
    } else {
        p = aModel * p;
        n = aNormalMatrix * n;
    }
    vWorld = p.xyz;
    vNormal = n;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * p;
}
)";

// Blends four bone matrices by weight and divides by the weights' sum, so weights need not add up
// to 1: 0.5 and 0.25 give (0.5 A + 0.25 B) / 0.75, which is two thirds of A and one third of B. A
// vertex whose weights sum to zero takes uRigid, which also avoids dividing by zero. The array
// size repeats kMaxGpuBones as a literal, so the two change together, and bone indices must stay
// below it. The output names must match kSkinnedPosition and kSkinnedNormal.
const char* const kSkinVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uRigid;
uniform mat4 uBones[64];
out vec4 vSkinnedPos;
out vec3 vSkinnedNormal;
void main() {
    float total = aWeights.x + aWeights.y + aWeights.z + aWeights.w;
    mat4 s = uRigid;
    if (total > 0.0) {
        s = (aWeights.x * uBones[aBones.x] + aWeights.y * uBones[aBones.y] + aWeights.z * uBones[aBones.z] +
             aWeights.w * uBones[aBones.w]) * (1.0 / total);
    }
    vSkinnedPos = s * vec4(aPos, 1.0);
    vSkinnedNormal = mat3(s) * aNormal;
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// Reads nothing from the vertex stage and writes a constant, because the skinning result is the
// captured vertex outputs and not a colour.
const char* const kSkinFragmentShader = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(0.0); }
)";

// Builds the square that covers one sphere on screen. The radius is half the length of the model
// matrix's first column, so a scale of 2 means radius 1. In perspective the outline is wider than
// the radius: with radius 3 and distance 5 the extent is 3 * 5 / sqrt(25 - 9) = 3.75, and a square
// of plain radius would cut the rim off. With the eye inside, extent 0 collapses the square. The
// isnan test replaces uViewUp by the x axis when the normalised cross product came out as NaN.
const char* const kSphereVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 6) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform bool uOrthographic;
uniform vec3 uViewDir;
uniform vec3 uViewUp;
out vec3 vRel;
flat out vec3 vCentre;
flat out float vRadius;
flat out vec3 vEyeRel;
out vec4 vColor;
void main() {
    vec3 centre = (aModel * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float radius = 0.5 * length(aModel[0].xyz);
    vec3 toCentre = uOrthographic ? uViewDir : centre - uEye;
    float dist = length(toCentre);
    vec3 forward = toCentre / max(dist, 1e-20);
    vec3 right = normalize(cross(uViewUp, forward));
    if (any(isnan(right))) right = normalize(cross(vec3(1.0, 0.0, 0.0), forward));
    vec3 up = cross(forward, right);
    // The square, in the plane through the centre across the view, around the cross-section of the cone of
    // rays that touch the sphere; nothing when the eye is inside (as the mesh's faces all turn away then).
    float extent = uOrthographic ? radius : (dist > radius ? radius * dist / sqrt(dist * dist - radius * radius) : 0.0);
    vec3 corner = centre + (right * aCorner.x + up * aCorner.y) * extent;
    vRel = corner - centre;
    vCentre = centre;
    vRadius = radius;
    vEyeRel = uEye - centre;
    vColor = vec4(1.0);
    gl_Position = uViewProj * vec4(corner, 1.0);
}
)";

// Needs the version and KIND lines put before it. For a sphere it takes the ray's point nearest
// the centre and steps back to the front surface: radius 5 and nearest distance 3 give h2 = 16, a
// step of 4. It then writes that point's own depth, since the square's would be wrong; uViewDir
// must have unit length. Gradient keys must ascend: t = 0.25 between keys at 0 and 0.5 mixes
// halfway, and outside the keys the end values hold. Only kinds 0 and 2 are lit, and colour is
// capped at 1 before fog.
const char* const kMeshFragmentShader = "#ifdef SPHERE\n"
                                        "in vec3 vRel;\n"
                                        "flat in vec3 vCentre;\n"
                                        "flat in float vRadius;\n"
                                        "flat in vec3 vEyeRel;\n"
                                        "uniform mat4 uViewProj;\n"
                                        "uniform bool uOrthographic;\n"
                                        "uniform vec3 uViewDir;\n"
                                        "#else\n"
                                        "in vec3 vWorld;\n"
                                        "in vec3 vNormal;\n"
                                        "in vec2 vUv;\n"
                                        "#endif\n"
                                        "in vec4 vColor;\n"
                                        "out vec4 outColor;\n" POSEFIGHT_FOG_GLSL R"(
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform bool uHasBaseMap;
uniform vec4 uColorStart;
uniform vec4 uColorEnd;
uniform float uTransition;
uniform vec4 uGradColors[8];
uniform float uGradColorTimes[8];
uniform float uGradAlphas[8];
uniform float uGradAlphaTimes[8];
uniform int uGradColorCount;
uniform int uGradAlphaCount;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

vec3 gradientColor(float t) {
    int n = clamp(uGradColorCount, 0, 8);
    if (n == 0) return vec3(1.0);
    vec3 c = uGradColors[0].rgb;
    if (t <= uGradColorTimes[0]) return c;
    for (int i = 1; i < 8; ++i) {
        if (i >= n) break;
        float t0 = uGradColorTimes[i - 1], t1 = uGradColorTimes[i];
        if (t <= t1) return mix(uGradColors[i - 1].rgb, uGradColors[i].rgb, clamp((t - t0) / max(t1 - t0, 1e-5), 0.0, 1.0));
        c = uGradColors[i].rgb;
    }
    return c;
}
float gradientAlpha(float t) {
    int n = clamp(uGradAlphaCount, 0, 8);
    if (n == 0) return 1.0;
    float a = uGradAlphas[0];
    if (t <= uGradAlphaTimes[0]) return a;
    for (int i = 1; i < 8; ++i) {
        if (i >= n) break;
        float t0 = uGradAlphaTimes[i - 1], t1 = uGradAlphaTimes[i];
        if (t <= t1) return mix(uGradAlphas[i - 1], uGradAlphas[i], clamp((t - t0) / max(t1 - t0, 1e-5), 0.0, 1.0));
        a = uGradAlphas[i];
    }
    return a;
}

void main() {
#ifdef SPHERE
    // The ray through this pixel, from the sphere's centre: the eye's, or along the view in an orthographic one.
    vec3 dir = uOrthographic ? uViewDir : normalize(vRel - vEyeRel);
    vec3 from = uOrthographic ? vRel - uViewDir * (4.0 * vRadius) : vEyeRel;
    vec3 nearest = from - dot(from, dir) * dir;
    float h2 = vRadius * vRadius - dot(nearest, nearest);
    if (h2 < 0.0) discard;
    vec3 rel = nearest - sqrt(h2) * dir;
    vec3 world = vCentre + rel;
    vec4 clip = uViewProj * vec4(world, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    vec3 normal = rel / vRadius;
    vec2 uv = vec2(0.0);
#else
    vec3 world = vWorld;
    vec3 normal = vNormal;
    vec2 uv = vUv;
#endif
    vec4 albedo = vColor;
#if KIND == 2
    albedo *= mix(uColorStart, uColorEnd, clamp(uTransition, 0.0, 1.0));
#elif KIND == 3
    albedo *= vec4(gradientColor(uv.x), gradientAlpha(uv.x));
#else
    albedo *= uBaseColor;
#endif
    if (uHasBaseMap) albedo *= texture(uBaseMap, uv);
    vec3 color = albedo.rgb;
    if (KIND == 0 || KIND == 2) {
        vec3 n = normalize(normal);
#ifndef SPHERE
        if (!gl_FrontFacing) n = -n;
#endif
        float d = max(dot(n, -uLightDir), 0.0);
        color = albedo.rgb * (uAmbient + uLightColor * d);
    }
    outColor = vec4(applyFog(min(color, vec3(1.0)), world), albedo.a);
}
)";

// Takes positions already in world space, so there is no model matrix and the corners must be
// turned to the camera before upload. The world position is passed on for the fog distance.
// Attributes 1 and 2 are uv and colour here, unlike in the mesh shader.
const char* const kBillboardVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Multiplies texture, vertex colour and tint, then fogs the colour alone; alpha passes unchanged,
// so distance never makes a billboard more or less transparent. In linear fog with uFogParams.x =
// 10 and y = 30, a point 20 away keeps (30 - 20) / 20 = half its colour; the exponential modes use
// only z. The gradient runs from uFogBottom at the viewport's lower edge to uFogTop at its upper
// one, by pixel height and not by world height.
const char* const kBillboardFragmentShader = "#version 330 core\n"
                                             "in vec3 vWorld;\n"
                                             "in vec2 vUv;\n"
                                             "in vec4 vColor;\n"
                                             "out vec4 outColor;\n" POSEFIGHT_FOG_GLSL R"(
uniform sampler2D uTexture;
uniform vec4 uTint;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uTint;
    outColor = vec4(applyFog(c.rgb, vWorld), c.a);
}
)";

#undef POSEFIGHT_FOG_GLSL

}  // namespace engine::detail
