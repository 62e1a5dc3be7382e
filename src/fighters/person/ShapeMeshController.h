#pragma once
// On a person model: the body-shaped death explosion. Its mesh side combines the model's meshes, as they are
// posed now, into one mesh in the model's own frame: the shape the burst comes out of. Its particle side
// instantiates one of the explosion templates, emits from that mesh and gives each particle a start colour
// drawn from the colour ranges.
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "gameconfig/ExplosionEffects.h"

namespace Publisher {
class StaticInstances;
}

namespace Fighters {

/// Colour ranges: (start, end) within 0..1 to a colour, in insertion order (no two equal ranges).
using ColorRanges = std::vector<std::pair<engine::Vec2, engine::Color>>;

/// Recolours the particles of `system` (ShapeMeshController.SetColorForParticles): simulates 0.1 s, then each
/// of up to n live particles (n: the max count of the system's first burst; every live particle when it has no
/// burst) gets the colour of the first range with start < r < end for a uniform r (the first range's colour
/// when none matches, transparent black for no ranges), scaled in all four channels by a factor drawn
/// between gradientRatio's two values unless that is (0, 0). Then the system plays. `withChildren`: the
/// simulation and the play take the child systems along (a caller that recolours each child itself passes false).
void SetColorForParticles(engine::ParticleSystem& system, const ColorRanges& colorsProbabilities,
                          engine::Vec2 colorGradientRatio, engine::Random& rng, bool withChildren = true);

/// The colour a uniform draw `r` picks from `ranges` (see SetColorForParticles).
engine::Color PickRangeColor(const ColorRanges& ranges, float r);

class ShapeMeshController final : public engine::Component {
public:
    struct ColorItem {
        engine::Color Color{0.0f};
        engine::Vec2 ProbabilityRange{0.0f};  ///< start, end within 0..1
        static void Describe(engine::TypeBuilder<ColorItem>& t);
    };
    /// Range to colour; a later item with an equal range replaces the earlier one's colour in its place.
    static ColorRanges ToDictionary(const std::vector<ColorItem>& colorItems);
    /// One item per entry, in order.
    static std::vector<ColorItem> FromDictionary(const ColorRanges& colorsProbabilities);

    /// The explosion: GenerateMesh, SetParticleSystemMesh, then the particles recoloured from the colour list;
    /// the explosion's object goes after its main duration plus its longest start lifetime.
    void PlayEffect();
    /// With a combined mesh: a random explosion template is instantiated under this object's parent, plays
    /// the hit sound, moves to the scene root (keeping its world pose) and emits from the combined mesh
    /// ("Combined_mesh"), taking its colours from m_meshTexture when its shape reads mesh colours.
    void SetParticleSystemMesh();
    /// Authoring: fills m_colorsProbabilities from the texture's colours at the combined mesh's vertices (each
    /// channel rounded to two decimals), one range per colour, as wide as its share of the vertices, in the
    /// order first met. Without a texture or vertices the list is left as it was, with an error.
    void GenerateColorsList();
    /// The explosion made by the last SetParticleSystemMesh; null before it (or when it failed).
    engine::ParticleSystem* ExplosionEffect() const { return m_explosionEffect.Get(); }
    /// Bakes every skinned mesh's current pose (with scale) and combines them, in list order, then the mesh
    /// filters' meshes, into a new BakedMesh(). Each part's transform is first moved so that its world position and rotation equal its
    /// local ones: the parts come out as if the model stood at the origin unrotated (and stay moved; the
    /// released body is destroyed right after).
    void GenerateMesh();
    /// The last combined mesh; null before the first GenerateMesh.
    const std::shared_ptr<engine::Mesh>& BakedMesh() const { return m_bakedMesh; }

    static void Describe(engine::TypeBuilder<ShapeMeshController>& t);

    std::vector<engine::Handle<engine::MeshFilter>> m_meshFilters;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_skinnedMeshRenderers;
    engine::AssetRef<Configs::ExplosionEffects> m_explosionEffects;
    std::shared_ptr<engine::Texture2D> m_meshTexture;
    std::vector<ColorItem> m_colorsProbabilities;

private:
    std::shared_ptr<engine::Mesh> m_bakedMesh;
    engine::Handle<engine::ParticleSystem> m_explosionEffect;
    engine::Handle<Publisher::StaticInstances> m_instances;  // optional: the game's sound player
};

/// Appends `part` to `into` with every vertex moved by `matrix` (normals turned by it): indices follow on, and
/// the parts' sub-meshes merge into one. Colours and texture coordinates stay only when every part has them.
void CombineInto(engine::Mesh& into, const engine::Mesh& part, const engine::Mat4& matrix, bool first);

}  // namespace Fighters
