#pragma once
// The fighters' test scene (tests/data/duel): two armed fighters run at each other on "OnPush" and
// their weapons decide who dies. DuelLevel stands in for the fight level and its fight sequence there, and
// DuelPlayer for the player's fighter (the real Player puts on the profile's skin, while the duel keeps the
// doll placed in the scene); the game's levels place neither.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "gameconfig/WeaponSet.h"
#include "fighters/person/IFightLevel.h"
#include "fighters/person/PersonBase.h"

namespace engine {
class AssetCatalogue;
}

namespace Fighters::Testing {

/// A fighter on the player's side.
class DuelPlayer final : public Mono::Person::PersonBase {
public:
    bool IsMe() const override { return true; }
    std::string Nickname() const override { return "you"; }

    static void Describe(engine::TypeBuilder<DuelPlayer>& t);
};

/// Sets the fighters up with their weapon sets, fires "OnPush" after m_pushDelay seconds, runs them at their
/// end points, and when they come within m_meetDistance of each other enters the fight state and has every
/// fighter prepare and use its weapons. Logs "Duel: '<fighter>' killed at frame <n>" for each kill.
class DuelLevel final : public engine::Component, public IFightLevel {
public:
    bool IsFightState() const override { return m_isFightState; }
    /// The frame of the first kill; -1 before it.
    std::int64_t KillFrame() const { return m_killFrame; }
    /// The fighters killed, in kill order (null once destroyed).
    const std::vector<engine::Handle<Mono::Person::PersonBase>>& Killed() const { return m_killed; }

    static void Describe(engine::TypeBuilder<DuelLevel>& t);

    std::vector<engine::Handle<Mono::Person::PersonBase>> m_fighters;
    std::vector<engine::Handle<engine::SceneObject>> m_endPoints;      ///< one per fighter
    std::vector<engine::AssetRef<Configs::WeaponSet>> m_weaponSets;  ///< one per fighter
    float m_pushDelay = 1.0f;      ///< seconds of game time from the start to "OnPush"
    float m_timeScale = 0.3f;      ///< the game's time scale for the whole scene
    float m_meetDistance = 1.6f;   ///< world units between two fighters at which the fight starts

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Push();
    void OnKilled(Mono::Person::PersonBase* person);

    engine::SignalBus* m_signalBus = nullptr;                              // injected
    engine::AssetCatalogue* m_catalogue = nullptr;                         // injected
    Mono::Person::PersonBase::GameDataModel* m_gameData = nullptr;         // injected when bound
    std::vector<std::shared_ptr<engine::AssetLoad<Configs::WeaponSet>>> m_loads;
    std::vector<engine::Handle<Mono::Person::PersonBase>> m_killed;
    engine::SignalToken m_onKilled;
    bool m_isPushed = false;
    bool m_isFightState = false;
    std::int64_t m_killFrame = -1;
};

}  // namespace Fighters::Testing
