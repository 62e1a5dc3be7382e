#pragma once
// The ordinary fight sub-level. Until its run, meeting and result are in, the stage entry goes straight to the
// player's pose and weapon choice, and a result is handed to the base's result hand-over.
#include "levels/fight/FightLevelInfo.h"

namespace Mono::CustomLevels {

class CustomLevelInfo : public FightLevelInfo {
public:
    int AddedLevelCoins() const override { return 0; }

    static void Describe(engine::TypeBuilder<CustomLevelInfo>& t);

protected:
    void ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<Mono::Person::PersonBase*> persons) override;
    void StartPersonsReposition() override;
};

}  // namespace Mono::CustomLevels
