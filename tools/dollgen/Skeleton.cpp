/*
 * Builds the doll's rest skeleton as one flat table, in which a bone points to its parent by
 * index, and answers lookups by name. The table is filled on the first call of Bones() and shared
 * by later callers; BoneIndex() and At() search that same table, so an index from one fits the
 * others.
 */
#include "Skeleton.h"

namespace dollgen {

const std::vector<BoneDef>& Bones() {
    static const std::vector<BoneDef> bones = [] {
        std::vector<BoneDef> b;
        // Looks the parent up among the bones added so far, so a parent must be added before its
        // children; a name not found leaves -1, the same as a root. `world` is a model-frame
        // position, not an offset from the parent.
        auto add = [&b](const char* name, const char* parent, Vec3 world, const char* humanoid, bool joint = true,
                        bool animated = true) {
            int p = -1;
            for (std::size_t i = 0; i < b.size(); ++i)
                if (parent && b[i].name == parent) p = static_cast<int>(i);
            // A std::string must not be built from null, so a null humanoid becomes the empty id.
            b.push_back({name, p, world, joint, humanoid ? humanoid : "", animated});
        };
        add("Hips", nullptr, {0, 0.66f, 0}, "Hips");
        add("Spine", "Hips", {0, 0.76f, 0}, "Spine");
        add("Chest", "Spine", {0, 0.86f, 0}, "Chest");
        add("UpperChest", "Chest", {0, 0.95f, 0}, "UpperChest");
        add("Neck", "UpperChest", {0, 1.03f, 0}, "Neck");
        add("Head", "Neck", {0, 1.08f, 0}, "Head");
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? -1.0f : 1.0f;  // left at -x
            const std::string sideName = side == 0 ? "Left" : "Right";
            // The temporary strings live until the call returns, and `add` copies what it keeps.
            add((sideName + "Shoulder").c_str(), "UpperChest", {s * 0.06f, 0.99f, 0}, (sideName + "Shoulder").c_str());
            add((sideName + "UpperArm").c_str(), (sideName + "Shoulder").c_str(), {s * 0.18f, 0.99f, 0}, (sideName + "UpperArm").c_str());
            add((sideName + "LowerArm").c_str(), (sideName + "UpperArm").c_str(), {s * 0.37f, 0.99f, 0}, (sideName + "LowerArm").c_str());
            add((sideName + "Hand").c_str(), (sideName + "LowerArm").c_str(), {s * 0.53f, 0.99f, 0}, (sideName + "Hand").c_str());
            // The left arm takes indices 6 to 10, the right 11 to 15; reordering these calls
            // renumbers the bones after them.
            add((sideName + "HandAnchor").c_str(), (sideName + "Hand").c_str(), {s * 0.58f, 0.99f, 0}, nullptr, false);
        }
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? -1.0f : 1.0f;
            const std::string sideName = side == 0 ? "Left" : "Right";
            add((sideName + "UpperLeg").c_str(), "Hips", {s * 0.09f, 0.62f, 0}, (sideName + "UpperLeg").c_str());
            add((sideName + "LowerLeg").c_str(), (sideName + "UpperLeg").c_str(), {s * 0.09f, 0.355f, 0}, (sideName + "LowerLeg").c_str());
            add((sideName + "Foot").c_str(), (sideName + "LowerLeg").c_str(), {s * 0.09f, 0.095f, 0}, (sideName + "Foot").c_str());
            add((sideName + "Toes").c_str(), (sideName + "Foot").c_str(), {s * 0.09f, 0.03f, 0.10f}, (sideName + "Toes").c_str());
        }
        // The eye bones come last, so every other bone keeps its index: each turns its eye about a pivot inside
        // the head, its +z the gaze.
        add("LeftEye", "Head", {-0.078f, 1.32f, 0.12f}, nullptr, true, false);
        add("RightEye", "Head", {0.078f, 1.32f, 0.12f}, nullptr, true, false);
        return b;
    }();
    return bones;
}

int BoneIndex(const std::string& name) {
    const auto& b = Bones();
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    return -1;
}

// `name` must be in the table: the index is used without a check for -1.
Vec3 At(const std::string& name) { return Bones()[static_cast<std::size_t>(BoneIndex(name))].world; }

}  // namespace dollgen
