/*
 * Applies a stored pose to a rig's handles and works out the asset path under which such a pose is
 * saved. The config and the weapon set each have two sources, a pointer set in code and a template
 * asset, and the getters prefer the pointer. Posing reads the config through that getter and
 * matches handles to items by object name. The level lookup feeds both the level id and the enemy
 * index, which a caller passes to the static path builders.
 */
#include "fighters/pose/DummyPositionStorage.h"

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/IPosedFigureLists.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Fighters {

namespace {
constexpr const char* kLevelKind = "Mono.CustomLevels.AbstractCustomLevelInfo";

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // An empty or all-whitespace string ends here; substr would throw if given npos as its start.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

void DummyPositionStorage::Describe(engine::TypeBuilder<DummyPositionStorage>& t) {
    t.Name("Fighters.DummyPositionStorage").Base<engine::Component>();
    t.Field("m_ikController", &DummyPositionStorage::m_ikController);
    t.Field("m_enemy", &DummyPositionStorage::m_enemy);
    t.Field("m_dummyPositionConfig", &DummyPositionStorage::m_dummyPositionConfig);
    t.Field("m_dummyPositionOffset", &DummyPositionStorage::m_dummyPositionOffset);
    t.Field("m_weaponSet", &DummyPositionStorage::m_weaponSet);
    t.InjectOptional(&DummyPositionStorage::m_dataModel);
}

DummyPositionConfig* DummyPositionStorage::GetDummyPositionConfig() const {
    // Setting the code pointer back to null brings the template's asset back into effect.
    return m_config ? m_config : m_dummyPositionConfig.Get();
}

Configs::WeaponSet* DummyPositionStorage::WeaponSet() const {
    return m_weaponSetOverride ? m_weaponSetOverride : m_weaponSet.Get();
}

void DummyPositionStorage::SetRig(IKController* rig) { m_ikController = engine::Handle<IKController>(rig); }

void DummyPositionStorage::SetDummyToSaveLocalPositions() {
    const DummyPositionConfig* config = GetDummyPositionConfig();
    IKController* rig = Rig();
    if (!config || !rig) return;
    const std::vector<DummyController*> handles = rig->DummyControllers();
    const auto& items = config->DummyControllerPositions();
    // The count is compared with the rig's full list, dead entries included, while the loop below
    // visits live handles only. With 7 entries of which one is dead, a 7-item config still applies
    // and places at most 6 handles.
    if (items.empty() || items.size() != rig->m_controllers.size()) return;
    for (DummyController* handle : handles) {
        const auto* item = config->GetDummyControllerPosition(handle->Object().Name());
        if (!item) continue;
        engine::Transform& t = handle->GetTransform();
        t.SetLocalPosition(item->Position);
        // The offset is in world space, so it is added after the local position is set and read
        // back as a world position. Setting the local position afresh each time keeps the offset
        // from adding up over repeated calls.
        t.SetPosition(t.Position() + m_dummyPositionOffset);
    }
}

void DummyPositionStorage::SetDummyPositionStorageItem(const DummyPositionStorageItem& item) {
    m_ikController = item.IKController;
    m_enemy = item.Enemy;
    // Both pointers are overwritten even when the item holds null, which makes the getters fall
    // back to the template's assets. The position offset and Index stay as they were.
    m_weaponSetOverride = item.WeaponSet;
    m_config = item.DummyPositionConfig;
    engine::Component* person = item.Enemy.Get();
    if (!person) return;
    const std::vector<AvatarIKDummy*> handles = person->Object().GetComponentsInChildren<AvatarIKDummy>(true);
    // Offsets pair with handles by position, so the shorter list decides: 3 offsets for 4 handles
    // set the first 3 and leave the last alone.
    const std::size_t n = std::min(item.AvatarIKRotationEulerOffsets.size(), handles.size());
    for (std::size_t i = 0; i < n; ++i) handles[i]->SetRotationEulerOffset(item.AvatarIKRotationEulerOffsets[i]);
}

const DummyPositionConfig::DummyControllerPositionItem* DummyPositionStorage::GetDummyControllerPosition(
    const DummyController& handle) const {
    const DummyPositionConfig* config = GetDummyPositionConfig();
    return config ? config->GetDummyControllerPosition(handle.Object().Name()) : nullptr;
}

engine::Component* DummyPositionStorage::GetAbstractLevelInfo() const {
    if (m_dataModel)
        if (engine::Component* level = m_dataModel->AbstractCustomLevelInfoComponent()) return level;
    const engine::TypeInfo* kind = engine::TypeRegistry::Instance().Find(kLevelKind);
    if (!kind) return nullptr;
    // The walk starts at this storage's own object and goes up, so the nearest match wins.
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent())
        for (engine::Component* c : t->Object().Components())
            if (c->Type() && c->Type()->IsA(*kind)) return c;
    return nullptr;
}

std::string DummyPositionStorage::GetLevelId() const {
    engine::Component* level = GetAbstractLevelInfo();
    if (!level) return "ERROR";
    std::string name = level->Object().Name();
    // The 7 is the length of "(Clone)", and the loop removes repeated marks too. "Level_3 (Clone)"
    // becomes "Level_3 " and the trim then drops the trailing space.
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    return Trim(name);
}

int DummyPositionStorage::GetEnemyIndex() const {
    const auto* enemies = dynamic_cast<const IEnemyList*>(GetAbstractLevelInfo());
    const engine::Component* person = m_enemy.Get();
    return enemies && person ? enemies->IndexOfEnemy(*person) : -1;
}

int DummyPositionStorage::GetWallIndex() const {
    const IWallList* walls = Object().GetComponentInParent<IWallList>(true);
    return walls ? walls->IndexOfWallHolding(GetTransform()) : -1;
}

std::string DummyPositionStorage::GetDummyPositionConfigPath(const std::string& levelId, int enemyIndex) {
    // Level id "Level_3" and index 2 give a file named dpc_Level_3_enemy_2.asset. An index of -1
    // is formatted like any other number, so check it before using the path.
    return engine::Format("Assets/ProjectAssets/Content/Configs/DummyPositionConfigs/dpc_{0}_enemy_{1}.asset", levelId,
                          enemyIndex);
}

std::string DummyPositionStorage::GetBonusDummyPositionConfigPath(const std::string& levelId, int wallIndex) {
    // Here the number after "enemy" is the wall index.
    return engine::Format(
        "Assets/ProjectAssets/Content/Configs/DummyPositionConfigs/BonusLevels/dpc_{0}_enemy_{1}.asset", levelId,
        wallIndex);
}

std::string DummyPositionStorage::GetGameEventDummyPositionConfigPath(const std::string& levelId) {
    return "Assets/ProjectAssets/Content/Configs/DummyPositionConfigs/GameEventLevels/dpc_" + levelId +
           "_projection.asset";
}

}  // namespace Fighters
