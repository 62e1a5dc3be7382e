#pragma once
// The ordinary fight sub-level: the enemies walk in, show their poses one by one, and the player poses, pushes
// and fights them. The result camera tells it from the other fight levels.
#include "levels/fight/WardrobeLevelInfo.h"

namespace Mono::CustomLevels {

class CustomLevelInfo : public WardrobeLevelInfo {
public:
    static void Describe(engine::TypeBuilder<CustomLevelInfo>& t);

protected:
    void ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<Mono::Person::PersonBase*> persons) override;
    void StartPersonsReposition() override;
};

}  // namespace Mono::CustomLevels
