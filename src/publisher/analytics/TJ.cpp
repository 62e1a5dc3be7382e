/*
 * Builds the analytics reports and sends them through the host's TjManager. Level numbers are read
 * from the preferences at the time of each report, while outcome, weapon and hint values come from
 * the per-runtime Counters that callers set beforehand. When there is no manager, reports are
 * dropped, though the counters still change.
 */
#include "publisher/analytics/TJ.h"

#include "engine/core/Format.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"
#include "publisher/bridge/TjManager.h"
#include "publisher/host/GameLog.h"

namespace Publisher {

namespace {

Zv::TjManager* Manager(engine::Runtime& runtime) { return Zv::TjManager::Instance(runtime); }

void Event(engine::Runtime& runtime, const std::string& eventId, const Zv::TjAttributes& attributes) {
    if (Zv::TjManager* m = Manager(runtime)) m->TJCustomEvent(eventId, attributes);
}

void Event(engine::Runtime& runtime, const std::string& eventId) {
    if (Zv::TjManager* m = Manager(runtime)) m->TJCustomEvent(eventId);
}

}  // namespace

TJ::Counters& TJ::Get(engine::Runtime& runtime) { return runtime.Get<Counters>(); }

int TJ::Level(engine::Runtime& runtime) {
    return runtime.Get<engine::PreferencesService>().Store().GetInt("CurrentLevelIndex_L", 1);
}

int TJ::levelNum(engine::Runtime& runtime) {
    // The stored index is zero-based: 0 is reported as 1.
    return runtime.Get<engine::PreferencesService>().Store().GetInt("CurrentRoomIndex", 0) + 1;
}

void TJ::StartLevel(engine::Runtime& runtime) {
    Counters& c = Get(runtime);
    const int level = Level(runtime);
    if (c.localLevel == level) return;
    // Recorded before the manager is looked up, so a start dropped for lack of one isn't retried
    // while the level stays the same.
    c.localLevel = level;
    GameLog::Log("StartLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Manager(runtime)) m->StartLevel(std::to_string(level));
}

void TJ::FinishLevel(engine::Runtime& runtime) {
    const int level = Level(runtime);
    GameLog::Log("FinishLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Manager(runtime)) m->FinishLevel(std::to_string(level), "");
    // Must be set before Self_inGame, which reads it. Self_inGame also reads the level again, so
    // the preference must still hold the finished level.
    Get(runtime).completePt = 1;
    Self_inGame(runtime);
}

void TJ::FailLevel(engine::Runtime& runtime) {
    const int level = Level(runtime);
    GameLog::Log("FailLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Manager(runtime)) m->FailLevel(std::to_string(level), "");
    Counters& c = Get(runtime);
    // Lets a retry count as a new start: level 5 failed and begun again is reported twice. After a
    // finish localLevel stays 5, so replaying level 5 sends no start.
    c.localLevel = -1;
    c.completePt = 0;
    Self_inGame(runtime);
}

void TJ::Self_inGame(engine::Runtime& runtime) {
    const Counters& c = Get(runtime);
    // Level 12 with levelPt 3 is sent as "12_3".
    const std::string level = engine::Format("{0}_{1}", Level(runtime), c.levelPt);
    GameLog::Log(engine::Format("关卡id：{0}---完成：{1}---武器类型：{2}", level, c.completePt, c.weaponPt));
    Event(runtime, "self_inGame",
          {{"level", level}, {"complete", std::to_string(c.completePt)}, {"weapon", std::to_string(c.weaponPt)}});
}

void TJ::Self_event(engine::Runtime& runtime) {
    // The counters are not reset after sending, so values left unset by the caller carry over from
    // the previous report.
    const Counters& c = Get(runtime);
    GameLog::Log(engine::Format("关卡---{0}完成---{1}提示---{2}", c.xsLevel, c.complete, c.hint));
    Event(runtime, "self_event",
          {{"level", std::to_string(c.xsLevel)}, {"complete", std::to_string(c.complete)}, {"hint", std::to_string(c.hint)}});
}

void TJ::Self_store_skin(engine::Runtime& runtime, const std::string& skinID) {
    GameLog::Log("解锁服装---" + skinID);
    Event(runtime, "self_store", {{"skin", skinID}});
}

void TJ::Self_store_weapon(engine::Runtime& runtime, const std::string& weapinID) {
    GameLog::Log("解锁武器---" + weapinID);
    // Shares the event id "self_store" with skins; only the attribute key tells the two apart.
    Event(runtime, "self_store", {{"weapon", weapinID}});
}

void TJ::Ad_video_ready(engine::Runtime& runtime, const std::string& name) {
    Event(runtime, "ad_video_ready", {{"ad_pos", name}});
}

void TJ::App_loading_show(engine::Runtime& runtime) { Event(runtime, "app_loading_show"); }

void TJ::App_home_show(engine::Runtime& runtime) { Event(runtime, "app_home_show"); }

}  // namespace Publisher
