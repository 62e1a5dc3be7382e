/*
 * Builds the JSON for particle effects in memory and hands it back; nothing here writes to disk.
 * Two functions return lists of path and content pairs, asking the caller's guid function for an
 * id from each path, and the explosion list ends with a config that refers to its templates by
 * address. The other two return fragments: a table of a body's vertex colours with their shares,
 * and a child object carrying a small burst. The particle systems turn automatic seeding off and
 * carry fixed seeds.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace dollgen {

using json = nlohmann::json;

namespace {

// What differs between the explosion bursts; Burst supplies the settings they share. The table in
// ExplosionEffectFiles fills this by position, so reordering the fields silently changes what its
// numbers mean.
struct BurstLook {
    const char* name;
    // Written as both the minimum and the maximum of the burst, so the number is exact. It has to
    // stay within the maxParticles of 1000 that Burst sets.
    int count;
    float lifeMin, lifeMax;     // seconds
    float speedMin, speedMax;   // units per second, out along the body's surface normal
    float sizeMin, sizeMax;     // units across
    float gravity;              // times the physics gravity
    std::uint32_t seed;
};

// Wraps one look as a template whose root object has id 1 and whose particle system has id 2. The
// emission rate is zero, so the particles come from the single burst at time 0.
json Burst(const BurstLook& b, const std::string& guid) {
    // The shape's mesh is the released body's combined mesh, set when the burst plays; the start colours come
    // from the body's colour list, so the mesh's own colours are not read.
    const json particles = {
        {"class", "Engine.ParticleSystem"},
        {"id", 2},
        {"fields",
         {{"m_main", {{"duration", 0.5f}, {"loop", false}, {"playOnAwake", false},
                      {"startLifetime", {{"min", b.lifeMin}, {"max", b.lifeMax}}},
                      {"startSpeed", {{"min", b.speedMin}, {"max", b.speedMax}}},
                      {"startSize", {{"min", b.sizeMin}, {"max", b.sizeMax}}},
                      {"gravityModifier", b.gravity}, {"simulationSpace", "World"}, {"maxParticles", 1000}}},
          {"m_emission", {{"rateOverTime", {{"min", 0}, {"max", 0}}},
                          {"bursts", json::array({{{"time", 0}, {"minCount", b.count}, {"maxCount", b.count}}})}}},
          {"m_shape", {{"shapeType", "Mesh"}, {"useMeshColors", false}}},
          {"m_sizeOverLifetime", {{"enabled", true}, {"start", 1.0f}, {"end", 0.15f}}},
          {"m_useAutoRandomSeed", false},
          {"m_randomSeed", b.seed}}}};
    // The address is put together the same way in ExplosionEffectFiles for the config's
    // references; change both together or the config will name templates that do not exist.
    return {{"guid", guid},
            {"name", b.name},
            {"address", std::string("Fighters/Effects/") + b.name},
            {"type", "template"},
            {"root", {{"name", b.name}, {"id", 1}, {"components", json::array({particles})}}}};
}

}  // namespace

// Returns one template per look, then the config that lists them. The guid function is called with
// the same path that is stored beside the content, so a renamed file asks for its id under the new
// path.
std::vector<EffectFile> ExplosionEffectFiles(std::string (*guid)(const std::string&)) {
    const std::string folder = "fighters/effects/";
    // The first look throws fewer, larger particles faster and under stronger gravity; the second
    // has more and smaller ones that live longer and fall more slowly.
    const std::vector<BurstLook> looks = {{"Explosion_Pop", 260, 0.7f, 1.2f, 1.6f, 3.2f, 0.05f, 0.09f, 0.8f, 21},
                                          {"Explosion_Shower", 340, 0.9f, 1.6f, 0.8f, 2.2f, 0.04f, 0.07f, 0.35f, 22}};
    std::vector<EffectFile> files;
    // Made an array from the start, so an empty table of looks would give an empty list in the
    // config and not null.
    json refs = json::array();
    for (const BurstLook& b : looks) {
        const std::string path = folder + b.name + ".template.json";
        files.push_back({path, Burst(b, guid(path))});
        refs.push_back(std::string("Fighters/Effects/") + b.name);
    }
    const std::string config = folder + "ExplosionEffects.asset.json";
    files.push_back({config,
                     {{"guid", guid(config)},
                      {"name", "ExplosionEffects"},
                      {"address", kExplosionEffectsAddress},
                      {"type", "config"},
                      {"class", "Configs.ExplosionEffects"},
                      {"fields", {{"m_allEffects", refs}}}}});
    return files;
}

// Returns two templates: a puff that plays once and a looping trail. Their particle limits leave
// room: the puff emits 18 against 64, and the trail emits 60 a second living at most 0.7 seconds,
// about 42 at once against 200.
std::vector<EffectFile> PersonEffectFiles(std::string (*guid)(const std::string&)) {
    // Both play when the game plays them (not on awake) and draw soft white dots that fade out.
    auto file = [guid](const std::string& name, const std::string& address, const json& fields) {
        // The name serves as file name, template name and root object name, while the address is
        // passed in separately and need not match it.
        const std::string path = "fighters/effects/" + name + ".template.json";
        json system = {{"class", "Engine.ParticleSystem"}, {"id", 2}, {"fields", fields}};
        return EffectFile{path,
                          {{"guid", guid(path)},
                           {"name", name},
                           {"address", address},
                           {"type", "template"},
                           {"root", {{"name", name}, {"id", 1}, {"components", json::array({system})}}}}};
    };
    // Shared by both effects. The colour stays white and the last two digits, the alpha, go from
    // E6 (230 of 255, about 90%) to 0.
    const json fade = {{"enabled", true}, {"start", "#FFFFFFE6"}, {"end", "#FFFFFF00"}};
    // One short burst of a dozen and a half puffs that swell a little as they slow and fade.
    const json poof = {
        {"m_main", {{"duration", 0.4f}, {"loop", false}, {"playOnAwake", false},
                    {"startLifetime", {{"min", 0.35f}, {"max", 0.6f}}},
                    {"startSpeed", {{"min", 0.3f}, {"max", 0.8f}}},
                    {"startSize", {{"min", 0.1f}, {"max", 0.18f}}},
                    {"simulationSpace", "Local"}, {"maxParticles", 64}}},
        {"m_emission", {{"rateOverTime", {{"min", 0}, {"max", 0}}},
                        {"bursts", json::array({{{"time", 0}, {"minCount", 18}, {"maxCount", 18}}})}}},
        {"m_shape", {{"shapeType", "Sphere"}, {"radius", 0.12f}}},
        {"m_colorOverLifetime", fade},
        {"m_sizeOverLifetime", {{"enabled", true}, {"start", 0.8f}, {"end", 1.4f}}},
        {"m_useAutoRandomSeed", false},
        {"m_randomSeed", 41}};
    // A steady stream left behind in the world while the body flies, shrinking as it fades.
    const json fly = {
        {"m_main", {{"duration", 1.0f}, {"loop", true}, {"playOnAwake", false},
                    {"startLifetime", {{"min", 0.4f}, {"max", 0.7f}}},
                    {"startSpeed", {{"min", 0.1f}, {"max", 0.4f}}},
                    {"startSize", {{"min", 0.08f}, {"max", 0.14f}}},
                    {"simulationSpace", "World"}, {"maxParticles", 200}}},
        {"m_emission", {{"rateOverTime", {{"min", 60}, {"max", 60}}}}},
        {"m_shape", {{"shapeType", "Sphere"}, {"radius", 0.15f}}},
        {"m_colorOverLifetime", fade},
        {"m_sizeOverLifetime", {{"enabled", true}, {"start", 1.0f}, {"end", 0.2f}}},
        {"m_useAutoRandomSeed", false},
        {"m_randomSeed", 42}};
    // The addresses are shared constants, not built from the names as the explosion templates'
    // are.
    return {file("Poof", kPoofEffectAddress, poof), file("FlyFX", kFlyEffectAddress, fly)};
}

// Lists the vertex colours of the active pieces, each with a slice of 0..1 as wide as its share of
// the vertices. The slices adjoin in the order the colours were first met, so a number drawn
// evenly from 0..1 picks colours in proportion. With no vertices the list is empty and the
// division by total is never reached.
json ColorsProbabilities(const std::vector<Piece>& pieces) {
    // Grouped by the colour rounded to two decimals a channel, written as the first such vertex colour.
    auto round2 = [](std::uint8_t c) { return std::nearbyint(c / 255.0 * 100.0) / 100.0; };
    // The key is compared exactly, which works because equal channel bytes always round to the
    // same double. Near shades merge: 127 and 128 both round to 0.50, while 129 becomes 0.51.
    struct Entry {
        std::array<double, 3> key;
        Color32 color;
        int count;
    };
    std::vector<Entry> counts;
    int total = 0;
    for (const Piece& piece : pieces) {
        // Inactive pieces stay out of both the counts and the total, so the shares still add up to
        // one.
        if (!piece.active) continue;
        for (const Vertex& v : piece.mesh.Vertices()) {
            const std::array<double, 3> key = {round2(v.color.r), round2(v.color.g), round2(v.color.b)};
            // A linear search keeps the entries in first-met order, which fixes the order of the
            // slices; the order of pieces and vertices therefore affects the output.
            auto it = std::find_if(counts.begin(), counts.end(), [&](const Entry& e) { return e.key == key; });
            if (it != counts.end())
                ++it->count;
            else
                counts.push_back({key, v.color, 1});
            ++total;
        }
    }
    json items = json::array();
    double start = 0.0;
    for (const Entry& e : counts) {
        // With counts of 3 and 1 the total is 4 and the slices are 0 to 0.75 and 0.75 to 1. The
        // cast matters: integer division would give 0 for both.
        const double end = start + static_cast<double>(e.count) / total;
        // Exactly enough for the hash sign, six digits and the closing zero. Alpha is left out.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", e.color.r, e.color.g, e.color.b);
        // The inner pair of numbers becomes a two-element JSON array, while the outer pairs, which
        // start with strings, become an object.
        items.push_back({{"Color", hex}, {"ProbabilityRange", {start, end}}});
        start = end;
    }
    return items;
}

}  // namespace dollgen

namespace dollgen {

// Returns a bare object to be placed inside another template, so it has no guid, address or type.
// Both ids come from the caller, unlike the fixed 1 and 2 above, and must not clash with others in
// the template that receives it.
nlohmann::json BreakEffectChild(int objectId, int systemId, const engine::Vec3& at, engine::Color32 color) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", color.r, color.g, color.b);
    // One burst of 18 particles from a small sphere, tinted with the given colour through
    // startColor, where the explosion bursts set no colour of their own.
    const json system = {
        {"class", "Engine.ParticleSystem"},
        {"id", systemId},
        {"fields",
         {{"m_main", {{"duration", 0.5f}, {"loop", false}, {"playOnAwake", false},
                      {"startLifetime", {{"min", 0.3f}, {"max", 0.5f}}},
                      {"startSpeed", {{"min", 0.8f}, {"max", 1.8f}}},
                      {"startSize", {{"min", 0.03f}, {"max", 0.06f}}},
                      {"startColor", hex}, {"gravityModifier", 0.5f}, {"simulationSpace", "World"}}},
          {"m_emission", {{"rateOverTime", {{"min", 0}, {"max", 0}}},
                          {"bursts", json::array({{{"time", 0}, {"minCount", 18}, {"maxCount", 18}}})}}},
          {"m_shape", {{"shapeType", "Sphere"}, {"radius", 0.05f}}},
          {"m_useAutoRandomSeed", false},
          {"m_randomSeed", 31}}}};
    return {{"name", "DestroyFX"}, {"id", objectId}, {"position", {at.x, at.y, at.z}}, {"components", json::array({system})}};
}

}  // namespace dollgen
