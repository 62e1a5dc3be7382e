#pragma once
// The event map's 3D row of steps, one per event level: locked steps, the current one breathing, finished
// ones; the progress made since the last visit plays once (a finished step's "complete" pop, the new current
// step's "current" pop). Each step may carry the icon of its level's reward.
#include <memory>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class SceneObject;
}  // namespace engine
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}

namespace Korvo::Modules::GameEvent::UI::Map {

class MapStepController final : public engine::Component {
public:
    /// The three looks of a step.
    enum class EMapStepState : int { locked = 1, current = 2, prev = 3 };

    /// The look of the step of event level `stepLevelIndex` against the current level, with the progress
    /// animations asked for.
    void Setup(int stepLevelIndex, bool playCompleteAnimation, bool playCurrentAnination);
    /// The look Setup gives the step of `stepLevelIndex` when `currentLevelIndex` is current.
    static EMapStepState StateOf(int stepLevelIndex, int currentLevelIndex);

    /// The world position of the balloon anchor; zero without one.
    engine::Vec3 BalloonAnchorPosition() const;
    /// The look set last (locked until the first Setup).
    EMapStepState State() const { return m_state; }
    /// The progress animation playing (or waiting for its delay).
    bool IsAnimating() const { return m_animation.IsActive(); }

    static void Describe(engine::TypeBuilder<MapStepController>& t);

    engine::Handle<engine::Renderer> m_stepRenderer;
    engine::Handle<engine::SceneObject> m_weaponSetIconTransform;
    engine::Handle<engine::SceneObject> m_personSkinIconTransform;
    engine::Handle<engine::SceneObject> m_balloonAnchor;
    std::shared_ptr<engine::Material> m_lockMaterial;
    std::shared_ptr<engine::Material> m_currentMaterial;
    std::shared_ptr<engine::Material> m_prevMaterial;
    engine::AnimationCurve m_animPrevStepScaleAnimationCurve;
    float m_animPrevStepScaleDelay = 1.0f;
    float m_animPrevStepScaleDuration = 0.2f;
    float m_animPrevStepScaleValue = 1.075f;
    engine::AnimationCurve m_animCurrentStepScaleAnimationCurve;
    float m_animCurrentStepScaleDelay = 1.0f;
    float m_animCurrentStepScaleDuration = 0.2f;
    float m_animCurrentStepScaleValue = 1.075f;

protected:
    void OnDestroy() override;

private:
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    void CurrentLook();
    void ShowRewardIcon(int stepLevelIndex);
    void KillTweens();

    EMapStepState m_state = EMapStepState::locked;
    engine::Tween m_animation;
    engine::Tween m_breathing;
    Data::GameEventDataModel* GameEventDataModel = nullptr;  // when bound
    const Configs::GameEventConfig* GameEventConfig = nullptr;  // when bound
};

class MapController final : public engine::Component {
public:
    engine::Camera* MapCamera() const { return m_mapCamera.Get(); }
    const std::vector<engine::Handle<MapStepController>>& MapStepControllers() const { return m_mapStepControllers; }

    /// Every step's look from the event's progress; the progress since the last visit animated once;
    /// PrevStepIndex := CurrentLevelIndex, saved.
    void SetupSteps();

    static void Describe(engine::TypeBuilder<MapController>& t);

    engine::Handle<engine::Camera> m_mapCamera;
    std::vector<engine::Handle<MapStepController>> m_mapStepControllers;  ///< in level order

protected:
    /// The set-up runs when the map is first activated.
    void Start() override { SetupSteps(); }

private:
    const Configs::GameEventConfig* GameEventConfig = nullptr;  // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;     // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Map
