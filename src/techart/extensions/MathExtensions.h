#pragma once
// Small vector helpers of the toolkit.
#include "engine/core/Math.h"

namespace Korvo::TechArt::Tools::Extensions::Math {

struct MathExtensions {
    /// Each component's remainder after division by 1, keeping its sign (as fmod(x, 1)): -1.25 gives -0.25.
    static engine::Vec4 Frac(const engine::Vec4& v);
    /// (v.y, v.z, v.w, v.w).
    static engine::Vec4 yzww(const engine::Vec4& v);
};

}  // namespace Korvo::TechArt::Tools::Extensions::Math
