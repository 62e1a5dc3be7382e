/*
 * Plays the mobile host on the desktop: each call is checked against a table of signatures, then
 * answered from the settings or acted on. Opening a video records it and starts a real-time timer,
 * whose end removes it and posts the result to the game through the bridge. Native ads are drawn
 * as labelled frames that stay until closed or drawn again. Both hang under one overlay object,
 * created on first need and destroyed with the host. Setup loads the settings and gives the bridge
 * ownership of the host.
 */
#include "engine/platform/DesktopHost.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

std::span<const EnumName> EnumNames<HostVideoOutcome>::Get() {
    // An outcome's number also travels to the game as adResult in the video answer, so renumbering
    // the enum changes what the game receives.
    static constexpr EnumName kNames[] = {{0, "Success"}, {1, "Failed"}, {2, "NotReady"}};
    return kNames;
}

void DesktopHostPlacement::Describe(TypeBuilder<DesktopHostPlacement>& t) {
    t.Name("Engine.DesktopHostPlacement");
    t.Field("m_name", &DesktopHostPlacement::m_name);
    t.Field("m_ready", &DesktopHostPlacement::m_ready);
    t.Field("m_openFromLevel", &DesktopHostPlacement::m_openFromLevel);
    t.Field("m_outcome", &DesktopHostPlacement::m_outcome);
    t.Field("m_delay", &DesktopHostPlacement::m_delay);
    t.Field("m_isPlayAgain", &DesktopHostPlacement::m_isPlayAgain);
    t.Field("m_video", &DesktopHostPlacement::m_video);
}

void DesktopHostSettings::Describe(TypeBuilder<DesktopHostSettings>& t) {
    t.Name("Engine.DesktopHostSettings");
    t.Field("m_hasBridgeClass", &DesktopHostSettings::m_hasBridgeClass);
    t.Field("m_hasActivity", &DesktopHostSettings::m_hasActivity);
    t.Field("m_isPingCe", &DesktopHostSettings::m_isPingCe);
    t.Field("m_debugMenu", &DesktopHostSettings::m_debugMenu);
    t.Field("m_drivingAd", &DesktopHostSettings::m_drivingAd);
    t.Field("m_debugVersions", &DesktopHostSettings::m_debugVersions);
    t.Field("m_email", &DesktopHostSettings::m_email);
    t.Field("m_hthd", &DesktopHostSettings::m_hthd);
    t.Field("m_gameConfigResult", &DesktopHostSettings::m_gameConfigResult);
    t.Field("m_supportExit", &DesktopHostSettings::m_supportExit);
    t.Field("m_moreGameBtn", &DesktopHostSettings::m_moreGameBtn);
    t.Field("m_defaultPlacement", &DesktopHostSettings::m_defaultPlacement);
    t.Field("m_placements", &DesktopHostSettings::m_placements);
}

// The first placement of that name wins when names repeat, and an unlisted name gets the default,
// so callers need no null check. The reference points into these settings and lives no longer than
// they do.
const DesktopHostPlacement& DesktopHostSettings::Placement(const std::string& name) const {
    for (const DesktopHostPlacement& p : m_placements)
        if (p.m_name == name) return p;
    return m_defaultPlacement;
}

namespace {

// Argument types of a method, one letter each: s string, i int, d double, m string map or null.
struct Signature {
    std::string_view method;
    HostResultKind result;
    std::array<std::string_view, 2> args;  // the accepted argument lists (an empty second one: only the first)
};

// Answer() reads arguments through pointers it does not test, relying on these rows for their
// number and types. A changed row therefore needs the matching branch there changed with it. Two
// lists allow an optional last argument: "TJCustomEvent" takes a string, or a string and a map.
constexpr Signature kSignatures[] = {
    {"isAdReady", HostResultKind::Bool, {"s", ""}},
    {"isAdBeOpenInLevel", HostResultKind::Bool, {"si", ""}},
    {"openAd", HostResultKind::Void, {"s", ""}},
    {"openYsAd", HostResultKind::Void, {"siiii", "siiiii"}},
    {"closeAd", HostResultKind::Void, {"s", ""}},
    {"getAdPositionParam", HostResultKind::String, {"ss", ""}},
    {"isAdTypeExist", HostResultKind::Bool, {"s", ""}},
    {"getVideoLimitOpenNum", HostResultKind::Int, {"", ""}},
    {"getNativeData", HostResultKind::String, {"s", ""}},
    {"showMsgAD", HostResultKind::Void, {"ss", ""}},
    {"closeMSGAD", HostResultKind::Void, {"s", ""}},
    {"setHideAdFlag", HostResultKind::Void, {"i", ""}},
    {"getHideAdFlag", HostResultKind::Int, {"", ""}},
    {"TJCustomEvent", HostResultKind::Void, {"s", "sm"}},
    {"TJEventValue", HostResultKind::Void, {"smi", ""}},
    {"startLevel", HostResultKind::Void, {"s", ""}},
    {"finishLevel", HostResultKind::Void, {"ss", ""}},
    {"failLevel", HostResultKind::Void, {"ss", ""}},
    {"TJPay", HostResultKind::Void, {"ddi", ""}},
    {"TJPayAndBuy", HostResultKind::Void, {"dsidi", ""}},
    {"onPageStart", HostResultKind::Void, {"s", ""}},
    {"onPageEnd", HostResultKind::Void, {"s", ""}},
    {"TJChargeResult", HostResultKind::Void, {"s", ""}},
    {"initGameConfig", HostResultKind::Void, {"i", ""}},
    {"getConfigValue", HostResultKind::String, {"s", ""}},
    {"openPrivacyPolicy", HostResultKind::Void, {"", ""}},
    {"openUserAgreementByWeb", HostResultKind::Void, {"", ""}},
    {"openMoreGame", HostResultKind::Void, {"", ""}},
    {"openURL", HostResultKind::Void, {"s", ""}},
    {"openExitGame", HostResultKind::Void, {"", ""}},
    {"applicationExit", HostResultKind::Void, {"", ""}},
    {"isMoreGameBtn", HostResultKind::Bool, {"", ""}},
    {"isSupportExit", HostResultKind::Bool, {"", ""}},
    {"IsPingCe", HostResultKind::Bool, {"", ""}},
    {"ISDEBGMENU", HostResultKind::Bool, {"", ""}},
    {"GETDRIVINGAD", HostResultKind::Bool, {"", ""}},
    {"DebugVersions", HostResultKind::String, {"", ""}},
    {"GETEMIAL", HostResultKind::String, {"", ""}},
};

char ArgLetter(const HostArg& arg) {
    // The cases are positions among HostArg's alternatives, so reordering those would silently
    // change the letters and with them which calls match.
    switch (arg.index()) {
        case 1: return 's';
        case 2: return 'i';
        case 3: return 'd';
        default: return 'm';  // a map, or a null object in its place
    }
}

std::string ArgLetters(const HostCall& call) {
    std::string letters;
    for (const HostArg& a : call.args) letters += ArgLetter(a);
    return letters;
}

const Signature* FindSignature(const HostCall& call) {
    const std::string letters = ArgLetters(call);
    // Name, result kind and argument letters must all agree. The test for an empty second list
    // matters: without it, "isAdReady" called with no arguments would give "" and match that row's
    // unused second list, leaving Answer() without its placement name.
    for (const Signature& s : kSignatures)
        if (s.method == call.method && s.result == call.result &&
            (letters == s.args[0] || (!s.args[1].empty() && letters == s.args[1])))
            return &s;
    return nullptr;
}

std::string Describe(const HostCall& call) {
    std::string text = std::string(HostResultKindName(call.result)) + " " + call.method + "(";
    const std::string letters = ArgLetters(call);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        static constexpr std::string_view kNames[] = {"string", "int", "double", "map"};
        // The letter's position in "sidm" is also its index in kNames: 'd' is at 2 and reads
        // "double". ArgLetter() returns only these four letters, so the search always succeeds,
        // but the two lists must stay in the same order.
        const std::size_t k = std::string_view("sidm").find(letters[i]);
        text += (i ? ", " : "") + std::string(kNames[k]);
    }
    return text + ")";
}

std::string VideoAnswer(const std::string& placement, int adResult, int isPlayAgain) {
    // The ordered form writes the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["palatformName"] = "desktop";
    j["msg"] = "";
    j["adName"] = placement;
    j["adType"] = "video";
    j["adResult"] = adResult;
    j["code"] = 0;
    j["ecpm"] = 0;
    j["isPlayAgain"] = isPlayAgain;
    j["rewardStatus"] = 0;
    j["tradeId"] = "";
    j["sid"] = "";
    j["openType"] = "";
    j["status"] = 0;
    // The `replace` handler substitutes invalid UTF-8 in a placement name; the default one would
    // throw. An indent of -1 gives a single line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CheckDelay(DesktopHostPlacement& p, const std::string& what) {
    // NaN and infinity fail the first test and negative values the second, so -2 becomes 0 with a
    // warning while 0 itself passes silently.
    if (std::isfinite(p.m_delay) && p.m_delay >= 0.0f) return;
    log::Warning(Format("DesktopHost: {0} has the delay {1}; 0 s is used.", what, p.m_delay));
    p.m_delay = 0.0f;
}

Text& AddLabel(SceneObject& parent, std::string name, std::string text, float size) {
    SceneObject* label = CreateObject(parent.Rt(), std::move(name), &parent.GetTransform());
    RectTransform& rect = EnsureRectTransform(*label);
    // Anchors at opposite corners with no extra size make the label fill its parent, whatever size
    // that has.
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    Text* t = label->AddComponent<Text>();
    t->SetRichText(false);  // placement names come from outside: shown as written
    t->SetAlignment(UiAnchor::MiddleCenter);
    t->SetFontSize(size);
    t->SetColor(Color(1.0f));
    t->SetRaycastTarget(false);
    t->SetText(std::move(text));
    return *t;
}

}  // namespace

DesktopHost::DesktopHost(Runtime& runtime, DesktopHostSettings settings)
    : m_runtime(runtime), m_settings(std::move(settings)) {
    // Delays are put right here once, so OpenAd() can add them to the clock and pass them to the
    // timer unchecked.
    CheckDelay(m_settings.m_defaultPlacement, "the default placement");
    for (DesktopHostPlacement& p : m_settings.m_placements) CheckDelay(p, "the placement '" + p.m_name + "'");
}

DesktopHost::~DesktopHost() {
    // The video screen and the native frames are created under this object. The handle gives null
    // if no overlay was made or it has already gone.
    if (SceneObject* overlay = m_overlay.Get()) Destroy(overlay);
}

std::optional<HostValue> DesktopHost::Answer(const HostCall& call, std::string& error) {
    // This must stay ahead of everything below: the branches dereference their arguments on the
    // strength of this match. A call that differs only in the wanted result kind is refused too.
    if (!FindSignature(call)) {
        error = "it has no method " + Describe(call) + " on the " + std::string(HostRouteName(call.route)) + " route";
        return std::nullopt;
    }
    // Null for methods whose first argument is missing or not a string; only branches whose
    // signature begins with a string may use it.
    const std::string* first = call.Arg<std::string>(0);
    const std::string& m = call.method;
    const DesktopHostSettings& s = m_settings;
    if (m == "isAdReady") return s.Placement(*first).m_ready;
    // The opening level itself counts: with m_openFromLevel at 5, level 4 answers false and level
    // 5 true.
    if (m == "isAdBeOpenInLevel") return *call.Arg<int>(1) >= s.Placement(*first).m_openFromLevel;
    if (m == "openAd") {
        OpenAd(*first);
        return HostValue{};
    }
    if (m == "openYsAd") {
        // Both accepted forms draw the same frame, as a fifth number in the longer one plays no
        // part.
        DrawFrame(*first, *call.Arg<int>(1), *call.Arg<int>(2), *call.Arg<int>(3), *call.Arg<int>(4));
        return HostValue{};
    }
    if (m == "closeAd") {
        // Only a drawn frame is closed. A video of the same placement runs on until its timer ends
        // it.
        CloseFrame(*first);
        return HostValue{};
    }
    if (m == "isAdTypeExist") return true;
    if (m == "getVideoLimitOpenNum") return 0;
    if (m == "getAdPositionParam" || m == "getNativeData") return std::string();
    if (m == "setHideAdFlag") {
        m_hideAdFlag = *call.Arg<int>(0);
        return HostValue{};
    }
    if (m == "getHideAdFlag") return m_hideAdFlag;
    if (m == "initGameConfig") {
        // The call itself returns nothing; the configuration reaches the game as a message to this
        // receiver and method.
        if (m_bridge) m_bridge->PostMessage("CoreManager", "GetGameConfigCallBack", s.m_gameConfigResult);
        return HostValue{};
    }
    // Any key other than "hthd" gets an empty string, not an error.
    if (m == "getConfigValue") return *first == "hthd" ? s.m_hthd : std::string();
    if (m == "openPrivacyPolicy" || m == "openUserAgreementByWeb" || m == "openMoreGame" || m == "openExitGame") {
        log::Info("DesktopHost: " + m + " (a page or dialog of the host; the desktop shows none).");
        return HostValue{};
    }
    if (m == "openURL") {
        log::Info("DesktopHost: openURL '" + *first + "' (the desktop starts no browser).");
        return HostValue{};
    }
    if (m == "applicationExit") {
        log::Info("DesktopHost: applicationExit ends the run.");
        m_runtime.RequestQuit();
        return HostValue{};
    }
    if (m == "isMoreGameBtn") return s.m_moreGameBtn;
    if (m == "isSupportExit") return s.m_supportExit;
    if (m == "IsPingCe") return s.m_isPingCe;
    if (m == "ISDEBGMENU") return s.m_debugMenu;
    if (m == "GETDRIVINGAD") return s.m_drivingAd;
    if (m == "DebugVersions") return s.m_debugVersions;
    if (m == "GETEMIAL") return s.m_email;
    // The analytics reports and the message ads: the journal is their record.
    return HostValue{};
}

void DesktopHost::OpenAd(const std::string& placement) {
    const DesktopHostPlacement& p = m_settings.Placement(placement);
    // A placement that is not a video is accepted without any answer message. This comes before
    // the readiness test, so the warning below concerns videos only.
    if (!p.m_video) return;
    if (!p.m_ready) {
        log::Warning("DesktopHost: openAd of '" + placement + "', which is not ready: no video and no answer.");
        return;
    }
    // The timer finds its video by this id because positions in m_videos shift as others end. It
    // also keeps two videos of the same placement apart.
    const std::uint64_t id = m_nextVideo++;
    // The stored end time only feeds the countdown; the timer below is what ends the video. Opened
    // at 12 s with a delay of 5 s, it shows the time left until 17 s.
    m_videos.push_back(Video{id, placement, m_runtime.Time().RealtimeSinceStartup() + p.m_delay});
    TimerOptions options;
    options.unscaled = true;  // a video plays in real time, also in slow motion
    options.owner = this;
    m_runtime.Tasks().Delay(p.m_delay, [this, id] { EndVideo(id); }, options);
    RefreshVideoScreen();
}

void DesktopHost::EndVideo(std::uint64_t id) {
    auto it = std::find_if(m_videos.begin(), m_videos.end(), [id](const Video& v) { return v.id == id; });
    if (it == m_videos.end()) return;
    // Copied because the erase destroys the entry, and the name is still needed for the answer.
    const std::string placement = it->placement;
    m_videos.erase(it);
    // Done before the answer goes out, so when this was the last video its screen has already been
    // given up by the time the game is told, and a handler may open another.
    RefreshVideoScreen();
    const DesktopHostPlacement& p = m_settings.Placement(placement);
    if (m_bridge) PostVideoAnswer(*m_bridge, placement, static_cast<int>(p.m_outcome), p.m_isPlayAgain);
}

SceneObject& DesktopHost::Overlay() {
    // Reading through the handle means an overlay that was destroyed elsewhere is simply built
    // again on the next use.
    if (SceneObject* overlay = m_overlay.Get()) return *overlay;
    SceneObject* overlay = CreateObject(m_runtime, "DesktopHostOverlay");
    EnsureRectTransform(*overlay);
    overlay->AddComponent<Canvas>()->SetSortingOrder(kOverlaySortOrder);
    // Keeps the overlay across scene loads, so a running video or an open frame does not vanish
    // with the scene that asked for it.
    m_runtime.Get<SceneWorld>().DontDestroyOnLoad(overlay);
    m_overlay = overlay;
    return *overlay;
}

// Brings the screen in line with m_videos: removes it when the list is empty, builds it when it is
// missing, then rewrites its text. It is called when a video opens or ends, and by its own
// repeating task in between.
void DesktopHost::RefreshVideoScreen() {
    if (m_videos.empty()) {
        if (SceneObject* screen = m_videoScreen.Get()) Destroy(screen);
        // Cleared at once so that the next video builds a new screen and does not reuse the one
        // being destroyed.
        m_videoScreen.Reset();
        return;
    }
    // Several videos share one screen. The guard also keeps a single repeating task, which would
    // otherwise start another on each of its own runs.
    if (!m_videoScreen.Get()) {
        SceneObject* screen = CreateObject(m_runtime, "HostVideo", &Overlay().GetTransform());
        RectTransform& rect = EnsureRectTransform(*screen);
        rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
        rect.SetSizeDelta(Vec2(0.0f));
        // Opaque and hit by touches: the game under a video cannot be played.
        screen->AddComponent<Image>()->SetColor(Color(0.08f, 0.09f, 0.13f, 1.0f));
        AddLabel(*screen, "HostVideoLabel", "", 28.0f);
        m_videoScreen = screen;
        // The countdown follows real time each frame while the screen lives.
        TimerOptions options;
        options.unscaled = true;
        options.owner = screen;
        m_runtime.Tasks().Repeat(0.0f, [this] { RefreshVideoScreen(); }, options);
    }
    std::string text = "Video ad (desktop stand-in)";
    const double now = m_runtime.Time().RealtimeSinceStartup();
    // One line for each video, in opening order. An end at 17.0 s seen at 14.5 s shows "2.5 s";
    // the lower bound keeps a countdown from going negative if a refresh runs just before the
    // timer.
    for (const Video& v : m_videos)
        text += Format("\n{0}: {1:0.0} s", v.placement, std::max(0.0, v.endsAt - now));
    if (Text* label = m_videoScreen.Get()->GetComponentInChildren<Text>()) label->SetText(text);
}

void DesktopHost::DrawFrame(const std::string& placement, int width, int height, int x, int y) {
    // Keeps at most one frame for a placement, so a repeated call moves or resizes the ad and does
    // not stack a second one over it.
    CloseFrame(placement);
    SceneObject* frame = CreateObject(m_runtime, "HostNative_" + placement, &Overlay().GetTransform());
    RectTransform& rect = EnsureRectTransform(*frame);
    // The host measures from the top-left corner in screen pixels; the overlay canvas is one unit a pixel.
    rect.SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    rect.SetPivot(Vec2(0.0f, 1.0f));
    // Host y grows downwards and UI y upwards, hence the sign: a y of 40 puts the frame's top edge
    // 40 units below the top of the overlay.
    rect.SetAnchoredPosition(Vec2(static_cast<float>(x), -static_cast<float>(y)));
    rect.SetSizeDelta(Vec2(static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))));
    Image* image = frame->AddComponent<Image>();
    image->SetColor(Color(0.96f, 0.62f, 0.12f, 0.9f));
    image->SetRaycastTarget(false);
    // Two lines, at most 22 px, shrunk so the placement's name fits the frame (DejaVu Sans runs about 0.62 em a
    // character; a frame of the cross-promotion ad is only some 100 px wide).
    const float lineChars = static_cast<float>(std::max<std::size_t>(placement.size(), 3));
    // The smaller of the width and height limits wins. A 10-character name in a 100 by 50 frame
    // gives 90 / 6.2, about 14.5, against 45 / 2.4 = 18.75, so 14.5 is used. The minimum of 3
    // characters is the length of the "Ad:" line, and keeps an empty name from dividing by zero.
    const float fit = std::min(0.9f * static_cast<float>(width) / (0.62f * lineChars),
                               0.9f * static_cast<float>(height) / 2.4f);
    // The lower bound holds even where the fit is smaller: a frame 10 high gives 3.75 and still
    // gets size 8.
    AddLabel(*frame, "HostNativeLabel", "Ad:\n" + placement, std::clamp(fit, 8.0f, 22.0f));
    m_frames.push_back(Frame{placement, frame});
}

void DesktopHost::CloseFrame(const std::string& placement) {
    // The entry goes even if its object has already been destroyed, so no stale record is left.
    // Closing a placement that has no frame does nothing.
    std::erase_if(m_frames, [&](Frame& f) {
        if (f.placement != placement) return false;
        if (SceneObject* o = f.object.Get()) Destroy(o);
        return true;
    });
}

// Null both when the placement has no frame and when the frame's object has gone.
SceneObject* DesktopHost::NativeFrame(const std::string& placement) const {
    for (const Frame& f : m_frames)
        if (f.placement == placement) return f.object.Get();
    return nullptr;
}

SceneObject* DesktopHost::VideoScreen() const { return m_videoScreen.Get(); }

// Takes the result as given and consults neither settings nor timers, so an answer can be sent
// without a video having been opened. EndVideo() sends its own answers through here.
void PostVideoAnswer(HostBridge& bridge, const std::string& placement, int adResult, int isPlayAgain) {
    bridge.PostMessage("ADManager", "VideoCallBack", VideoAnswer(placement, adResult, isPlayAgain));
}

void UseDesktopHost(Runtime& runtime, const std::filesystem::path& journalFile) {
    DesktopHostSettings settings;
    if (Resources::Exists(runtime, DesktopHost::kSettingsResource)) {
        // The settings are copied, so the delays corrected in the host's constructor leave the
        // loaded resource as it was. If loading gives null, the defaults stay in force.
        if (const auto* loaded = Resources::Load<DesktopHostSettings>(runtime, DesktopHost::kSettingsResource))
            settings = *loaded;
    } else {
        log::Warning(std::string("DesktopHost: no resource '") + DesktopHost::kSettingsResource +
                     "'; the stand-in host answers with its defaults.");
    }
    HostBridge& bridge = runtime.Get<HostBridge>();
    // The journal file is set before the host is installed; an empty path leaves the journal's
    // file setting untouched.
    if (!journalFile.empty() && bridge.Journal().SetFile(journalFile))
        log::Info("DesktopHost: the journal of host calls and messages is '" + journalFile.string() + "'.");
    // The bridge takes ownership. The host keeps a reference to the runtime, which must therefore
    // outlive it.
    bridge.SetHost(std::make_unique<DesktopHost>(runtime, std::move(settings)));
}

}  // namespace engine
