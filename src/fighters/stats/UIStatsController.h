#pragma once
// One floating name label over a fighter: the nickname and flag follow the fighter's label anchor on screen in
// the physics step, smaller for farther fighters, and pop-up messages come from a pool of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "fighters/stats/SceneObjectPool.h"
#include "fighters/stats/StatsHandle.h"
#include "fighters/stats/UIStatsMessage.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Mono::Stats {

class UIStatsController final : public engine::Component {
public:
    UIStatsController();

    static void Describe(engine::TypeBuilder<UIStatsController>& t);

    /// Follows `stats` through `uiCamera` from now on: the nickname is shown, the label is placed on the
    /// fighter's anchor at once (z 0) and one follow step runs.
    void Setup(Person::IStats* stats, engine::Camera* uiCamera);
    /// Pops a message up at the label (from the pool), under the label's parent; it goes back into the pool
    /// when its show animation ends.
    void ShowMessage(const std::string& message);

    /// The fighter followed; null before Setup and once it is destroyed.
    Person::IStats* Stats() const { return m_cachedStats.Get(); }
    /// The local position (x, y) the label moves toward, in its parent's space.
    engine::Vec2 TargetLocalPosition() const { return m_targetLocalPosition; }

    engine::Handle<engine::RectTransform> m_contentRectTransform;
    engine::Handle<engine::Text> m_nicknameText;
    float m_playerViewportPositionZ = 4.45f;  ///< the viewport depth at which the content has scale 1
    engine::Handle<engine::Image> m_flagImage;
    std::vector<std::string> m_flagSprites;  ///< editor data; no code sets the flag from it
    engine::AssetRef<engine::TemplateAsset> m_uiStatsMessageTemplate;
    float m_smoothTargetLocalPositionTime = 0.01f;  ///< seconds of the critically damped follow

protected:
    void Awake() override;
    void FixedUpdate() override;
    /// The pop-ups live under the label's parent: the label takes its pooled and shown ones with it.
    void OnDestroy() override;

private:
    /// The fighter's anchor in the local space of the label's parent, through the UI camera.
    engine::Vec2 ComputeTargetLocalPosition(const engine::Vec3& viewportPosition) const;
    void FollowStep();
    void OnMessageShowFinished(UIStatsMessage* message);

    SceneObjectPool<std::uint8_t, UIStatsMessage> m_uiStatsMessagePool;
    std::vector<engine::Handle<UIStatsMessage>> m_shownMessages;  // popped and not yet back in the pool
    engine::RoutineHandle m_routine;
    engine::Handle<engine::Camera> m_cachedParentCamera;
    StatsHandle m_cachedStats;
    engine::Vec3 m_lastViewportPosition{0.0f};
    engine::Vec3 m_lastStatsPosition{0.0f};
    engine::Vec2 m_targetLocalPosition{0.0f};
    engine::Vec2 m_smoothTargetLocalPositionVelocity{0.0f};
};

}  // namespace Mono::Stats
