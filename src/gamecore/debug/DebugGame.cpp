/*
 * Connects the debug console's options and actions to the game's services. Describe registers them
 * against member functions, which pass each call on to an injected service and do nothing when
 * that service is missing. Init needs the injected user, because it subscribes to the profile's
 * level index; from there a change runs through Watch, which filters out repeats, to
 * OnPropertyChanged, which tells the listeners and the console. The level number, level id and
 * sub-level ids are all worked out from that same index on each read. The free function
 * CheckLevelsResources stands apart and needs only a config.
 */
#include "gamecore/debug/DebugGame.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DebugConsole.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/LevelsConfigAssets.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelLoader.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Debug {

namespace {
constexpr const char* kAds = "Ads";
constexpr const char* kUser = "User";
constexpr const char* kGame = "Game";
constexpr const char* kAnalytics = "Analytics";
}  // namespace

void DebugGame::Describe(engine::TypeBuilder<DebugGame>& t) {
    t.Name("Korvo.GameCore.Debug.DebugGame");
    t.Inject(&DebugGame::m_modulesController);
    t.Inject(&DebugGame::m_levelResult);
    t.Inject(&DebugGame::m_ads);
    t.Inject(&DebugGame::m_analytics);
    t.Inject(&DebugGame::m_gameCoreConfig);
    t.Inject(&DebugGame::m_user);
    // The level loader and the console are optional, so the container also works without them;
    // ReloadLevel then returns early and OnPropertyChanged only reaches its own listeners.
    t.InjectOptional(&DebugGame::m_levelLoader);
    t.InjectOptional(&DebugGame::m_console);
    t.Init(&DebugGame::Init);

    t.Option("IsSkipRewardedVideo", &DebugGame::IsSkipRewardedVideo, &DebugGame::SetIsSkipRewardedVideo).Category(kAds);
    t.Option("IsSkipInterstitial", &DebugGame::IsSkipInterstitial, &DebugGame::SetIsSkipInterstitial).Category(kAds);
    t.Option("CoinsCount", &DebugGame::CoinsCount, &DebugGame::SetCoinsCount).Category(kUser);
    t.Option("LevelNumber", &DebugGame::LevelNumber, &DebugGame::SetLevelNumber).Category(kGame);
    // LevelId and SubLevelIds are registered with a getter alone, because they follow from the
    // level number and have no value of their own to write.
    t.Option("LevelId", &DebugGame::LevelId).Category(kGame);
    t.Option("SubLevelIds", &DebugGame::SubLevelIds).Category(kGame);
    t.Action("ShowRewardedVideo", &DebugGame::ShowRewardedVideo).Category(kAds);
    t.Action("DisplayBanner", &DebugGame::DisplayBanner).Category(kAds);
    t.Action("HideBanner", &DebugGame::HideBanner).Category(kAds);
    t.Action("ShowInterstitial", &DebugGame::ShowInterstitial).Category(kAds);
    t.Action("ClearInterstitialTimer", &DebugGame::ClearInterstitialTimer).Category(kAds);
    t.Action("TestEvent", &DebugGame::TestEvent).Category(kAnalytics);
    t.Action("CompleteLevel", &DebugGame::CompleteLevel).Category(kGame);
    t.Action("FailLevel", &DebugGame::FailLevel).Category(kGame);
    t.Action("RestartLevel", &DebugGame::RestartLevel).Category(kGame);
    t.Action("ReloadLevel", &DebugGame::ReloadLevel).Category(kGame);
    t.Action("FortuneWheelModule", &DebugGame::FortuneWheelModule).Category(kGame);
    t.Action("BonusProgressGiftModule", &DebugGame::BonusProgressGiftModule).Category(kGame);
    t.Action("GiftsModule", &DebugGame::GiftsModule).Category(kGame);
    t.Action("UserSave", &DebugGame::UserSave).Category(kGame);
    t.Action("CheckLevelsResources", &DebugGame::CheckLevelsResources).Category(kGame);
}

// The subscription's callback holds a plain pointer to this object, so it is ended here before the
// members go. The console knows the container by the same pointer and has to forget it too.
DebugGame::~DebugGame() {
    m_watch.Dispose();
    if (m_console) m_console->RemoveOptionContainer(this);
}

void DebugGame::Init() {
    if (!m_user || !m_user->Data()) return;
    // The level index changes from many places; every change (and the first value) is announced.
    m_watch = m_user->Data()->CurrentLevelIndex().Subscribe([this](const int&) { Watch(); });
}

// The last number starts at 0 and index 0 gives number 1, so the first call for a new player still
// announces. Setting the index to the value it already has announces nothing. The number is stored
// before the announcement, so a listener that causes another Watch call for the same number does
// not start a loop.
void DebugGame::Watch() {
    const int number = LevelNumber();
    if (number == m_lastLevelNumberValue) return;
    m_lastLevelNumberValue = number;
    OnPropertyChanged("LevelNumber");
    OnPropertyChanged("LevelId");
}

void DebugGame::OnPropertyChanged(const std::string& name) {
    PropertyChanged.Invoke(name);
    if (m_console) m_console->OnPropertyChanged(this, name);
}

// The ads service holds both skip switches; without it they read false and a write is dropped.
bool DebugGame::IsSkipRewardedVideo() const { return m_ads && m_ads->IsSkipRewardedVideo(); }
void DebugGame::SetIsSkipRewardedVideo(bool value) {
    if (m_ads) m_ads->SetIsSkipRewardedVideo(value);
}
bool DebugGame::IsSkipInterstitial() const { return m_ads && m_ads->IsSkipInterstitial(); }
void DebugGame::SetIsSkipInterstitial(bool value) {
    if (m_ads) m_ads->SetIsSkipInterstitial(value);
}

double DebugGame::CoinsCount() const { return m_user ? m_user->CoinsCount() : 0.0; }
void DebugGame::SetCoinsCount(double value) {
    if (!m_user) return;
    m_user->SetCoinsCount(value);
    m_user->Save();
}

// Index 0 reads as level 1, and 0 stands for a profile that is not there.
int DebugGame::LevelNumber() const {
    const auto* profile = m_user ? m_user->Data() : nullptr;
    return profile ? profile->CurrentLevelIndex().Value() + 1 : 0;
}
// Writing 5 stores index 4, and writing 0 or -3 stores index 0. The subscription made in Init then
// announces the change, so nothing is announced from here.
void DebugGame::SetLevelNumber(int value) {
    auto* profile = m_user ? m_user->Data() : nullptr;
    // A number of 0 or less would be a negative index, which the level list reads as a caller's error.
    if (profile) profile->CurrentLevelIndex().SetValue(std::max(value - 1, 0));
}

std::string DebugGame::LevelId() const {
    const auto* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    return levels ? levels->GetLevelConfig(LevelNumber() - 1).LevelId : std::string();
}
// The separator goes in front of each id except the first, so the ids "a" and "b" give "a\n\rb"
// with nothing trailing. An entry without sub-levels gives an empty string.
std::string DebugGame::SubLevelIds() const {
    const auto* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    if (!levels) return {};
    std::string out;
    for (const std::string& id : levels->GetLevelConfig(LevelNumber() - 1).SubLevels) {
        if (!out.empty()) out += "\n\r";
        out += id;
    }
    return out;
}

void DebugGame::ShowRewardedVideo() {
    if (m_ads) m_ads->TryShowRewardedVideo(nullptr, nullptr, nullptr, "");
}
void DebugGame::DisplayBanner() {
    if (m_ads) m_ads->DisplayBanner();
}
void DebugGame::HideBanner() {
    if (m_ads) m_ads->HideBanner();
}
void DebugGame::ShowInterstitial() {
    if (m_ads) m_ads->ShowInterstitial("");
}
void DebugGame::ClearInterstitialTimer() {
    if (m_ads) m_ads->ClearInterstitialTimer();
}
void DebugGame::TestEvent() {
    if (m_analytics)
        m_analytics->CustomEvent("test_event", nullptr, Korvo::Core::Platform::Analytics::AnalyticsType::All, true);
}
// This and the next two actions call ILevelResult, the interface whose complete and restart events
// the game states subscribe to in BaseGameState::SubscribeHub.
void DebugGame::CompleteLevel() {
    if (m_levelResult) m_levelResult->OnLevelComplete();
}
void DebugGame::FailLevel() {
    if (m_levelResult) m_levelResult->OnLevelFail();
}
void DebugGame::RestartLevel() {
    if (m_levelResult) m_levelResult->OnLevelRestart();
}

// The sub-level is looked up from the saved indexes on every call, so a level number changed in
// the console takes effect here. Unlike UserExtension::GetTargetLevelId, an index outside the
// entry ends the call with the shown level left alone, and no first sub-level is put in its place.
void DebugGame::ReloadLevel() {
    Gameplay::LevelLoader* loader = m_levelLoader.Get();
    const auto* profile = m_user ? m_user->Data() : nullptr;
    const auto* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    if (!loader || !profile || !levels) return;
    const auto& subLevels = levels->GetLevelConfig(profile->CurrentLevelIndex().Value()).SubLevels;
    const int index = profile->CurrentSubLevel().Value();
    if (index < 0 || index >= static_cast<int>(subLevels.size())) return;
    const std::string id = subLevels[static_cast<std::size_t>(index)];
    // Only a different level is hidden first; if the wanted id is already on screen, it stays
    // there and Show is called for it directly.
    if (loader->IsLevelShowed() && loader->CurrentLevelId() != id) loader->TryHideCurrentLevel();
    loader->Show(id, nullptr, false);
}

// Modules are found by name, so the strings passed in by the callers must match the module names
// exactly.
void DebugGame::ShowModule(const char* name) {
    if (m_modulesController) m_modulesController->TryShowModule(name);
}
void DebugGame::FortuneWheelModule() { ShowModule("FortuneWheelModule"); }
void DebugGame::BonusProgressGiftModule() { ShowModule("BonusProgressGiftModule"); }
// No module carries this name, so this shows nothing.
void DebugGame::GiftsModule() { ShowModule("GiftsModule"); }

void DebugGame::UserSave() {
    if (m_user) m_user->Save();
}

// The namespace is needed because the member hides the free function of the same name. The
// returned text is dropped here, as the function has already logged it.
void DebugGame::CheckLevelsResources() { Debug::CheckLevelsResources(m_gameCoreConfig); }

// Errors are collected over the whole list before anything is logged, so one run names all the bad
// ids. An id used in several entries is checked, and reported, once per use.
std::string CheckLevelsResources(const Model::GameCoreConfig* config) {
    if (!config) {
        const std::string text = "ERROR: CustomDebugGame -> GameCoreConfig is NULL!";
        engine::log::Error(text);
        return text;
    }
    const Configs::LevelsConfig* levels = config->LevelsConfig();
    const Configs::LevelsConfigAssets* assets = config->LevelsConfigAssets();
    std::vector<std::string> errors;
    if (levels) {
        for (const Configs::LevelEntry& entry : levels->Levels) {
            for (const std::string& id : entry.SubLevels) {
                const std::string head = "<color=#ff00ff>" + id + "</color>";
                const int index = assets ? assets->IndexOf(id) : -1;
                // A missing content table gives -1 for each id, so every sub-level is reported as
                // not contained. This test has to come first: it keeps the next branch from
                // reading a null table or turning a negative index into a huge unsigned one.
                if (index < 0) {
                    errors.push_back(head + "[ec:levels does not contain this sublevel!]");
                } else if (static_cast<std::size_t>(index) >= assets->Levels.size() ||
                           !assets->Levels[static_cast<std::size_t>(index)].IsValid()) {
                    errors.push_back(head + "[ec:RuntimeKey Is not Valid]");
                }
            }
        }
    }
    if (errors.empty()) {
        engine::log::Info("<color=#00ff00>levels_config is GOOD!</color>");
        return {};
    }
    std::string joined;
    // The emptiness test looks at the text before the line is appended, so two errors x and y
    // become "x, y".
    for (const std::string& line : errors) joined += (joined.empty() ? "" : ", ") + line;
    const std::string text = "ERROR: CheckLevelsResources: errorLevels=<color=#ffff00>[" + joined + "]</color>";
    engine::log::Error(text);
    return text;
}

}  // namespace Korvo::GameCore::Debug
