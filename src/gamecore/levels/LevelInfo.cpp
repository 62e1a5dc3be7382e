/*
 * Keeps the config pointer from Initialize until DeInitialize; the pointer is borrowed, so hiding
 * drops it and deletes nothing.
 */
#include "gamecore/levels/LevelInfo.h"

namespace Korvo::GameCore::Gameplay {

void LevelInfo::Describe(engine::TypeBuilder<LevelInfo>& t) {
    t.Name("Korvo.GameCore.Gameplay.LevelInfo").Base<engine::Component>();
}

void LevelInfo::Initialize(LevelConfig* config) { m_baseLevelConfig = config; }

void LevelInfo::DeInitialize() { m_baseLevelConfig = nullptr; }

}  // namespace Korvo::GameCore::Gameplay
