#pragma once
// The publisher analytics facade: level start, finish and fail reports keyed by the level number, a handful
// of custom events with string attributes, and counters that screens fill in before an event is sent. Every
// report goes to the host through Zv::TjManager (made on the first one).
#include <string>

namespace engine {
class PreferencesService;
}
namespace Zv::Extend {
class Singletons;
}

namespace Publisher {

/// One per project (bound in the project container).
class TJ {
public:
    /// The counters; never saved.
    struct Counters {
        int localLevel = -1;  ///< level whose start was reported last; -1 after a fail
        int levelPt = 0;      ///< current sub-level number (the in-level HUD)
        int completePt = 0;   ///< last outcome: 1 finished, 0 failed
        int weaponPt = 0;     ///< how the weapon set came: 1 chosen, 2 bought, 3 after a video
        int xsLevel = 0;      ///< level number of the game event's report
        int complete = 0;     ///< game-event outcome
        int hint = 0;         ///< a hint was used
    };

    TJ(engine::PreferencesService& preferences, Zv::Extend::Singletons& singletons)
        : m_preferences(preferences), m_singletons(singletons) {}

    Counters& Get() { return m_counters; }
    /// The preferences int "CurrentLevelIndex_L" (default 1): the main menu writes the level index plus one.
    int Level() const;
    static constexpr int worldNum = 0;
    /// The preferences int "CurrentRoomIndex" (default 0) plus one; no report uses it.
    int levelNum() const;
    /// "startLevel"(Level) when Level differs from the last reported start; nothing at all otherwise.
    void StartLevel();
    /// "finishLevel"(Level, ""), completePt 1, then Self_inGame.
    void FinishLevel();
    /// "failLevel"(Level, ""), localLevel -1, completePt 0, then Self_inGame.
    void FailLevel();
    /// "self_inGame" {"level": "<Level>_<levelPt>", "complete", "weapon"}.
    void Self_inGame();
    /// "self_event" {"level": xsLevel, "complete", "hint"}.
    void Self_event();
    /// "self_store" {"skin": id}.
    void Self_store_skin(const std::string& skinID);
    /// "self_store" {"weapon": id}.
    void Self_store_weapon(const std::string& weapinID);
    /// "ad_video_ready" {"ad_pos": name}.
    void Ad_video_ready(const std::string& name);
    /// "app_loading_show" without attributes.
    void App_loading_show();
    /// "app_home_show" without attributes.
    void App_home_show();
    /// Sends nothing.
    void App_loading_finish() {}

private:
    engine::PreferencesService& m_preferences;
    Zv::Extend::Singletons& m_singletons;
    Counters m_counters;
};

}  // namespace Publisher
