#pragma once
// The publisher analytics facade: level start, finish and fail reports keyed by the level number, a handful
// of custom events with string attributes, and counters that screens fill in before an event is sent. Every
// report goes to the host through Zv::TjManager (made on the first one).
#include <string>

namespace engine {
class Runtime;
}

namespace Publisher {

class TJ {
public:
    /// The counters, per runtime; never saved.
    struct Counters {
        explicit Counters(engine::Runtime&) {}
        int localLevel = -1;  ///< level whose start was reported last; -1 after a fail
        int levelPt = 0;      ///< current sub-level number (the in-level HUD)
        int completePt = 0;   ///< last outcome: 1 finished, 0 failed
        int weaponPt = 0;     ///< how the weapon set came: 1 chosen, 2 bought, 3 after a video
        int xsLevel = 0;      ///< level number of the game event's report
        int complete = 0;     ///< game-event outcome
        int hint = 0;         ///< a hint was used
    };
    static Counters& Get(engine::Runtime& runtime);

    /// The preferences int "CurrentLevelIndex_L" (default 1): the main menu writes the level index plus one.
    static int Level(engine::Runtime& runtime);
    static constexpr int worldNum = 0;
    /// The preferences int "CurrentRoomIndex" (default 0) plus one; no report uses it.
    static int levelNum(engine::Runtime& runtime);

    /// "startLevel"(Level) when Level differs from the last reported start; nothing at all otherwise.
    static void StartLevel(engine::Runtime& runtime);
    /// "finishLevel"(Level, ""), completePt 1, then Self_inGame.
    static void FinishLevel(engine::Runtime& runtime);
    /// "failLevel"(Level, ""), localLevel -1, completePt 0, then Self_inGame.
    static void FailLevel(engine::Runtime& runtime);
    /// "self_inGame" {"level": "<Level>_<levelPt>", "complete", "weapon"}.
    static void Self_inGame(engine::Runtime& runtime);
    /// "self_event" {"level": xsLevel, "complete", "hint"}.
    static void Self_event(engine::Runtime& runtime);
    /// "self_store" {"skin": id}.
    static void Self_store_skin(engine::Runtime& runtime, const std::string& skinID);
    /// "self_store" {"weapon": id}.
    static void Self_store_weapon(engine::Runtime& runtime, const std::string& weapinID);
    /// "ad_video_ready" {"ad_pos": name}.
    static void Ad_video_ready(engine::Runtime& runtime, const std::string& name);
    /// "app_loading_show" without attributes.
    static void App_loading_show(engine::Runtime& runtime);
    /// "app_home_show" without attributes.
    static void App_home_show(engine::Runtime& runtime);
    /// Sends nothing.
    static void App_loading_finish(engine::Runtime& runtime) {}
};

}  // namespace Publisher
