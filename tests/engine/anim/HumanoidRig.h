#pragma once
// A small humanoid built in code for the pose and IK tests: a T-posed skeleton with identity rest rotations
// (so the humanoid frame is the world frame), its avatar, an animator with one state, and an IK callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine::anim_test {

/// Runs `onIK` in the IK pass of the animator on its object.
class IkProbe final : public Component, public IAnimatorIK {
public:
    std::function<void(Animator&)> onIK;
    int passes = 0;
    void OnAnimatorIK(int) override {
        ++passes;
        if (onIK) onIK(*Object().GetComponent<Animator>());
    }
};

struct RigBone {
    HumanBone id;
    const char* name;
    const char* parent;  // nullptr: the root
    Vec3 local;
};

/// Upper arm 0.23 and lower arm 0.21 long, along -x (left) and +x; upper leg 0.33 and lower leg 0.33, down.
inline const std::vector<RigBone>& RigBones() {
    static const std::vector<RigBone> bones = {
        {HumanBone::Hips, "Hips", nullptr, {0, 0.8f, 0}},
        {HumanBone::Spine, "Spine", "Hips", {0, 0.12f, 0}},
        {HumanBone::Chest, "Chest", "Spine", {0, 0.12f, 0}},
        {HumanBone::Neck, "Neck", "Chest", {0, 0.18f, 0}},
        {HumanBone::Head, "Head", "Neck", {0, 0.08f, 0}},
        {HumanBone::LeftUpperArm, "LeftUpperArm", "Chest", {-0.2f, 0.12f, 0}},
        {HumanBone::LeftLowerArm, "LeftLowerArm", "LeftUpperArm", {-0.23f, 0, 0}},
        {HumanBone::LeftHand, "LeftHand", "LeftLowerArm", {-0.21f, 0, 0}},
        {HumanBone::RightUpperArm, "RightUpperArm", "Chest", {0.2f, 0.12f, 0}},
        {HumanBone::RightLowerArm, "RightLowerArm", "RightUpperArm", {0.23f, 0, 0}},
        {HumanBone::RightHand, "RightHand", "RightLowerArm", {0.21f, 0, 0}},
        {HumanBone::LeftUpperLeg, "LeftUpperLeg", "Hips", {-0.1f, -0.04f, 0}},
        {HumanBone::LeftLowerLeg, "LeftLowerLeg", "LeftUpperLeg", {0, -0.33f, 0}},
        {HumanBone::LeftFoot, "LeftFoot", "LeftLowerLeg", {0, -0.33f, 0}},
        {HumanBone::RightUpperLeg, "RightUpperLeg", "Hips", {0.1f, -0.04f, 0}},
        {HumanBone::RightLowerLeg, "RightLowerLeg", "RightUpperLeg", {0, -0.33f, 0}},
        {HumanBone::RightFoot, "RightFoot", "RightLowerLeg", {0, -0.33f, 0}},
    };
    return bones;
}

struct HumanoidRig {
    SceneObject* root = nullptr;
    Animator* animator = nullptr;
    IkProbe* probe = nullptr;

    /// Builds the rig at the scene root; `clip` (may be null) plays in the only state, "play".
    HumanoidRig(TestRuntime& rt, std::shared_ptr<const AnimationClip> clip = nullptr, std::string name = "Doll") {
        root = rt.Create(std::move(name));
        Avatar::BoneMap map;
        for (const RigBone& b : RigBones()) {
            Transform* parent = b.parent ? Bone(b.parent) : &root->GetTransform();
            SceneObject* o = rt.Create(b.name, parent);
            o->GetTransform().SetLocalPosition(b.local);
            map.emplace_back(b.id, Path(b.name));
        }
        std::string error;
        auto avatar = Avatar::FromHierarchy(root->GetTransform(), map, Vec3(0.0f), error);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState("play", std::move(clip));
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetAvatar(avatar);
        probe = root->AddComponent<IkProbe>();
    }

    /// The '/'-path of a rig bone below the root.
    static std::string Path(const std::string& name) {
        for (const RigBone& b : RigBones())
            if (name == b.name) return b.parent ? Path(b.parent) + "/" + name : name;
        return name;
    }
    Transform* Bone(const std::string& name) const { return root->GetTransform().Find(Path(name)); }
    Vec3 At(const std::string& name) const { return Bone(name)->Position(); }
};

}  // namespace engine::anim_test
