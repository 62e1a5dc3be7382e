#pragma once
// The ordinary fight sub-level: the whole road of one fight. Once the game flow's sub-level state lets it begin,
// the fighters walk from the menu stand to their spots while each enemy in turn blends into the pose it fights
// in; then the player poses the doll and picks a weapon set. "OnPush" sends the fighters running along their
// paths; when the player comes within GameConfig::RunAnimMinDistance of the first enemy (or of its end point in
// a level without enemies) time slows down, the fighters take their poses back and use their weapons. The first
// deciding kill, or the player's run end, gives the result: the winners dance (or jump off a tilted platform)
// and the result goes to the base's hand-over. Waits count game time, so they stretch during the slow motion.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "levels/fight/WardrobeLevelInfo.h"

namespace Mono::CustomLevels {

/// A run path: the anchors' world positions in array order, read when the push starts.
class PathPoints final : public engine::Component {
public:
    const std::vector<engine::Handle<engine::SceneObject>>& PathPointAnchors() const { return m_pathPointAnchors; }
    /// The live anchors' world positions; gone anchors are left out.
    std::vector<engine::Vec3> Positions() const;

    static void Describe(engine::TypeBuilder<PathPoints>& t);

    std::vector<engine::Handle<engine::SceneObject>> m_pathPointAnchors;
};

class CustomLevelInfo : public WardrobeLevelInfo {
public:
    CustomLevelInfo();

    /// GameConfig::NumberCoinsForCompletedLevel (100 without a config).
    int AddedLevelCoins() const override;

    /// The meeting rule: the squared distance strictly below the squared minimum distance.
    static bool IsMeetingDistance(const engine::Vec3& a, const engine::Vec3& b, float minDistance);
    /// The jump offset of each winner on a tilted platform: an enemy at position i jumps with the run offset of
    /// the person at position n - 1 - i, the player with 0.
    static std::vector<float> WinnerJumpOffsets(const std::vector<Mono::Person::PersonBase*>& persons);

    static void Describe(engine::TypeBuilder<CustomLevelInfo>& t);

    float m_personRepositionSpeed = 1.0f;  ///< walk blend factor per second
    engine::Handle<PathPoints> m_userPathPoints;
    engine::Handle<PathPoints> m_enemyPathPoints;

protected:
    void Update() override;

    void StartPersonsReposition() override;
    void OnPush(int empty) override;
    void ShowLevelResult(bool isWin, float delay1, float delay2, std::vector<Mono::Person::PersonBase*> persons) override;
    virtual void SwitchToEnemyPoseState();

    /// The walk of one frame of `deltaTime` seconds.
    void UpdateWalk(float deltaTime);
    /// The walk ends when the first fighter arrives (false: this level) or only once all have (true).
    virtual bool WalkEndsWhenAllArrived() const { return false; }
    /// The last enemy has shown its pose: the player's pose and the game panel.
    virtual void OnEnemyPosesShown();
    /// Called on every movement step of the player's run.
    void CheckRunnersMeeting();
    void OnPlayerRunEnd();
    void OnEnemyRunEnd(Mono::Person::Enemy::Enemy* enemy);

private:
    void OnEnemyPoseChanged();
    void StartRun();
    void RunResultFinish(bool isWin, float delay2);
    float RunIkOutDuration() const;
    float RunIkInDuration() const;
    engine::Ease RunIkOutEase() const;
    engine::Ease RunIkInEase() const;

    float m_meetingThreshold = 16.0f;  // squared
    std::vector<engine::Vec3> m_userPath;
    std::vector<engine::Vec3> m_enemyPath;
};

}  // namespace Mono::CustomLevels
