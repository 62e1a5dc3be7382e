/*
 * Gives scripts commands to ask for rewarded videos, wait for their outcome and switch the
 * native-ad frame. The first two share the ScriptVideos counters, fetched from the runtime: the
 * request and its callbacks raise them, and the wait compares them on each call. A script
 * therefore has to ask for a placement before it waits on it.
 */
#include "publisher/ScriptCommands.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/overlays/YuansHTPanel.h"

namespace Publisher {

namespace {

// What the videos asked by scripts were answered with, per game placement.
struct ScriptVideos {
    explicit ScriptVideos(engine::Runtime&) {}
    struct Answers {
        // Running totals that nothing here resets, so a wait judges all requests made so far for a
        // placement, not just the latest.
        int asked = 0;
        int successes = 0;
        int closes = 0;
    };
    std::map<std::string, Answers> byPlacement;
};

constexpr int kWaitFrames = 1200;  // 20 s at 60 frames a second: far beyond any configured video

// Stores the message and returns the failed step, so a handler can report and leave in one
// statement.
engine::ScriptStep Fail(engine::ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return engine::ScriptStep::Failed;
}

engine::ScriptStep RewardedVideo(engine::ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "rewarded-video takes one game placement");
    engine::Runtime& rt = call.runtime;
    const std::string placement = call.args[0];
    // Counted before the video is shown, so a callback that fires inside the call already finds
    // its request and closes cannot run ahead of asks.
    ++rt.Get<ScriptVideos>().byPlacement[placement].asked;
    engine::log::Info("Script: rewarded video '" + placement + "' asked.");
    // The callbacks may run after this step is done, so they hold their own copy of the placement
    // and fetch the counters again through the runtime.
    CallBackADS::Instance(rt).TryShowRewardedVideo(
        [&rt, placement] {
            ++rt.Get<ScriptVideos>().byPlacement[placement].closes;
            engine::log::Info("Script: rewarded video '" + placement + "' closed.");
        },
        [&rt, placement] {
            ++rt.Get<ScriptVideos>().byPlacement[placement].successes;
            engine::log::Info("Script: rewarded video '" + placement + "' succeeded.");
        },
        nullptr, placement);
    return engine::ScriptStep::Done;
}

engine::ScriptStep WaitRewardedVideo(engine::ScriptCall& call) {
    if (call.args.size() != 2 || (call.args[1] != "success" && call.args[1] != "closed"))
        return Fail(call, "wait-rewarded-video takes a game placement and success or closed");
    const auto& all = call.runtime.Get<ScriptVideos>().byPlacement;
    // Searching instead of indexing keeps a mistyped placement from adding an empty entry.
    auto it = all.find(call.args[0]);
    if (it == all.end() || it->second.asked == 0) return Fail(call, "no rewarded video '" + call.args[0] + "' was asked");
    const ScriptVideos::Answers& a = it->second;
    // Each asked video is answered once: its closes catch up with its asks.
    if (a.closes < a.asked) {
        if (call.frame >= kWaitFrames)
            return Fail(call, engine::Format("the rewarded video '{0}' got no answer in {1} frames", call.args[0], kWaitFrames));
        return engine::ScriptStep::Continue;
    }
    if (a.closes > a.asked || a.successes > a.closes)
        return Fail(call, engine::Format("the rewarded video '{0}' was answered more often than asked ({1} asks, {2} "
                                         "closes, {3} successes)", call.args[0], a.asked, a.closes, a.successes));
    const bool wantSuccess = call.args[1] == "success";
    // Closes equal asks from here on. "success" needs every request to have succeeded, "closed"
    // needs at least one that did not: two asks with one success pass as closed and fail as
    // success.
    if (wantSuccess != (a.successes == a.asked))
        return Fail(call, engine::Format("the rewarded video '{0}' ended with {1} success(es) in {2} ask(s), not as {3}",
                                         call.args[0], a.successes, a.asked, call.args[1]));
    return engine::ScriptStep::Done;
}

engine::ScriptStep NativeAd(engine::ScriptCall& call) {
    if (call.args.size() != 1 || (call.args[0] != "on" && call.args[0] != "off"))
        return Fail(call, "native-ad takes on or off");
    ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(call.runtime);
    // Fails at once instead of waiting, so a script must reach this command after the overlay
    // exists.
    if (!overlay) return Fail(call, "there is no ad overlay (UI/YQHTYSPanel) yet");
    overlay->SetYuans(call.args[0] == "on");
    return engine::ScriptStep::Done;
}

}  // namespace

void RegisterPublisherScriptCommands(engine::ScriptRunner& runner) {
    // The handlers check their own arguments, so a change to the accepted words belongs both there
    // and in these help texts.
    runner.RegisterCommand("rewarded-video", {"PLACEMENT", "asks the game's ads for a rewarded video of a game placement"},
                           RewardedVideo);
    runner.RegisterCommand("wait-rewarded-video",
                           {"PLACEMENT success|closed",
                            "waits for the answer to every rewarded video asked of PLACEMENT; fails unless it is as said"},
                           WaitRewardedVideo);
    runner.RegisterCommand("native-ad", {"on|off", "switches the native-ad frame of the ad overlay"}, NativeAd);
}

}  // namespace Publisher
