#pragma once
// The animation parameters of a flying item's appearance (our animators address parameters by name).

namespace Modules::Core::Modules::Scripts::UI::Fly {

struct FlyItemAnimatorKeys {
    static constexpr const char* ShowItem = "show_item";                                ///< trigger
    static constexpr const char* AppearanceAnimDuration = "appearance_anim_duration";  ///< float, seconds of the clip
    static constexpr const char* AppearanceAnimSpeed = "appearance_anim_speed";        ///< float, playback speed
};

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
