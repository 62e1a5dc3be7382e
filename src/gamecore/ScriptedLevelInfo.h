#pragma once
// A level object without gameplay that wins or loses when told (the script commands level-win and
// level-lose): it lets the game flow (and, through a class derived from it, any flow that plays levels) run on
// test content before the fight levels exist. Like a fight level it
// opens the transition curtain when shown and fills its share of the result data: the title's win flag, the
// coins its win earns and, when it has stars, the star row.
#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/levels/LevelInfo.h"

namespace Korvo::Core::UI {
class UIManager;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}

namespace Korvo::GameCore::Gameplay {

class ScriptedLevelInfo : public LevelInfo {
public:
    /// Reports the sub-level won (ILevelResult::OnLevelComplete). False when the level is not shown.
    bool Win();
    /// Reports the sub-level lost (ILevelResult::OnLevelFail). False when the level is not shown.
    bool Lose();

    void Initialize(LevelConfig* config) override;
    void DeInitialize() override;
    bool IsInitialized() const { return m_initialized; }

    static void Describe(engine::TypeBuilder<ScriptedLevelInfo>& t);

protected:
    /// Hands the result to the machine that plays the level: the game flow's hub. False when it cannot.
    virtual bool Report(bool win);

private:
    void OnSessionArgsFill(const SessionArgsPtr& args);

    double m_coins = 0.0;   ///< coins a won level earns (the result's coin profit)
    int m_allStars = 0;     ///< stars of the result's star row; 0 adds no row
    int m_activeStars = 0;  ///< of which a won level lights this many

    Interfaces::ILevelResult* m_levelResult = nullptr;  // injected
    engine::SignalBus* m_signals = nullptr;              // optional
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;  // optional
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameData = nullptr;  // optional
    engine::SignalToken m_sessionArgsToken;
    bool m_initialized = false;
    bool m_isWin = false;
};

}  // namespace Korvo::GameCore::Gameplay
