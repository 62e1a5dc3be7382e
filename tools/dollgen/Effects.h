#pragma once
// The body-explosion content of the dolls: the particle templates, the config listing them, and a doll's
// colour list taken from its pieces' vertex colours.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Pieces.h"

namespace dollgen {

struct EffectFile {
    std::string path;  ///< under the content folder
    nlohmann::json doc;
};

/// "fighters/effects/": two explosion templates and the ExplosionEffects config naming them.
std::vector<EffectFile> ExplosionEffectFiles(std::string (*guid)(const std::string&));

/// The config's address, for the person templates' ShapeMeshController.
inline constexpr const char* kExplosionEffectsAddress = "Fighters/Effects/ExplosionEffects";

/// "fighters/effects/": the puff on a newly put-on piece of clothing (Poof) and the trail of a flying rag doll
/// (FlyFX), each a template whose root is the particle system.
std::vector<EffectFile> PersonEffectFiles(std::string (*guid)(const std::string&));

/// The puff's address, for the person templates' PersonMesh.
inline constexpr const char* kPoofEffectAddress = "Fighters/Effects/Poof";
inline constexpr const char* kFlyEffectAddress = "Fighters/Effects/FlyFX";

/// The colour list of the shown pieces: each vertex colour (channels rounded to two decimals) gets a range as
/// wide as its share of the vertices, in the order first met.
nlohmann::json ColorsProbabilities(const std::vector<Piece>& pieces);

}  // namespace dollgen

namespace dollgen {

/// A hand item's break effect: a child object at `at` with a short splinter burst in `color` (played when the
/// item breaks; not on awake).
nlohmann::json BreakEffectChild(int objectId, int systemId, const engine::Vec3& at, engine::Color32 color);

}  // namespace dollgen
