// Model::Load: glTF 2.0 through tinygltf, checked and turned into the engine's frame (Model.h).
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/anim/Model.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// ---- the engine's frame (x mirrored) ----

Vec3 MirrorVec(const Vec3& v) { return Vec3(-v.x, v.y, v.z); }
// Mirroring x keeps turns about x and reverses those about y and z. The arguments come in glTF
// order with w last, while Quat takes w first. A quarter turn about y, (0, 0.707, 0, 0.707),
// becomes a quarter turn the other way, with y = -0.707.
Quat MirrorQuat(float x, float y, float z, float w) { return Quat(w, x, -y, -z); }
// Equals S * m * S, with S the matrix that negates x. An entry changes sign when exactly one of
// its row and column is x; r[0][0] would be negated twice and so stays. The x translation in
// r[3][0] flips, which agrees with MirrorVec.
Mat4 MirrorMat(const Mat4& m) {
    Mat4 r = m;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            if ((c == 0) != (row == 0)) r[c][row] = -r[c][row];
    return r;
}

// glTF vertex colours are linear, while the mesh stores sRGB bytes. The clamp comes first because
// pow of a negative base would give NaN. For example, 0.5 becomes 1.055 * 0.749 - 0.055, about
// 0.735.
float LinearToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// ---- file access limited to the model's folder ----

struct Folder {
    // Inside compares path components as text, so a root that still held links or ".." would give
    // wrong answers.
    fs::path root;  // canonical
    // Resolves links and ".." before comparing, so a name inside the folder that leads elsewhere
    // counts as outside. With root /m/hero, /m/hero/a.bin gives "a.bin" and passes, while
    // /m/other/a.bin gives "../other/a.bin" and fails. An empty result means the two paths have no
    // relation, such as different drives, and a path that cannot be resolved also counts as
    // outside.
    bool Inside(const std::string& file) const {
        std::error_code ec;
        const fs::path p = fs::weakly_canonical(fs::path(file), ec);
        if (ec) return false;
        const auto rel = p.lexically_relative(root);
        return !rel.empty() && *rel.begin() != "..";
    }
};

// A file outside the folder is said to exist, so that reading it is what refuses it (with a clear reason).
bool FileExists(const std::string& file, void* user) {
    std::error_code ec;
    return !static_cast<Folder*>(user)->Inside(file) || fs::is_regular_file(file, ec);
}

// Paths are used exactly as written: no home directory or environment variable is expanded.
std::string ExpandPath(const std::string& path, void*) { return path; }

// The folder test comes before the open, so a file outside is not even touched. The stream is
// opened at its end so that tellg gives the size, and -1 stands for a file that could not be
// opened. Messages are appended to err, which may already hold text from the loader.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    if (!static_cast<Folder*>(user)->Inside(file)) {
        if (err) *err += "'" + file + "' lies outside the model's folder; not read\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        if (err) *err += "cannot read '" + file + "'\n";
        return false;
    }
    // In one read: a model is hundreds of kilobytes, which a character at a time takes milliseconds to copy.
    out->resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and succeeds with an empty buffer; the accessor checks later
    // refuse data that reaches beyond it.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), size)) {
        if (err) *err += "cannot read '" + file + "'\n";
        return false;
    }
    return true;
}

// Fills the write slot of tinygltf's callback set. Loading has no need of it, so each call fails
// with a message.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "the model reader writes no files\n";
    return false;
}

// Images are left alone: the engine's models are vertex coloured.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True tells tinygltf that the image was handled, so a texture in a format nobody decodes does
    // not make the load fail.
    return true;
}

}  // namespace

// Converts one parsed tinygltf model into a Model in a single call to Read. It keeps a reference
// to the parsed model, which must outlive it. Steps that return bool or a pointer report failure
// through Fail and stop the load, while Warn records what is merely left out. The node table
// m_nodeOf and the bind poses carry results from the early steps to the later ones.
class GltfReader {
public:
    GltfReader(const tinygltf::Model& g, std::string file, std::vector<std::string>* warnings)
        : m_g(g), m_file(std::move(file)), m_warnings(warnings) {}

    // The order of the steps matters. ReadNodes fills the node table that skins, meshes and
    // animations look up, and ReadSkins must come before ReadMeshes, which needs joint counts and
    // bind poses. The avatar comes last and cannot fail the load, because a model is usable
    // without one.
    std::shared_ptr<Model> Read(const std::string& stem) {
        // Only required extensions are refused. Those a file merely lists as used are optional by
        // the glTF rules and are passed over here.
        if (!m_g.extensionsRequired.empty()) {
            Fail("the file needs the glTF extension " + m_g.extensionsRequired.front() +
                 ", which the engine does not read");
            return nullptr;
        }
        auto model = std::make_shared<Model>();
        model->m_name = stem;
        model->m_material->name = stem;
        model->m_file = m_file;
        // The raw pointer serves the helper steps; the local shared pointer owns the model while
        // they run. On failure the half-built model is dropped with it.
        m_model = model.get();
        if (!ReadNodes(stem) || !ReadSkins() || !ReadMeshes() || !ReadAnimations()) return nullptr;
        ReadAvatar();
        return model;
    }

    const std::string& Error() const { return m_error; }

private:
    // Returns false so that a caller can write return Fail(...). The first message is kept: it
    // comes from the deepest step, closest to the cause, and a later, more general one does not
    // replace it.
    bool Fail(const std::string& what) {
        if (m_error.empty()) m_error = m_file + ": " + what;
        return false;
    }
    void Warn(const std::string& what) {
        if (m_warnings) m_warnings->push_back(m_file + ": " + what);
    }

    // ---- accessors ----

    // The accessor's elements as floats (normalised integers scaled to [0, 1] or [-1, 1]), `components` each.
    bool Floats(int index, int components, std::vector<float>& out, const std::string& what) {
        const tinygltf::Accessor* a = Accessor(index, components, what);
        if (!a) return false;
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        if (!Locate(*a, components, base, stride, what)) return false;
        // The output always holds count * components values, so callers derive the number of
        // elements from its size. With three components, element 2 occupies out[6] to out[8].
        out.assign(a->count * static_cast<std::size_t>(components), 0.0f);
        if (!base) return true;  // no buffer view: zeros
        const int type = a->componentType;
        // A plain integer has no defined scale as a float, so it is refused. For a file without a
        // buffer view the zeros are returned before this test.
        if (type != TINYGLTF_COMPONENT_TYPE_FLOAT && !a->normalized)
            return Fail(what + ": expected floats or normalised integers");
        for (std::size_t e = 0; e < a->count; ++e) {
            const unsigned char* p = base + e * stride;
            for (int c = 0; c < components; ++c) {
                float v = 0.0f;
                switch (type) {
                    // Copied byte by byte because the offset within the buffer need not be aligned
                    // for a float.
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p + c * 4, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = p[c] / 255.0f; break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE:
                        // The cast restores the sign of the raw byte. The signed range has one
                        // more value below zero than above, so -128 / 127 = -1.008 is raised to
                        // -1; the 16-bit case does the same for -32768.
                        v = std::max(static_cast<signed char>(p[c]) / 127.0f, -1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t u;
                        std::memcpy(&u, p + c * 2, 2);
                        v = u / 65535.0f;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        std::int16_t s;
                        std::memcpy(&s, p + c * 2, 2);
                        v = std::max(s / 32767.0f, -1.0f);
                        break;
                    }
                    default: return Fail(what + ": unsupported component type " + std::to_string(type));
                }
                // Stopping NaN and infinity here means positions, weights, key times and bind
                // poses need no such test of their own later on.
                if (!std::isfinite(v)) return Fail(what + ": a value is not a finite number");
                out[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
            }
        }
        return true;
    }

    // Unsigned integer elements (indices, joint numbers).
    bool Uints(int index, int components, std::vector<std::uint32_t>& out, const std::string& what) {
        const tinygltf::Accessor* a = Accessor(index, components, what);
        if (!a) return false;
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        if (!Locate(*a, components, base, stride, what)) return false;
        out.assign(a->count * static_cast<std::size_t>(components), 0u);
        if (!base) return true;
        for (std::size_t e = 0; e < a->count; ++e) {
            const unsigned char* p = base + e * stride;
            for (int c = 0; c < components; ++c) {
                std::uint32_t v = 0;
                switch (a->componentType) {
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = p[c]; break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t u;
                        std::memcpy(&u, p + c * 2, 2);
                        v = u;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&v, p + c * 4, 4); break;
                    // Signed and float types are refused. The values are not checked against any
                    // range here: callers compare indices with the vertex count and joint numbers
                    // with the skin's bone count.
                    default: return Fail(what + ": expected unsigned integers");
                }
                out[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
            }
        }
        return true;
    }

    // The accessor at `index` with `components` per element (0: any); null (with the error set) otherwise.
    const tinygltf::Accessor* Accessor(int index, int components, const std::string& what) {
        // The index comes straight from the file, so it is tested before use. The returned pointer
        // leads into the parsed model and is valid as long as that is.
        if (index < 0 || static_cast<std::size_t>(index) >= m_g.accessors.size()) {
            Fail(what + ": accessor " + std::to_string(index) + " does not exist");
            return nullptr;
        }
        const tinygltf::Accessor& a = m_g.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) {
            Fail(what + ": sparse accessors are not supported");
            return nullptr;
        }
        if (components > 0 && tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components) {
            Fail(what + ": expected " + std::to_string(components) + " components per element");
            return nullptr;
        }
        return &a;
    }

    // Where the accessor's first element lies and how far apart they are; `base` stays null without a view.
    bool Locate(const tinygltf::Accessor& a, int components, const unsigned char*& base, std::size_t& stride,
                const std::string& what) {
        // An unknown type gives a size of zero or less, which must be stopped before the cast to
        // size_t would turn it into a huge element size.
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (size <= 0) return Fail(what + ": unknown component type " + std::to_string(a.componentType));
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
        if (a.bufferView < 0) {
            // No data: zeros, as many as the file says; more than any model needs is a broken file.
            if (a.count > (std::size_t{1} << 24))
                return Fail(what + ": " + std::to_string(a.count) + " elements without data");
            return true;
        }
        if (static_cast<std::size_t>(a.bufferView) >= m_g.bufferViews.size())
            return Fail(what + ": buffer view " + std::to_string(a.bufferView) + " does not exist");
        const tinygltf::BufferView& v = m_g.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_g.buffers.size())
            return Fail(what + ": buffer " + std::to_string(v.buffer) + " does not exist");
        const tinygltf::Buffer& b = m_g.buffers[static_cast<std::size_t>(v.buffer)];
        // A byte stride of 0 means tightly packed, so elements then lie one element size apart. A
        // larger stride is how interleaved attributes share one view.
        stride = v.byteStride > 0 ? v.byteStride : element;
        if (stride < element) return Fail(what + ": the buffer view's stride is shorter than an element");
        // Checked before multiplying, so a huge count cannot wrap round.
        const bool fits = v.byteOffset <= b.data.size() && v.byteLength <= b.data.size() - v.byteOffset &&
                          a.byteOffset <= v.byteLength &&
                          (a.count == 0 || ((a.count - 1) <= (v.byteLength - a.byteOffset) / stride &&
                                            a.byteOffset + stride * (a.count - 1) + element <= v.byteLength));
        // The last element needs only its own bytes, not a full stride. With a view of 36 bytes
        // and elements of 12 at stride 12, a count of 3 ends at 12 * 2 + 12 = 36 and fits. A count
        // of 4 passes the division test, since 3 <= 3, but ends at 48 and is refused.
        if (!fits) return Fail(what + ": the data reaches beyond its buffer (a truncated file?)");
        // The two offsets add up: the view starts within the buffer and the accessor within the
        // view.
        base = b.data.data() + v.byteOffset + a.byteOffset;
        return true;
    }

    // ---- nodes ----

    bool ReadNodes(const std::string& stem) {
        if (m_g.scenes.empty()) return Fail("the file has no scene");
        // Without a default scene the first one is read. Nodes that this scene does not reach get
        // no model node, and skins or channels that name them fail.
        const int sceneIndex = m_g.defaultScene >= 0 ? m_g.defaultScene : 0;
        if (static_cast<std::size_t>(sceneIndex) >= m_g.scenes.size()) return Fail("the default scene does not exist");
        m_scene = &m_g.scenes[static_cast<std::size_t>(sceneIndex)];
        const std::vector<int>& roots = m_scene->nodes;
        if (roots.empty()) return Fail("the scene has no nodes");
        for (int r : roots)
            if (r < 0 || static_cast<std::size_t>(r) >= m_g.nodes.size())
                return Fail("the scene names node " + std::to_string(r) + ", which does not exist");
        // A value of -1 means not reached. AddNode also uses the table to see whether it has met a
        // node before.
        m_nodeOf.assign(m_g.nodes.size(), -1);
        std::vector<ModelNode>& nodes = m_model->m_nodes;
        // The model must have exactly one root, at index 0. A single scene root takes that place
        // itself; several are hung below an extra root named after the file. Roots A and B thus
        // give node 0 for the file, node 1 for A, and B after all of A's descendants.
        if (roots.size() == 1) {
            if (!AddNode(roots[0], -1)) return false;
        } else {
            ModelNode root;
            root.name = stem;
            nodes.push_back(root);
            for (int r : roots)
                if (!AddNode(r, 0)) return false;
        }
        return true;
    }

    // Adds a node and then its subtree, depth first, so a parent's index is always lower than its
    // children's. The caller must have checked that the index exists.
    bool AddNode(int index, int parent) {
        // This catches a node with two parents and also a cycle, which would otherwise recurse
        // without end.
        if (m_nodeOf[static_cast<std::size_t>(index)] >= 0)
            return Fail("node " + std::to_string(index) + " appears twice in the hierarchy");
        const tinygltf::Node& g = m_g.nodes[static_cast<std::size_t>(index)];
        std::vector<ModelNode>& nodes = m_model->m_nodes;
        ModelNode n;
        n.name = g.name.empty() ? "node" + std::to_string(index) : g.name;
        n.parent = parent;
        if (parent >= 0) {
            // The root's own name is not part of any path. Below a root "Rig", the child "Hips"
            // has the path "Hips" and its child "Spine" has "Hips/Spine". The reference is used
            // before the push_back further down, which may move the vector's storage.
            const std::string& up = nodes[static_cast<std::size_t>(parent)].path;
            n.path = parent == 0 ? n.name : up + "/" + n.name;
        }
        // glTF and glm both store matrices by column, so the 16 numbers are copied in order. The
        // matrix is mirrored before it is split, so position and rotation come out in the engine's
        // frame and need no mirroring afterwards. Skew and perspective are dropped.
        if (g.matrix.size() == 16) {
            Mat4 m;
            for (int i = 0; i < 16; ++i)
                glm::value_ptr(m)[i] = static_cast<float>(g.matrix[static_cast<std::size_t>(i)]);
            m = MirrorMat(m);
            Vec3 skew;
            Vec4 perspective;
            Quat rotation;
            if (!glm::decompose(m, n.scale, rotation, n.position, skew, perspective))
                return Fail("node '" + n.name + "' has a matrix that is not a placement");
            n.rotation = glm::normalize(rotation);
        } else {
            // Each part is optional, and a missing one keeps the node's default. Translation and
            // rotation are mirrored, but scale is not: a factor along an axis is the same
            // whichever way the axis points.
            if (g.translation.size() == 3)
                n.position = MirrorVec(Vec3(static_cast<float>(g.translation[0]), static_cast<float>(g.translation[1]),
                                            static_cast<float>(g.translation[2])));
            if (g.rotation.size() == 4) {
                n.rotation = MirrorQuat(static_cast<float>(g.rotation[0]), static_cast<float>(g.rotation[1]),
                                        static_cast<float>(g.rotation[2]), static_cast<float>(g.rotation[3]));
                const float len = glm::length(n.rotation);
                // Written as a negation so that a NaN length, for which every comparison is false,
                // is refused along with zero.
                if (!(len > 1e-6f)) return Fail("node '" + n.name + "' has a rotation of zero length");
                n.rotation /= len;
            }
            if (g.scale.size() == 3)
                n.scale = Vec3(static_cast<float>(g.scale[0]), static_cast<float>(g.scale[1]),
                               static_cast<float>(g.scale[2]));
        }
        // One test covers six numbers: a NaN or an infinity in any of them makes the sum
        // non-finite, even when opposite infinities meet, since that gives NaN.
        if (!std::isfinite(n.position.x + n.position.y + n.position.z + n.scale.x + n.scale.y + n.scale.z))
            return Fail("node '" + n.name + "' has a placement that is not finite");
        if (g.extras.IsObject() && g.extras.Has("active") && g.extras.Get("active").IsBool())
            n.active = g.extras.Get("active").Get<bool>();
        for (const ModelNode& other : nodes)
            if (other.parent == parent && parent >= 0 && other.name == n.name) {
                Warn("two children of '" + nodes[static_cast<std::size_t>(parent)].name + "' are named '" + n.name +
                     "'; paths reach the first");
                break;
            }
        // The index is taken before the push and entered in the table before the children are
        // visited, which is what lets the check at the top see a cycle. Children receive the
        // index, not a reference, because the vector may reallocate as they are added.
        const int at = static_cast<int>(nodes.size());
        m_nodeOf[static_cast<std::size_t>(index)] = at;
        nodes.push_back(std::move(n));
        for (int child : g.children) {
            if (child < 0 || static_cast<std::size_t>(child) >= m_g.nodes.size())
                return Fail("node " + std::to_string(index) + " has a child " + std::to_string(child) +
                            " that does not exist");
            if (!AddNode(child, at)) return false;
        }
        return true;
    }

    // Out-of-range numbers and nodes outside the scene both give -1, so callers need one test for
    // either.
    int NodeOf(int gltfNode) const {
        return gltfNode >= 0 && static_cast<std::size_t>(gltfNode) < m_nodeOf.size()
                   ? m_nodeOf[static_cast<std::size_t>(gltfNode)]
                   : -1;
    }

    // ---- skins ----

    bool ReadSkins() {
        // Skins keep the file's order, because a mesh node's skin number is used unchanged as an
        // index into both m_skins and m_bindPoses. For that reason a bad skin fails the load
        // instead of being skipped, which would shift the numbers of those after it.
        for (std::size_t s = 0; s < m_g.skins.size(); ++s) {
            const tinygltf::Skin& g = m_g.skins[s];
            const std::string what = "skin " + std::to_string(s) + (g.name.empty() ? "" : " '" + g.name + "'");
            if (g.joints.empty()) return Fail(what + " has no bones");
            ModelSkin skin;
            for (int j : g.joints) {
                // Joints stay in file order too: JOINTS_0 values and the bind matrices both refer
                // to positions in this list.
                const int node = NodeOf(j);
                if (node < 0) return Fail(what + ": bone node " + std::to_string(j) + " is not in the scene");
                skin.joints.push_back(node);
            }
            skin.rootBone = g.skeleton >= 0 ? NodeOf(g.skeleton) : skin.joints.front();
            // glTF takes the bind matrices as identity when a skin gives none. Surplus matrices
            // are ignored, but too few would leave bones without a pose and are refused.
            std::vector<Mat4> binds(skin.joints.size(), Mat4(1.0f));
            if (g.inverseBindMatrices >= 0) {
                std::vector<float> values;
                if (!Floats(g.inverseBindMatrices, 16, values, what + " bind poses")) return false;
                if (values.size() < binds.size() * 16) return Fail(what + ": fewer bind poses than bones");
                for (std::size_t b = 0; b < binds.size(); ++b) {
                    // Bone b owns the 16 floats from b * 16 on. They get the same mirroring as the
                    // nodes and vertices, otherwise a skinned mesh would not match its bones.
                    std::memcpy(glm::value_ptr(binds[b]), values.data() + b * 16, 16 * sizeof(float));
                    binds[b] = MirrorMat(binds[b]);
                }
            }
            m_bindPoses.push_back(std::move(binds));
            m_model->m_skins.push_back(std::move(skin));
        }
        return true;
    }

    // ---- meshes ----

    bool ReadMeshes() {
        // Goes through nodes, not meshes, because the skin belongs to the node and decides a
        // mesh's weights and bind poses. A mesh used by two nodes is therefore built twice, and
        // one that no scene node uses is not read.
        for (std::size_t g = 0; g < m_g.nodes.size(); ++g) {
            const tinygltf::Node& gn = m_g.nodes[g];
            const int node = NodeOf(static_cast<int>(g));
            if (node < 0 || gn.mesh < 0) continue;
            ModelNode& n = m_model->m_nodes[static_cast<std::size_t>(node)];
            if (static_cast<std::size_t>(gn.mesh) >= m_g.meshes.size())
                return Fail("node '" + n.name + "' names mesh " + std::to_string(gn.mesh) + ", which does not exist");
            if (gn.skin >= 0 && static_cast<std::size_t>(gn.skin) >= m_model->m_skins.size())
                return Fail("node '" + n.name + "' names skin " + std::to_string(gn.skin) + ", which does not exist");
            auto mesh = std::make_shared<Mesh>();
            mesh->name = n.name;
            if (!ReadMesh(m_g.meshes[static_cast<std::size_t>(gn.mesh)], gn.skin, *mesh,
                          "mesh of node '" + n.name + "'"))
                return false;
            // Happens when every primitive was left out or had no vertices. The node stays in the
            // hierarchy without a mesh, so paths and bone numbers do not change.
            if (mesh->vertices.empty()) {
                Warn("the mesh of node '" + n.name + "' has no triangles; left out");
                continue;
            }
            n.mesh = static_cast<int>(m_model->m_meshes.size());
            n.skin = gn.skin;
            m_model->m_meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Joins all triangle primitives into one vertex array and one index array, with a submesh for
    // each primitive. Each optional array must end up either empty or exactly as long as the
    // vertices.
    bool ReadMesh(const tinygltf::Mesh& gm, int skin, Mesh& mesh, const std::string& what) {
        const std::size_t joints = skin >= 0 ? m_model->m_skins[static_cast<std::size_t>(skin)].joints.size() : 0;
        // Found out in advance because one primitive with an attribute obliges all the others to
        // supply it. If the first has 100 vertices without colours and the second 50 with them,
        // the colour array gets 100 whites and then the 50, and stays in step with the vertices.
        bool anyNormals = false, anyColors = false, anyUv = false;
        for (const tinygltf::Primitive& p : gm.primitives) {
            anyNormals |= p.attributes.count("NORMAL") > 0;
            anyColors |= p.attributes.count("COLOR_0") > 0;
            anyUv |= p.attributes.count("TEXCOORD_0") > 0;
        }
        for (std::size_t pi = 0; pi < gm.primitives.size(); ++pi) {
            const tinygltf::Primitive& p = gm.primitives[pi];
            const std::string at = what + ", primitive " + std::to_string(pi);
            // A mode of -1 means the file gave none, and glTF's default is triangles.
            if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
                Warn(at + " is not made of triangles; left out");
                continue;
            }
            if (!p.targets.empty()) Warn(at + " has morph targets; they are left out");
            const auto pos = p.attributes.find("POSITION");
            if (pos == p.attributes.end()) return Fail(at + " has no positions");
            std::vector<float> v;
            if (!Floats(pos->second, 3, v, at + " positions")) return false;
            // The number of vertices already present is noted before this primitive adds its own;
            // it is the offset that turns local indices into mesh indices.
            const std::size_t count = v.size() / 3, first = mesh.vertices.size();
            for (std::size_t i = 0; i < count; ++i)
                mesh.vertices.push_back(MirrorVec(Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));

            // Returns 1 when the attribute was read, 0 when the primitive lacks it and -1 after a
            // failure with the error set. On 0 the output keeps what an earlier call left in it,
            // so callers must look at the result before using the values.
            auto attribute = [&](const char* name, int components, std::vector<float>& out) -> int {
                const auto it = p.attributes.find(name);
                if (it == p.attributes.end()) return 0;
                if (!Floats(it->second, components, out, at + " " + name)) return -1;
                if (out.size() / static_cast<std::size_t>(components) == count) return 1;
                Fail(at + " " + name + ": not one per vertex");
                return -1;
            };
            std::vector<float> values;
            int got = attribute("NORMAL", 3, values);
            if (got < 0) return false;
            // Normals are mirrored like positions, since a reflection is its own inverse
            // transpose. A primitive without normals gets straight up as a filler.
            if (anyNormals)
                for (std::size_t i = 0; i < count; ++i)
                    mesh.normals.push_back(
                        got ? math::Normalized(MirrorVec(Vec3(values[i * 3], values[i * 3 + 1], values[i * 3 + 2])))
                            : Vec3(0.0f, 1.0f, 0.0f));
            if (anyColors) {
                // glTF allows colours with three or four components, so the accessor is asked for
                // its own count first. The preset 4 only lets a primitive without colours through
                // the check below.
                const auto it = p.attributes.find("COLOR_0");
                int components = 4;
                if (it != p.attributes.end()) {
                    const tinygltf::Accessor* a = Accessor(it->second, 0, at + " COLOR_0");
                    if (!a) return false;
                    components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type));
                }
                if (components != 3 && components != 4) return Fail(at + " COLOR_0: expected three or four components");
                got = attribute("COLOR_0", components, values);
                if (got < 0) return false;
                for (std::size_t i = 0; i < count; ++i) {
                    if (!got) {
                        mesh.colors.push_back(Color32{255, 255, 255, 255});
                        continue;
                    }
                    // Only red, green and blue are converted to sRGB; alpha is a coverage value
                    // and stays as it is, or is 1 when there are three components.
                    const float* c = values.data() + i * static_cast<std::size_t>(components);
                    mesh.colors.push_back(Color32::From(Color(LinearToSrgb(c[0]), LinearToSrgb(c[1]),
                                                              LinearToSrgb(c[2]), components == 4 ? c[3] : 1.0f)));
                }
            }
            if (anyUv) {
                got = attribute("TEXCOORD_0", 2, values);
                if (got < 0) return false;
                for (std::size_t i = 0; i < count; ++i)
                    mesh.uv.push_back(got ? Vec2(values[i * 2], values[i * 2 + 1]) : Vec2(0.0f));
            }
            if (skin >= 0 && !ReadWeights(p, count, joints, mesh, at)) return false;

            const std::uint32_t start = static_cast<std::uint32_t>(mesh.indices.size());
            std::vector<std::uint32_t> indices;
            if (p.indices >= 0) {
                if (!Uints(p.indices, 1, indices, at + " indices")) return false;
            } else {
                // Without an index list, glTF takes the vertices in order, three to a triangle.
                // Writing out 0, 1, 2 and so on lets both cases share the code below.
                indices.resize(count);
                for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
            }
            if (indices.size() % 3 != 0) return Fail(at + ": the index count is not a multiple of 3");
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                // Compared with this primitive's own count, before the offset is added, so an
                // index cannot reach into the vertices of another primitive.
                for (std::size_t k = 0; k < 3; ++k)
                    if (indices[i + k] >= count)
                        return Fail(at + ": index " + std::to_string(indices[i + k]) + " is beyond its vertices");
                // Mirroring turns the winding round.
                mesh.indices.push_back(static_cast<std::uint32_t>(first) + indices[i]);
                // The second and third corners change places. With 100 vertices already present,
                // the triangle 0, 1, 2 is stored as 100, 102, 101.
                mesh.indices.push_back(static_cast<std::uint32_t>(first) + indices[i + 2]);
                mesh.indices.push_back(static_cast<std::uint32_t>(first) + indices[i + 1]);
            }
            SubMesh sub;
            sub.indexStart = start;
            // Measured from what was appended, so the submesh ranges follow one another without
            // gaps.
            sub.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - start;
            if (p.material >= 0 && static_cast<std::size_t>(p.material) < m_g.materials.size())
                sub.material = m_g.materials[static_cast<std::size_t>(p.material)].name;
            mesh.subMeshes.push_back(std::move(sub));
        }
        // The same poses are copied into each mesh that uses the skin. They match the bone numbers
        // in the weights because both follow the skin's joint order.
        if (skin >= 0) mesh.bindposes = m_bindPoses[static_cast<std::size_t>(skin)];
        mesh.RecalculateBounds();
        // Runs once the arrays, submeshes and bind poses are all complete, as the final check of
        // the mesh as a whole.
        const std::string problem = mesh.Validate();
        if (!problem.empty()) return Fail(what + ": " + problem);
        return true;
    }

    // Appends exactly one BoneWeight per vertex of the primitive, so that the array stays parallel
    // to the vertices. Weights come out heaviest first and sum to 1.
    bool ReadWeights(const tinygltf::Primitive& p, std::size_t count, std::size_t joints, Mesh& mesh,
                     const std::string& at) {
        const auto j = p.attributes.find("JOINTS_0");
        const auto w = p.attributes.find("WEIGHTS_0");
        if (j == p.attributes.end() || w == p.attributes.end()) {
            Warn(at + " is skinned but has no JOINTS_0 / WEIGHTS_0; it follows the first bone");
            BoneWeight rigid;
            rigid.weight[0] = 1.0f;
            mesh.boneWeights.insert(mesh.boneWeights.end(), count, rigid);
            return true;
        }
        std::vector<std::uint32_t> ids;
        std::vector<float> weights;
        if (!Uints(j->second, 4, ids, at + " JOINTS_0") || !Floats(w->second, 4, weights, at + " WEIGHTS_0"))
            return false;
        if (ids.size() != count * 4 || weights.size() != count * 4)
            return Fail(at + ": bone weights are not one per vertex");
        for (std::size_t v = 0; v < count; ++v) {
            std::array<std::pair<float, int>, 4> entries;
            float total = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) {
                // A negative weight counts as none. The bone number is checked only where the
                // weight is positive, since an unused slot may hold any number; such a slot gets
                // bone 0, so no index beyond the skin is stored.
                const float weight = std::max(weights[v * 4 + k], 0.0f);
                if (weight > 0.0f && ids[v * 4 + k] >= joints)
                    return Fail(at + ": bone index " + std::to_string(ids[v * 4 + k]) + " is beyond its skin's " +
                                std::to_string(joints) + " bones");
                entries[k] = {weight, weight > 0.0f ? static_cast<int>(ids[v * 4 + k]) : 0};
                total += weight;
            }
            // The stable sort keeps the file's order for equal weights, so the same file always
            // gives the same result.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            BoneWeight bw;
            for (std::size_t k = 0; k < 4; ++k) {
                bw.boneIndex[k] = entries[k].second;
                // Weights 0.2, 0.6, 0, 0 total 0.8 and are stored as 0.75, 0.25, 0, 0 after
                // sorting. If all are zero there is nothing to divide by, and the vertex follows
                // bone 0 with full weight.
                bw.weight[k] = total > 0.0f ? entries[k].first / total : (k == 0 ? 1.0f : 0.0f);
            }
            mesh.boneWeights.push_back(bw);
        }
        return true;
    }

    // ---- animations ----

    bool ReadAnimations() {
        std::set<std::string> names;
        for (std::size_t a = 0; a < m_g.animations.size(); ++a) {
            const tinygltf::Animation& ga = m_g.animations[a];
            const std::string name = ga.name.empty() ? "animation" + std::to_string(a) : ga.name;
            const std::string what = "animation '" + name + "'";
            // The first clip of a name wins. Unnamed animations are named by their index before
            // this test, so two of them do not clash with each other.
            if (!names.insert(name).second) {
                Warn(what + " appears twice; the second is left out");
                continue;
            }
            auto clip = std::make_shared<AnimationClip>(name);
            if (ga.extras.IsObject() && ga.extras.Has("loop") && ga.extras.Get("loop").IsBool())
                clip->SetLooping(ga.extras.Get("loop").Get<bool>());
            // glTF animates translation, rotation and scale of a node in separate channels; the
            // map gathers them into one track per node. Its ordering also puts the tracks into
            // model node order, whatever the order of the channels.
            std::map<int, BoneTrack> tracks;  // by model node
            for (std::size_t c = 0; c < ga.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = ga.channels[c];
                const std::string at = what + ", channel " + std::to_string(c);
                const int node = NodeOf(ch.target_node);
                if (node < 0)
                    return Fail(at + " animates node " + std::to_string(ch.target_node) +
                                ", which is not in the scene");
                // Tracks find their object by path, and the root's path is empty, so it has no
                // track to go to.
                if (node == 0) {
                    Warn(at + " moves the model's root; left out (bone tracks move the objects below it)");
                    continue;
                }
                if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= ga.samplers.size())
                    return Fail(at + ": sampler " + std::to_string(ch.sampler) + " does not exist");
                const tinygltf::AnimationSampler& s = ga.samplers[static_cast<std::size_t>(ch.sampler)];
                BoneTrack& track = tracks[node];
                track.path = m_model->m_nodes[static_cast<std::size_t>(node)].path;
                if (ch.target_path == "translation") {
                    if (!Channel(s, 3, track.position, at)) return false;
                    // Channel copies vectors as they stand because it cannot tell a translation
                    // from a scale. The mirroring is therefore done here, and it includes the
                    // tangents of cubic keys, which lie in the same array.
                    for (Vec3& v : track.position.values) v = MirrorVec(v);
                } else if (ch.target_path == "scale") {
                    if (!Channel(s, 3, track.scale, at)) return false;
                } else if (ch.target_path == "rotation") {
                    if (!Channel(s, 4, track.rotation, at)) return false;
                } else {
                    Warn(at + " animates '" + ch.target_path + "'; left out");
                }
            }
            // A node whose channels were all of an unsupported kind still has an entry in the map;
            // this keeps its empty track out of the clip.
            for (auto& [node, track] : tracks)
                if (!track.position.Empty() || !track.rotation.Empty() || !track.scale.Empty())
                    clip->AddBoneTrack(std::move(track));
            // Set after the tracks have been added, so that their key times can count towards the
            // length.
            clip->SetLength(clip->LatestTime());
            m_model->m_clips.push_back(std::move(clip));
        }
        return true;
    }

    // Reads one sampler into a key channel. The output is changed only after times and counts have
    // been checked, and rotations are mirrored here while vectors are left to the caller.
    template <class V>
    bool Channel(const tinygltf::AnimationSampler& s, int components, KeyChannel<V>& out, const std::string& at) {
        std::vector<float> times, values;
        if (!Floats(s.input, 1, times, at + " times") || !Floats(s.output, components, values, at + " values"))
            return false;
        KeyInterpolation interpolation = KeyInterpolation::Linear;
        if (s.interpolation == "STEP")
            interpolation = KeyInterpolation::Step;
        else if (s.interpolation == "CUBICSPLINE")
            interpolation = KeyInterpolation::Cubic;
        // A cubic key stores three elements: in-tangent, value and out-tangent. Five rotation keys
        // thus need 5 * 3 * 4 = 60 floats when cubic and 20 otherwise. An interpolation name that
        // is not recognised is read as linear.
        const std::size_t perKey = interpolation == KeyInterpolation::Cubic ? 3 : 1;
        if (times.empty() || values.size() != times.size() * perKey * static_cast<std::size_t>(components))
            return Fail(at + ": the key times and values do not match");
        // Equal neighbouring times are accepted, which allows a jump between two keys; only a step
        // backwards is refused.
        for (std::size_t k = 1; k < times.size(); ++k)
            if (times[k] < times[k - 1]) return Fail(at + ": key times go down");
        out.times = std::move(times);
        out.interpolation = interpolation;
        out.values.clear();
        for (std::size_t i = 0; i < values.size(); i += static_cast<std::size_t>(components)) {
            if constexpr (std::is_same_v<V, Quat>) {
                Quat q = MirrorQuat(values[i], values[i + 1], values[i + 2], values[i + 3]);
                // i / 4 is the number of the quaternion, and in each cubic group of three the
                // middle one is the value: i = 4 is a value, i = 0 and i = 8 are tangents.
                // Tangents are rates of change, not rotations. They may be zero, and normalising
                // would alter the curve.
                const bool isValue = perKey == 1 || (i / 4) % 3 == 1;
                if (isValue) {
                    const float len = glm::length(q);
                    if (!(len > 1e-6f)) return Fail(at + ": a rotation of zero length");
                    q /= len;
                }
                out.values.push_back(q);
            } else {
                out.values.push_back(Vec3(values[i], values[i + 1], values[i + 2]));
            }
        }
        return true;
    }

    // ---- avatar ----

    void ReadAvatar() {
        // The mapping is optional and lives in the scene's extras. Whatever is wrong with it
        // becomes a warning and leaves the model without an avatar, though an unknown bone name or
        // a bad offset is merely passed over.
        const tinygltf::Value& extras = m_scene->extras;
        if (!extras.IsObject() || !extras.Has("humanoid")) return;
        const tinygltf::Value& map = extras.Get("humanoid");
        if (!map.IsObject()) {
            Warn("the scene's humanoid map is not an object; no avatar");
            return;
        }
        Avatar::BoneMap bones;
        for (const std::string& key : map.Keys()) {
            const auto bone = ParseHumanBone(key);
            if (!bone) {
                Warn("the humanoid map names '" + key + "', which is no humanoid bone; ignored");
                continue;
            }
            const tinygltf::Value& v = map.Get(key);
            const std::string nodeName = v.IsString() ? v.Get<std::string>() : std::string();
            const ModelNode* found = nullptr;
            // The map gives bare node names, so the first match in depth-first order is taken and
            // its full path handed on. The root is passed over because it has no path.
            for (const ModelNode& n : m_model->m_nodes)
                if (n.parent >= 0 && n.name == nodeName) {
                    found = &n;
                    break;
                }
            if (!found) {
                Warn("the humanoid bone " + key + " names '" + nodeName +
                     "', which is no node of the model; no avatar");
                return;
            }
            bones.emplace_back(*bone, found->path);
        }
        // The offset is a vector in the model's frame, so it is mirrored like a position. It stays
        // zero when the scene gives none.
        Vec3 offset(0.0f);
        if (extras.Has("bodyOffset")) {
            const tinygltf::Value& o = extras.Get("bodyOffset");
            if (o.IsArray() && o.ArrayLen() == 3 && o.Get(0).IsNumber() && o.Get(1).IsNumber() && o.Get(2).IsNumber())
                offset = MirrorVec(Vec3(static_cast<float>(o.Get(0).GetNumberAsDouble()),
                                        static_cast<float>(o.Get(1).GetNumberAsDouble()),
                                        static_cast<float>(o.Get(2).GetNumberAsDouble())));
            else
                Warn("the scene's bodyOffset is not [x, y, z]; using zero");
        }
        // The lookup holds a reference to the model and is used only during the Build call below,
        // while the model is alive and its nodes no longer change.
        const Model& model = *m_model;
        Avatar::RestLookup lookup = [&model](std::string_view path, std::vector<Avatar::RestNode>& chain) {
            const ModelNode* n = model.FindNode(path);
            if (!n || n->parent < 0) return false;
            // Climbs by parent index and inserts at the front, so the chain runs from the root's
            // child down to the node. The root is left out, since placements are relative to it.
            for (; n && n->parent >= 0; n = &model.Nodes()[static_cast<std::size_t>(n->parent)])
                chain.insert(chain.begin(), Avatar::RestNode{n->position, n->rotation, n->scale});
            return true;
        };
        std::string error;
        // Build returns null on refusal, which leaves the model's avatar unset.
        m_model->m_avatar = Avatar::Build(bones, lookup, offset, error);
        if (!m_model->m_avatar) Warn("the humanoid avatar is refused: " + error);
    }

    const tinygltf::Model& m_g;
    std::string m_file;
    // May be null, in which case warnings are dropped.
    std::vector<std::string>* m_warnings;
    std::string m_error;
    Model* m_model = nullptr;
    // Points into the parsed model; set by ReadNodes and used again by ReadAvatar.
    const tinygltf::Scene* m_scene = nullptr;
    std::vector<int> m_nodeOf;                   // glTF node -> model node
    std::vector<std::vector<Mat4>> m_bindPoses;  // per skin
};

// Resolves the model's folder, lets tinygltf parse the file through the callbacks above, and hands
// the result to GltfReader. Each null return sets error, and exceptions from parsing or reading
// are turned into such an error. Warnings may be null.
std::shared_ptr<Model> Model::Load(const std::filesystem::path& file, std::string& error,
                                   std::vector<std::string>* warnings) {
    const std::string name = file.generic_string();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = name + ": the model file does not exist";
        return nullptr;
    }
    Folder folder{fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec)};
    if (ec) {
        error = name + ": cannot resolve the model's folder (" + ec.message() + ")";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    // tinygltf keeps the address of folder and passes it back as the user argument of each
    // callback, so folder must live until loading is done.
    loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadWholeFile, &WriteWholeFile, &folder});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model g;
    std::string err, warn;
    const std::string ext = file.extension().string();
    // Made absolute so that buffers the file names are looked for beside it, whatever the current
    // directory is.
    const std::string path = fs::absolute(file, ec).string();
    bool ok = false;
    try {
        // The extension decides between binary and text parsing, and the comparison is
        // case-sensitive: "hero.GLB" is refused.
        if (ext == ".glb")
            ok = loader.LoadBinaryFromFile(&g, &err, &warn, path);
        else if (ext == ".gltf")
            ok = loader.LoadASCIIFromFile(&g, &err, &warn, path);
        else
            err = "expected a .gltf or .glb file";
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // Trailing newlines were cut off because the callbacks end their messages with one, which
        // would break the line before the closing bracket.
        error = name + ": not a usable glTF file (" + (err.empty() ? "no reason given" : err) + ")";
        return nullptr;
    }
    if (warnings && !warn.empty()) warnings->push_back(name + ": " + warn);
    GltfReader reader(g, name, warnings);
    try {
        auto model = reader.Read(file.stem().string());
        // The reader's message already begins with the file name, so it is not added again here.
        if (!model) error = reader.Error();
        return model;
    } catch (const std::exception& e) {  // out of memory on absurd sizes, say: the file is refused, the game goes on
        error = name + ": reading stopped (" + e.what() + ")";
        return nullptr;
    }
}

}  // namespace engine
