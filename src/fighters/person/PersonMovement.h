#pragma once
// Moves a fighter by tweens: the run along path points to its end point, a scripted walk, the jump and
// relative turns. At most one run or walk and one turn at a time; a new run, walk or jump kills the old one.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Configs {
class PersonConfig;
}

namespace Mono::Person::Player {

class PersonMovement final : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// Keeps the shared tuning and the fighter's end point, and takes the current rotation as the start one.
    void Init(Configs::PersonConfig* personConfig, engine::SceneObject* endPoint);
    void DeInit() { StopMoving(); }

    /// The fighter's shift of its end point along world x (the fight level gives each enemy its distance from
    /// the first one).
    void SetEndMoveOxOffset(float offset) { m_moveOxOffset = offset; }
    float MoveOxOffset() const { return m_moveOxOffset; }
    engine::Vec3 MoveOxOffsetVector() const { return engine::Vec3(1.0f, 0.0f, 0.0f) * m_moveOxOffset; }

    /// The run: along `movePoints` (world positions), then to the end point shifted by the x offset and raised
    /// by `endPointOffsetOy`; without move points straight to the shifted end point, not raised. It takes
    /// |end point x - own x| / run speed seconds (the shift not counted), eased as a whole by the config's
    /// curve. `eventUpdate` runs on every update, `eventComplete` at the end. A run speed of 0 or less
    /// arrives on the first update, with a warning.
    void RunForward(Callback eventUpdate, Callback eventComplete, float endPointOffsetOy,
                    const std::vector<engine::Vec3>& movePoints);
    /// A walk of `targetTransform` (the fighter when null) along `movePoints` over `duration` seconds, eased by
    /// `easeCurve`, advanced in the given update stage.
    void Reposition(float duration, const engine::AnimationCurve& easeCurve, Callback eventUpdate,
                    Callback eventComplete, engine::Transform* targetTransform, engine::UpdateType updateType,
                    const std::vector<engine::Vec3>& movePoints);
    /// Kills the running run or walk and jumps to `jumpPoint` (world), as high as the config's jump force,
    /// over its jump duration; IsLanding holds while in the air, then `onComplete` runs.
    void Jump(const engine::Vec3& jumpPoint, Callback onComplete);
    /// Only when no turn runs: turns the fighter about its own up axis by `angle` degrees times the sign of
    /// its forward's x, from its current rotation.
    void Rotate(float angle, float duration, engine::Ease ease);
    /// Kills the running turn.
    void TryDisableRotateTween();
    /// Stops the fighter where it is; no completion runs.
    void StopMoving();

    bool IsLanding() const { return m_isLanding; }
    bool IsMoving() const { return m_sequence.IsActive(); }
    bool IsRotating() const { return m_rotateTween.IsActive(); }
    const engine::Vec3& StartEulerAngle() const { return m_startEulerAngle; }
    /// The points of the current run.
    const std::vector<engine::Vec3>& Points() const { return m_points; }
    engine::SceneObject* EndPoint() const { return m_endPoint.Get(); }

    static void Describe(engine::TypeBuilder<PersonMovement>& t);

private:
    /// Replaces the running run or walk by a path tween of `moved` through `points`, eased as a whole.
    void PlayPath(engine::Transform& moved, const std::vector<engine::Vec3>& points, float duration,
                  const engine::AnimationCurve& ease, engine::UpdateType updateType, Callback eventUpdate,
                  Callback eventComplete);

    std::vector<engine::Vec3> m_points;
    engine::Handle<engine::SceneObject> m_endPoint;
    engine::Vec3 m_startEulerAngle{0.0f};
    float m_moveOxOffset = 0.0f;
    Configs::PersonConfig* m_personConfig = nullptr;
    engine::Sequence m_sequence;
    engine::Tween m_rotateTween;
    unsigned m_run = 0;  // counts runs and walks, so a completion clears only its own
    bool m_isLanding = false;
};

}  // namespace Mono::Person::Player
