#pragma once
// The bonus level's shot under the menu: follows and looks at the last active enemy (a frozen figure).
#include "levels/base/BaseCameraState.h"

namespace Mono::CameraStates::Bonus {

class BonusMenuCamera final : public BaseCameraState {
public:
    /// Base Init; with a fight level that has active enemies, the camera follows and looks at the last one.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    static void Describe(engine::TypeBuilder<BonusMenuCamera>& t);
};

}  // namespace Mono::CameraStates::Bonus
