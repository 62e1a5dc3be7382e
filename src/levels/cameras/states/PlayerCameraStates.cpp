/*
 * Points three camera states at the level's player, all in the same way; they differ here just in
 * the type name they register. Each is set up wholly in Init and reacts to no later event of its
 * own.
 */
#include "levels/cameras/states/PlayerCameraStates.h"

#include "engine/core/TypeRegistry.h"

namespace Mono::CameraStates {

void UserPoseCameraState::Describe(engine::TypeBuilder<UserPoseCameraState>& t) {
    t.Name("Mono.CameraStates.UserPoseCameraState").Base<BaseCameraState>();
}

void UserPoseCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    // The base goes first because LevelPlayerObject takes no level argument and relies on what the
    // base holds.
    BaseCameraState::Init(level);
    FollowAndLookAt(LevelPlayerObject());
}

void WardrobeCameraState::Describe(engine::TypeBuilder<WardrobeCameraState>& t) {
    t.Name("Mono.CameraStates.WardrobeCameraState").Base<BaseCameraState>();
}

void WardrobeCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    FollowAndLookAt(LevelPlayerObject());
}

void BonusLevelPoseCameraState::Describe(engine::TypeBuilder<BonusLevelPoseCameraState>& t) {
    t.Name("Mono.CameraStates.BonusLevelPoseCameraState").Base<BaseCameraState>();
}

void BonusLevelPoseCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    FollowAndLookAt(LevelPlayerObject());
}

}  // namespace Mono::CameraStates
