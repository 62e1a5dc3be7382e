#pragma once
// Puts a rig's handles at the places of a stored pose, placed with a posed person (an enemy, a bonus figure,
// the game event's ghost) beside the weapon set it holds in that pose. DummyPositionStorageItem carries a
// storage across a model change.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "gameconfig/WeaponSet.h"
#include "fighters/pose/DummyPositionConfig.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Fighters {

class DummyController;
class IKController;

using RigHandle = engine::Handle<IKController>;
using DummyPositionConfigPtr = DummyPositionConfig*;

/// A storage's values, carried across a model change.
struct DummyPositionStorageItem {
    RigHandle IKController;
    engine::Handle<engine::Component> Enemy;  ///< the person, as its component
    Configs::WeaponSet* WeaponSet = nullptr;
    DummyPositionConfigPtr DummyPositionConfig = nullptr;
    /// RotationEulerOffset of every AvatarIKDummy under the person, in hierarchy order.
    std::vector<engine::Vec3> AvatarIKRotationEulerOffsets;
};

class DummyPositionStorage final : public engine::Component {
public:
    /// The set given in code (SetWeaponSet, a carried item), else the one the template references; null when none.
    Configs::WeaponSet* WeaponSet() const;
    void SetWeaponSet(Configs::WeaponSet* set) { m_weaponSetOverride = set; }
    /// The config set in code, else the one the template references (once loaded); null when none.
    DummyPositionConfig* GetDummyPositionConfig() const;
    void SetDummyPositionConfig(DummyPositionConfig* config) { m_config = config; }
    IKController* Rig() const { return m_ikController.Get(); }
    void SetRig(IKController* rig);
    engine::Component* Enemy() const { return m_enemy.Get(); }
    void SetEnemy(engine::Component* enemy) { m_enemy = engine::Handle<engine::Component>(enemy); }
    int Index = -1;

    /// Places every handle named in the config at its stored local position, then shifts it by the offset; acts
    /// only when the config has exactly as many items as the rig has handles (at least one).
    void SetDummyToSaveLocalPositions();
    void SetDummyPositionStorageItem(const DummyPositionStorageItem& item);
    const DummyPositionConfig::DummyControllerPositionItem* GetDummyControllerPosition(const DummyController& handle) const;

    // Authoring names of the saved assets.
    /// The current level's component from the game data, else the first level-kind component above this one.
    engine::Component* GetAbstractLevelInfo() const;
    /// The level's object name without "(Clone)", trimmed; "ERROR" without a level.
    std::string GetLevelId() const;
    /// The person's index in the level's enemy list; -1 outside a fight level (a level without an enemy list)
    /// or without a person.
    int GetEnemyIndex() const;
    /// The index of this storage's wall among the walls of the wall list above it; -1 without one.
    int GetWallIndex() const;
    static std::string GetDummyPositionConfigPath(const std::string& levelId, int enemyIndex);
    static std::string GetBonusDummyPositionConfigPath(const std::string& levelId, int wallIndex);
    static std::string GetGameEventDummyPositionConfigPath(const std::string& levelId);

    static void Describe(engine::TypeBuilder<DummyPositionStorage>& t);

    engine::Handle<IKController> m_ikController;
    engine::Handle<engine::Component> m_enemy;
    engine::AssetRef<DummyPositionConfig> m_dummyPositionConfig;
    engine::Vec3 m_dummyPositionOffset{0.0f};  ///< world shift added to every posed handle
    engine::AssetRef<Configs::WeaponSet> m_weaponSet;  ///< the set the person holds in this pose

private:
    Configs::WeaponSet* m_weaponSetOverride = nullptr;  // config assets live for the run
    DummyPositionConfig* m_config = nullptr;
    Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_dataModel = nullptr;  // injected if bound
};

}  // namespace Fighters
