/*
 * Passes a win or a loss on to the injected level result, but only between Initialize and
 * DeInitialize. Outside that span, or with no level result injected, Win and Lose report nothing
 * and return false.
 */
#include "gamecore/levels/ScriptedLevelInfo.h"

#include "gamecore/interfaces/GameFlowInterfaces.h"

namespace Korvo::GameCore::Gameplay {

void ScriptedLevelInfo::Describe(engine::TypeBuilder<ScriptedLevelInfo>& t) {
    t.Name("Korvo.GameCore.Gameplay.ScriptedLevelInfo").Base<LevelInfo>();
    t.Inject(&ScriptedLevelInfo::m_levelResult);
}

void ScriptedLevelInfo::Initialize(LevelConfig* config) {
    LevelInfo::Initialize(config);
    // The flag does not depend on the config, so a template level with a null config counts as
    // initialized too.
    m_initialized = true;
}

void ScriptedLevelInfo::DeInitialize() {
    m_initialized = false;
    LevelInfo::DeInitialize();
}

bool ScriptedLevelInfo::Win() {
    if (!m_initialized || !m_levelResult) return false;
    m_levelResult->OnLevelComplete();
    return true;
}

bool ScriptedLevelInfo::Lose() {
    if (!m_initialized || !m_levelResult) return false;
    m_levelResult->OnLevelFail();
    return true;
}

}  // namespace Korvo::GameCore::Gameplay
