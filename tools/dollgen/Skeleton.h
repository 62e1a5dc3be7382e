#pragma once
// The doll's skeleton: 22 humanoid bones, two hand anchors and two eye bones, T-posed with identity rest rotations, in the
// engine's frame (+y up, facing +z, left side at -x). Toy proportions: 1.55 tall, a third of it head, short limbs.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dollgen {

using engine::Vec3;

struct BoneDef {
    std::string name;
    int parent;            // index, -1 for a child of the model root
    Vec3 world;            // rest position, model frame
    bool joint;            // skinned bone (anchors are plain nodes)
    std::string humanoid;  // humanoid id, or empty
    bool animated = true;  // the clips key it (the eyes are turned by the eye rig, never by a clip)
};

/// Index order is parent first.
const std::vector<BoneDef>& Bones();
/// Index of a bone by name; -1 when missing.
int BoneIndex(const std::string& name);
/// The bone's rest position (model frame).
Vec3 At(const std::string& name);

}  // namespace dollgen
