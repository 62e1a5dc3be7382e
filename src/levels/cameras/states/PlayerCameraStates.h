#pragma once
// The shots that follow and look at the player: posing in a fight, the wardrobe finale, posing in a bonus level.
#include "levels/base/BaseCameraState.h"

namespace Mono::CameraStates {

class UserPoseCameraState final : public BaseCameraState {
public:
    /// Base Init, then the camera follows and looks at the level's player.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    static void Describe(engine::TypeBuilder<UserPoseCameraState>& t);
};

class WardrobeCameraState final : public BaseCameraState {
public:
    /// Base Init, then the camera follows and looks at the level's player.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    static void Describe(engine::TypeBuilder<WardrobeCameraState>& t);
};

class BonusLevelPoseCameraState final : public BaseCameraState {
public:
    /// Base Init, then the camera follows and looks at the level's player.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    static void Describe(engine::TypeBuilder<BonusLevelPoseCameraState>& t);
};

}  // namespace Mono::CameraStates
