#pragma once
// A level object without gameplay that wins or loses when told (the script commands level-win and
// level-lose): it lets the game flow run on test content before the fight levels exist.
#include "gamecore/levels/LevelInfo.h"

namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}

namespace Korvo::GameCore::Gameplay {

class ScriptedLevelInfo final : public LevelInfo {
public:
    /// Reports the sub-level won (ILevelResult::OnLevelComplete). False when the level is not shown.
    bool Win();
    /// Reports the sub-level lost (ILevelResult::OnLevelFail). False when the level is not shown.
    bool Lose();

    void Initialize(LevelConfig* config) override;
    void DeInitialize() override;
    bool IsInitialized() const { return m_initialized; }

    static void Describe(engine::TypeBuilder<ScriptedLevelInfo>& t);

private:
    Interfaces::ILevelResult* m_levelResult = nullptr;  // injected
    bool m_initialized = false;
};

}  // namespace Korvo::GameCore::Gameplay
