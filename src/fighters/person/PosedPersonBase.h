#pragma once
// A fighter the pose rig addresses (the player's and the enemies): the answers of IPlayerInfo they share.
#include "engine/core/Math.h"
#include "fighters/person/PersonBase.h"
#include "fighters/pose/IPlayerInfo.h"

namespace Mono::Person {

class PosedPersonBase : public PersonBase, public Fighters::IPlayerInfo {
public:
    bool IsLanding() const override { return PersonBase::IsLanding(); }
    bool NeedStartPose() const override { return m_needStartPose; }
    void SetNeedStartPose(bool value) override { m_needStartPose = value; }
    engine::Quat ChestRotation() const override { return PersonBase::ChestRotation(); }
    /// The model's world position; the fighter's own without a model.
    engine::Vec3 PersonMeshPosition() const override;

protected:
    bool m_needStartPose = true;  ///< the rig plays its start pose once ready
};

}  // namespace Mono::Person
