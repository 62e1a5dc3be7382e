#pragma once
// The saved record of the player's profile: inventory, equipped entries, level progress, attempts and the
// sound and haptics switches, plus a bonus-time window that nothing in this game starts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/storage/TimeSpan.h"
#include "modules/model/item/IItem.h"

namespace engine {
class Runtime;
}

namespace Modules::Core::Modules::Scripts::Model::User {

/// Saved members, fields first, then properties: "CurrentTimeBonus", "CurrentLevelNumber", "AttemptsLevel",
/// "AttemptsCount", "Id" (left out while null), "PlayTime", "FirstBonusTimeReceived", "SoundEnabled",
/// "VibrationEnabled", then "IsBonusTimeActive", "CurrentLevelIndex", "CurrentSubLevel", "Items",
/// "EquippedItems" and "FailsCount". The bonus timer's subscription is not saved.
class UserModel {
public:
    /// A bonus-time window.
    struct BonusTime {
        float AddPercentes = 0.0f;  ///< the bonus in percent above 100
        std::int64_t EndTime = 0;   ///< the end as UTC ticks (100 ns since year 1)

        static void Describe(engine::TypeBuilder<BonusTime>& t);
    };

    UserModel() = default;
    /// Ends the bonus timer, so it never calls into a record that a load has replaced.
    ~UserModel();
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    int CurrentLevelNumber = 1;  ///< the level number shown to the player (1-based)
    int AttemptsLevel = -1;      ///< the level index that AttemptsCount counts for
    int AttemptsCount = 0;       ///< attempts at level AttemptsLevel
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool FirstBonusTimeReceived = false;
    bool SoundEnabled = true;      ///< sound switch of the settings panel
    bool VibrationEnabled = true;  ///< haptics switch of the settings panel

    const BonusTime& CurrentTimeBonus() const { return m_currentTimeBonus; }
    /// Whether the bonus time runs now; recomputed after each load.
    const engine::BoolReactiveProperty& IsBonusTimeActive() const { return m_isBonusTimeActive; }
    /// Index of the current level in the level list (0-based).
    engine::IntReactiveProperty& CurrentLevelIndex() { return m_currentLevelIndex; }
    const engine::IntReactiveProperty& CurrentLevelIndex() const { return m_currentLevelIndex; }
    /// Index of the current sub-level within the level.
    engine::IntReactiveProperty& CurrentSubLevel() { return m_currentSubLevel; }
    const engine::IntReactiveProperty& CurrentSubLevel() const { return m_currentSubLevel; }
    /// The inventory; each saved entry carries its "$type".
    std::vector<std::shared_ptr<Item::IItem>>& Items() { return m_items; }
    const std::vector<std::shared_ptr<Item::IItem>>& Items() const { return m_items; }
    /// The equipped entries; after a load they are objects of their own, matched to the inventory by Id.
    std::vector<std::shared_ptr<Item::IItem>>& EquippedItems() { return m_equippedItems; }
    const std::vector<std::shared_ptr<Item::IItem>>& EquippedItems() const { return m_equippedItems; }
    /// Saved, never read back; nothing changes it.
    int FailsCount() const { return m_failsCount; }

    /// Starts a bonus window of `durationSeconds` from now (UTC) adding `multiplierPercents` - 100 percent, then
    /// refreshes IsBonusTimeActive and starts the one-second watcher.
    void SetBonusTime(float multiplierPercents, float durationSeconds);
    /// True while EndTime lies after now (UTC).
    bool GetIsBonusTimeActive() const;
    /// EndTime minus now while active, else zero.
    framework::TimeSpan GetBonusTimeLeft() const;
    /// AddPercentes x t / 100 + t while active, else t.
    float GetTotalBonusTime(float t) const;
    /// AddPercentes x t / 100 while active, else 0.
    float GetBonusTime(float t) const;
    /// AddPercentes / 100 + 1 while active, else 0.
    float GetBonusMultiplier() const;
    /// IsBonusTimeActive = GetIsBonusTimeActive(); ends the watcher when that is false.
    void RefreshBonusTimeActiveState();
    /// While the bonus runs: a timer that refreshes the state every second (first one second from now).
    void TryStartWaiter();
    /// The post-load steps: refresh, then TryStartWaiter. `runtime` runs the watcher (none: no watcher).
    void AfterLoad(engine::Runtime* runtime);

    static void Describe(engine::TypeBuilder<UserModel>& t);

private:
    BonusTime m_currentTimeBonus;
    engine::BoolReactiveProperty m_isBonusTimeActive{false};
    engine::IntReactiveProperty m_currentLevelIndex{0};
    engine::IntReactiveProperty m_currentSubLevel{0};
    std::vector<std::shared_ptr<Item::IItem>> m_items;
    std::vector<std::shared_ptr<Item::IItem>> m_equippedItems;
    int m_failsCount = 0;

    engine::Disposable m_activeBonusWaiter;
    engine::Runtime* m_runtime = nullptr;
};

}  // namespace Modules::Core::Modules::Scripts::Model::User
