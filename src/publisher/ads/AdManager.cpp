/*
 * Turns placement requests into calls on the host's ad bridge and routes the answers back. A game
 * string goes through GetAdName to an ADNAME, whose text is the key for the bridge and the
 * readiness cache. Both OpenAd overloads handle debug mode and the level gate before they open
 * anything; the one with a result also requires readiness. An answer passes the owner check first,
 * then may add bonus coins, and reaches the caller's callback last.
 */
#include "publisher/ads/AdManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"
#include "publisher/analytics/TJ.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/host/CallActivity.h"
#include "publisher/host/GameLog.h"
#include "publisher/host/ZoRideInject.h"
#include "publisher/tool/ZvUIManager.h"

namespace ZORIDE {

namespace {

using Publisher::GameLog;

// Only these placements are subject to the level gate in IsAdBe; the banner and the placements
// named in kGamePlacements are never refused there.
constexpr std::array<ADNAME, 7> kPlaqueName = {ADNAME::exit_game, ADNAME::game_win,  ADNAME::extra_win,
                                                ADNAME::level_win, ADNAME::game_fail, ADNAME::extra_fail,
                                                ADNAME::activity_fail};

// Several strings may share a placement: "event_map_get_item" and "event_result_get_item" both
// open dj_mfzs, so the host can't tell them apart, and both get the same coin entry.
constexpr std::pair<const char*, ADNAME> kGamePlacements[] = {
    {"get_uberweapon", ADNAME::upgrade_dj_mfzs},
    {"spin_final", ADNAME::skin},
    {"after_result_screen", ADNAME::double_mfzs},
    {"shop_get_coins", ADNAME::shop_mfzs},
    {"shop_get_item", ADNAME::skin_mfzs},
    {"event_revive", ADNAME::level_fail_mfzs},
    {"event_get_hint", ADNAME::level_up_mfzs},
    {"event_map_get_item", ADNAME::dj_mfzs},
    {"event_result_get_item", ADNAME::dj_mfzs},
    {"progress_get_item", ADNAME::box_mfzs},
    {"task_level_premium_skin", ADNAME::gift_mfzs},
    {"not_enough_money", ADNAME::coin_mfzs},
};

Zv::ADManager* BridgeAds(engine::Runtime& runtime) { return Zv::ADManager::Instance(runtime); }

}  // namespace

AdManager::AdManager(engine::Runtime& runtime) : m_runtime(runtime) {}

AdManager& AdManager::Instance(engine::Runtime& runtime) { return runtime.Get<AdManager>(); }

std::vector<ADNAME> AdManager::plaqueName() const { return {kPlaqueName.begin(), kPlaqueName.end()}; }

ADNAME AdManager::GetAdName(const std::string& name) const {
    GameLog::Log(name);
    for (const auto& [placement, adName] : kGamePlacements)
        if (name == placement) return adName;
    // An unknown string isn't stopped here. It goes on as the placement "NONE", which in ad-debug
    // mode is granted like any other.
    return ADNAME::NONE;
}

bool AdManager::IsAdReady(ADNAME adName) {
    const std::string name = ADNAMEName(adName);
    const bool debug = CallActivity::IsAdDebug(m_runtime);
    if (debug) GameLog::Log("debugReady:" + name);
    // Only ready placements are stored, so the presence of a key is the whole test. One that
    // wasn't ready is asked about again on the next call.
    if (!adReady.count(name)) {
        // Debug mode counts as ready without asking the host, and that answer is remembered too.
        bool ready = debug;
        if (!ready)
            if (Zv::ADManager* m = BridgeAds(m_runtime)) ready = m->IsAdReady(name);
        if (ready) adReady[name] = true;
        GameLog::Log("准备广告：" + name + "---广告状态：" + (ready ? "True" : "False"));
        if (!ready) return false;
    }
    Publisher::TJ::Ad_video_ready(m_runtime, name);
    return true;
}

bool AdManager::IsAdBe(ADNAME adName) {
    // Placements outside the gate return before the preferences or the host are touched.
    if (std::find(kPlaqueName.begin(), kPlaqueName.end(), adName) == kPlaqueName.end()) return false;
    const int level = m_runtime.Get<engine::PreferencesService>().Store().GetInt("CurrentLevelIndex_L", 0);
    Zv::ADManager* m = BridgeAds(m_runtime);
    // The result is inverted: true means "do not open". Without a bridge it is false, so callers
    // must still check for the bridge themselves.
    return m && !m->IsAdBeOpenInLevel(ADNAMEName(adName), level);
}

void AdManager::OpenAd(ADNAME adName) {
    const std::string name = ADNAMEName(adName);
    GameLog::Log("打开插屏广告:" + name);
    if (CallActivity::IsAdDebug(m_runtime)) return;
    if (IsAdBe(adName)) {
        GameLog::Log("IsAdBeOpenInLevel---返回false");
        return;
    }
    Zv::ADManager* m = BridgeAds(m_runtime);
    if (!m) return;
    // The banner is opened without a listener, unlike the interstitials below.
    if (adName == ADNAME::banner) {
        m->OpenAd(name);
        return;
    }
    // The callback only makes the publisher manager check readiness and hold the listener for the ad.
    m->OpenAd(name, [](Zv::ADResult, const Zv::ADParam*) {});
}

void AdManager::OpenAd(ADNAME adName, ResultCallback callBackFun, const engine::TrackedObject* owner) {
    const std::string name = ADNAMEName(adName);
    Zv::ADManager* m = BridgeAds(m_runtime);
    // The load_msg ad is closed before any decision, so it also goes away when the video is then
    // granted by debug mode, refused or not ready.
    if (m) m->CloseAd(ADNAMEName(ADNAME::load_msg));
    if (CallActivity::IsAdDebug(m_runtime)) {
        GameLog::Log("debugOpen:" + name);
        if (callBackFun) callBackFun(true);
        return;
    }
    if (IsAdBe(adName)) {
        GameLog::Log("IsAdBeOpenInLevel---返回false");
        if (callBackFun) callBackFun(false);
        return;
    }
    // The bridge is tested first, so without one IsAdReady isn't called and no "ad_video_ready"
    // event is sent.
    if (!m || !IsAdReady(adName)) {
        if (callBackFun) callBackFun(false);
        return;
    }
    GameLog::Log("打开视频广告:" + name);
    engine::LifetimeGuard guard(owner);
    // The callback is moved only here, after the early exits that still call it. The lambda keeps
    // `this`, so the manager must outlive a pending answer.
    m->OpenAd(name, [this, adName, name, guard, cb = std::move(callBackFun)](Zv::ADResult result, const Zv::ADParam* param) {
        GameLog::Log(engine::Format("视频adName:{0}--- 视频状态{1}", name, Zv::ADResultName(result)));
        if (!guard.Alive()) {
            engine::log::Warning("AdManager: the video of '" + name +
                                 "' was answered after its caller was destroyed; no coins and no callback.");
            return;
        }
        // Coins need both a success and a param whose GetIsPlayAgain is true; a plain success only
        // reaches the callback. They are added before the callback runs.
        if (result == Zv::ADResult::Success && param && param->GetIsPlayAgain()) SetADCoin(adName);
        if (cb) cb(result == Zv::ADResult::Success);
    });
}

void AdManager::SetADCoin(ADNAME name) {
    if (!m_awardLoaded) {
        // Set before the load, so a missing table is looked up once and later calls simply return.
        m_awardLoaded = true;
        _callBackAdAward = engine::Resources::Load<CallBackAdAward>(m_runtime, CallBackAdAward::kResourcePath);
    }
    if (!_callBackAdAward) return;
    for (const BackCoin& entry : _callBackAdAward->coin) {
        // The first matching entry wins: with coin_mfzs listed at 50 and again at 80, 50 coins are
        // given.
        if (entry.key != name) continue;
        // Panel and coins are independent: if one tool object is missing, an error is logged and
        // the other step still runs.
        if (ZvUIManager* ui = ZvUIManager::Inst(m_runtime))
            ui->Show<CoinAwardPanel>(std::to_string(entry.award));
        else
            engine::log::Error("ERROR: AdManager: SetADCoin: ZvUIManager is NULL! The award of " +
                               std::to_string(entry.award) + " coins is not shown.");
        if (Publisher::ZoRideInject* inject = Publisher::ZoRideInject::Instance(m_runtime))
            inject->SetCoin(entry.award);
        else
            engine::log::Error("ERROR: AdManager: SetADCoin: ZoRideInject is NULL! " + std::to_string(entry.award) +
                               " coins are not added.");
        return;
    }
}

}  // namespace ZORIDE
