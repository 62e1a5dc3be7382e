#pragma once
// The game's options of the in-game debug console: ads switches and shows, the coins, the level number and its
// ids, the level result calls, module shows, a save and a content check of the level list.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class DebugConsole;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::GameCore::Gameplay {
class LevelLoader;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}

namespace Korvo::GameCore::Debug {

class DebugGame {
public:
    DebugGame() = default;
    DebugGame(const DebugGame&) = delete;
    DebugGame& operator=(const DebugGame&) = delete;
    /// Ends the watcher and leaves the console.
    ~DebugGame();

    /// Raised with the name of the property that changed by other means ("LevelNumber", "LevelId").
    engine::ListenerList<const std::string&> PropertyChanged;

    bool IsSkipRewardedVideo() const;
    void SetIsSkipRewardedVideo(bool value);
    bool IsSkipInterstitial() const;
    void SetIsSkipInterstitial(bool value);
    /// The user's coins; writing saves the user at once.
    double CoinsCount() const;
    void SetCoinsCount(double value);
    /// CurrentLevelIndex + 1; writing sets the index to value - 1 (never below 0) and saves nothing.
    int LevelNumber() const;
    void SetLevelNumber(int value);
    /// The level entry for CurrentLevelIndex: its id, and its sub-level ids joined by "\n\r".
    std::string LevelId() const;
    std::string SubLevelIds() const;

    void ShowRewardedVideo();
    void DisplayBanner();
    void HideBanner();
    void ShowInterstitial();
    void ClearInterstitialTimer();
    void TestEvent();
    void CompleteLevel();
    void FailLevel();
    void RestartLevel();
    /// Shows the current sub-level again: hides a different one that is shown, then shows it (not reshown when it
    /// is the one shown).
    void ReloadLevel();
    void FortuneWheelModule();
    void BonusProgressGiftModule();
    void GiftsModule();
    void UserSave();
    /// Checks every sub-level of the level list against the content table; logs one error naming each bad id, or
    /// "levels_config is GOOD!".
    void CheckLevelsResources();

    /// Announces "LevelNumber" and "LevelId" whenever the level number changed since the last announcement.
    void Watch();

    static void Describe(engine::TypeBuilder<DebugGame>& t);

private:
    void Init();
    void OnPropertyChanged(const std::string& name);
    void ShowModule(const char* name);

    int m_lastLevelNumberValue = 0;
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    Gameplay::Interfaces::ILevelResult* m_levelResult = nullptr;                                      // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;                                         // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                             // injected
    Model::GameCoreConfig* m_gameCoreConfig = nullptr;                                                // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                           // injected
    engine::Handle<Gameplay::LevelLoader> m_levelLoader;                                              // optional
    engine::DebugConsole* m_console = nullptr;                                                        // optional
    engine::Disposable m_watch;
};

/// The content check shared by the game's debug containers: the error text, or empty when the list is good.
std::string CheckLevelsResources(const Model::GameCoreConfig* config);

}  // namespace Korvo::GameCore::Debug
