#pragma once
// The rendering layers the game names, and moving a whole object hierarchy to one layer.
#include "engine/scene/SceneObject.h"

namespace engine {
class SceneWorld;
}

namespace Modules::Core::Modules::Scripts::Utils {

/// The layer indices are looked up by name once per project (bound in the project container, made on its first
/// resolve); a layer missing from the world's layer names reads -1, with a warning.
class Layers {
public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* UI = "UI";
    static constexpr const char* UI3D = "UI3D";
    static constexpr const char* BOMB = "Bomb";
    static constexpr const char* FLY_ITEM = "FlyItem";
    static constexpr const char* HOURGLASS = "Hourglass";
    static constexpr const char* HOURGLASS_BALL = "HourglassBall";

    explicit Layers(const engine::SceneWorld& world);

    const int DEFAULT_INDEX;
    const int UI_INDEX;         ///< the game's own panels put their 3D previews here
    const int UI3D_INDEX;       ///< the framework's shop and wheel previews
    const int BOMB_INDEX;
    const int FLY_ITEM_INDEX;
    const int HOURGLASS_INDEX;
    const int HOURGLASS_BALL_INDEX;

    /// Sets `layer` on `obj` and every object below it, inactive ones included. A null object or a layer
    /// outside 0..31 is ignored with a warning.
    static void SetLayerOnAll(engine::SceneObject* obj, int layer);
};

}  // namespace Modules::Core::Modules::Scripts::Utils
