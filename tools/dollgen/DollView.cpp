// A contact sheet of a model's clips, drawn on the CPU (the window renderer draws skinned meshes later):
//   dollview [--cell PIXELS] [--wear NODE,NODE...] <model.glb> <out.png> [clip ...]
// One row per clip (all of them when none is named), five moments of it from the front, and a side view at
// the end of each row. A model without clips (a hand item) is drawn at rest, framed to fit, from the front,
// the side and above. The model is read and posed through the engine itself, so the sheet shows what the
// game will play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Model.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/EngineServices.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace {

using engine::Vec3;

// Pixels are stored row by row from the top, three bytes each in rgb and one float in depth, so
// pixel (x, y) is entry y * w + x. Depth starts at infinity so that the first surface to reach a
// pixel always beats the background.
struct Image {
    int w, h;
    std::vector<std::uint8_t> rgb;
    std::vector<float> depth;
    Image(int width, int height)
        : w(width),
          h(height),
          rgb(static_cast<std::size_t>(width * height * 3), 0),
          depth(static_cast<std::size_t>(width * height), std::numeric_limits<float>::infinity()) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The sky of look.md, top to bottom.
                const float t = static_cast<float>(y) / static_cast<float>(h);
                const std::size_t i = static_cast<std::size_t>((y * w + x) * 3);
                // Each channel is blended between its top and bottom value and then truncated.
                // Halfway down, red is 126 + 95 * 0.5 = 173.5, stored as 173.
                rgb[i] = static_cast<std::uint8_t>(0x7E + (0xDD - 0x7E) * t);
                rgb[i + 1] = static_cast<std::uint8_t>(0xC8 + (0xF1 - 0xC8) * t);
                rgb[i + 2] = static_cast<std::uint8_t>(0xF8 + (0xFF - 0xF8) * t);
            }
    }
};

// A pinhole camera at `eye` looking along `forward` (engine frame: right = up × forward).
struct Camera {
    // The three directions must be unit length and at right angles, because Project reads plain
    // dot products with them as distances.
    Vec3 eye, forward, up, right;
    // Measured in pixels: a point one unit off the axis at depth one lands this many pixels from
    // the centre.
    float focal;
    int ox, oy;  // the cell's centre in the image
    bool Project(const Vec3& p, float& sx, float& sy, float& z) const {
        const Vec3 d = p - eye;
        z = glm::dot(d, forward);
        // Points behind the eye or almost on it are refused, which also keeps the divisions below
        // away from zero.
        if (z < 0.05f) return false;
        sx = ox + glm::dot(d, right) / z * focal;
        // Subtracted, since image rows grow downwards while the camera's up grows upwards.
        sy = oy - glm::dot(d, up) / z * focal;
        return true;
    }
};

// Rasterises one flat-coloured triangle into the cell x0..x1-1, y0..y1-1, testing against the
// image's depth. If one corner cannot be projected the whole triangle is dropped; there is no
// clipping at the near limit.
void Fill(Image& img, const Camera& cam, const Vec3 p[3], const engine::Color32& c, const Vec3& normal, int x0, int y0,
          int x1, int y1) {
    float sx[3], sy[3], sz[3];
    for (int k = 0; k < 3; ++k)
        if (!cam.Project(p[k], sx[k], sy[k], sz[k])) return;
    const Vec3 light = glm::normalize(Vec3(-0.5f, 0.8f, 0.6f));  // upper front-left, as look.md places it
    // Ranges from 0.55 facing away from the light to 1.0 facing it, so a channel of 200 becomes
    // 110 at its darkest and the product never passes 255.
    const float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(normal, light));
    // The triangle's bounding box is cut to the cell, so a model too big for its cell cannot spill
    // into the neighbours or write outside the image.
    const int minx = std::max(x0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int maxx = std::min(x1 - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int miny = std::max(y0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int maxy = std::min(y1 - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    // Twice the signed area on screen; the sign depends on the winding. Triangles seen edge-on
    // come out near zero and are skipped before anything is divided by it.
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::abs(area) < 1e-8f) return;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Weights of the three corners at the pixel's centre. Dividing by the signed area
            // makes them positive inside for either winding, so both faces of a triangle are
            // drawn.
            const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
            const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
            const std::size_t i = static_cast<std::size_t>(y * img.w + x);
            // Smaller z is nearer. On a tie the pixel drawn first stays.
            if (z >= img.depth[i]) continue;
            img.depth[i] = z;
            img.rgb[i * 3] = static_cast<std::uint8_t>(c.r * shade);
            img.rgb[i * 3 + 1] = static_cast<std::uint8_t>(c.g * shade);
            img.rgb[i * 3 + 2] = static_cast<std::uint8_t>(c.b * shade);
        }
}

// Bakes the current pose of each skinned renderer under the model and fills its triangles. The
// renderers share the image's depth, so nearer parts cover farther ones whichever is drawn first.
void Draw(Image& img, engine::SceneObject& model, const Camera& cam, int x0, int y0, int x1, int y1) {
    for (engine::SkinnedMeshRenderer* r : model.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        engine::Mesh baked;
        r->BakeMesh(baked, true);
        // Unit scale: this matrix moves and turns the baked vertices but does not resize them.
        const engine::Mat4 place =
            engine::math::TRS(r->GetTransform().Position(), r->GetTransform().Rotation(), Vec3(1.0f));
        // Written as t + 2 < size because the size is unsigned: an empty mesh would wrap round if
        // two were subtracted from it. Leftover indices that do not make a full triangle are
        // ignored.
        for (std::size_t t = 0; t + 2 < baked.indices.size(); t += 3) {
            Vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = Vec3(place * engine::Vec4(baked.vertices[baked.indices[t + k]], 1.0f));
            // One normal per face, taken from the placed corners, so shading is flat and the
            // winding decides which side counts as lit.
            const Vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
            // The first corner's colour stands for the whole triangle; a mesh without colours is
            // drawn white.
            const engine::Color32 c =
                baked.colors.empty() ? engine::Color32{255, 255, 255, 255} : baked.colors[baked.indices[t]];
            Fill(img, cam, p, c, n, x0, y0, x1, y1);
        }
    }
}

// A runtime on a manual clock with the engine's services bound: the models are posed frame by frame.
class ViewRuntime {
public:
    ViewRuntime() : m_runtime(ManualClock()) { engine::BindEngineServices(m_runtime); }
    engine::SceneWorld& World() { return m_runtime.Get<engine::SceneWorld>(); }
    void Step() { m_runtime.Frame(1.0f / 60.0f); }

private:
    // Static because it runs while m_runtime is still being constructed, before the object can be
    // used.
    static engine::Runtime::Options ManualClock() {
        engine::Runtime::Options o;
        o.manualClock = true;
        return o;
    }
    engine::Runtime m_runtime;
};

}  // namespace

int main(int argc, char** argv) {
    int kCell = 220;
    std::vector<std::string> wear;  // nodes shown that start hidden (clothes)
    // Options come in pairs ahead of the model path. Requiring argc > 2 guarantees that argv[2]
    // exists to be read as the value.
    while (argc > 2 && std::string(argv[1]).rfind("--", 0) == 0) {
        const std::string option = argv[1], value = argv[2];
        if (option == "--cell") {
            // Text that is not a number gives 0 from atoi and so ends up as 64.
            kCell = std::clamp(std::atoi(value.c_str()), 64, 1024);
        } else if (option == "--wear") {
            // Splits at commas. For "Hat,Coat" the first pass takes 0..3 and moves to 4, the
            // second finds no comma, takes up to 8 and moves to 9, which ends the loop. An empty
            // value adds one empty name.
            for (std::size_t at = 0; at <= value.size();) {
                const std::size_t comma = std::min(value.find(',', at), value.size());
                wear.push_back(value.substr(at, comma - at));
                at = comma + 1;
            }
        } else {
            std::cerr << "unknown option " << option << "\n";
            return 2;
        }
        // Shifts the pair out, so the model is argv[1] and the output argv[2] below, however many
        // options were given.
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        std::cerr << "usage: dollview [--cell PIXELS] [--wear NODE,NODE...] <model.glb> <out.png> [clip ...]\n";
        return 2;
    }
    std::string error;
    std::vector<std::string> warnings;
    auto model = engine::Model::Load(argv[1], error, &warnings);
    for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
    if (!model) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<std::string> clips;
    for (int i = 3; i < argc; ++i) clips.push_back(argv[i]);
    if (clips.empty())
        for (const auto& c : model->Clips()) clips.push_back(c->Name());

    // Still empty here means that no clip was named and the model has none.
    if (clips.empty()) {
        // At rest, framed on the model's box: front, side, top.
        ViewRuntime rt;
        engine::SceneObject* o = model->Instantiate(rt.World(), nullptr);
        engine::Bounds box;
        // The first renderer's box is taken as it is, so the default-made box never widens the
        // result.
        bool first = true;
        for (engine::SkinnedMeshRenderer* r : o->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
            const engine::Bounds b = r->WorldBounds();
            if (first) box = b;
            else box.Encapsulate(b);
            first = false;
        }
        // The lower limit keeps a model with no extent from causing a division by zero in the
        // focal length.
        const float size = std::max({box.Size().x, box.Size().y, box.Size().z, 0.05f});
        Image img(kCell * 3, kCell);
        // Each pair is the direction from the box's centre to the eye, then the image's up. The
        // view from above needs its own up, since the usual one would be parallel to the line of
        // sight.
        const Vec3 views[3][2] = {{{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}}};
        for (int v = 0; v < 3; ++v) {
            const Vec3 away = views[v][0], up = views[v][1];
            const Vec3 forward = -away;
            const float distance = size * 2.5f;
            // The focal length makes the largest side fill 80% of the cell at the centre's depth.
            // With 220 pixel cells it is 440, and a side seen at 2.5 times its length spans 440 /
            // 2.5 = 176 pixels.
            Camera cam{box.center + away * distance, forward, up, glm::cross(up, forward),
                       kCell * distance / size * 0.8f, v * kCell + kCell / 2, kCell / 2};
            Draw(img, *o, cam, v * kCell, 0, (v + 1) * kCell, kCell);
        }
        if (!stbi_write_png(argv[2], img.w, img.h, 3, img.rgb.data(), img.w * 3)) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
        std::cout << "wrote " << argv[2] << "\n";
        return 0;
    }

    constexpr int kMoments = 5;
    Image img(kCell * (kMoments + 1), kCell * static_cast<int>(std::max<std::size_t>(clips.size(), 1)));
    ViewRuntime rt;
    for (std::size_t row = 0; row < clips.size(); ++row) {
        // An unknown name ends the run before the image is written, even if earlier rows were
        // drawn.
        auto clip = model->FindClip(clips[row]);
        if (!clip) {
            std::cerr << "no clip '" << clips[row] << "'\n";
            return 1;
        }
        for (int m = 0; m <= kMoments; ++m) {
            // A fresh instance per cell, so neither pose nor animator state carries over from the
            // cell before.
            engine::SceneObject* o = model->Instantiate(rt.World(), nullptr);
            for (const std::string& node : wear)
                if (engine::Transform* t = o->GetTransform().Find(node)) t->Object().SetActive(true);
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->AddLayer("Base").AddState(clip->Name(), clip);
            auto* animator = o->GetComponent<engine::Animator>();
            animator->SetController(controller);
            // The moments stop short of the clip's end: a 2 second clip is sampled at 0, 0.4, 0.8,
            // 1.2 and 1.6. The side view uses 0.8, the same moment as the third front view.
            const float t = m < kMoments ? clip->Length() * m / kMoments : clip->Length() * 0.4f;
            animator->Update(0.0f);
            animator->Update(t);
            const bool side = m == kMoments;
            const Vec3 forward = side ? Vec3(1, 0, 0) : Vec3(0, 0, -1);
            const Vec3 up(0, 1, 0);
            // Unlike the rest views, this framing is fixed and ignores the model's size. At 3.3
            // units away a cell covers about 1.94 units, from roughly -0.19 to 1.75 in height.
            Camera cam{side ? Vec3(-3.3f, 0.78f, 0) : Vec3(0, 0.78f, 3.3f),
                       forward,
                       up,
                       glm::cross(up, forward),
                       kCell * 1.7f,
                       m * kCell + kCell / 2,
                       static_cast<int>(row) * kCell + kCell / 2};
            Draw(img, *o, cam, m * kCell, static_cast<int>(row) * kCell, (m + 1) * kCell,
                 static_cast<int>(row + 1) * kCell);
            // Draw has already turned the pose into pixels, so the instance is no longer needed.
            rt.World().Destroy(o);
            rt.Step();
        }
    }
    if (!stbi_write_png(argv[2], img.w, img.h, 3, img.rgb.data(), img.w * 3)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[2] << "\n";
    return 0;
}
