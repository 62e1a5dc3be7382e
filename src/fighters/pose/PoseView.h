#pragma once
// A developer's stand-in for the posed person in a scene of its own (the pose view): it gives a model's rig a
// person, hands the rig to a touch driver with its finger listeners on, and puts every handle in pose state with
// its clamp set up around the model, as the fight level does once a weapon set is chosen. The game's fighters
// do this themselves; nothing in the game places this component.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "fighters/pose/IPlayerInfo.h"

namespace Fighters {

class DummyManager;
class IKController;

class PoseView final : public engine::Component, public IPlayerInfo {
public:
    bool IsLanding() const override { return false; }
    bool NeedStartPose() const override { return false; }
    void SetNeedStartPose(bool) override {}
    engine::Quat ChestRotation() const override { return m_chestRotation; }
    engine::Vec3 PersonMeshPosition() const override;
    /// Not the player's fighter: the view puts the handles in pose state itself, without the game signals.
    bool IsPlayer() const override { return false; }
    /// True once the handles are ready and the driver listens.
    bool IsReady() const { return m_ready; }

    static void Describe(engine::TypeBuilder<PoseView>& t);

    engine::Handle<IKController> m_rig;
    engine::Handle<DummyManager> m_dummyManager;
    engine::Quat m_chestRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the model's facing, world
    bool m_followByBone = true;  ///< unselected limb handles sit on their bones
    /// A small ball drawn on every handle that can be dragged; none without a material.
    std::shared_ptr<engine::Material> m_markerMaterial;
    float m_markerSize = 0.09f;  ///< world units across

protected:
    void Start() override;

private:
    engine::Routine Prepare();
    void AddMarkers();
    bool m_ready = false;
};

}  // namespace Fighters
