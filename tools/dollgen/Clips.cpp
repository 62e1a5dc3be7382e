/*
 * Builds the doll's animation clips in code. Each clip is a function from a time to a Pose, a
 * sparse set of bone angles plus a hip height, put together from the shared stances or written out
 * with sines of the clip's phase. Sample() calls that function at evenly spaced times and turns
 * the result into one rotation per bone, in the order of Bones(), with the identity for bones the
 * pose leaves out. A looping clip has to return the same pose at time 0 and at its full length,
 * which Phase() gives by making one whole turn over the clip.
 */
#include "Clips.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Skeleton.h"

namespace dollgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The hips' rest height: the clips move the hips relative to it.
float HipsY() { return At("Hips").y; }

// Euler degrees (engine order: z, then x, then y) per bone, and the hips' height; what is not set is the rest.
struct Pose {
    std::map<std::string, Vec3> euler;
    float hipsY = HipsY();
    // Writes go through this. A name that is not in Bones() is stored without complaint, but
    // neither Sample() nor Lerp() ever looks it up.
    Vec3& operator[](const std::string& bone) { return euler[bone]; }
};

// Mirrors a left-side angle set onto the right side: turns about y and z change sign.
Vec3 Mirror(const Vec3& e) { return Vec3(e.x, -e.y, -e.z); }
// `left` is the angle set of the left side: {2, 0, 76} gives the right side {2, 0, -76}.
void Both(Pose& p, const std::string& part, const Vec3& left) {
    p["Left" + part] = left;
    p["Right" + part] = Mirror(left);
}

// Blends angle by angle, not as quaternions, with a bone missing on one side taken as zero
// degrees. A bone missing in both stays missing. `t` is not clamped here, so callers pass it
// through Smooth().
Pose Lerp(const Pose& a, const Pose& b, float t) {
    Pose out;
    out.hipsY = a.hipsY + (b.hipsY - a.hipsY) * t;
    for (const auto& bone : Bones()) {
        const auto ia = a.euler.find(bone.name), ib = b.euler.find(bone.name);
        const Vec3 va = ia == a.euler.end() ? Vec3(0.0f) : ia->second;
        const Vec3 vb = ib == b.euler.end() ? Vec3(0.0f) : ib->second;
        if (ia != a.euler.end() || ib != b.euler.end()) out.euler[bone.name] = va + (vb - va) * t;
    }
    return out;
}

// Eases in and out with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156. The clamp lets
// callers pass times before or after their blend.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- poses ----

Pose Stand(float breath = 0.0f) {
    Pose p;
    p["Spine"] = {2.0f + 1.5f * breath, 0, 0};
    p["Chest"] = {1.0f * breath, 0, 0};
    p["Head"] = {-2.0f, 0, 0};
    Both(p, "UpperArm", {2, 0, 76.0f + 2.0f * breath});
    Both(p, "LowerArm", {0, 12, 0});
    Both(p, "UpperLeg", {0, 0, -3});
    Both(p, "Foot", {0, 0, 3});
    p.hipsY = HipsY() - 0.004f * breath;
    return p;
}

// Thigh, shin and foot turns cancel, -8 + 16 - 8 = 0 about x and -9 + 9 = 0 about z, which keeps
// the soles level on bent knees.
Pose Ready(float breath) {
    Pose p;
    Both(p, "UpperLeg", {-8, 0, -9});
    Both(p, "LowerLeg", {16, 0, 0});
    Both(p, "Foot", {-8, 0, 9});
    p.hipsY = HipsY() - 0.01f;
    p["Spine"] = {4, 0, 0};
    p["Chest"] = {1.2f * breath, 0, 0};
    p["Head"] = {-3, 0, 0};
    Both(p, "UpperArm", {-25, 0, 55});
    Both(p, "LowerArm", {0, 35, 0});
    return p;
}

// Starts from Stand() and overwrites what bends. The leg turns cancel at any depth: -45 + 80 - 35
// = 0.
Pose Crouch(float depth) {
    Pose p = Stand();
    Both(p, "UpperLeg", {-45 * depth, 0, -3});
    Both(p, "LowerLeg", {80 * depth, 0, 0});
    Both(p, "Foot", {-35 * depth, 0, 3});
    p["Spine"] = {20 * depth, 0, 0};
    p["Head"] = {-12 * depth, 0, 0};
    Both(p, "UpperArm", {40 * depth, 0, 70});
    p.hipsY = HipsY() - 0.1f * depth;
    return p;
}

// The leg turns cancel here too: at tuck 1 they are -60, 80 and -20.
Pose Air(float tuck) {
    Pose p;
    Both(p, "UpperArm", {-10, 0, -140});
    Both(p, "LowerArm", {0, 0, -15});
    Both(p, "UpperLeg", {-50 * tuck - 10, 0, -5});
    Both(p, "LowerLeg", {70 * tuck + 10, 0, 0});
    Both(p, "Foot", {-20 * tuck, 0, 5});
    p["Spine"] = {-4, 0, 0};
    p["Head"] = {-8, 0, 0};
    p.hipsY = HipsY() + 0.02f;
    return p;
}

// ---- clips ----

using PoseAt = std::function<Pose(float t)>;

ClipDef Sample(const std::string& name, float length, bool loop, const PoseAt& at) {
    ClipDef c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    // 24 steps a second and at least 12: the 0.6 s run has 14.4, rounded up to 15. The loop below
    // includes both ends, so that makes 16 keys.
    const int keys = std::max(12, static_cast<int>(std::ceil(length * 24.0f)));
    for (int k = 0; k <= keys; ++k) {
        const float t = length * k / keys;
        const Pose p = at(t);
        c.times.push_back(t);
        std::vector<Quat> rotations;
        for (const BoneDef& b : Bones()) {
            const auto it = p.euler.find(b.name);
            rotations.push_back(it == p.euler.end() ? engine::math::Identity() : engine::math::Euler(it->second));
        }
        c.rotations.push_back(std::move(rotations));
        // Only the height is taken from the pose; x and z stay 0, so the clips play on the spot.
        c.hips.push_back(Vec3(0.0f, p.hipsY, 0.0f));
    }
    return c;
}

float Phase(float t, float length) { return 2.0f * kPi * t / length; }

}  // namespace

std::vector<ClipDef> Clips() {
    std::vector<ClipDef> clips;
    clips.push_back(Sample("idle", 2.0f, true, [](float t) { return Stand(std::sin(Phase(t, 2.0f))); }));
    clips.push_back(Sample("pose", 2.0f, true, [](float t) { return Ready(std::sin(Phase(t, 2.0f))); }));
    clips.push_back(Sample("run", 0.6f, true, [](float t) {
        const float f = Phase(t, 0.6f), s = std::sin(f), c = std::cos(f);
        Pose p;
        p["LeftUpperLeg"] = {-38 * s, 0, -2};
        p["RightUpperLeg"] = {38 * s, 0, 2};
        // A knee bends further while its own thigh swings forward, c > 0 for the left and c < 0
        // for the right, half a cycle apart.
        p["LeftLowerLeg"] = {20 + 50 * std::max(0.0f, c), 0, 0};
        p["RightLowerLeg"] = {20 + 50 * std::max(0.0f, -c), 0, 0};
        Both(p, "Foot", {-8, 0, 2});
        p["LeftUpperArm"] = {35 * s, 0, 72};
        p["RightUpperArm"] = Mirror({-35 * s, 0, 72});
        Both(p, "LowerArm", {0, 75, 0});
        p["Hips"] = {0, -6 * s, 0};
        p["Spine"] = {10, 0, 0};
        p["Chest"] = {0, 10 * s, 0};
        p["Head"] = {-8, -4 * s, 0};
        p.hipsY = HipsY() - 0.03f + 0.03f * std::abs(c);
        return p;
    }));
    clips.push_back(Sample("dance_0", 1.2f, true, [](float t) {
        const float sway = std::sin(Phase(t, 1.2f)), bob = std::abs(std::cos(Phase(t, 1.2f)));
        Pose p;
        p["LeftUpperArm"] = {0, 0, -55 + 20 * sway};
        // Written out and not mirrored: both arms add +20 * sway, so they lean to the same side
        // together.
        p["RightUpperArm"] = {0, 0, 55 + 20 * sway};
        Both(p, "LowerArm", {0, 0, -20});
        p["Hips"] = {0, 0, 8 * sway};
        p["Spine"] = {0, 0, -10 * sway};
        p["Head"] = {0, 0, 6 * sway};
        Both(p, "UpperLeg", {-10 * bob, 0, -4});
        Both(p, "LowerLeg", {20 * bob, 0, 0});
        Both(p, "Foot", {-10 * bob, 0, 4});
        p.hipsY = HipsY() - 0.02f * bob;
        return p;
    }));
    clips.push_back(Sample("dance_1", 1.0f, true, [](float t) {
        // The clamp saturates once the sine passes 1/3 either way, so each side is held for most
        // of its half and the change-over is quick.
        const float w = std::clamp(0.5f + 1.5f * std::sin(Phase(t, 1.0f)), 0.0f, 1.0f),
                    bob = std::abs(std::sin(Phase(t, 0.5f)));
        Pose right, left;  // one arm points up and out, the other rests on the hip
        right["RightUpperArm"] = {-20, 0, 60};
        right["LeftUpperArm"] = {0, 0, 60};
        right["LeftLowerArm"] = {0, 100, 0};
        right["Hips"] = {0, 0, -6};
        right["Head"] = {0, 12, 4};
        left["LeftUpperArm"] = {-20, 0, -60};
        left["RightUpperArm"] = {0, 0, -60};
        left["RightLowerArm"] = {0, -100, 0};
        left["Hips"] = {0, 0, 6};
        left["Head"] = {0, -12, -4};
        // w = 0 is the left pose and 1 the right. The legs are set after the blend because neither
        // pose has any.
        Pose p = Lerp(left, right, Smooth(w));
        Both(p, "UpperLeg", {-8 * bob, 0, -5});
        Both(p, "LowerLeg", {16 * bob, 0, 0});
        Both(p, "Foot", {-8 * bob, 0, 5});
        p.hipsY = HipsY() - 0.016f * bob;
        return p;
    }));
    clips.push_back(Sample("dance_2", 0.8f, true, [](float t) {
        const float s = std::sin(Phase(t, 0.8f));
        Pose p;
        p["Hips"] = {0, 25 * s, 0};
        p["Spine"] = {6, -15 * s, 0};
        p["Chest"] = {0, -15 * s, 0};
        p["Head"] = {0, 10 * s, 0};
        Both(p, "UpperLeg", {-15, 0, -6});
        Both(p, "LowerLeg", {30, 0, 0});
        Both(p, "Foot", {-15, 0, 6});
        Both(p, "UpperArm", {-40, 0, 70});
        Both(p, "LowerArm", {0, 90, 0});
        p.hipsY = HipsY() - 0.035f;
        return p;
    }));
    clips.push_back(Sample("dance_3", 1.0f, true, [](float t) {
        const float f = Phase(t, 1.0f), open = 0.5f - 0.5f * std::cos(f);
        Pose p;
        Both(p, "UpperArm", {0, 0, 78 - 228 * open});
        Both(p, "LowerArm", {0, 0, -10 * open});
        Both(p, "UpperLeg", {0, 0, -20 * open});
        Both(p, "Foot", {0, 0, 20 * open});
        p["Head"] = {-4 * open, 0, 0};
        p.hipsY = HipsY() + 0.045f * std::abs(std::sin(f)) - 0.025f * open;
        return p;
    }));
    clips.push_back(Sample("jump", 1.0f, false, [](float t) {
        struct Key {
            float time;
            Pose pose;
        };
        const Key keys[] = {{0.0f, Stand()},    {0.18f, Crouch(1.0f)}, {0.38f, Air(1.0f)},
                            {0.62f, Air(0.3f)}, {0.8f, Crouch(0.6f)},  {1.0f, Stand()}};
        // Takes the first span that ends at or after t: 0.28 falls halfway from 0.18 to 0.38, an
        // even mix of crouch and air. The return after the loop serves a t past the last key.
        for (std::size_t k = 0; k + 1 < std::size(keys); ++k)
            if (t <= keys[k + 1].time)
                return Lerp(keys[k].pose, keys[k + 1].pose,
                            Smooth((t - keys[k].time) / (keys[k + 1].time - keys[k].time)));
        return keys[std::size(keys) - 1].pose;
    }));
    clips.push_back(Sample("sit", 2.0f, true, [](float t) {
        const float breath = std::sin(Phase(t, 2.0f));
        Pose p;
        Both(p, "UpperLeg", {-90, 0, -4});
        p["Spine"] = {-8 + 1.5f * breath, 0, 0};
        p["Head"] = {6 + 2 * breath, 0, 2 * breath};
        Both(p, "UpperArm", {30, 0, 80});
        p.hipsY = 0.105f;  // sitting on the floor
        return p;
    }));
    clips.push_back(Sample("idle_action", 1.6f, false, [](float t) {
        // Fades in over the first 0.3 s and out from 1.3 to 1.6 s, so the clip starts and ends in
        // Stand() whatever phase the wave is in.
        const float w = Smooth(t / 0.3f) * (1.0f - Smooth((t - 1.3f) / 0.3f));
        Pose wave = Stand();
        wave["RightUpperArm"] = {-10, 0, 60};
        wave["RightLowerArm"] = {0, 0, 40 + 25 * std::sin(2.0f * kPi * 3.0f * t)};
        wave["Head"] = {-5, 10, 0};
        return Lerp(Stand(), wave, w);
    }));
    return clips;
}

}  // namespace dollgen
