#pragma once
// The bonus sub-level: the player's fighter runs once at a group of figures frozen in their stored poses and
// may knock them over for a fixed coin reward. It changes five steps of the fight level: the figures' set-up,
// the announcer at the sub-level start, the walk to the start point, the one run after the push (the figures
// stay where they are; the meeting is the first figure coming within RunAnimMinDistance), and the result
// sequence (no wardrobe finale, no "fight_finished"). A result is decided once.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "levels/fight/FightLevelInfo.h"

namespace Configs {
class GameConfig;
}
namespace Managers {
class CamerasManager;
}
namespace Mono::Person {
class PersonBase;
}

namespace Mono::CustomLevels {

class BonusLevelInfo final : public FightLevelInfo {
public:
    /// Seconds of the announcer at the sub-level start.
    static constexpr float kAnnouncerDuration = 2.0f;
    static constexpr const char* kAnnouncerPanel = "UI.Panels.BonusLevelAnnouncerPanel";

    /// True when the player is close enough to the target for the meeting: strictly below the distance.
    static bool IsMeeting(float sqrDistance, float runAnimMinDistance) {
        return sqrDistance < runAnimMinDistance * runAnimMinDistance;
    }
    /// The result when the run reaches its end undecided: a loss to the figures still standing, or a win
    /// when none is left.
    static bool IsWinAtPathEnd(std::size_t activeFigures) { return activeFigures == 0; }
    /// The jump offset of person i of n: the movement offset of person n-1-i for a figure, else 0.
    static float JumpOffsetFor(std::size_t i, const std::vector<float>& moveOffsets, bool isFigure);

    /// The fight level's initialize, then every figure in list order takes its stored pose, its model the
    /// trigger "pose", its rig the weight 1.
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    void DeInitialize() override;
    /// GameConfig's BonusNumberCoinsForCompletedLevel (100 without the tuning).
    int AddedLevelCoins() const override;
    /// The sub-level start state has been entered: the announcer for 2 s, then the fight level's way to the
    /// walk (StartPersonsReposition). Without a panel manager the walk starts at once.
    void OnSubLevelStart();
    /// The fight level's sub-level start comes here: the announcer first, as above.
    void OnSubLevelStart(Korvo::GameCore::Gameplay::States::BaseGameState& gameState) override;
    /// The walk of the player to its spawn point, the pose state, the weapon choice m_showWeaponPanelDelay s
    /// later; the camera "bonus_start" at once.
    void StartPersonsReposition() override;
    /// Only the first call acts; see the class comment.
    void ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<Mono::Person::PersonBase*> persons) override;

    bool IsFightState() const { return m_isFightState; }
    bool HasMet() const { return m_hasMet; }

    static void Describe(engine::TypeBuilder<BonusLevelInfo>& t);

    float m_showWeaponPanelDelay = 4.0f;      ///< seconds from the end of the walk to the weapon choice
    float m_playerRepositionDuration = 1.0f;  ///< seconds of the walk to the start point

protected:
    void OnPush(int empty) override;
    void OnPersonKilled(Mono::Person::PersonBase* personBase) override;
    /// After the announcer: the walk to the start point (the weapon choice then comes through the fight
    /// level's game panel).
    void CheckPrevSublevelIndex() { StartPersonsReposition(); }
    void SwitchToPlayerPoseState() override;

private:
    void OnRunStep();
    void OnRunComplete();
    void FinishResult(bool isWin, float delay2, const std::vector<engine::Handle<Mono::Person::PersonBase>>& persons);

    engine::Sequence m_sequence;
    bool m_isFightState = false;
    bool m_hasMet = false;
    Configs::GameConfig* m_gameConfig = nullptr;               // injected when bound
    engine::Handle<Managers::CamerasManager> m_camerasManager;  // injected when bound; not used by its own steps
};

}  // namespace Mono::CustomLevels
