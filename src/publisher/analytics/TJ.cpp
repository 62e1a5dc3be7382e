#include "publisher/analytics/TJ.h"

#include "engine/core/Format.h"
#include "engine/data/Preferences.h"
#include "publisher/bridge/TjManager.h"
#include "publisher/host/GameLog.h"

namespace Publisher {

namespace {

void Event(Zv::Extend::Singletons& singletons, const std::string& eventId, const Zv::TjAttributes& attributes) {
    if (Zv::TjManager* m = Zv::TjManager::Instance(singletons)) m->TJCustomEvent(eventId, attributes);
}

void Event(Zv::Extend::Singletons& singletons, const std::string& eventId) {
    if (Zv::TjManager* m = Zv::TjManager::Instance(singletons)) m->TJCustomEvent(eventId);
}

}  // namespace

int TJ::Level() const { return m_preferences.Store().GetInt("CurrentLevelIndex_L", 1); }

int TJ::levelNum() const { return m_preferences.Store().GetInt("CurrentRoomIndex", 0) + 1; }

void TJ::StartLevel() {
    Counters& c = m_counters;
    const int level = Level();
    if (c.localLevel == level) return;
    c.localLevel = level;
    GameLog::Log("StartLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Zv::TjManager::Instance(m_singletons)) m->StartLevel(std::to_string(level));
}

void TJ::FinishLevel() {
    const int level = Level();
    GameLog::Log("FinishLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Zv::TjManager::Instance(m_singletons)) m->FinishLevel(std::to_string(level), "");
    m_counters.completePt = 1;
    Self_inGame();
}

void TJ::FailLevel() {
    const int level = Level();
    GameLog::Log("FailLevel--------" + std::to_string(level));
    if (Zv::TjManager* m = Zv::TjManager::Instance(m_singletons)) m->FailLevel(std::to_string(level), "");
    Counters& c = m_counters;
    c.localLevel = -1;
    c.completePt = 0;
    Self_inGame();
}

void TJ::Self_inGame() {
    const Counters& c = m_counters;
    const std::string level = engine::Format("{0}_{1}", Level(), c.levelPt);
    GameLog::Log(engine::Format("关卡id：{0}---完成：{1}---武器类型：{2}", level, c.completePt, c.weaponPt));
    Event(m_singletons, "self_inGame",
          {{"level", level}, {"complete", std::to_string(c.completePt)}, {"weapon", std::to_string(c.weaponPt)}});
}

void TJ::Self_event() {
    const Counters& c = m_counters;
    GameLog::Log(engine::Format("关卡---{0}完成---{1}提示---{2}", c.xsLevel, c.complete, c.hint));
    Event(m_singletons, "self_event",
          {{"level", std::to_string(c.xsLevel)}, {"complete", std::to_string(c.complete)}, {"hint", std::to_string(c.hint)}});
}

void TJ::Self_store_skin(const std::string& skinID) {
    GameLog::Log("解锁服装---" + skinID);
    Event(m_singletons, "self_store", {{"skin", skinID}});
}

void TJ::Self_store_weapon(const std::string& weapinID) {
    GameLog::Log("解锁武器---" + weapinID);
    Event(m_singletons, "self_store", {{"weapon", weapinID}});
}

void TJ::Ad_video_ready(const std::string& name) {
    Event(m_singletons, "ad_video_ready", {{"ad_pos", name}});
}

void TJ::App_loading_show() { Event(m_singletons, "app_loading_show"); }

void TJ::App_home_show() { Event(m_singletons, "app_home_show"); }

}  // namespace Publisher
