#include "levels/fight/CustomLevelInfo.h"

#include "engine/core/TypeRegistry.h"

namespace Mono::CustomLevels {

void CustomLevelInfo::Describe(engine::TypeBuilder<CustomLevelInfo>& t) {
    t.Name("Mono.CustomLevels.CustomLevelInfo").Base<WardrobeLevelInfo>();
}

void CustomLevelInfo::StartPersonsReposition() {
    SwitchToPlayerPoseState();
    ShowGamePanel();
}

void CustomLevelInfo::ShowLevelResult(bool isWin, float delay1, float, std::vector<Mono::Person::PersonBase*>) {
    if (m_hasResult) return;
    m_hasResult = true;
    IsGameState().SetValue(isWin ? GameState::win : GameState::loss);
    AcceptResult(isWin, delay1);
}

}  // namespace Mono::CustomLevels
