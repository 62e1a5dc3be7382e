/*
 * Moves one entry of a point list and adjusts its neighbours so that the curve keeps its direction
 * through the anchor. ControlPositionSetter::Set picks a setter from a shared table by control
 * type, and that setter checks the index against its own role before writing. A type that does not
 * match the index is therefore refused, not corrected.
 */
#include "techart/bezier/ControlPositions.h"

#include <string>

#include "engine/core/Log.h"
#include "techart/bezier/detail/PathChecks.h"

namespace Korvo::TechArt::Tools::BezierTool::ControlPositions {

namespace {

using detail::Refuse;
using engine::Vec3;

/// True when `index` is an entry of `controls` with the role `role` (its index modulo 3).
bool CheckRole(const char* where, const std::vector<Vec3>& controls, int index, int role) {
    // With 7 points and role 1, index 4 passes (4 % 3 = 1), while index 7 has the right remainder
    // but lies past the end.
    if (index >= 0 && static_cast<std::size_t>(index) < controls.size() && index % 3 == role) return true;
    static const char* const kRoles[] = {"an anchor", "a forward control", "a backward control"};
    return Refuse(where, "index " + std::to_string(index) + " is not " + kRoles[role] + " of the " +
                             std::to_string(controls.size()) + " points!");
}

}  // namespace

bool PivotSetter::Set(std::vector<Vec3>& controls, int index, const Vec3& pos) const {
    if (!CheckRole("PivotSetter -> Set", controls, index, 0)) return false;
    const auto i = static_cast<std::size_t>(index);
    // The offset has to be taken before the anchor is overwritten; afterwards it would be zero and
    // the controls would stay behind.
    const Vec3 delta = pos - controls[i];
    controls[i] = pos;
    // The first anchor has nothing before it and the last nothing after it. With 4 points, moving
    // entry 3 shifts entry 2 only.
    if (i > 0) controls[i - 1] += delta;
    if (i + 1 < controls.size()) controls[i + 1] += delta;
    return true;
}

bool ForwardSetter::Set(std::vector<Vec3>& controls, int index, const Vec3& pos) const {
    if (!CheckRole("ForwardSetter -> Set", controls, index, 1)) return false;
    const auto i = static_cast<std::size_t>(index);
    const Vec3 anchor = controls[i - 1];
    // Entry 1 belongs to the first anchor, which has no backward control, and i - 2 would wrap
    // round as an unsigned value. For entry 4 the anchor is 3 and the opposite control is 2.
    if (i != 1) {
        const float length = glm::distance(anchor, controls[i - 2]);
        // With the anchor at the origin, pos at (2, 0, 0) and an opposite control 3 units away,
        // that control lands at (-3, 0, 0).
        controls[i - 2] = anchor + engine::math::Normalized(anchor - pos) * length;
    }
    controls[i] = pos;
    return true;
}

bool BackwardsSetter::Set(std::vector<Vec3>& controls, int index, const Vec3& pos) const {
    if (!CheckRole("BackwardsSetter -> Set", controls, index, 2)) return false;
    const auto i = static_cast<std::size_t>(index);
    // The role check proves only that the entry itself exists; a list of 3 points passes it with
    // index 2, yet has no entry 3 to read.
    if (i + 1 >= controls.size()) return Refuse("BackwardsSetter -> Set", "the control has no anchor after it!");
    const Vec3 anchor = controls[i + 1];
    // With 7 points, entry 2 turns entry 4 about anchor 3, but entry 5 sits before the last
    // anchor, so it moves alone.
    if (i + 2 < controls.size()) {
        const float length = glm::distance(anchor, controls[i + 2]);
        controls[i + 2] = anchor + engine::math::Normalized(anchor - pos) * length;
    }
    controls[i] = pos;
    return true;
}

const std::map<Data::ControlType, const IPositionSetter*>& ControlPositionSetter::Setters() {
    // The table holds plain pointers, so the setters are static too and outlive each call that
    // uses it.
    static const ForwardSetter forward;
    static const BackwardsSetter backwards;
    static const PivotSetter pivot;
    static const std::map<Data::ControlType, const IPositionSetter*> setters = {
        {Data::ControlType::ForwardTan, &forward},
        {Data::ControlType::BackwardsTan, &backwards},
        {Data::ControlType::Position, &pivot},
    };
    return setters;
}

bool ControlPositionSetter::Set(std::vector<Vec3>& controls, int index, Data::ControlType type, const Vec3& pos) {
    const auto& setters = Setters();
    const auto it = setters.find(type);
    if (it == setters.end())
        return Refuse("ControlPositionSetter -> Set",
                      "no setter for control type " + std::to_string(static_cast<int>(type)) + "!");
    return it->second->Set(controls, index, pos);
}

}  // namespace Korvo::TechArt::Tools::BezierTool::ControlPositions
