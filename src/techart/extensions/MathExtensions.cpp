/*
 * Builds new vectors component by component; fmod rounds its quotient toward zero, so 2.75 becomes
 * 0.75 while -0.25 stays -0.25.
 */
#include "techart/extensions/MathExtensions.h"

#include <cmath>

namespace Korvo::TechArt::Tools::Extensions::Math {

engine::Vec4 MathExtensions::Frac(const engine::Vec4& v) {
    return {std::fmod(v.x, 1.0f), std::fmod(v.y, 1.0f), std::fmod(v.z, 1.0f), std::fmod(v.w, 1.0f)};
}

engine::Vec4 MathExtensions::yzww(const engine::Vec4& v) { return {v.y, v.z, v.w, v.w}; }

}  // namespace Korvo::TechArt::Tools::Extensions::Math
