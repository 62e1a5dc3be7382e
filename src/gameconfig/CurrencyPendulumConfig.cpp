/*
 * Describes the pendulum's fields for the type registry and holds the angle arithmetic that picks
 * a section of the bar. SortSections has to run before SectionForAngle, which takes the first
 * match and so relies on ascending MaxAngle. AngleFromUp gives angles in the unit and range that
 * the lookup compares.
 */
#include "gameconfig/CurrencyPendulumConfig.h"

#include <algorithm>
#include <cmath>

namespace Configs {

void CurrencyPendulumConfig::PendulumSection::Describe(engine::TypeBuilder<PendulumSection>& t) {
    t.Name("CurrencyPendulumConfig.PendulumSection");
    t.Field("MaxAngle", &PendulumSection::MaxAngle);
    t.Field("BarSectorColor", &PendulumSection::BarSectorColor);
    t.Field("Multiple", &PendulumSection::Multiple);
    t.Field("MinPowerRatio", &PendulumSection::MinPowerRatio);
}

void CurrencyPendulumConfig::Describe(engine::TypeBuilder<CurrencyPendulumConfig>& t) {
    t.Name("CurrencyPendulumConfig");
    t.Field("m_sections", &CurrencyPendulumConfig::m_sections);
    t.Field("m_moveIterationDuration", &CurrencyPendulumConfig::m_moveIterationDuration);
    t.Field("m_ease", &CurrencyPendulumConfig::m_ease);
    t.Field("m_arrowPointAroundRotateDownOffset", &CurrencyPendulumConfig::m_arrowPointAroundRotateDownOffset);
    t.Field("m_sectionRefPointDownOffset", &CurrencyPendulumConfig::m_sectionRefPointDownOffset);
}

float CurrencyPendulumConfig::AngleFromUp(const engine::Vec2& v) {
    // The dot product with (0, 1) is just y, so y over the length is the cosine: (1, 0) and (-1,
    // 0) both give 90, and (0, -1) gives 180.
    const double lengths = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    if (lengths < 1e-15) return 0.0f;
    // Rounding could push the quotient slightly past 1, where acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(v.y) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29578);
}

void CurrencyPendulumConfig::SortSections(std::vector<PendulumSection*>& sections) {
    std::stable_sort(sections.begin(), sections.end(),
                     [](const PendulumSection* a, const PendulumSection* b) { return a->MaxAngle < b->MaxAngle; });
    // With MaxAngle 10, 25 and 60, the second section gets 10 and the third 25, while the first
    // keeps its value. Writing i + 1 < size() instead of i < size() - 1 avoids unsigned
    // wrap-around on an empty list.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) sections[i + 1]->MinPowerRatio = sections[i]->MaxAngle;
}

CurrencyPendulumConfig::PendulumSection* CurrencyPendulumConfig::SectionForAngle(
    const std::vector<PendulumSection*>& sections, float angle, PendulumSection* last) {
    // The upper bound is inclusive: with 10, 25 and 60, an angle of 10 picks the first section,
    // 10.5 the second, and 70 falls through to last.
    for (PendulumSection* section : sections)
        if (angle <= section->MaxAngle) return section;
    return last;
}

}  // namespace Configs
