#pragma once
// A fight-family test level with nothing of its own but its floor and its lighting scene: the level base's
// initialize steps, its slow motion and its result hand-over, driven by script commands:
//   level-result win|lose [DELAY]   the shown level accepts that result (after DELAY seconds of game time)
//   slow-motion SCALE SECONDS       the shown level tweens the global time scale to SCALE
//   assert-time-scale VALUE         fails unless the global time scale is VALUE and the fixed step in proportion
#include "engine/core/TypeRegistry.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Levels::Testing {

class LightingLevelStand final : public Mono::CustomLevels::AbstractCustomLevelInfo {
public:
    static void Describe(engine::TypeBuilder<LightingLevelStand>& t);

protected:
    void PreInitialize() override;
};

void RegisterLevelStandScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Levels::Testing
