#pragma once
// A level's camera rig: the camera-state selector (an animator whose triggers choose the live virtual camera)
// and the state components on the rig's virtual cameras. The level calls Init once when it starts and then
// sets a trigger at each phase: "enemy_pose", "user_pose", "run_animation", "run_pose", "result", "wardrobe",
// "bonus_start" or "assessment". The rig's entry state frames the level under the menu.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}
namespace Mono::CustomLevels {
class AbstractCustomLevelInfo;
}

namespace Mono::CameraStates {

class BaseCameraState;

/// The selector's triggers, as the levels set them.
namespace Triggers {
inline constexpr std::string_view kEnemyPose = "enemy_pose";
inline constexpr std::string_view kUserPose = "user_pose";
inline constexpr std::string_view kRunAnimation = "run_animation";
inline constexpr std::string_view kRunPose = "run_pose";
inline constexpr std::string_view kResult = "result";
inline constexpr std::string_view kWardrobe = "wardrobe";
inline constexpr std::string_view kBonusStart = "bonus_start";
inline constexpr std::string_view kAssessment = "assessment";
}  // namespace Triggers

class CameraStatesManager final : public engine::Component {
public:
    /// Init(level) on every state of m_cameraStates in array order; empty entries are skipped.
    void Init(CustomLevels::AbstractCustomLevelInfo* level);
    /// Sets the trigger on the selector; taken on its next step. A warning when the rig has no selector.
    void SetAnimatorTrigger(std::string_view triggerName);

    engine::Animator* CameraStatesAnimator() const { return m_cameraStatesAnimator.Get(); }
    const std::vector<engine::Handle<BaseCameraState>>& CameraStates() const { return m_cameraStates; }

    static void Describe(engine::TypeBuilder<CameraStatesManager>& t);

    engine::Handle<engine::Animator> m_cameraStatesAnimator;
    std::vector<engine::Handle<BaseCameraState>> m_cameraStates;
};

}  // namespace Mono::CameraStates
