/*
 * Owns the lists that describe a path and edits them as a unit: inserting or removing an anchor
 * changes three points, one rotation and one scale together, so that anchor i keeps its rotation
 * and scale at i / 3. Each edit checks first, changes the lists, lets the smoother adjust the
 * surroundings and notifies the listeners last, when the path is whole again. Init has to run
 * before any edit or walk, since these go through the evaluator and smoother it makes.
 */
#include "techart/bezier/BezierData.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "techart/bezier/detail/PathChecks.h"

namespace Korvo::TechArt::Tools::BezierTool::Data {

namespace {
using detail::Refuse;
using engine::Quat;
using engine::Vec3;
}  // namespace

// Only the three lists are registered; the evaluator and smoother are derived from them by Init,
// and listeners have to subscribe again.
void BezierData::Describe(engine::TypeBuilder<BezierData>& t) {
    t.Name("Korvo.TechArt.Tools.BezierTool.Data.BezierData").Base<engine::Component>();
    t.Field("points", &BezierData::m_points);
    t.Field("rotations", &BezierData::m_rotations);
    t.Field("scales", &BezierData::m_scales);
}

void BezierData::Awake() { Init(); }

// A repeated call destroys the previous evaluator and smoother, so a pointer taken from the
// getters must not be kept across it.
void BezierData::Init() {
    m_bezierTransform = std::make_unique<Base::BezierTransform>(GetTransform(), m_points, m_rotations, m_scales);
    m_bezierButificator = std::make_unique<Base::BezierButificator>(m_points, m_rotations, m_scales);
}

void BezierData::Reset() {
    // Assigned, not replaced: the evaluator and the smoother hold these very lists.
    m_points.assign({Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 4), Vec3(0, 0, 6), Vec3(0, 0, 7),
                     Vec3(0, 0, 9)});
    // Seven points have their anchors at 0, 3 and 6, hence three rotations and three scales.
    m_rotations.assign(3, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    m_scales.assign(3, Vec3(1.0f));
}

std::optional<Vec3> BezierData::Start() const {
    if (m_points.empty()) {
        Refuse("BezierData -> Start", "points is empty!");
        return std::nullopt;
    }
    return m_points.front();
}

void BezierData::PushChanges() {
    // A listener may unsubscribe (itself or another) while the list is walked: walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, fn] : m_onChanged) ids.push_back(id);
    // A listener added during this walk has no id in the copy, so its first call comes with the
    // next push.
    for (int id : ids) {
        auto it = std::find_if(m_onChanged.begin(), m_onChanged.end(), [id](const auto& l) { return l.first == id; });
        if (it == m_onChanged.end()) continue;
        // Called through a copy: a listener that unsubscribes itself would otherwise destroy the
        // function object while it is running.
        const std::function<void()> fn = it->second;
        fn();
    }
}

int BezierData::SubscribeOnChanges(std::function<void()> listener) {
    const int id = m_nextListener++;
    m_onChanged.emplace_back(id, std::move(listener));
    return id;
}

// An unknown or already removed id changes nothing, and the remaining listeners keep their order.
void BezierData::UnsubscribeOnChanges(int id) {
    std::erase_if(m_onChanged, [id](const auto& l) { return l.first == id; });
}

bool BezierData::MoveThrough(float step, const MoveHandler& handler) const {
    const char* where = "BezierData -> MoveThrough";
    // Written as negations so that NaN is refused too. A step such as 1e-9 would be lost in the
    // sum once t has grown, leaving t below 1 and the loop without an end.
    if (!(step > 0.0f) || !(1.0f + step > 1.0f))
        return Refuse(where, "the step " + engine::ToString(step) + " does not move along the path!");
    if (!m_bezierTransform) return Refuse(where, "Init has not run!");
    if (!detail::CheckPath(where, m_points, m_rotations, m_scales)) return false;
    // Read once for the whole walk, and the results below are dereferenced untested, so the
    // handler must not change the number of points, rotations or scales.
    const int count = static_cast<int>(m_points.size());
    for (int from = 0; from < count - 3; from += 3)
        for (float t = step; t <= 1.0f; t += step)
            handler(from, *m_bezierTransform->GetPosition(from, t), *m_bezierTransform->GetWorldRotation(from, t),
                    *m_bezierTransform->GetWorldScale(from, t));
    return true;
}

bool BezierData::AddControlPoint(int leftIndex, const Vec3& worldPoint) {
    const char* where = "BezierData -> AddControlPoint";
    if (!m_bezierTransform || !m_bezierButificator) return Refuse(where, "Init has not run!");
    if (!detail::CheckPath(where, m_points, m_rotations, m_scales) ||
        !detail::CheckSegment(where, leftIndex, m_points.size()))
        return false;
    // The lists are in path space, so the world point is converted before it is compared with the
    // curve or stored.
    const Vec3 p = GetTransform().InverseTransformPoint(worldPoint);
    const Vec3 d = *m_bezierTransform->GetTangent(leftIndex, p);
    const auto left = static_cast<std::size_t>(leftIndex);
    // Chord and scales are read before the insert; afterwards left + 3 is the new anchor and the
    // old right one sits at left + 6. A chord of 8 puts each new control 2 from its anchor.
    const float length = 0.25f * glm::distance(m_points[left], m_points[left + 3]);
    const std::size_t k = left / 3;
    const Vec3 s = (m_scales[k] + m_scales[k + 1]) * 0.5f;
    // Each inserted at the same place, so they end up reversed: backward control, anchor, forward control.
    const auto at = m_points.begin() + static_cast<std::ptrdiff_t>(left + 2);
    // Inserting before left + 2 leaves the left anchor's forward control in place and pushes the
    // right anchor's backward control behind the new trio. For left = 0 the new points take 2, 3
    // and 4, the old control 2 moves to 5 and the right anchor to 6.
    m_points.insert(at, {p - d * length, p, p + d * length});
    // The identity is a placeholder that ButifyEdges replaces with the average of the neighbours,
    // so all three lists must have grown before that call.
    m_rotations.insert(m_rotations.begin() + static_cast<std::ptrdiff_t>(k + 1), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    m_scales.insert(m_scales.begin() + static_cast<std::ptrdiff_t>(k + 1), s);
    m_bezierButificator->ButifyEdges(leftIndex + 3);
    PushChanges();
    return true;
}

bool BezierData::RemoveControlPoint(int index) {
    const char* where = "BezierData -> RemoveControlPoint";
    if (!m_bezierButificator) return Refuse(where, "Init has not run!");
    if (!detail::CheckPath(where, m_points, m_rotations, m_scales) ||
        !detail::CheckAnchor(where, index, m_points.size()))
        return false;
    // Four points are one segment; taking three away would leave a lone point.
    if (m_points.size() == 4) return Refuse(where, "the path has one segment only; it keeps both anchors!");
    const auto i = static_cast<std::size_t>(index);
    const std::size_t k = i / 3;
    auto erasePoints = [this](std::size_t first) {
        const auto at = m_points.begin() + static_cast<std::ptrdiff_t>(first);
        m_points.erase(at, at + 3);
    };
    auto eraseAnchor = [this](std::size_t anchor) {
        m_rotations.erase(m_rotations.begin() + static_cast<std::ptrdiff_t>(anchor));
        m_scales.erase(m_scales.begin() + static_cast<std::ptrdiff_t>(anchor));
    };
    if (i == 0) {
        // The first anchor, its forward control and the next anchor's backward control.
        erasePoints(0);
        eraseAnchor(0);
    } else if (i + 1 == m_points.size()) {
        // The last anchor, its backward control and the previous anchor's forward control.
        erasePoints(i - 2);
        eraseAnchor(k);
    } else {
        // Removing anchor 3 of ten points erases 2 to 4, so the old anchor 6 lands on 3, and 3 + 1
        // < 7 lets it be rebuilt. Removing anchor 6 erases 5 to 7, the old last anchor lands on 6,
        // and 6 + 1 = 7 skips the rebuild.
        erasePoints(i - 1);
        eraseAnchor(k);
        // `index` now holds the next anchor; with no anchor after it there is nothing to rebuild against.
        if (i + 1 < m_points.size()) m_bezierButificator->RebuildControls(index);
    }
    PushChanges();
    return true;
}

bool BezierData::Butify(int index) {
    if (!m_bezierButificator) return Refuse("BezierData -> Butify", "Init has not run!");
    // A refused smoothing changed nothing, so the listeners are not called.
    if (!m_bezierButificator->Butify(index)) return false;
    PushChanges();
    return true;
}

}  // namespace Korvo::TechArt::Tools::BezierTool::Data
