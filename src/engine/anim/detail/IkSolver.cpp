/*
 * Adjusts an animated humanoid pose so that its body, head, feet and hands meet the aims held in
 * an IkState. BeginPass fills that state from the pose, the aims and weights are then changed, and
 * Solve applies them to the PoseBuffer. Corrections are made in world space and refresh the
 * placements below the moved node, so a later step reads the result of the earlier ones. World
 * placements must therefore be current before either call. A bone whose node is -1 is skipped or
 * replaced by a fallback.
 */
#include "engine/anim/detail/IkSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Avatar.h"

namespace engine::anim_detail {

namespace {

// The position in this table is the index into IkState's goals and hints, so goals[0] is the left
// foot. Reordering it would hand a limb another limb's goal.
constexpr AvatarIKGoal kGoals[4] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                    AvatarIKGoal::RightHand};

int Node(const HumanNodes& nodes, HumanBone b) { return nodes[static_cast<std::size_t>(b)]; }

// Neither vector may be zero, or the division gives NaN; SolveLimb returns early on such bones.
float AngleBetween(const Vec3& a, const Vec3& b) {
    const float d = glm::dot(a, b) / std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Rounding can push d slightly past 1, where acos gives NaN.
    return std::acos(std::clamp(d, -1.0f, 1.0f));  // radians
}

// Turns node i by `turn` in world space about its own position.
void TurnWorld(PoseBuffer& pose, int i, const Quat& turn) {
    pose.SetWorldRotation(i, glm::normalize(turn * pose.World(i).rotation));
}

// Crosses with X unless v lies within about 26 degrees of it, then with Y, so the result stays
// well away from zero for a nonzero v. It is not unit length.
Vec3 AnyPerpendicular(const Vec3& v) {
    const Vec3 axis = std::abs(v.x) < 0.9f * glm::length(v) ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::cross(v, axis);
}

// Bends the limb upper -> lower -> end so the end reaches `target` (or stretches straight toward it when it
// is out of reach), with the middle joint on the side of `pole`.
void SolveLimb(PoseBuffer& pose, int upper, int lower, int end, const Vec3& target, const Vec3& pole) {
    // Copies, not references: the turns below rewrite the pose's world placements.
    const Vec3 a = pose.World(upper).position, b = pose.World(lower).position, c = pose.World(end).position;
    const float la = glm::length(b - a), lb = glm::length(c - b);
    if (la < 1e-6f || lb < 1e-6f) return;
    const float reach = glm::length(target - a);
    if (reach < 1e-6f) return;

    // 1. The middle joint's angle that gives the wanted distance from the upper joint to the end.
    const float d = std::clamp(reach, std::abs(la - lb), la + lb);
    // Law of cosines. With bones of 3 and 2, d is held to 1..5: d = 5 gives (9 + 4 - 25) / 12 =
    // -1, a straight limb, and d = 1 gives 1, fully folded.
    const float wanted = std::acos(std::clamp((la * la + lb * lb - d * d) / (2.0f * la * lb), -1.0f, 1.0f));
    const Vec3 toUpper = a - b, toEnd = c - b;
    const float now = AngleBetween(toUpper, toEnd);
    // A positive turn about this axis opens the joint and a negative one closes it, which is why
    // wanted - now can be used directly as the angle.
    Vec3 axis = glm::cross(toUpper, toEnd);
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(toUpper, pole - b);  // straight: bend toward the pole
    if (glm::dot(axis, axis) < 1e-12f) axis = AnyPerpendicular(toUpper);
    axis = glm::normalize(axis);
    // Turning the lower bone moves the end but neither the upper nor the middle joint, so
    // afterwards the end is d away from a.
    if (std::abs(wanted - now) > 1e-7f) TurnWorld(pose, lower, glm::angleAxis(wanted - now, axis));

    // 2. The upper bone turns the end onto the line toward the target.
    const Vec3 endNow = pose.World(end).position - a;
    // The end's distance is already right, so only its direction changes. A target beyond la + lb
    // leaves the end short of it, on the line.
    TurnWorld(pose, upper, math::FromToRotation(endNow, target - a));

    // 3. A turn about that line puts the middle joint on the pole's side.
    const Vec3 line = glm::normalize(target - a);
    const Vec3 mid = math::ProjectOnPlane(pose.World(lower).position - a, line);
    const Vec3 want = math::ProjectOnPlane(pole - a, line);
    // The end lies on the line, so this turn cannot move it. A straight limb or a pole on the line
    // has no side to choose, and the signed angle would be meaningless.
    if (glm::dot(mid, mid) > 1e-12f && glm::dot(want, want) > 1e-12f)
        TurnWorld(pose, upper, math::AngleAxis(math::SignedAngle(mid, want, line), line));
}

void SolveLookAt(PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, const IkState& s) {
    const int head = Node(nodes, HumanBone::Head);
    if (head < 0) return;
    const float weight = std::clamp(s.lookWeight, 0.0f, 1.0f);
    // The direction in the head bone's own frame that points along +Z at rest; bone axes differ
    // between rigs, so it can't be assumed to be Z.
    const Vec3 facing = glm::inverse(avatar.Get(HumanBone::Head).modelRotation) * Vec3(0, 0, 1);
    const Vec3 forward = pose.World(head).rotation * facing;  // the animated facing: the clamp is measured from it
    // 0 leaves the head free, 1 holds it; 0.5 allows a quarter turn either way.
    const float maxAngle = 180.0f * (1.0f - std::clamp(s.lookClamp, 0.0f, 1.0f));
    // Takes the start point as an argument because the chest's turn moves the head between the two
    // uses. A target at that point gives no direction, so the animated facing is kept.
    auto clamped = [&](const Vec3& from) {
        const Vec3 to = math::Normalized(s.lookAt - from);
        if (math::IsZero(to)) return forward;
        return math::RotateTowards(math::Identity(), math::FromToRotation(forward, to), maxAngle) * forward;
    };

    const float body = weight * std::clamp(s.lookBody, 0.0f, 1.0f);
    if (body > 0.0f) {
        int chest = Node(nodes, HumanBone::UpperChest);
        if (chest < 0) chest = Node(nodes, HumanBone::Chest);
        if (chest < 0) chest = Node(nodes, HumanBone::Spine);
        // The body takes up to half of the turn; the head does the rest.
        const Quat turn = math::FromToRotation(forward, clamped(pose.World(head).position));
        // With full weights and a target 60 degrees off, the chest turns 30 and carries the head
        // along, leaving 30 for the head.
        if (chest >= 0) TurnWorld(pose, chest, math::Slerp(math::Identity(), turn, body * 0.5f));
    }
    const float headAmount = weight * std::clamp(s.lookHead, 0.0f, 1.0f);
    if (headAmount <= 0.0f) return;
    // Read again after the chest's turn. The limit is still measured from the animated facing, so
    // the chest's share doesn't widen it.
    const Vec3 now = pose.World(head).rotation * facing;
    const Quat turn = math::FromToRotation(now, clamped(pose.World(head).position));
    TurnWorld(pose, head, math::Slerp(math::Identity(), turn, headAmount));
}

}  // namespace

void ReadBody(const PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, Vec3& position, Quat& rotation) {
    const int hips = Node(nodes, HumanBone::Hips);
    if (hips < 0) {
        position = pose.Root().position;
        rotation = pose.Root().rotation;
        return;
    }
    const Placement& w = pose.World(hips);
    // Removing the rest rotation gives the humanoid frame; Solve multiplies it back in. The two
    // must stay exact inverses, or setting the body to the values read here would shift the hips.
    rotation = glm::normalize(w.rotation * glm::inverse(avatar.Get(HumanBone::Hips).modelRotation));
    position = w.position + rotation * (pose.Root().scale * avatar.BodyOffset());
}

void BeginPass(const PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, IkState& state) {
    for (int g = 0; g < 4; ++g) {
        const HumanLimb limb = LimbOf(kGoals[g]);
        IkGoal& goal = state.goals[static_cast<std::size_t>(g)];
        IkHint& hint = state.hints[static_cast<std::size_t>(g)];
        // Without an end or middle node, the goal or hint keeps these defaults instead of values
        // from the previous pass.
        goal = {};
        hint = {};
        const int end = Node(nodes, limb.end), lower = Node(nodes, limb.lower);
        if (end >= 0) {
            // Starting at the animated spot means that a goal given only a weight pins the limb
            // there, for example a foot while the body is lowered.
            goal.position = pose.World(end).position;
            goal.rotation = glm::normalize(pose.World(end).rotation * glm::inverse(avatar.Get(limb.end).modelRotation));
        }
        if (lower >= 0) hint.position = pose.World(lower).position;
    }
    state.lookWeight = 0.0f;
    state.lookBody = 0.0f;
    state.lookHead = 1.0f;
    state.lookEyes = 0.0f;
    state.lookClamp = 0.5f;
    ReadBody(pose, avatar, nodes, state.bodyPosition, state.bodyRotation);
    state.bodyMoved = false;
}

void Solve(PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, const IkState& s) {
    const int hips = Node(nodes, HumanBone::Hips);
    // The body goes first because moving the hips carries everything below them, which would pull
    // solved limbs off their goals.
    if (s.bodyMoved && hips >= 0) {
        const Quat rotation = glm::normalize(s.bodyRotation) * avatar.Get(HumanBone::Hips).modelRotation;
        const Vec3 position =
            s.bodyPosition - glm::normalize(s.bodyRotation) * (pose.Root().scale * avatar.BodyOffset());
        pose.SetWorldPlacement(hips, position, rotation);
    }
    // Before the limbs, since a chest turn carries the arms with it.
    if (s.lookWeight > 0.0f) SolveLookAt(pose, avatar, nodes, s);
    for (int g = 0; g < 4; ++g) {
        const IkGoal& goal = s.goals[static_cast<std::size_t>(g)];
        const float w = std::clamp(goal.positionWeight, 0.0f, 1.0f);
        if (w <= 0.0f) continue;
        const HumanLimb limb = LimbOf(kGoals[g]);
        const int upper = Node(nodes, limb.upper), lower = Node(nodes, limb.lower), end = Node(nodes, limb.end);
        if (upper < 0 || lower < 0 || end < 0) continue;
        const IkHint& hint = s.hints[static_cast<std::size_t>(g)];
        // Blends from where the end is now, after the body and look-at steps: a weight of 0.5 aims
        // halfway to the goal.
        const Vec3 target = math::Lerp(pose.World(end).position, goal.position, w);
        // With a hint weight of 0 the pole is the middle joint itself, so the limb keeps its
        // present bending side.
        const Vec3 pole = math::Lerp(pose.World(lower).position, hint.position, hint.weight);
        SolveLimb(pose, upper, lower, end, target, pole);
    }
    // A separate loop after the limbs: bending a limb swings its end bone too, which would undo a
    // rotation set earlier.
    for (int g = 0; g < 4; ++g) {
        const IkGoal& goal = s.goals[static_cast<std::size_t>(g)];
        const float w = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
        const HumanLimb limb = LimbOf(kGoals[g]);
        const int end = Node(nodes, limb.end);
        if (w <= 0.0f || end < 0) continue;
        const Quat wanted = glm::normalize(goal.rotation) * avatar.Get(limb.end).modelRotation;
        pose.SetWorldRotation(end, math::Slerp(pose.World(end).rotation, wanted, w));
    }
}

}  // namespace engine::anim_detail
