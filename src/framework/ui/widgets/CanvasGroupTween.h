#pragma once
// An alpha tween for canvas groups.
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace Korvo::Core::Ui::Scripts::Extensions {

class CanvasGroupTween {
public:
    /// Tweens the group's alpha from its value at the tween's start to `endValue` over `duration` seconds of
    /// game time, with the default ease. The group is the tween's target: killing by target stops it, and it
    /// dies with the group. A null group is an error in the log and gives an inactive tween.
    static engine::Tween DoAlpha(engine::CanvasGroup* target, float endValue, float duration);
};

}  // namespace Korvo::Core::Ui::Scripts::Extensions
