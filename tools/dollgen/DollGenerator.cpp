// Writes the person models of the game as glTF 2.0 (.glb) with their content files:
//   dollgen <content folder>          writes (or rewrites) the files
//   dollgen --check <content folder>  exits 1 when a file differs from what the generator makes
// The output goes to <content>/fighters/person/: Doll (the player's look), DollEnemy, TrainingDummy, and the
// animator graph Person.controller.json they play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Clips.h"
#include "Items.h"
#include "Effects.h"
#include "Pieces.h"
#include "Skeleton.h"

namespace dollgen {
namespace {

using json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// ---- stable ids ----

std::string Guid(const std::string& seed) {
    // Xors in each byte and multiplies, wrapping at 64 bits. The id depends on the seed alone, so
    // every run gives the same ids, and one file can refer to another by hashing its path.
    auto fnv = [](const std::string& s, std::uint64_t h) {
        // The unsigned char keeps bytes of 0x80 and above from being sign-extended before the xor.
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    // Two hashes with different start values, and with the fixed text on different ends of the
    // seed, are joined into one 128-bit id.
    const std::uint64_t a = fnv("posefight/" + seed, 14695981039346656037ull);
    const std::uint64_t b = fnv(seed + "/posefight", 1469598103934665603ull);
    // Two groups of 16 hex digits and the terminating zero.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return out;
}

// ---- glTF frame: x mirrored (the engine's reader mirrors it back) ----

Vec3 ToGltf(const Vec3& v) { return Vec3(-v.x, v.y, v.z); }

// The standard sRGB decoding curve, needed because glTF defines vertex colours as linear: a byte
// of 128 becomes about 0.216, not 0.5.
float SrgbToLinear(std::uint8_t c) {
    const float v = c / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// ---- a binary buffer of accessors ----

class Buffer {
public:
    // Add() pushes one view and one accessor together, so entry i of either list belongs to entry
    // i of the other. Pack() copies both into the document.
    json accessors = json::array();
    json views = json::array();
    Bytes data;

    // Appends the raw values and returns the index of their accessor. `count` is the number of
    // elements when `values` is a flat list of components: 24 floats as VEC3 need a count of 8.
    // Left at 0, each value counts as one element, which fits SCALAR data. The bytes are copied as
    // they lie in memory, and glTF reads them as little-endian.
    template <class T>
    int Add(const std::vector<T>& values, int componentType, const char* type, json min = nullptr, json max = nullptr,
            std::size_t count = 0) {
        while (data.size() % 4) data.push_back(0);
        // Taken after the padding, so every view starts on a multiple of four, which suits each
        // component type used here.
        const std::size_t offset = data.size();
        const auto* raw = reinterpret_cast<const std::uint8_t*>(values.data());
        data.insert(data.end(), raw, raw + values.size() * sizeof(T));
        json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}};
        views.push_back(view);
        json a = {{"bufferView", views.size() - 1},
                  {"componentType", componentType},
                  {"type", type},
                  {"count", count ? count : values.size()}};
        // Bounds are written only when given. glTF demands them for POSITION and for the time
        // input of an animation.
        if (!min.is_null()) a["min"] = min;
        if (!max.is_null()) a["max"] = max;
        accessors.push_back(a);
        return static_cast<int>(accessors.size()) - 1;
    }
};

// The component type codes that glTF took over from OpenGL. The code passed to Add() must match
// its T, as nothing checks the two against each other.
constexpr int kFloat = 5126, kUshort = 5123, kUint = 5125, kUbyte = 5121;

// One person or clothing model for Glb(): the name goes to the root node and the scene, and each
// piece becomes a mesh and a node of its own.
struct ModelDef {
    std::string name;
    std::vector<Piece> pieces;
};

// One mesh of `builder`'s vertices moved by -origin into the buffer; with `jointOf` (bone -> joint) skinned.
json WriteMesh(Buffer& buf, const MeshBuilder& builder, const Vec3& origin, const std::vector<int>* jointOf) {
    const auto& vs = builder.Vertices();
    std::vector<float> pos, nor;
    std::vector<std::uint16_t> col, jnt;  // colours: normalised 16-bit linear values
    std::vector<std::uint8_t> wei;        // weights: normalised bytes summing to 255
    // Starts inside out, so that the first vertex sets both bounds. They are taken from the
    // mirrored positions, since they must describe the data as stored.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : vs) {
        // The normal is mirrored but not moved by the origin, because it is a direction.
        const Vec3 g = ToGltf(v.position - origin), n = ToGltf(v.normal);
        pos.insert(pos.end(), {g.x, g.y, g.z});
        lo = glm::min(lo, g);
        hi = glm::max(hi, g);
        nor.insert(nor.end(), {n.x, n.y, n.z});
        auto u16 = [](float f) { return static_cast<std::uint16_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 65535.0f)); };
        col.insert(col.end(), {u16(SrgbToLinear(v.color.r)), u16(SrgbToLinear(v.color.g)), u16(SrgbToLinear(v.color.b)),
                               u16(v.color.a / 255.0f)});
        if (!jointOf) continue;
        // The heaviest weight takes what rounding leaves, so every vertex's bytes sum to 255.
        std::uint8_t bytes[4] = {0, 0, 0, 0};
        // With weights 0.5, 0.3 and 0.2, slots 1 and 2 round to 77 and 51 and slot 0 gets 255 -
        // 128 = 127. The weight of slot 0 itself is never read, so the heaviest bone has to come
        // first in the vertex's skin.
        int rest = 255;
        for (std::size_t k = 1; k < 4; ++k) {
            bytes[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v.skin.weight[k], 0.0f, 1.0f) * 255.0f));
            rest -= bytes[k];
        }
        // The lower bound keeps the cast from wrapping round if the other three slots already use
        // up 255.
        bytes[0] = static_cast<std::uint8_t>(std::max(rest, 0));
        for (std::size_t k = 0; k < 4; ++k) {
            // A slot whose weight rounds to nothing writes joint 0, as glTF asks, and its bone
            // number is not used as an index.
            jnt.push_back(static_cast<std::uint16_t>(bytes[k] ? (*jointOf)[static_cast<std::size_t>(v.skin.bone[k])] : 0));
            wei.push_back(bytes[k]);
        }
    }
    // The mirror turns the winding round: swap two corners to keep the faces outward in glTF.
    std::vector<std::uint32_t> idx = builder.Indices();
    // A triangle 0, 1, 2 is written as 0, 2, 1.
    for (std::size_t i = 0; i < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
    json attributes = {
        {"POSITION", buf.Add(pos, kFloat, "VEC3", {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, vs.size())},
        {"NORMAL", buf.Add(nor, kFloat, "VEC3", nullptr, nullptr, vs.size())},
        {"COLOR_0", buf.Add(col, kUshort, "VEC4", nullptr, nullptr, vs.size())},
    };
    if (jointOf) {
        attributes["JOINTS_0"] = buf.Add(jnt, kUshort, "VEC4", nullptr, nullptr, vs.size());
        attributes["WEIGHTS_0"] = buf.Add(wei, kUbyte, "VEC4", nullptr, nullptr, vs.size());
    }
    // Add() knows nothing of normalised data, so the flag is set on the finished accessors.
    // Without it a reader would take 65535 or 255 as the value itself and not as 1.
    for (const char* normalised : {"COLOR_0", "WEIGHTS_0"})
        if (attributes.contains(normalised)) buf.accessors[attributes[normalised].get<int>()]["normalized"] = true;
    int indices;
    // Below 65536 vertices the highest index is 65534, which fits 16 bits and leaves out 65535, a
    // value glTF does not allow as an index. Larger meshes pay for 32-bit indices.
    if (vs.size() < 65536) {
        std::vector<std::uint16_t> small(idx.begin(), idx.end());
        indices = buf.Add(small, kUshort, "SCALAR");
    } else {
        indices = buf.Add(idx, kUint, "SCALAR");
    }
    return {{"name", builder.Name()}, {"primitives", json::array({{{"attributes", attributes}, {"indices", indices}}})}};
}

// The binary glTF container of `doc` and the buffer.
Bytes Pack(json doc, Buffer& buf) {
    while (buf.data.size() % 4) buf.data.push_back(0);
    // The padding above comes first, because the buffer's byteLength here and the chunk length
    // below are both read from data.size(). Nothing may be added to the buffer after this point.
    doc["accessors"] = buf.accessors;
    doc["bufferViews"] = buf.views;
    doc["buffers"] = json::array({{{"byteLength", buf.data.size()}}});
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    Bytes out;
    // Writes the low byte first whatever the host's byte order, as the container requires.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // The whole file: a 12 byte header and an 8 byte head before each chunk. With 1000 bytes of
    // text and 5000 of data it is 6028. Both lengths include their padding.
    u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + buf.data.size()));
    u32(static_cast<std::uint32_t>(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    u32(static_cast<std::uint32_t>(buf.data.size()));
    u32(0x004E4942);  // "BIN"
    out.insert(out.end(), buf.data.begin(), buf.data.end());
    return out;
}

// Writes the skeleton's nodes, then the pieces, the skin, and last the clips, all into one buffer
// that Pack() closes. Clothes pass false for `withClips`: they keep the skeleton, which their skin
// needs, but carry no animation.
Bytes Glb(const ModelDef& model, bool withClips = true) {
    const auto& bones = Bones();
    // Bones that are not joints keep -1. A skinned piece may therefore give weight only to bones
    // that are joints, as WriteMesh() casts this entry to an unsigned 16-bit number.
    std::vector<int> jointOf(bones.size(), -1);  // bone -> joint index in the skin
    std::vector<int> joints;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].joint) {
            jointOf[i] = static_cast<int>(joints.size());
            joints.push_back(static_cast<int>(i));
        }

    Buffer buf;
    json nodes = json::array(), meshes = json::array();
    // Node 0 is the model's root; bones follow in their order (node 1 + bone index), then one node per piece.
    json root = {{"name", model.name}, {"children", json::array({1})}};
    // The root lists node 1 alone as its child from the skeleton, so bone 0 has to be the top of
    // the whole hierarchy.
    nodes.push_back(root);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneDef& b = bones[i];
        // No bone is rotated at rest, so the difference of two world positions is already the
        // local translation.
        const Vec3 parentAt = b.parent < 0 ? Vec3(0.0f) : bones[static_cast<std::size_t>(b.parent)].world;
        const Vec3 t = ToGltf(b.world - parentAt);
        json n = {{"name", b.name}, {"translation", {t.x, t.y, t.z}}};
        json children = json::array();
        // Bones know only their parent, so the children are found by scanning the list. The 1
        // skips the root node.
        for (std::size_t c = 0; c < bones.size(); ++c)
            if (bones[c].parent == static_cast<int>(i)) children.push_back(1 + c);
        if (!children.empty()) n["children"] = children;
        nodes.push_back(n);
    }
    for (std::size_t p = 0; p < model.pieces.size(); ++p) {
        const Piece& piece = model.pieces[p];
        const bool rigid = piece.rigidBone >= 0;
        // A rigid piece sits in its bone's frame: bones rest unrotated, so that is a shift by the bone's place.
        const Vec3 origin = rigid ? bones[static_cast<std::size_t>(piece.rigidBone)].world : Vec3(0.0f);
        // One mesh is pushed per piece, in order, so the piece's index p is also its mesh index in
        // the node below. A skinned piece stays in model space, hence the zero origin.
        meshes.push_back(WriteMesh(buf, piece.mesh, origin, rigid ? nullptr : &jointOf));
        json n = {{"name", piece.mesh.Name()}, {"mesh", p}};
        if (!rigid) n["skin"] = 0;
        // glTF has no switch for a hidden node, so the state travels in the free-form extras. Only
        // the unusual case is written.
        if (!piece.active) n["extras"] = {{"active", false}};
        nodes.push_back(n);
        // The reference is taken after the push_back above, because growing the array can move its
        // elements. A rigid piece hangs from its bone and moves with it; a skinned one hangs from
        // the root.
        json& parent = nodes[rigid ? 1 + static_cast<std::size_t>(piece.rigidBone) : 0];
        if (!parent.contains("children")) parent["children"] = json::array();
        parent["children"].push_back(nodes.size() - 1);
    }
    // Bind poses: every bone rests unrotated, so each inverse is a translation back to the origin.
    std::vector<float> inverse;
    for (int j : joints) {
        const Vec3 t = -ToGltf(bones[static_cast<std::size_t>(j)].world);
        // glTF stores matrices column by column, so the translation fills the last row of this
        // listing.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1};
        inverse.insert(inverse.end(), m, m + 16);
    }
    json jointNodes = json::array();
    // The same order as `joints`, from which jointOf got its numbers. The JOINTS_0 values and the
    // inverse matrices count along this list, so the three must change together.
    for (int j : joints) jointNodes.push_back(1 + j);
    json skins =
        json::array({{{"name", "Armature"},
                      {"joints", jointNodes},
                      {"skeleton", 1},
                      {"inverseBindMatrices", buf.Add(inverse, kFloat, "MAT4", nullptr, nullptr, joints.size())}}});

    // One animation per clip. Each animated joint gets a rotation channel, and the hips get a
    // translation channel besides.
    json animations = json::array();
    for (const ClipDef& clip : withClips ? Clips() : std::vector<ClipDef>{}) {
        // All samplers of a clip share this one time track. Sample() gives every clip at least 13
        // keys, so front() and back() exist.
        const int input = buf.Add(clip.times, kFloat, "SCALAR", {clip.times.front()}, {clip.times.back()});
        json samplers = json::array(), channels = json::array();
        for (int j : joints) {
            // A joint that is not marked animated gets no channel and stays at its rest rotation
            // in every clip.
            if (!bones[static_cast<std::size_t>(j)].animated) continue;
            std::vector<float> q;
            for (const auto& key : clip.rotations) {
                // `joints` holds bone indices, and each key lists its rotations in the order of
                // Bones(), so j fits without translation.
                const Quat& r = key[static_cast<std::size_t>(j)];
                // The rotation seen in the x mirror: a turn about x keeps its sense, while turns
                // about y and z reverse. It has to match what ToGltf() does to positions.
                q.insert(q.end(), {r.x, -r.y, -r.z, r.w});
            }
            samplers.push_back({{"input", input},
                                {"output", buf.Add(q, kFloat, "VEC4", nullptr, nullptr, clip.times.size())},
                                {"interpolation", "LINEAR"}});
            channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", 1 + j}, {"path", "rotation"}}}});
        }
        std::vector<float> hips;
        // These are local positions, so they are mirrored like the node translations. Clips leave
        // x at 0, and only the height really varies.
        for (const Vec3& h : clip.hips) {
            const Vec3 g = ToGltf(h);
            hips.insert(hips.end(), {g.x, g.y, g.z});
        }
        samplers.push_back({{"input", input},
                            {"output", buf.Add(hips, kFloat, "VEC3", nullptr, nullptr, clip.times.size())},
                            {"interpolation", "LINEAR"}});
        channels.push_back(
            {{"sampler", samplers.size() - 1}, {"target", {{"node", 1 + BoneIndex("Hips")}, {"path", "translation"}}}});
        json a = {{"name", clip.name}, {"samplers", samplers}, {"channels", channels}};
        // glTF has no notion of a looping clip, so this too goes into the extras, and only when it
        // is true.
        if (clip.loop) a["extras"] = {{"loop", true}};
        animations.push_back(a);
    }

    // Maps each humanoid role to the name of the bone that fills it. It is stored on the scene,
    // and bones without a role are left out.
    json humanoid = json::object();
    for (const BoneDef& b : bones)
        if (!b.humanoid.empty()) humanoid[b.humanoid] = b.name;
    json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "PoseFight dollgen"}}},
        {"scene", 0},
        {"scenes", json::array({{{"name", model.name},
                                 {"nodes", json::array({0})},
                                 {"extras", {{"humanoid", humanoid}, {"bodyOffset", {0, 0, 0}}}}}})},
        {"nodes", nodes},
        {"meshes", meshes},
        {"skins", skins},
        {"animations", animations},
    };
    return Pack(std::move(doc), buf);
}

// A hand item: its root with "Intact" (the whole mesh) and "Broken", whose children are the pieces, each
// placed at its own centre.
Bytes ItemGlb(const ItemDef& item) {
    // Nothing here is skinned: every mesh goes through WriteMesh() with no joint list, and the
    // document has neither skins nor animations.
    Buffer buf;
    json nodes = json::array(), meshes = json::array();
    // Node 0 names 1 and 2 as children before they exist, so "Intact" and "Broken" must be the
    // next two nodes pushed, in that order.
    nodes.push_back({{"name", item.name}, {"children", json::array({1, 2})}});
    // The parts are joined into one mesh, so the unbroken item is a single node.
    MeshBuilder intact("Intact", true);
    for (const MeshBuilder& part : item.intact) intact.Append(part);
    meshes.push_back(WriteMesh(buf, intact, Vec3(0.0f), nullptr));
    nodes.push_back({{"name", "Intact"}, {"mesh", 0}});
    // Starts with an empty list of children for addPieces() to fill.
    nodes.push_back({{"name", "Broken"}, {"children", json::array()}});
    // Takes the parent as an index and not as a reference, because pushing nodes can move the
    // array's elements.
    auto addPieces = [&](const std::vector<MeshBuilder>& pieces, std::size_t broken) {
        for (const MeshBuilder& piece : pieces) {
            // The vertices are moved by minus the centre and the node by plus the centre, so the
            // piece looks unmoved but has its pivot in its own middle and can tumble about it.
            const Vec3 centre = piece.Centre();
            meshes.push_back(WriteMesh(buf, piece, centre, nullptr));
            const Vec3 t = ToGltf(centre);
            nodes.push_back({{"name", piece.Name()}, {"mesh", meshes.size() - 1}, {"translation", {t.x, t.y, t.z}}});
            nodes[broken]["children"].push_back(nodes.size() - 1);
        }
    };
    addPieces(item.pieces, 2);
    if (item.Shoots()) {
        // The projectile: "Bullet" with its own intact mesh and broken pieces, where it waits in the hand.
        const std::size_t bullet = nodes.size();
        // The children are again named ahead of time. With five broken pieces the nodes 0 to 7 are
        // taken, the bullet is 8, its "Intact" 9 and its "Broken" 10, so the pushes below must
        // keep this order.
        nodes.push_back({{"name", "Bullet"}, {"children", json::array({bullet + 1, bullet + 2})}});
        nodes[0]["children"].push_back(bullet);
        MeshBuilder whole("Intact", true);
        for (const MeshBuilder& part : item.bulletIntact) whole.Append(part);
        meshes.push_back(WriteMesh(buf, whole, Vec3(0.0f), nullptr));
        nodes.push_back({{"name", "Intact"}, {"mesh", meshes.size() - 1}});
        nodes.push_back({{"name", "Broken"}, {"children", json::array()}});
        addPieces(item.bulletPieces, bullet + 2);
    }
    json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "PoseFight dollgen"}}},
        {"scene", 0},
        {"scenes", json::array({{{"name", item.name}, {"nodes", json::array({0})}}})},
        {"nodes", nodes},
        {"meshes", meshes},
    };
    return Pack(std::move(doc), buf);
}

// nlohmann::json keeps object keys sorted, so the same content always gives the same bytes. The
// --check mode depends on that.
Bytes Text(const json& j) {
    const std::string s = j.dump(2) + "\n";
    return Bytes(s.begin(), s.end());
}

// Builds the animator graph of the person models. Triggers work from any state except
// "idle_action", which is answered only while "idle_actions" is playing.
json Controller() {
    json parameters = json::array();
    // "final_to_spin" is set on the fighting model at the wardrobe's swap, which hides it: no state answers it.
    for (const char* t : {"pose", "run", "dance", "jump", "sit", "idle_action", "idle_actions", "final_to_spin"})
        parameters.push_back({{"name", t}, {"type", "trigger"}});
    parameters.push_back({{"name", "dance_index"}, {"type", "int"}, {"default", 0}});
    auto state = [](const char* name, const char* clip) { return json{{"name", name}, {"clip", clip}}; };
    // A transition that fires on one trigger, blending over `duration`.
    auto to = [](const char* target, const char* trigger, float duration) {
        return json{{"to", target},
                    {"conditions", json::array({{{"parameter", trigger}, {"mode", "If"}}})},
                    {"duration", duration}};
    };
    // The order counts: transitions are attached below by position, 1 being "idle_actions", 2
    // "idle_action" and 5 "jump". New states belong at the end.
    json states =
        json::array({state("idle", "idle"), state("idle_actions", "idle"), state("idle_action", "idle_action"),
                     state("pose", "pose"), state("run", "run"), state("jump", "jump"), state("sit", "sit")});
    states[1]["transitions"] = json::array({to("idle_action", "idle_action", 0.2f)});
    // Has no condition, only an exit time, so the action returns by itself to the state that can
    // start the next one. The jump does the same, but goes back to "idle".
    states[2]["transitions"] =
        json::array({{{"to", "idle_actions"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.2}}});
    states[5]["transitions"] =
        json::array({{{"to", "idle"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.2}}});
    json any = json::array({to("pose", "pose", 0.25f), to("run", "run", 0.15f), to("jump", "jump", 0.1f),
                            to("sit", "sit", 0.3f), to("idle_actions", "idle_actions", 0.3f)});
    // The four dances share one trigger, and dance_index picks between them: "dance" with an index
    // of 2 enters "dance_2". An index outside 0 to 3 matches no transition.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "dance_" + std::to_string(i);
        states.push_back(state(name.c_str(), name.c_str()));
        any.push_back(
            {{"to", name},
             {"conditions", json::array({{{"parameter", "dance"}, {"mode", "If"}},
                                         {{"parameter", "dance_index"}, {"mode", "Equals"}, {"threshold", i}}})},
             {"duration", 0.2}});
    }
    // The path under which Files() stores this graph, so its id follows the same rule as every
    // other file's.
    const std::string path = "fighters/person/Person.controller.json";
    return {
        {"guid", Guid(path)},
        {"name", "Person"},
        {"type", "animator"},
        {"parameters", parameters},
        {"layers",
         json::array(
             {{{"name", "Base Layer"}, {"defaultState", "idle"}, {"states", states}, {"anyStateTransitions", any}}})}};
}

// The final (wardrobe) model's graph: a spin into the wardrobe, standing there, a look at a new piece, the pose.
json WardrobeController() {
    // Each trigger here has the same name as the state it leads to.
    json parameters = json::array();
    for (const char* t : {"final_to_spin", "idle_wardrobe", "look_cloths", "posing"})
        parameters.push_back({{"name", t}, {"type", "trigger"}});
    auto to = [](const char* target, const char* trigger, float duration) {
        return json{{"to", target},
                    {"conditions", json::array({{{"parameter", trigger}, {"mode", "If"}}})},
                    {"duration", duration}};
    };
    // A way back on exit time alone, for the states that should play through once.
    auto back = [](const char* target) {
        return json{{"to", target}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.2}};
    };
    // The spin and the look at a new piece return to "idle_wardrobe" by themselves. "posing" has
    // no way out of its own and lasts until another trigger arrives. The spin borrows the looping
    // "dance_1", which its exit time cuts off.
    json states = json::array({{{"name", "idle"}, {"clip", "idle"}},
                               {{"name", "final_to_spin"}, {"clip", "dance_1"}, {"transitions", json::array({back("idle_wardrobe")})}},
                               {{"name", "idle_wardrobe"}, {"clip", "idle"}},
                               {{"name", "look_cloths"}, {"clip", "idle_action"}, {"transitions", json::array({back("idle_wardrobe")})}},
                               {{"name", "posing"}, {"clip", "pose"}}});
    json any = json::array({to("final_to_spin", "final_to_spin", 0.15f), to("idle_wardrobe", "idle_wardrobe", 0.25f),
                            to("look_cloths", "look_cloths", 0.15f), to("posing", "posing", 0.3f)});
    const std::string path = "fighters/person/Wardrobe.controller.json";
    return {{"guid", Guid(path)},
            {"name", "Wardrobe"},
            {"type", "animator"},
            {"parameters", parameters},
            {"layers", json::array({{{"name", "Base Layer"}, {"defaultState", "idle"}, {"states", states},
                                     {"anyStateTransitions", any}}})}};
}

// ---- templates ----

json Ref(int id) { return {{"ref", id}}; }
// Points at a component by the id of its object and its class. It is used for components that come
// with the model, such as the animator and the skinned renderers, which have no id of their own in
// the template.
json RefComponent(int id, const char* cls) { return {{"ref", id}, {"component", cls}}; }
// Leaves out whatever has its default value: a negative id means that nothing refers to the
// component, and "enabled" is written only when false.
json Component(const char* cls, int id, json fields = json::object(), bool enabled = true) {
    json c = {{"class", cls}};
    if (id >= 0) c["id"] = id;
    if (!fields.empty()) c["fields"] = std::move(fields);
    if (!enabled) c["enabled"] = false;
    return c;
}
// Templates are written in the engine's frame, so x is not mirrored here, unlike the values that
// go into the .glb files.
json V(const Vec3& v) { return {v.x, v.y, v.z}; }
// Neither gravity nor forces move such a body; it follows its object. Pieces and items start out
// this way.
json KinematicBody(float mass, int id = -1) {
    return Component("Engine.Physics.Rigidbody", id, {{"m_mass", mass}, {"m_isKinematic", true}, {"m_useGravity", false}});
}

// The fields of a hand item's component: its body, held and loose colliders, intact and broken meshes (by their
// local ids), the impulse range of its pieces, its anchor kind and its flags.
json HandItemFields(const ItemDef& item, int body, int collider, int loose, int intact, int broken) {
    // The ids are local to one template, and the caller has to create an object or component under
    // each. The item itself passes 3, 4, 5, 10 and 20, its projectile 32 to 36, so the two share
    // their flags but no parts.
    return {{"m_rigidbody", Ref(body)},
            {"m_colliders", json::array({Ref(collider)})},
            {"m_physicsColliders", json::array({Ref(loose)})},
            {"m_defaultMeshTransform", Ref(intact)},
            {"m_destroyMeshTransform", Ref(broken)},
            {"m_destroyForceRange", {item.forceMin, item.forceMax}},
            {"m_handAnchorType", item.anchor},
            {"m_isDestroyEnemy", item.destroyEnemy},
            {"m_isDestroyPlayer", item.destroyPlayer},
            {"m_isDestroyShield", item.destroyShield},
            {"m_isDestroyableShield", item.destroyableShield},
            {"m_isDestroyEnemyWeapon", item.destroyEnemyWeapon},
            {"m_isDestroyPlayerWeapon", item.destroyPlayerWeapon},
            {"m_isRV", item.rv}};
}

// The parts of a shooting item: the projectile inside the model copy (a weapon of its own with the item's
// flags, a kinematic body and the two collider sets), the shot effect at the muzzle, the trajectory line the
// enemy silhouettes show, the aim shown to the player before the run, and a bow's string with its hand point.
template <class AddPieces>
void ShooterParts(const ItemDef& item, json& fields, json& nodes, json& children, AddPieces&& addPieces) {
    // Joined only to measure the projectile. ItemGlb() joins the same parts for the mesh, so the
    // box fits what is drawn.
    MeshBuilder whole("Intact", true);
    for (const MeshBuilder& part : item.bulletIntact) whole.Append(part);
    // Raised axis by axis to at least 0.02, so a flat mesh still gets a box with some thickness.
    const Vec3 size = glm::max(whole.Max() - whole.Min(), Vec3(0.02f));
    json bullet = HandItemFields(item, 32, 33, 34, 35, 36);
    bullet["m_flyDistance"] = item.flyDistance;
    bullet["m_flyDuration"] = item.flyDuration;
    // The path must match the "Bullet" node that ItemGlb() writes, which it does under the same
    // Shoots() condition. The second box is 0.01 larger and starts disabled, as on the item
    // itself.
    nodes.push_back(
        {{"path", "Bullet"},
         {"id", 30},
         {"layer", "Weapon"},
         {"components",
          json::array({Component("DynamicWeaponController", 31, bullet), KinematicBody(item.mass * 0.2f, 32),
                       Component("Engine.Physics.BoxCollider", 33, {{"m_center", V(whole.Centre())}, {"m_size", V(size)}}),
                       Component("Engine.Physics.BoxCollider", 34,
                                 {{"m_center", V(whole.Centre())}, {"m_size", V(size + Vec3(0.01f))}}, false)})}});
    nodes.push_back({{"path", "Bullet/Intact"}, {"id", 35}, {"layer", "Weapon"}});
    nodes.push_back({{"path", "Bullet/Broken"}, {"id", 36}, {"layer", "Weapon"}});
    // Adds to the caller's `nodes`, the same array as the parameter here. The projectile and all
    // its pieces share a fifth of the item's mass.
    addPieces(item.bulletPieces, "Bullet/Broken", item.mass * 0.2f);

    // The far end of the projectile along x, centred on the other two axes: hand items point along
    // +x.
    const Vec3 muzzle(whole.Max().x, whole.Centre().y, whole.Centre().z);
    // 31, 41 and 43 are ids of components, while 44 is the "Aim" object itself, whose line
    // renderer therefore needs no id.
    fields["m_shootBullet"] = Ref(31);
    fields["m_shootParticle"] = Ref(41);
    fields["m_trajectoryLine"] = Ref(43);
    fields["m_trajectoryDrawDistance"] = 2.0f;
    fields["m_aimTrajectory"] = Ref(44);
    // Emits nothing over time and 14 particles in one burst, only when played. The fixed seed
    // makes every shot look the same.
    children.push_back(
        {{"name", "ShotFX"},
         {"id", 40},
         {"position", V(muzzle)},
         {"components",
          json::array({Component("Engine.ParticleSystem", 41,
                                 {{"m_main", {{"duration", 0.4f}, {"loop", false}, {"playOnAwake", false},
                                              {"startLifetime", {{"min", 0.25f}, {"max", 0.4f}}},
                                              {"startSpeed", {{"min", 0.6f}, {"max", 1.4f}}},
                                              {"startSize", {{"min", 0.03f}, {"max", 0.06f}}},
                                              {"startColor", "#F2C94C"},
                                              {"simulationSpace", "World"}}},
                                  {"m_emission", {{"rateOverTime", {{"min", 0}, {"max", 0}}},
                                                  {"bursts", json::array({{{"time", 0}, {"minCount", 14},
                                                                           {"maxCount", 14}}})}}},
                                  {"m_shape", {{"shapeType", "Sphere"}, {"radius", 0.03f}}},
                                  {"m_useAutoRandomSeed", false},
                                  {"m_randomSeed", 11}})})}});
    // Drawn in world space and without any points here; the shape is left to whoever holds
    // m_trajectoryLine.
    children.push_back({{"name", "Trajectory"},
                        {"id", 42},
                        {"components", json::array({Component("Engine.LineRenderer", 43,
                                                              {{"m_useWorldSpace", true},
                                                               {"m_startWidth", 0.03f},
                                                               {"m_endWidth", 0.01f},
                                                               {"m_startColor", "#EB5757"},
                                                               {"m_endColor", "#EB575740"}})})}});
    // In the item's own space, a straight 1.2 from the muzzle along +x, so it turns with the item.
    children.push_back({{"name", "Aim"},
                        {"id", 44},
                        {"components", json::array({Component("Engine.LineRenderer", -1,
                                                              {{"m_useWorldSpace", false},
                                                               {"m_positions", json::array({V(muzzle), V(muzzle + Vec3(1.2f, 0, 0))})},
                                                               {"m_startWidth", 0.025f},
                                                               {"m_endWidth", 0.005f},
                                                               {"m_startColor", "#2F80ED"},
                                                               {"m_endColor", "#2F80ED40"}})})}});
    // A string needs exactly three points: its two ends and, in the middle, the place where the
    // hand pulls. Any other number means the item has none.
    if (item.string.size() == 3) {
        // The string's own z is the pull: the line is turned so that its z runs along the item's x.
        auto local = [](const Vec3& p) { return Vec3(-p.z, p.y, p.x); };
        // Undoes the quarter turn of the object below: a point (0.1, 0.3, 0) is stored as (0, 0.3,
        // 0.1), and the turn about y brings it back to where it was.
        fields["m_lineRenderer"] = Ref(46);
        fields["m_handDummy"] = Ref(47);
        children.push_back({{"name", "String"},
                            {"id", 45},
                            {"rotation", {0, 90, 0}},
                            {"components", json::array({Component("Engine.LineRenderer", 46,
                                                                  {{"m_useWorldSpace", false},
                                                                   {"m_positions", json::array({V(local(item.string[0])),
                                                                                                V(local(item.string[1])),
                                                                                                V(local(item.string[2]))})},
                                                                   {"m_startWidth", 0.006f},
                                                                   {"m_endWidth", 0.006f},
                                                                   {"m_startColor", "#F2F2F2"},
                                                                   {"m_endColor", "#F2F2F2"}})})}});
        // A child of the item and not of the turned string, so the middle point is used as it is.
        children.push_back({{"name", "HandPoint"}, {"id", 47}, {"position", V(item.string[1])}});
    }
}

// A hand item: its kind and flags, a kinematic body with the held collider and the (off) loose-body collider
// round the intact mesh, and the model with every broken piece given a kinematic body and a box of its own.
json ItemTemplate(const ItemDef& item, const std::string& path, const std::string& modelGuid) {
    // Joined as in ItemGlb(), here for its bounds, its centre and the colour of its first vertex.
    MeshBuilder intact("Intact", true);
    for (const MeshBuilder& part : item.intact) intact.Append(part);
    const Vec3 size = glm::max(intact.Max() - intact.Min(), Vec3(0.02f));
    // Fixed ids: 1 the root, 2 the item, 3 to 5 its body and colliders, 6 the model, 10 and 20 the
    // two meshes, 30 to 47 the shooting parts, 50 and 51 the break effect. A new part needs a
    // number outside these.
    json fields = HandItemFields(item, 3, 4, 5, 10, 20);
    json nodes = json::array({{{"path", "Intact"}, {"id", 10}, {"layer", "Weapon"}},
                              {{"path", "Broken"}, {"id", 20}, {"layer", "Weapon"}}});
    auto addPieces = [&](const std::vector<MeshBuilder>& pieces, const std::string& broken, float mass) {
        // An even share, 0.3 each for four pieces of an item of 1.2. The lower bound of 1 avoids
        // dividing by zero when there are no pieces.
        const float pieceMass = mass / static_cast<float>(std::max<std::size_t>(pieces.size(), 1));
        for (const MeshBuilder& piece : pieces) {
            json body = KinematicBody(pieceMass);
            // The box has no centre of its own, because ItemGlb() has already moved the piece's
            // vertices round its pivot. The path repeats the mesh name that became the node's name
            // there.
            nodes.push_back({{"path", broken + "/" + piece.Name()},
                             {"layer", "Weapon"},
                             {"components",
                              json::array({body, Component("Engine.Physics.BoxCollider", -1,
                                                           {{"m_size", V(glm::max(piece.Max() - piece.Min(),
                                                                                  Vec3(0.02f)))}})})}});
        }
    };
    addPieces(item.pieces, "Broken", item.mass);
    json children = json::array();
    // Has to run before the model child is built below: it adds to `nodes`, which is copied at
    // that point. It also adds to `fields`, which is copied into the root's component at the end.
    if (item.Shoots()) ShooterParts(item, fields, nodes, children, addPieces);
    // Put at the front, so the model comes first among the children whether or not shooting parts
    // were added.
    children.insert(children.begin(), json{{"model", modelGuid}, {"id", 6}, {"name", "Mesh"}, {"layer", "Weapon"},
                                           {"nodes", nodes}});
    fields["m_destroyFX"] = Ref(51);
    // The effect takes the colour of the first vertex, with a fixed grey for an item that has no
    // vertices.
    children.push_back(BreakEffectChild(50, 51, intact.Centre(),
                                        intact.Vertices().empty() ? Hex("#D5DAE1") : intact.Vertices().front().color));
    // The held box is enabled and fits the mesh. The loose one, 0.01 larger, is written disabled,
    // so only one of them is active at first.
    return {{"guid", Guid(path)},
            {"name", item.name},
            {"address", "Fighters/Items/" + item.name},
            {"type", "template"},
            {"root",
             {{"name", item.name},
              {"id", 1},
              {"layer", "Weapon"},
              {"components",
               json::array({Component(item.kind.c_str(), 2, fields), KinematicBody(item.mass, 3),
                            Component("Engine.Physics.BoxCollider", 4, {{"m_center", V(intact.Centre())}, {"m_size", V(size)}}),
                            Component("Engine.Physics.BoxCollider", 5,
                                      {{"m_center", V(intact.Centre())}, {"m_size", V(size + Vec3(0.01f))}}, false)})},
              {"children", children}}}};
}

// Climbs from the bone to the top of the skeleton and puts each name in front, which gives a path
// from the topmost bone down, such as "A/B/C". The model's root node is not part of it.
std::string BonePath(const std::string& bone) {
    std::vector<std::string> chain;
    for (int i = BoneIndex(bone); i >= 0; i = Bones()[static_cast<std::size_t>(i)].parent)
        chain.insert(chain.begin(), Bones()[static_cast<std::size_t>(i)].name);
    std::string path;
    for (const auto& n : chain) path += (path.empty() ? "" : "/") + n;
    return path;
}

// The pose rig of a person model: the handles under "Dummies" in the model's frame (facing +z, the right side at
// +x), each with a trigger sphere on the "Handle" layer for the touch ray, and their clamps. Square clamps are
// world rectangles around the model's position (its feet); the chest's circle is centred on that point too, one
// chest height across, so the chest swings about the feet. Seen from the side, as the fight's camera sees a
// fighter, the right hand and foot stand forward of the left ones so that no two handles cover each other.
struct RigParts {
    json dummies;      // the "Dummies" object
    json controllers;  // the rig's handle list, in order
};

// `next` is the caller's id counter, taken by reference: the rig uses up ids from it, and the
// caller goes on after them, so the two never hand out the same one.
RigParts PoseRig(int& next) {
    struct Handle {
        std::string name, cls;
        Vec3 at;
        json fields;
        float radius = 0.07f;
        // The ids of the handle's object and of its main component, both 0 until ids() has run.
        // Links made before that would point at nothing.
        int object = 0, component = 0;
        json children = json::array();
    };
    // A trigger, so the touch ray can find the handle without it pushing against other bodies.
    auto sphere = [](float radius) {
        return Component("Engine.Physics.SphereCollider", -1, {{"m_radius", radius}, {"m_isTrigger", true}});
    };
    // The bonus limits and centre repeat the ordinary ones. Only x and y of the centre are used,
    // as the clamp lies in a plane.
    auto square = [](int id, Vec3 centre, float ox, float oy) {
        return Component("Fighters.SquareClamp", id,
                         {{"m_OxClamp", ox}, {"m_OyClamp", oy}, {"m_OzBonusClamp", ox}, {"m_OyBonusClamp", oy},
                          {"m_centerOffset", {centre.x, centre.y}}, {"m_centerBonusOffset", {centre.x, centre.y}}});
    };
    // PersonTemplate() gives its Fighters.IKController this id, and the two numbers must stay
    // equal.
    const int rigRef = 3;
    const int dummiesId = next++;
    // Ids are handed out to all handles before any is turned into JSON, because the handles refer
    // to one another in both directions.
    auto ids = [&next](Handle& h) {
        h.object = next++;
        h.component = next++;
    };
    Handle centre{"Centre", "Fighters.CenterDummy", {0, 0.70f, 0}, {{"m_partType", "body"}, {"m_bonesType", "Hips"}, {"m_minPosY", 0.35f}}};
    Handle chest{"ChestRotation", "Fighters.ChestRotationDummy", {0, 1.0f, 0},
                 {{"m_partType", "bodyRotation"}, {"m_bonesType", "Chest"}, {"m_minPosY", 0.6f}}};
    Handle head{"Head", "Fighters.HeadDummy", {0, 1.42f, 0}, {{"m_partType", "head"}, {"m_bonesType", "Head"}}};
    Handle rightHand{"RightHand", "Fighters.HandIKDummy", {0.2f, 0.92f, 0.3f},
                     {{"m_bonesType", "RightHand"}, {"m_goal", "RightHand"}}};
    Handle leftHand{"LeftHand", "Fighters.HandIKDummy", {-0.2f, 0.8f, -0.12f},
                    {{"m_bonesType", "LeftHand"}, {"m_goal", "LeftHand"}}};
    // A weapon grip aims its hand's goal rotation (a look rotation, +z along the grip) in the pose plane. The
    // held items' blades run along +x out of the hand, which that look rotation leaves across the plane; a
    // quarter turn about the hand's up axis lays the blade along the grip, so the blade points where the
    // player drags the grip.
    Handle rightWeapon{"RightWeapon", "Fighters.AvatarIKDummy", {0, 0.16f, 0},
                       {{"m_bonesType", "RightHand"}, {"m_goal", "RightHand"}, {"m_controllerMode", "Rotate"},
                        {"m_rotationEulerOffset", V({0, -90, 0})}}, 0.05f};
    Handle leftWeapon{"LeftWeapon", "Fighters.AvatarIKDummy", {0, 0.16f, 0},
                      {{"m_bonesType", "LeftHand"}, {"m_goal", "LeftHand"}, {"m_controllerMode", "Rotate"},
                       {"m_rotationEulerOffset", V({0, 90, 0})}}, 0.05f};
    // Both feet start at a height of 0.095, just above their lower limit of 0.09.
    Handle rightLeg{"RightLeg", "Fighters.LegDummy", {0.09f, 0.095f, 0.14f},
                    {{"m_bonesType", "RightFoot"}, {"m_goal", "RightFoot"}, {"m_hint", "RightKnee"}, {"m_minPosY", 0.09f}}};
    Handle leftLeg{"LeftLeg", "Fighters.LegDummy", {-0.09f, 0.095f, -0.1f},
                   {{"m_bonesType", "LeftFoot"}, {"m_goal", "LeftFoot"}, {"m_hint", "LeftKnee"}, {"m_minPosY", 0.09f}}};
    // The same nine handles are listed again at the end for the controller list. A new handle has
    // to go into both lists.
    for (Handle* h : {&centre, &chest, &head, &rightHand, &rightWeapon, &leftHand, &leftWeapon, &rightLeg, &leftLeg})
        ids(*h);
    // The legs' top points ride with the body centre at the hips; the bottom point is the foot handle itself.
    const int rightTop = next++, leftTop = next++;
    // Relative to the centre handle at 0.70, so the tops sit at 0.70 - 0.08 = 0.62 and move along
    // when the body is dragged.
    centre.children.push_back({{"name", "RightLegTop"}, {"id", rightTop}, {"position", V({0.09f, -0.08f, 0})}});
    centre.children.push_back({{"name", "LeftLegTop"}, {"id", leftTop}, {"position", V({-0.09f, -0.08f, 0})}});
    rightLeg.fields["m_topPosition"] = Ref(rightTop);
    rightLeg.fields["m_bottomPosition"] = Ref(rightLeg.object);
    leftLeg.fields["m_topPosition"] = Ref(leftTop);
    leftLeg.fields["m_bottomPosition"] = Ref(leftLeg.object);
    rightHand.fields["m_weaponDummy"] = Ref(rightWeapon.component);
    leftHand.fields["m_weaponDummy"] = Ref(leftWeapon.component);
    // The legs are left out, so their handles are not among the followers of the centre. The
    // weapon grips need no entry, being children of the hands.
    centre.fields["m_followControllers"] =
        json::array({Ref(chest.component), Ref(head.component), Ref(rightHand.component), Ref(leftHand.component)});
    chest.fields["m_centerDummy"] = Ref(centre.component);
    chest.fields["m_headDummy"] = Ref(head.component);

    // Turns a handle into its JSON object, with the trigger sphere and, if given, the clamp.
    // Everything in `fields` and `children` is copied here, so all other links must be set before
    // the call.
    auto object = [&](Handle& h, json clamp) {
        h.fields["m_ikController"] = Ref(rigRef);
        json components = json::array({Component(h.cls.c_str(), h.component, h.fields)});
        const int colliderId = next++;
        json collider = sphere(h.radius);
        collider["id"] = colliderId;
        components.push_back(collider);
        h.fields["m_collider"] = Ref(colliderId);
        // `components` was built from a copy of the fields, so the collider and the clamp have to
        // be written into that copy.
        components[0]["fields"]["m_collider"] = Ref(colliderId);
        if (!clamp.is_null()) {
            // Read back from the clamp's own JSON, so every clamp passed in must have been made
            // with an id.
            components[0]["fields"]["m_clamp"] = Ref(clamp["id"].get<int>());
            components.push_back(clamp);
        }
        json o = {{"name", h.name}, {"id", h.object}, {"layer", "Handle"}, {"position", V(h.at)}, {"components", components}};
        if (!h.children.empty()) o["children"] = h.children;
        return o;
    };
    // The grips are built before the hands, since a hand's object copies its children. Their
    // positions are relative to the hand, 0.16 above it.
    rightHand.children.push_back(object(rightWeapon, nullptr));
    leftHand.children.push_back(object(leftWeapon, nullptr));
    json children = json::array();
    // The argument is evaluated before the call, so the clamp takes its id first and the sphere
    // the one after it. Changing the order of these lines renumbers the ids in the output.
    children.push_back(object(centre, square(next++, {0, 0.6f, 0}, 0.3f, 0.25f)));
    // The radius of 1.0 equals the height at which the chest handle starts, so the handle begins
    // on the circle.
    children.push_back(object(chest, Component("Fighters.CircleClamp", next++, {{"m_clampRadius", 1.0f}})));
    children.push_back(object(head, nullptr));
    children.push_back(object(rightHand, square(next++, {0, 0.95f, 0}, 0.6f, 0.55f)));
    children.push_back(object(leftHand, square(next++, {0, 0.95f, 0}, 0.6f, 0.55f)));
    children.push_back(object(rightLeg, square(next++, {0, 0.3f, 0}, 0.5f, 0.25f)));
    children.push_back(object(leftLeg, square(next++, {0, 0.3f, 0}, 0.5f, 0.25f)));
    RigParts parts;
    parts.dummies = {{"name", "Dummies"}, {"id", dummiesId}, {"children", children}};
    parts.controllers = json::array();
    for (Handle* h : {&centre, &chest, &head, &rightHand, &rightWeapon, &leftHand, &leftWeapon, &rightLeg, &leftLeg})
        parts.controllers.push_back(Ref(h->component));
    return parts;
}

// The bodies of a person's bones, shared by the dolls and the training dummy: a collider per bone that spans it
// to the next joint (arms lie along x at rest, legs along y). The chest's body carries the model's main relay.
struct BoneBody {
    // The collider is written without an id, because the dolls never refer to it. DummyTemplate()
    // adds one for its zones.
    std::string bone;
    json collider;
    // True for the chest alone. PersonTemplate() gives that bone's relay the id 4, which the
    // person's mesh component refers to.
    bool detector = false;
};
std::vector<BoneBody> BoneBodies() {
    // Direction 0 lays the capsule along x, for the arms, and 1 along y, for the trunk and legs.
    auto capsule = [](const Vec3& centre, float radius, float height, int direction) {
        return Component("Engine.Physics.CapsuleCollider", -1,
                         {{"m_center", V(centre)}, {"m_radius", radius}, {"m_height", height}, {"m_direction", direction}});
    };
    std::vector<BoneBody> bodies = {
        {"Chest", capsule({0, 0.01f, 0}, 0.15f, 0.42f, 1), true},
        {"Hips", Component("Engine.Physics.BoxCollider", -1, {{"m_size", V({0.28f, 0.16f, 0.19f})}})},
        {"Head", Component("Engine.Physics.SphereCollider", -1, {{"m_center", V({0, 0.22f, 0})}, {"m_radius", 0.23f}})}};
    for (const std::string side : {"Right", "Left"}) {
        // Keeps its sign: an arm that reaches towards -x gives a negative span, which puts the
        // centre on the correct side. The height therefore takes the absolute value.
        const float upperArm = At(side + "LowerArm").x - At(side + "UpperArm").x;
        const float lowerArm = At(side + "Hand").x - At(side + "LowerArm").x;
        // Upper joint minus lower one, so the span is positive and the centre is moved down by
        // half of it.
        const float upperLeg = At(side + "UpperLeg").y - At(side + "LowerLeg").y;
        const float lowerLeg = At(side + "LowerLeg").y - At(side + "Foot").y;
        // The height is the span plus two radii: a span of 0.2 gives 0.2 + 2 * 0.05 = 0.3, centred
        // 0.1 from the joint. The other limbs follow the same rule, so a changed radius needs its
        // height changed too.
        bodies.push_back({side + "UpperArm", capsule({upperArm * 0.5f, 0, 0}, 0.05f, std::abs(upperArm) + 0.1f, 0)});
        bodies.push_back({side + "LowerArm", capsule({lowerArm * 0.5f, 0, 0}, 0.045f, std::abs(lowerArm) + 0.09f, 0)});
        bodies.push_back({side + "UpperLeg", capsule({0, -upperLeg * 0.5f, 0}, 0.063f, upperLeg + 0.126f, 1)});
        bodies.push_back({side + "LowerLeg", capsule({0, -lowerLeg * 0.5f, 0}, 0.055f, lowerLeg + 0.11f, 1)});
    }
    return bodies;
}

// A person model: the doll with its body parts, the anchors for hand items on both hands, the hand views, the
// decoration that falls off at a release, the bodies of its bones and the clothes it wears.
json PersonTemplate(const std::string& name, const std::string& path, const std::string& modelGuid,
                    const std::vector<std::string>& worn, const json& colors, const std::string& wardrobeControllerGuid = "") {
    json nodes = json::array();
    // The ids 1 to 5 are fixed for the model, the mesh component, the rig, the main relay and the
    // shape controller. Counting from 100 keeps all the others clear of them.
    int next = 100;
    json weaponAnchors = json::array(), shieldAnchors = json::array(), views = json::array();
    // Hand order: the right hand first. Left anchors turn half round so that +x points out of that hand too.
    const std::vector<std::pair<std::string, std::string>> hands = {{"Right", "_R"}, {"Left", "_L"}};
    // The anchors of a hand are collected first, because they are all attached in one node entry
    // per hand. A missing entry starts as null, which push_back turns into an array.
    std::map<std::string, json> anchorChildren;
    // Four kinds on two hands make eight anchors, which take the ids 100 to 115.
    for (const char* type : {"nails", "banana", "throwWeapon", "bag"}) {
        for (const auto& [side, suffix] : hands) {
            const int objectId = next++, componentId = next++;
            const Vec3 turn = side == "Left" ? Vec3(0, 180, 0) : Vec3(0.0f);
            json fields = {{"m_handAnchorType", type}};
            // Only the "bag" anchors count as shield anchors; the other three kinds go into the
            // weapon list. Both lists have the right hand first in each pair.
            if (std::string(type) == "bag") {
                fields["m_uiLocalEulerAngles"] = V(turn);
                shieldAnchors.push_back(Ref(componentId));
            } else {
                weaponAnchors.push_back(Ref(componentId));
            }
            json anchor = {{"name", std::string("Anchor_") + type + suffix},
                           {"id", objectId},
                           {"components", json::array({Component("HandItemAnchor", componentId, fields)})}};
            if (side == "Left") anchor["rotation"] = V(turn);
            anchorChildren[side].push_back(anchor);
        }
    }
    // Anchors hang below the hand's anchor bone, so an item placed on one follows the hand.
    for (const auto& [side, suffix] : hands)
        nodes.push_back({{"path", BonePath(side + "HandAnchor")}, {"children", anchorChildren[side]}});
    // Which hand mesh goes with which kind of anchor. Each of the four kinds above appears in
    // exactly one of the two lists, and a new kind has to be added here as well.
    const std::vector<std::pair<std::string, json>> viewKinds = {
        {"Hand_Open", json::array({"nails"})}, {"Hand_Grip", json::array({"bag", "banana", "throwWeapon"})}};
    // Gives "Hand_Open_R", "Hand_Open_L", "Hand_Grip_R" and "Hand_Grip_L", which must be the names
    // of pieces in the model.
    for (const auto& [view, types] : viewKinds)
        for (const auto& [side, suffix] : hands) {
            const int componentId = next++;
            views.push_back(Ref(componentId));
            nodes.push_back({{"path", view + suffix},
                             {"components", json::array({Component("HandItemView", componentId,
                                                                   {{"m_handAnchorTypeList", types}})})}});
        }
    // The bodies of the bones: kinematic, following the animation; the torso's relays the model's contacts.
    const std::vector<BoneBody> bodies = BoneBodies();
    // One node entry per bone, reached by its full path, with the body and the collider moving
    // along with the bone.
    for (const BoneBody& b : bodies) {
        json components = json::array({KinematicBody(1.0f), b.collider});
        // Every part relays its contacts to the fighter; the chest's relay is the model's main one.
        components.push_back(Component("Mono.CollisionDetector", b.detector ? 4 : -1));
        // On "Body", which ignores itself: a fighter's own parts, which overlap at the joints, never touch.
        nodes.push_back({{"path", BonePath(b.bone)}, {"layer", "Body"}, {"components", components}});
    }
    // Decoration: the hair bow falls loose; the body's meshes (and the worn clothes) become loose pieces.
    const int bowBody = next++;
    // The bow sits in the head bone's frame, so the box is centred relative to the head joint. Its
    // body is a plain one, not kinematic like those of the bones.
    nodes.push_back({{"path", BonePath("Head") + "/HairBow"},
                     {"components", json::array({Component("Engine.Physics.Rigidbody", bowBody, {{"m_mass", 0.05f}}),
                                                  Component("Engine.Physics.BoxCollider", -1,
                                                            {{"m_center", V({0.12f, 0.41f, -0.05f})},
                                                             {"m_size", V({0.17f, 0.06f, 0.04f})}})})}});
    json decorationMeshes = json::array(), shapeMeshes = json::array();
    std::vector<std::string> decoration = {"Body", "Head", "Hair", "Arm_L", "Arm_R", "Leg_L", "Leg_R"};
    // The clothes join the same list, so they are treated like the parts of the body from here on.
    decoration.insert(decoration.end(), worn.begin(), worn.end());
    for (const std::string& mesh : decoration) {
        const int id = next++;
        json node = {{"path", mesh}, {"id", id}};
        // Written only for worn clothes, to switch on a piece that the model may hold as inactive.
        // Clothes that are not worn get no entry at all.
        if (std::find(worn.begin(), worn.end(), mesh) != worn.end()) node["active"] = true;
        nodes.push_back(node);
        // Both lists hold the same renderers: one is read by the person's mesh component, the
        // other by the shape controller.
        decorationMeshes.push_back(RefComponent(id, "Engine.SkinnedMeshRenderer"));
        shapeMeshes.push_back(RefComponent(id, "Engine.SkinnedMeshRenderer"));
    }
    // Advances `next`, so the ids of the final model below follow those of the rig.
    const RigParts rig = PoseRig(next);
    const json animator = RefComponent(1, "Engine.Animator");
    json children = json::array({rig.dummies});
    json finale = json::object();
    // With no controller given, `finale` stays empty and the template has neither the second doll
    // nor the three fields that refer to it. The enemy is built that way.
    if (!wardrobeControllerGuid.empty()) {
        // The final model of the wardrobe: a second doll inside this one, off until the swap; the clothes are
        // rebound to its body's bones, and its badge and belt go when the first piece goes on.
        const int finalId = next++, finalBody = next++, finalAccent = next++;
        // The same model asset a second time, with a controller of its own in place of the one the
        // model names.
        children.push_back({{"model", modelGuid},
                            {"id", finalId},
                            {"name", "FinalModel"},
                            {"active", false},
                            {"controller", wardrobeControllerGuid},
                            {"nodes", json::array({{{"path", "Body"}, {"id", finalBody}}, {{"path", "Accent"}, {"id", finalAccent}}})}});
        finale = {{"m_meshBonesSource", RefComponent(finalBody, "Engine.SkinnedMeshRenderer")},
                  {"m_finalModelAnimator", RefComponent(finalId, "Engine.Animator")},
                  {"m_finalModelSkinHead", RefComponent(finalAccent, "Engine.SkinnedMeshRenderer")}};
    }
    json meshFields = {{"m_controller", Ref(3)},
                   {"m_collisionDetector", Ref(4)},
                   {"m_playModelAnimator", animator},
                   {"m_weaponAnchors", weaponAnchors},
                   {"m_shieldAnchors", shieldAnchors},
                   {"m_handsItemViews", views},
                   {"m_decorationRigidbodies", json::array({Ref(bowBody)})},
                   {"m_decorationSkinnedMeshRenderers", decorationMeshes},
                   {"m_shapeMeshController", Ref(5)},
                   {"m_poofEffect", kPoofEffectAddress}};
    // Adds the final model's fields where there are any, and nothing for the enemy.
    for (auto& [key, value] : finale.items()) meshFields[key] = value;
    // These carry the fixed ids 2, 3 and 5 that the fields above refer to; 4 is the relay on the
    // chest.
    json components = json::array({
        Component("Fighters.PersonMesh", 2, meshFields),
        Component("Fighters.IKController", 3, {{"m_animator", animator}, {"m_controllers", rig.controllers}}),
        Component("Fighters.ShapeMeshController", 5,
                  {{"m_skinnedMeshRenderers", shapeMeshes},
                   {"m_explosionEffects", kExplosionEffectsAddress},
                   {"m_colorsProbabilities", colors}}),
    });
    // `nodes` adds to objects that the model already has, found by path, while `children` are new
    // objects placed below its root.
    return {{"guid", Guid(path)},
            {"name", name},
            {"address", "Fighters/Persons/" + name},
            {"type", "template"},
            {"root",
             {{"model", modelGuid},
              {"id", 1},
              {"name", name},
              {"components", components},
              {"nodes", nodes},
              {"children", children}}}};
}

// ---- the training dummy: voxel bodies on its meshes ----

/// Metres across one voxel's sphere.
constexpr float kVoxelSize = 0.055f;

/// One voxel: a small sphere coloured from its vertex, with a hidden sphere collider on a child object.
json VoxelTemplate(const std::string& path, const std::string& defaultMaterial, const std::string& invulnerableMaterial) {
    // 2 is the voxel itself, 3 the renderer on its sphere and 4 the collider on the other child.
    json voxel = Component("Fighters.VoxelBase", 2,
                           {{"m_collider", Ref(4)},
                            {"m_isColored", true},
                            {"m_renderer", Ref(3)},
                            {"m_defaultMaterial", defaultMaterial},
                            {"m_invulnerabilityMaterial", invulnerableMaterial},
                            {"m_voxelShader", "Engine/Voxel"},
                            {"m_voxelColorPropertyName", "ColorStart"}});
    // The mesh and the collider are siblings with the same scale, so the touchable sphere is as
    // large as the one drawn.
    return {{"guid", Guid(path)},
            {"name", "Voxel"},
            {"address", "Fighters/Persons/Voxel"},
            {"type", "template"},
            {"root",
             {{"name", "Voxel"},
              {"id", 1},
              {"layer", "Voxel"},
              {"components", json::array({voxel})},
              // The voxel's root keeps scale one (its body sets it so); the sphere and its collider are small.
              {"children",
               json::array({{{"name", "Sphere"},
                             {"layer", "Voxel"},
                             {"scale", V(Vec3(kVoxelSize))},
                             {"components", json::array({Component("Engine.MeshFilter", -1, {{"m_mesh", "Sphere"}}),
                                                         Component("Engine.MeshRenderer", 3,
                                                                   {{"m_materials", json::array({defaultMaterial})}})})}},
                            {{"name", "Collider"},
                             {"layer", "Voxel"},
                             {"scale", V(Vec3(kVoxelSize))},
                             {"components", json::array({Component("Engine.Physics.SphereCollider", 4)})}}})}}}};
}

/// The training dummy's body: a voxel body on each of its four meshes, a zone on each bone's body (the head's
/// invulnerable), and a damage burst (with a child burst of sparks) that takes the colours of the voxels around
/// the hit.
json DummyTemplate(const std::string& path, const std::string& modelGuid, const std::string& voxelGuid) {
    // The ids 1 and 2 belong to the model's root and its main component; the counter starts at 10
    // to stay clear of them.
    json nodes = json::array(), voxelMeshes = json::array();
    int next = 10;
    // The names must be those of the pieces the dummy's model is made of, since they are used as
    // node paths.
    for (const char* mesh : {"Torso", "Head", "Arms", "Legs"}) {
        const int id = next++;
        nodes.push_back({{"path", mesh},
                         {"components", json::array({Component("Fighters.VoxelMeshController", id,
                                                               {{"m_voxelAssetReference", voxelGuid}})})}});
        voxelMeshes.push_back(Ref(id));
    }
    // A zone per bone, on the bodies the dolls have: solid and kinematic on "Body", so a weapon's contact reaches
    // the dummy as it reaches a doll. Only the head is invulnerable (only a hand item's contact runs the kill
    // rule there).
    json zones = json::array();
    // The bodies are a fresh list made for this loop, so giving each collider an id here does not
    // touch what the dolls get.
    for (BoneBody& b : BoneBodies()) {
        // Two ids per bone, because the zone's component has to name the collider beside it.
        const int zoneCollider = next++, zone = next++;
        b.collider["id"] = zoneCollider;
        nodes.push_back({{"path", BonePath(b.bone)},
                         {"layer", "Body"},
                         {"components",
                          json::array({KinematicBody(1.0f), b.collider,
                                       Component("Fighters.InvulnerabilityCollider", zone,
                                                 {{"m_isInvulnerable", b.bone == "Head"},
                                                  {"m_bonesNames", json::array({b.bone})},
                                                  {"m_colliders", json::array({Ref(zoneCollider)})}})})}});
        zones.push_back(Ref(zone));
    }
    // The sizes and speeds run from half the given value up to it, the lifetimes from 0.6 of it: a
    // lifetime of 0.9 gives 0.54 to 0.9. The id doubles as the seed, so the two bursts differ from
    // each other but look the same each time.
    auto burst = [](int id, int count, float speed, float size, float lifetime) {
        return Component("Engine.ParticleSystem", id,
                         {{"m_main", {{"duration", 0.6f}, {"loop", false}, {"playOnAwake", false},
                                      {"startLifetime", {{"min", lifetime * 0.6f}, {"max", lifetime}}},
                                      {"startSpeed", {{"min", speed * 0.5f}, {"max", speed}}},
                                      {"startSize", {{"min", size * 0.5f}, {"max", size}}},
                                      {"gravityModifier", 0.6f},
                                      {"simulationSpace", "World"}}},
                          {"m_emission", {{"rateOverTime", {{"min", 0}, {"max", 0}}},
                                          {"bursts", json::array({{{"time", 0}, {"minCount", count}, {"maxCount", count}}})}}},
                          {"m_shape", {{"shapeType", "Sphere"}, {"radius", 0.08f}}},
                          {"m_useAutoRandomSeed", false},
                          {"m_randomSeed", id}});
    };
    const int fx = next++, sparks = next++;
    // Only the outer burst is referred to by the dummy's component; the sparks belong to it as a
    // child.
    json damage = {{"name", "DamageFX"},
                   {"position", V({0, 1.0f, 0})},
                   {"components", json::array({burst(fx, 40, 2.5f, 0.09f, 0.9f)})},
                   {"children", json::array({{{"name", "Sparks"},
                                              {"components", json::array({burst(sparks, 24, 4.0f, 0.04f, 0.5f)})}}})}};
    const json animator = RefComponent(1, "Engine.Animator");
    // Refers to the four voxel bodies and to all the zones collected above, so this comes after
    // both loops.
    json components = json::array({Component("Fighters.DummyPersonMesh", 2,
                                             {{"m_playModelAnimator", animator},
                                              {"m_voxelMeshes", voxelMeshes},
                                              {"m_invulnerabilityColliders", zones},
                                              {"m_pickerColorRadius", 0.3f},
                                              {"m_damageColorRange", json::array({0.5f, 1.0f})},
                                              {"m_damageFX", Ref(fx)}})});
    return {{"guid", Guid(path)},
            {"name", "TrainingDummy"},
            {"address", "Fighters/Persons/TrainingDummy"},
            {"type", "template"},
            {"root",
             {{"model", modelGuid},
              {"id", 1},
              {"name", "TrainingDummy"},
              {"components", components},
              {"nodes", nodes},
              {"children", json::array({damage})}}}};
}

// Makes every output file in memory, keyed by its path below the content folder. main() then
// writes or compares the same map, so the two modes cannot disagree on what belongs there. Files
// refer to each other by Guid() of a path, so moving a file changes its id and each reference
// built from it.
std::map<std::string, Bytes> Files() {
    std::map<std::string, Bytes> files;
    const std::string folder = "fighters/person/";
    const json controller = Controller();
    files[folder + "Person.controller.json"] = Text(controller);
    const json wardrobeController = WardrobeController();
    files[folder + "Wardrobe.controller.json"] = Text(wardrobeController);
    // Later steps use the first two by position: 0 gives the player's colours and the clothes, 1
    // the enemy's colours.
    const std::vector<ModelDef> models = {{"Doll", DollPieces({Hex("#2F80ED")})},
                                          {"DollEnemy", DollPieces({Hex("#EB5757")})},
                                          {"TrainingDummy", DummyPieces()}};
    std::map<std::string, std::string> modelGuids;
    for (const ModelDef& m : models) {
        files[folder + m.name + ".glb"] = Glb(m);
        const std::string asset = folder + m.name + ".model.json";
        // The id belongs to the .model.json file and not to the .glb beside it, which is found
        // through "source".
        modelGuids[m.name] = Guid(asset);
        files[asset] = Text({{"guid", Guid(asset)},
                             {"name", m.name},
                             {"type", "model"},
                             {"source", m.name + ".glb"},
                             {"controller", controller["guid"]}});
    }

    // The player's skins wear different clothes of the one doll; the enemies' skin is the red doll.
    const std::vector<std::vector<std::string>> outfits = {{},
                                                           {"Hat_Cap", "Top_Shirt"},
                                                           {"Top_Jacket", "Bottom_Skirt"},
                                                           {"Hat_Crown", "Shoes_Boots"},
                                                           {"Top_Shirt", "Bottom_Shorts", "Shoes_Sneakers"},
                                                           {"Hat_Crown", "Top_Jacket", "Bottom_Skirt", "Shoes_Boots"}};
    // Makes Person_girl_0 to Person_girl_5, all on the one doll model. The first wears no extra
    // clothes.
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        const std::string name = "Person_girl_" + std::to_string(i);
        const std::string path = folder + name + ".template.json";
        files[path] = Text(PersonTemplate(name, path, modelGuids["Doll"], outfits[i], ColorsProbabilities(models[0].pieces),
                                          wardrobeController["guid"]));
    }
    // No wardrobe controller is passed, so the enemy gets no final model.
    files[folder + "PersonEnemy.template.json"] =
        Text(PersonTemplate("PersonEnemy", folder + "PersonEnemy.template.json", modelGuids["DollEnemy"], {"Hat_Cap"},
                            ColorsProbabilities(models[1].pieces)));
    // The effect builders are handed the same Guid function, so their ids follow the rule used for
    // every other file.
    for (const EffectFile& effect : ExplosionEffectFiles(&Guid)) files[effect.path] = Text(effect.doc);
    for (const EffectFile& effect : PersonEffectFiles(&Guid)) files[effect.path] = Text(effect.doc);

    // The training dummy: a voxel body per mesh; ordinary voxels take their vertex colour, the ones on the
    // invulnerable head the pale blue of the invulnerability material.
    const std::string voxelDefault = folder + "VoxelDefault.material.json";
    files[voxelDefault] = Text({{"guid", Guid(voxelDefault)}, {"name", "VoxelDefault"}, {"type", "material"},
                                {"shader", "Engine/Voxel"}, {"colors", {{"ColorStart", "#FFFFFF"}}}});
    const std::string voxelInvulnerable = folder + "VoxelInvulnerable.material.json";
    files[voxelInvulnerable] = Text({{"guid", Guid(voxelInvulnerable)}, {"name", "VoxelInvulnerable"}, {"type", "material"},
                                     {"shader", "Engine/Voxel"}, {"colors", {{"ColorStart", "#9BB8FF"}}},
                                     {"floats", {{"Transition", 1.0f}}}});
    const std::string voxel = folder + "Voxel.template.json";
    // The voxel reaches its two materials by id alone, so it needs only their paths, not their
    // contents.
    files[voxel] = Text(VoxelTemplate(voxel, Guid(voxelDefault), Guid(voxelInvulnerable)));
    const std::string dummy = folder + "TrainingDummy.template.json";
    files[dummy] = Text(DummyTemplate(dummy, modelGuids["TrainingDummy"], Guid(voxel)));

    // The wardrobe's clothes: each piece a model of its own on the doll's skeleton, rebound to the wearer's bones
    // by name when it is put on.
    const std::string clothes = "fighters/clothes/";
    std::vector<Piece> clothPieces;
    // A find from the back limited to position 0 is a test for a prefix. A new kind of clothing
    // needs its prefix added here to get files of its own.
    for (const Piece& p : models[0].pieces)
        if (p.mesh.Name().rfind("Hat_", 0) == 0 || p.mesh.Name().rfind("Top_", 0) == 0 ||
            p.mesh.Name().rfind("Bottom_", 0) == 0 || p.mesh.Name().rfind("Shoes_", 0) == 0)
            clothPieces.push_back(p);
    // These are clothes that the doll's own pieces do not include; they are treated like the
    // others from here on.
    for (const Piece& p : ExtraClothPieces()) clothPieces.push_back(p);
    for (Piece& piece : clothPieces) {
        // A piece can be off inside the doll, but as a model of its own it has to show. The change
        // is made on a copy, so the doll is not affected.
        piece.active = true;
        const std::string name = piece.mesh.Name();
        // The piece's own name serves as the model's name too. No clips are written, since the
        // clothes are rebound to bones that are already animated.
        files[clothes + name + ".glb"] = Glb({name, {piece}}, false);
        const std::string model = clothes + name + ".model.json";
        files[model] = Text({{"guid", Guid(model)}, {"name", name + "_Mesh"}, {"type", "model"}, {"source", name + ".glb"}});
        const std::string path = clothes + name + ".template.json";
        // Id 2 is given to the mesh node, whose path is the piece's name because Glb() names nodes
        // that way. The BonesDuplicator on the root finds its renderer through it.
        files[path] = Text({{"guid", Guid(path)},
                            {"name", name},
                            {"address", "Fighters/Clothes/" + name},
                            {"type", "template"},
                            {"root",
                             {{"model", Guid(model)},
                              {"id", 1},
                              {"name", name},
                              {"components", json::array({Component("Fighters.BonesDuplicator", -1,
                                                                     {{"m_destinationMeshRenderer",
                                                                       RefComponent(2, "Engine.SkinnedMeshRenderer")}})})},
                              {"nodes", json::array({{{"path", name}, {"id", 2}}})}}}});
    }

    const std::string items = "fighters/items/";
    // Each item gives three files: the meshes, the model that names them, and the template that
    // refers to the model by its id.
    for (const ItemDef& item : HandItems()) {
        files[items + item.name + ".glb"] = ItemGlb(item);
        const std::string model = items + item.name + ".model.json";
        files[model] = Text({{"guid", Guid(model)},
                             {"name", item.name + "_Mesh"},
                             {"address", "Fighters/Items/Models/" + item.name},
                             {"type", "model"},
                             {"source", item.name + ".glb"}});
        const std::string path = items + item.name + ".template.json";
        files[path] = Text(ItemTemplate(item, path, Guid(model)));
    }
    return files;
}

}  // namespace
}  // namespace dollgen

// Returns 0 when all is well, 1 when a file differs or cannot be written, and 2 for wrong
// arguments, so a build script can act on --check.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: dollgen [--check] <content folder>\n";
        return 2;
    }
    const fs::path root = argv[check ? 2 : 1];
    int differing = 0;
    // The map is sorted by path, so files are handled and reported in the same order on every run.
    // Only generated paths are looked at.
    for (const auto& [name, bytes] : dollgen::Files()) {
        const fs::path file = root / name;
        if (check) {
            std::ifstream in(file, std::ios::binary);
            // A missing file reads as empty and so counts as different, without a test of its own.
            // The check goes on after a difference, so one run reports them all.
            const dollgen::Bytes have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (have != bytes) {
                std::cerr << file.generic_string() << " differs from what the generator makes; run dollgen "
                          << root.generic_string() << "\n";
                ++differing;
            }
            // The check never writes anything.
            continue;
        }
        fs::create_directories(file.parent_path());
        // Binary, because text mode would change the line ends on Windows: the .glb data would be
        // damaged and the next check would find differences.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened. The run stops here, and the files written
        // before it stay.
        if (!out) {
            std::cerr << "cannot write " << file.generic_string() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.generic_string() << " (" << bytes.size() << " bytes)\n";
    }
    return differing ? 1 : 0;
}
