/*
 * Keeps the saved profile record and works out its bonus-time window from a stored end time and
 * the UTC clock. The bonus calculations ask the clock directly, while IsBonusTimeActive is a
 * cached flag that changes only on a refresh. SetBonusTime and AfterLoad both refresh that flag
 * and then try to start the watcher, in this order because TryStartWaiter reads the flag. The
 * watcher repeats the refresh each second until the window has passed.
 */
#include "modules/model/user/UserModel.h"

#include "engine/core/Log.h"
#include "engine/reactive/FrameStreams.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/StorageFieldTypes.h"

namespace Modules::Core::Modules::Scripts::Model::User {

void UserModel::BonusTime::Describe(engine::TypeBuilder<BonusTime>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.User.UserModel.BonusTime");
    t.Field("AddPercentes", &BonusTime::AddPercentes);
    t.Field("EndTime", &BonusTime::EndTime);
}

// These strings are the keys of the saved record, so a renamed member must keep its old string for
// existing profiles to load.
void UserModel::Describe(engine::TypeBuilder<UserModel>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.User.UserModel");
    t.Field("CurrentTimeBonus", &UserModel::m_currentTimeBonus);
    t.Property("IsBonusTimeActive", &UserModel::m_isBonusTimeActive);
    t.Field("CurrentLevelNumber", &UserModel::CurrentLevelNumber);
    t.Property("CurrentLevelIndex", &UserModel::m_currentLevelIndex);
    t.Property("CurrentSubLevel", &UserModel::m_currentSubLevel);
    t.Field("AttemptsLevel", &UserModel::AttemptsLevel);
    t.Field("AttemptsCount", &UserModel::AttemptsCount);
    t.Field("Id", &UserModel::Id);
    t.Field("PlayTime", &UserModel::PlayTime);
    t.Field("FirstBonusTimeReceived", &UserModel::FirstBonusTimeReceived);
    t.Field("SoundEnabled", &UserModel::SoundEnabled);
    t.Field("VibrationEnabled", &UserModel::VibrationEnabled);
    t.Property("Items", &UserModel::m_items);
    t.Property("EquippedItems", &UserModel::m_equippedItems);
    t.Property("FailsCount", &UserModel::m_failsCount);
}

UserModel::~UserModel() { m_activeBonusWaiter.Dispose(); }

void UserModel::SetBonusTime(float multiplierPercents, float durationSeconds) {
    FirstBonusTimeReceived = true;
    const framework::DateTime end =
        framework::DateTime::UtcNow() + framework::TimeSpan::FromSeconds(static_cast<double>(durationSeconds));
    // An absolute end time lets the window run on while the game is closed. A second call replaces
    // the running window and does not extend it.
    m_currentTimeBonus.EndTime = end.Ticks();
    // A multiplier of 150 is stored as 50. For t = 10, GetBonusTime then gives 50 x 10 / 100 = 5,
    // GetTotalBonusTime gives 15 and GetBonusMultiplier gives 1.5.
    m_currentTimeBonus.AddPercentes = multiplierPercents - 100.0f;
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

bool UserModel::GetIsBonusTimeActive() const {
    // The comparison is strict, so the default EndTime of 0 means no bonus.
    return m_currentTimeBonus.EndTime > framework::DateTime::UtcNow().Ticks();
}

framework::TimeSpan UserModel::GetBonusTimeLeft() const {
    if (!GetIsBonusTimeActive()) return framework::TimeSpan();
    return framework::TimeSpan(m_currentTimeBonus.EndTime - framework::DateTime::UtcNow().Ticks());
}

float UserModel::GetTotalBonusTime(float t) const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes * t / 100.0f + t : t;
}

float UserModel::GetBonusTime(float t) const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes * t / 100.0f : 0.0f;
}

float UserModel::GetBonusMultiplier() const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes / 100.0f + 1.0f : 0.0f;
}

void UserModel::RefreshBonusTimeActiveState() {
    m_isBonusTimeActive.SetValue(GetIsBonusTimeActive());
    // This can run inside the watcher's own tick, which is how the watcher ends itself. The flag
    // may therefore turn false up to about a second after EndTime.
    if (!m_isBonusTimeActive.Value()) m_activeBonusWaiter.Dispose();
}

void UserModel::TryStartWaiter() {
    if (!m_isBonusTimeActive.Value()) return;
    if (!m_activeBonusWaiter.IsDisposed()) return;  // one watcher is enough
    if (!m_runtime) {
        engine::log::Warning("UserModel: TryStartWaiter: no runtime to run the bonus-time watcher on.");
        return;
    }
    m_activeBonusWaiter =
        engine::Interval(*m_runtime, 1.0f).Subscribe([this](const std::int64_t&) { RefreshBonusTimeActiveState(); });
}

void UserModel::AfterLoad(engine::Runtime* runtime) {
    // Set first, since TryStartWaiter needs it. The refresh then overwrites the loaded flag, which
    // may still say true for a window that ran out between sessions.
    m_runtime = runtime;
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

}  // namespace Modules::Core::Modules::Scripts::Model::User
