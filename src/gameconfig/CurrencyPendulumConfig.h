#pragma once
// The coin-multiplier pendulum of the result screens: the sections of its bar and the arrow's swing. A
// section covers the angles from the previous section's MaxAngle to its own, measured from straight up on
// either side alike.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace Configs {

class CurrencyPendulumConfig final {
public:
    struct PendulumSection {
        float MaxAngle = 0.0f;                                   ///< degrees from straight up, either side
        engine::Color BarSectorColor{1.0f, 1.0f, 1.0f, 1.0f};    ///< the section's colour on the bar
        int Multiple = 1;                                        ///< the coin multiplier it offers
        float MinPowerRatio = 0.0f;  ///< not authored: the previous section's MaxAngle, written by the widget

        static void Describe(engine::TypeBuilder<PendulumSection>& t);
    };

    std::vector<PendulumSection>& Sections() { return m_sections; }
    const std::vector<PendulumSection>& Sections() const { return m_sections; }
    float MoveIterationDuration() const { return m_moveIterationDuration; }
    engine::Ease Ease() const { return m_ease; }
    float ArrowPointAroundRotateDownOffset() const { return m_arrowPointAroundRotateDownOffset; }
    float SectionRefPointDownOffset() const { return m_sectionRefPointDownOffset; }

    /// The unsigned angle in degrees between (0, 1) and (x, y); 0 for a vector shorter than about 3e-8.
    static float AngleFromUp(const engine::Vec2& v);
    /// Sorts `sections` by MaxAngle (stable) and writes each section's MinPowerRatio from its predecessor.
    static void SortSections(std::vector<PendulumSection*>& sections);
    /// The first of the sorted `sections` whose MaxAngle is at least `angle`; `last` when none is (the arrow
    /// beyond the largest MaxAngle).
    static PendulumSection* SectionForAngle(const std::vector<PendulumSection*>& sections, float angle,
                                            PendulumSection* last);

    static void Describe(engine::TypeBuilder<CurrencyPendulumConfig>& t);

    std::vector<PendulumSection> m_sections;
    float m_moveIterationDuration = 1.0f;  ///< seconds for one pass from the first way-point to the last
    engine::Ease m_ease = engine::Ease::InOutCubic;
    float m_arrowPointAroundRotateDownOffset = 1.0f;  ///< how far below the middle way-point the arrow's pivot is
    float m_sectionRefPointDownOffset = 1.5f;         ///< how far below it the sections' reference point is
};

}  // namespace Configs
