#pragma once
// A 3D item that appears with an animation and flies along a curve to a point (a screen target seen through
// a camera). Nothing in the game starts one yet; the component is placed by content.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

class FlyItemToUI : public engine::Component {
public:
    /// Receives the item whose flight finished.
    using FinishedCallback = std::function<void(FlyItemToUI&)>;

    /// After `delay` seconds: sets "appearance_anim_speed" so the appearance clip lasts `duration` seconds and
    /// fires "show_item". Replaces an appearance still waiting.
    void ShowAppearanceAnimation(float delay, float duration);
    /// After `delay` seconds flies from where the item then is to `finishPosition` over `duration` seconds along
    /// a quadratic curve bent sideways by a random offset in flyOffsetPositions ((x, z) across, (y, w) along,
    /// relative to the camera's forward). Lands exactly on finishPosition, then calls onFinished. Replaces a
    /// flight still running (whose callback is then not called). A destroyed item still calls back once.
    void ShowFlyAnimation(const engine::SceneObject* camera, engine::Vec3 finishPosition,
                          engine::Vec4 flyOffsetPositions, float delay, float duration, FinishedCallback onFinished);

    engine::Vec3 StartPosition() const { return m_StartPosition; }
    engine::Vec3 OffsetPosition() const { return m_OffsetPosition; }
    engine::Vec3 FinishPosition() const { return m_FinishPosition; }

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<FlyItemToUI>& t);

private:
    engine::Routine Appearance(float delay, float duration);
    engine::Routine Flight(float delay, float duration);

    engine::Handle<engine::Animator> m_Animator;
    engine::RoutineHandle m_appearanceRoutine;
    engine::RoutineHandle m_flyRoutine;
    FinishedCallback OnPrevFinished;
    engine::Vec3 m_StartPosition{0.0f};
    engine::Vec3 m_OffsetPosition{0.0f};
    engine::Vec3 m_FinishPosition{0.0f};
};

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
