/*
 * Forwards ad requests to a platform object made on first use, and pairs the host's later messages
 * with callbacks stored by placement name. Each open stores its callbacks before calling the
 * platform; the message handlers take the whole entry out of its map and only then run it. Native
 * ads go from a UI rectangle through ConvertNativeParam to ToPixels, which gives the platform its
 * frame. Those that must wait for readiness run as a routine whose entry in ysEnumDics is shared
 * by StartWhenReady, WhenReady and CloseAd.
 */
#include "publisher/bridge/ADManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "publisher/bridge/Sound.h"

namespace Zv {

namespace {

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too. The character is taken as unsigned because std::isspace is
    // undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::size_t CountParts(const std::string& text, char separator) {
    // One more than the separators: "a#b" gives 2, and empty text gives 1.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

// Single precision, cut toward zero; what is not a finite number gives 0 and the rest stays in the int range.
int ToInt(float value) {
    if (!std::isfinite(value)) return 0;
    // As a float INT_MAX rounds up to 2147483648, which an int cannot hold, so equality must be
    // caught here as well; the next smaller float fits.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

ADManager::ADManager() = default;
ADManager::~ADManager() = default;

void ADManager::Describe(engine::TypeBuilder<ADManager>& t) {
    t.Name("Zv.ADManager").Base<engine::Component>();
    engine::HostMessageMethods::Add(t, "VideoCallBack", &ADManager::VideoCallBack);
    engine::HostMessageMethods::Add(t, "AdStart", &ADManager::AdStart);
    engine::HostMessageMethods::Add(t, "AdClicked", &ADManager::AdClicked);
    engine::HostMessageMethods::Add(t, "MsgCallBack", &ADManager::MsgCallBack);
}

void ADManager::init() {
    if (mInterface) return;
    // Stored before its own init runs, so a call to P() from inside that init finds the object
    // instead of making a second one.
    mInterface = std::make_unique<ADAndroid>(Rt());
    mInterface->init();
}

ADBase* ADManager::P() {
    // Lets every operation work even if nobody has called init yet.
    if (!mInterface) init();
    return mInterface.get();
}

bool ADManager::IsEditor() const { return Rt().Get<engine::ApplicationState>().IsEditor(); }

void ADManager::OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun) {
    engine::log::Info("ADManger OpenAd : " + adName);
    // The order of the tests matters: in the editor, and for the banner, the platform is not asked
    // about readiness at all.
    if (!IsEditor() && adName != "banner" && !P()->IsAdReady(adName)) {
        // The record is null on this path, so a callback must test the pointer before reading it.
        if (callBackFun) callBackFun(ADResult::NotReady, nullptr);
        return;
    }
    // The mute is tied to having a callback because it is undone in Answer, which runs only for
    // stored callbacks. Storing comes before the platform call, so an answer that arrives during
    // that call already finds its entry.
    if (callBackFun) {
        Extend::Sound::SoundMute(Rt());
        callFunDt[adName].push_back(Waiting{std::move(callBackFun), true});
    }
    if (adStartFun) callOnShowFunDt[adName].push_back(std::move(adStartFun));
    P()->OpenAd(adName);
}

bool ADManager::IsAdReady(const std::string& adName) { return IsEditor() || P()->IsAdReady(adName); }

bool ADManager::IsAdBeOpenInLevel(const std::string& adName, int level) { return P()->IsAdBeOpenInLevel(adName, level); }

void ADManager::CloseAd(const std::string& adName) {
    engine::log::Info("ADManger CloseAd : " + adName);
    // Removing the entry along with the routine frees the name for a new OpenYsAdWhenReady. The
    // platform is told to close in either case.
    if (auto it = ysEnumDics.find(adName); it != ysEnumDics.end()) {
        StopRoutine(it->second);
        ysEnumDics.erase(it);
    }
    P()->CloseAd(adName);
}

// Measures the frame against the root canvas, with y counted downwards from the top. For a local
// rectangle at (-50, -20) sized 100 by 40, in a canvas reaching from (-400, -300) to (400, 300),
// the window is 800 by 600, x is -50 + 400 = 350 and y is 300 - (-20 + 40) = 280.
ADManager::NativeRect ADManager::ConvertNativeParam(engine::RectTransform* rect) const {
    NativeRect out;
    if (!rect) return out;
    engine::Canvas* canvas = rect->Object().GetComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    engine::RectTransform* rootRect = root ? root->Object().GetComponent<engine::RectTransform>() : nullptr;
    if (!rootRect) return out;
    // Bounds of the rectangle and of the root canvas's rectangle, both in the rectangle's local space.
    const engine::UiRect own = rect->Rect();
    // Starting from the opposite infinities lets the first corner set both bounds.
    engine::Vec2 lo(INFINITY), hi(-INFINITY);
    for (const engine::Vec3& corner : rootRect->GetWorldCorners()) {
        const engine::Vec3 local = rect->GetTransform().InverseTransformPoint(corner);
        lo = glm::min(lo, engine::Vec2(local));
        hi = glm::max(hi, engine::Vec2(local));
    }
    out.width = own.width;
    out.height = own.height;
    out.winSizeW = hi.x - lo.x;
    out.winSizeH = hi.y - lo.y;
    out.x = own.x - lo.x;
    // Local y grows upwards, so the distance from the top runs from the canvas's upper edge to the
    // rectangle's upper edge.
    out.y = hi.y - (own.y + own.height);
    engine::log::Info(engine::Format("ConvertNativeParam: width:{0} height:{1} x:{2} y:{3} winWidth:{4} winHeight:{5}",
                                     out.width, out.height, out.x, out.y, out.winSizeW, out.winSizeH));
    return out;
}

// Scales from canvas units to screen pixels, each axis by its own factor. On a 1600 by 1200 screen
// with an 800 by 600 window both factors are 2, so a 100 by 40 frame at (350, 280) becomes 200 by
// 80 at (700, 560).
ADManager::PixelRect ADManager::ToPixels(const std::string& what, float width, float height, float x, float y,
                                         float winSizeW, float winSizeH) const {
    const engine::Vec2 screen = Rt().Get<engine::UiSystem>().ScreenSize();
    const float sw = screen.x, sh = screen.y;
    // A window size of 0 makes the products infinite or NaN, which ToInt turns into 0, so the
    // empty frame of a rectangle without a canvas stays all 0.
    PixelRect p{ToInt(sw / winSizeW * width), ToInt(sh / winSizeH * height), ToInt(sw / winSizeW * x),
                ToInt(sh / winSizeH * y)};
    engine::log::Info(engine::Format("{0}: w: {1}  h:{2}  x:{3}  y:{4}, {5},{6}", what, p.width, p.height, p.x, p.y,
                                     sw, sh));
    return p;
}

void ADManager::OpenYsAd(engine::RectTransform* rect, const std::string& adName) {
    // A null rectangle, or one without a canvas, is still sent on, with a frame of zeros.
    const NativeRect r = ConvertNativeParam(rect);
    OpenYsAd(adName, r.width, r.height, r.x, r.y, r.winSizeW, r.winSizeH);
}

void ADManager::OpenYsAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                         float winSizeH) {
    engine::log::Info(engine::Format("winSizeW:{0} winSizeH:{1}", winSizeW, winSizeH));
    const PixelRect p = ToPixels("openYsAd", width, height, x, y, winSizeW, winSizeH);
    P()->OpenYsAd(adName, p.width, p.height, p.x, p.y);
}

void ADManager::OpenNativeAd(engine::RectTransform* rect, const std::string& adName) {
    const NativeRect r = ConvertNativeParam(rect);
    OpenAd(adName, r.width, r.height, r.x, r.y, r.winSizeW, r.winSizeH);
}

void ADManager::OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                       float winSizeH) {
    engine::log::Info(engine::Format("winSizeW:{0} winSizeH:{1}", winSizeW, winSizeH));
    const PixelRect p = ToPixels("openAd", width, height, x, y, winSizeW, winSizeH);
    P()->OpenAd(adName, p.width, p.height, p.x, p.y);
}

// The int overloads take finished screen pixels and pass them on unscaled, unlike the float ones,
// which need the window size to convert.
void ADManager::OpenAd(const std::string& adName, int width, int height, int x, int y) {
    P()->OpenAd(adName, width, height, x, y);
}

void ADManager::OpenYsAd(const std::string& adName, int width, int height, int x, int y) {
    P()->OpenYsAd(adName, width, height, x, y);
}

void ADManager::OpenYsAdWhenReady(engine::RectTransform* rect, const std::string& positionName) {
    // The rectangle goes along as a handle and is not measured here; the last argument tells
    // WhenReady to do that.
    StartWhenReady(positionName, rect, {}, true);
}

void ADManager::OpenYsAdWhenReady(const std::string& positionName, float width, float height, float x, float y,
                                  float winSizeW, float winSizeH) {
    StartWhenReady(positionName, {}, NativeRect{width, height, x, y, winSizeW, winSizeH}, false);
}

void ADManager::StartWhenReady(const std::string& positionName, engine::Handle<engine::RectTransform> rect,
                               NativeRect fixed, bool useRect) {
    if (ysEnumDics.count(positionName)) {
        engine::log::Warning("Don't open same positionName repeated!");
        return;
    }
    // Stored before it starts: a placement ready at once ends the routine (and its entry) inside the start.
    ysEnumDics[positionName] = {};
    const engine::RoutineHandle h = StartRoutine(WhenReady(rect, positionName, fixed, useRect));
    // Looked up again because the routine may already have erased its entry; writing through
    // operator[] would bring it back and block the name for later requests.
    if (auto it = ysEnumDics.find(positionName); it != ysEnumDics.end()) {
        if (h) it->second = h;
        else ysEnumDics.erase(it);  // the routine could not start (inactive object)
    }
}

// The name is taken by value and the rectangle as a handle because the routine outlives the call
// that started it: a reference could dangle, while the handle shows when its target is gone. A
// placement ready at the third question opens about two seconds after the start.
engine::Routine ADManager::WhenReady(engine::Handle<engine::RectTransform> rect, std::string positionName,
                                     NativeRect fixed, bool useRect) {
    while (!IsAdReady(positionName)) co_await engine::WaitSeconds(1.0f);
    engine::log::Info("ExecuteWhenAdReady callback");
    // Erased before any exit below, so the name can be requested again even when the frame has
    // disappeared.
    ysEnumDics.erase(positionName);
    if (useRect) {
        // The frame is measured now: it may have moved while the placement was not ready.
        if (!rect.Get()) {
            engine::log::Warning("ADManager: the frame of '" + positionName + "' is gone; its native ad is not opened.");
            co_return;
        }
        fixed = ConvertNativeParam(rect.Get());
    }
    OpenYsAd(positionName, fixed.width, fixed.height, fixed.x, fixed.y, fixed.winSizeW, fixed.winSizeH);
}

std::string ADManager::GetAdPositionParam(const std::string& adName, const std::string& param) {
    return P()->GetAdPositionParam(adName, param);
}

bool ADManager::IsAdTypeExist(const std::string& adType) { return P()->IsAdTypeExist(adType); }

int ADManager::GetVideoLimitOpenNum() { return P()->GetVideoLimitOpenNum(); }

std::string ADManager::GetNativeData(const std::string& adName) {
    if (IsEditor() || P()->IsAdReady(adName)) return P()->GetNativeData(adName);
    return {};
}

void ADManager::SetIsShowPcAd(engine::Runtime& runtime, bool isShow) {
    // Asked of the running manager only: this never creates one.
    if (ADManager* m = Existing(runtime)) m->P()->SetIsShowPcAd(isShow);
}

// The flag lives in the platform as its hide-ad flag; the manager keeps no copy.
void ADManager::SetWakeAdFlag(bool isHide) { P()->SetHideAdFlag(isHide); }

bool ADManager::GetWakeAdFlag() { return P()->GetHideAdFlag(); }

// Gives the pixel frame as compact text with the keys in this order, for example
// {"w":200,"h":80,"x":700,"y":560}.
std::string ADManager::RectJson(engine::RectTransform* rect) const {
    engine::log::Info("ADManger getRectJson : 整理rect数据为json");
    const NativeRect r = ConvertNativeParam(rect);
    const PixelRect p = ToPixels("getRectJson", r.width, r.height, r.x, r.y, r.winSizeW, r.winSizeH);
    nlohmann::ordered_json j;
    j["w"] = p.width;
    j["h"] = p.height;
    j["x"] = p.x;
    j["y"] = p.y;
    const std::string text = j.dump();
    engine::log::Info("ADManger getRectJson : " + text);
    return text;
}

void ADManager::ShowMsgAD(const std::string& adName, engine::RectTransform* showRect,
                          const std::vector<engine::RectTransform*>& clickRect, ADCallback callBackFun1,
                          ADCallback callBackFun2) {
    engine::log::Info("ADManger ShowMsgAD : " + adName);
    // Marked as not muted, here and in the next line, because this path calls SoundStatus instead
    // of SoundMute and leaves Answer no mute to undo.
    if (callBackFun1) msgCallFunDt[adName].push_back(Waiting{std::move(callBackFun1), false});
    if (callBackFun2) callFunDt[adName].push_back(Waiting{std::move(callBackFun2), false});
    Extend::Sound::SoundStatus(Rt());
    nlohmann::ordered_json j;
    // RectJson returns text, so it is parsed again to nest as an object; assigned directly it
    // would become a quoted string.
    j["showRect"] = nlohmann::ordered_json::parse(RectJson(showRect));
    // Made an array up front so that an empty list is sent as [] and not as null.
    j["clickRect"] = nlohmann::ordered_json::array();
    for (engine::RectTransform* r : clickRect) j["clickRect"].push_back(nlohmann::ordered_json::parse(RectJson(r)));
    const std::string text = j.dump();
    engine::log::Info("ADManger ShowMsgAD json : " + text);
    P()->ShowMsgAD(adName, text);
}

void ADManager::CloseMSGAD(const std::string& adName) {
    engine::log::Info("ADManger CloseMSGAD : " + adName);
    // Callbacks stored by ShowMsgAD stay in their maps.
    P()->CloseMSGAD(adName);
}

// Owns the list it runs, so callbacks may open ads and change the maps meanwhile. Two muted opens
// of one placement share a single answer and need two SoundOpen calls.
void ADManager::Answer(std::vector<Waiting> waiting, ADResult result, const ADParam& record) {
    const auto muted = std::count_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return w.muted; });
    // One open per mute; an answer to ads that did not mute only restores the state stored last, and only
    // while no other ad holds the listener.
    for (long i = 0; i < muted; ++i) Extend::Sound::SoundOpen(Rt());
    if (muted == 0 && Extend::Sound::MuteCount(Rt()) == 0) Extend::Sound::SoundOpen(Rt());
    // Runs after the sound is back, so a callback that opens another ad mutes afresh. The record
    // belongs to the calling handler and is valid only during the callback.
    for (Waiting& w : waiting) w.callback(result, &record);
}

void ADManager::VideoCallBack(const std::string& param) {
    engine::log::Info("ADManager param = " + param);
    // Five '#' signs already make six parts and end here; with four the text goes on to the JSON
    // parser.
    if (!IsBlank(param) && CountParts(param, '#') > 5) {
        engine::log::Warning("ADManager: a VideoCallBack of six or more '#' parts is not an ad result; ignored.");
        return;
    }
    ADParam record;
    std::string error;
    // A blank payload skips the parser and goes on with a default record, whose name is then
    // looked up like any other.
    if (!IsBlank(param) && !ADParam::FromJson(param, record, error)) {
        engine::log::Error("ADManager: VideoCallBack: the payload is " + error + "; no callback runs.");
        return;
    }
    auto it = callFunDt.find(record.adName);
    if (it == callFunDt.end()) {
        engine::log::Warning("ADManager: VideoCallBack for '" + record.adName +
                             "' finds no callback waiting (answered already, or never opened); ignored.");
        return;
    }
    std::vector<Waiting> waiting = std::move(it->second);
    callFunDt.erase(it);
    Answer(std::move(waiting), record.GetResult(), record);
}

void ADManager::AdStart(const std::string& param) {
    engine::log::Info("AdStart param = " + param);
    if (IsBlank(param)) return;
    // The payload is a flag and a name, as in "true#level_end". Only the first '#' splits it, so
    // the name may contain more of them, and any flag other than exactly "true" counts as false.
    const auto hash = param.find('#');
    if (hash == std::string::npos) return;
    const bool playEnable = param.substr(0, hash) == "true";
    const std::string name = param.substr(hash + 1);
    auto it = callOnShowFunDt.find(name);
    if (it == callOnShowFunDt.end()) return;
    std::vector<AdStartCallback> waiting = std::move(it->second);
    // Erased before the loop, so a callback that opens the same placement can store a new start
    // callback without it being lost.
    callOnShowFunDt.erase(it);
    for (AdStartCallback& cb : waiting) cb(playEnable, name);
}

void ADManager::AdClicked(const std::string& positionName) {
    // One handler at a time: registering another replaces it, and without one the click is
    // dropped.
    if (adClickFun) adClickFun(positionName);
}

void ADManager::MsgCallBack(const std::string& param) {
    engine::log::Info("ADManager param = " + param);
    // Unlike in VideoCallBack, a blank payload ends here and answers nobody.
    if (IsBlank(param)) return;
    ADParam record;
    std::string error;
    if (!ADParam::FromJson(param, record, error)) {
        engine::log::Error("ADManager: MsgCallBack: the payload is " + error + "; no callback runs.");
        return;
    }
    // Only the message map is searched, so a second callback given to ShowMsgAD keeps waiting for
    // VideoCallBack.
    auto it = msgCallFunDt.find(record.adName);
    if (it == msgCallFunDt.end()) return;
    std::vector<Waiting> waiting = std::move(it->second);
    msgCallFunDt.erase(it);
    Answer(std::move(waiting), record.GetResult(), record);
}

std::size_t ADManager::WaitingCallbacks(const std::string& adName) const {
    // Message callbacks, start callbacks and native ads waiting for readiness are not counted.
    auto it = callFunDt.find(adName);
    return it == callFunDt.end() ? 0 : it->second.size();
}

}  // namespace Zv
