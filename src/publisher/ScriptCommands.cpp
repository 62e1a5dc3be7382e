#include "publisher/ScriptCommands.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"

namespace Publisher {

namespace {

// What the videos asked by scripts were answered with, per game placement (one table per registration).
struct ScriptVideos {
    struct Answers {
        int asked = 0;
        int successes = 0;
        int closes = 0;
    };
    std::map<std::string, Answers> byPlacement;
};

constexpr int kWaitFrames = 1200;  // 20 s at 60 frames a second: far beyond any configured video

engine::ScriptStep Fail(engine::ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return engine::ScriptStep::Failed;
}

engine::ScriptStep RewardedVideo(engine::ScriptCall& call, const std::shared_ptr<ScriptVideos>& videos,
                                 engine::Container& project) {
    if (call.args.size() != 1) return Fail(call, "rewarded-video takes one game placement");
    auto* instances = project.TryResolve<StaticInstances>();
    if (!instances) return Fail(call, "the publisher services are not bound in the project container");
    const std::string placement = call.args[0];
    ++videos->byPlacement[placement].asked;
    engine::log::Info("Script: rewarded video '" + placement + "' asked.");
    // The answers may come after the script is gone: they keep the table alive.
    CallBackADS::Instance(*instances).TryShowRewardedVideo(
        [videos, placement] {
            ++videos->byPlacement[placement].closes;
            engine::log::Info("Script: rewarded video '" + placement + "' closed.");
        },
        [videos, placement] {
            ++videos->byPlacement[placement].successes;
            engine::log::Info("Script: rewarded video '" + placement + "' succeeded.");
        },
        nullptr, placement);
    return engine::ScriptStep::Done;
}

engine::ScriptStep WaitRewardedVideo(engine::ScriptCall& call, const ScriptVideos& videos) {
    if (call.args.size() != 2 || (call.args[1] != "success" && call.args[1] != "closed"))
        return Fail(call, "wait-rewarded-video takes a game placement and success or closed");
    const auto& all = videos.byPlacement;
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
    if (wantSuccess != (a.successes == a.asked))
        return Fail(call, engine::Format("the rewarded video '{0}' ended with {1} success(es) in {2} ask(s), not as {3}",
                                         call.args[0], a.successes, a.asked, call.args[1]));
    return engine::ScriptStep::Done;
}

engine::ScriptStep NativeAd(engine::ScriptCall& call, engine::Container& project) {
    if (call.args.size() != 1 || (call.args[0] != "on" && call.args[0] != "off"))
        return Fail(call, "native-ad takes on or off");
    auto* instances = project.TryResolve<StaticInstances>();
    ZORIDE::YuansHTPanel* overlay = instances ? ZORIDE::YuansHTPanel::Instance(*instances) : nullptr;
    if (!overlay) return Fail(call, "there is no ad overlay (UI/YQHTYSPanel) yet");
    overlay->SetYuans(call.args[0] == "on");
    return engine::ScriptStep::Done;
}

}  // namespace

void RegisterPublisherScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    engine::Container* container = &project;
    auto videos = std::make_shared<ScriptVideos>();
    runner.RegisterCommand("rewarded-video", {"PLACEMENT", "asks the game's ads for a rewarded video of a game placement"},
                           [videos, container](engine::ScriptCall& call) { return RewardedVideo(call, videos, *container); });
    runner.RegisterCommand("wait-rewarded-video",
                           {"PLACEMENT success|closed",
                            "waits for the answer to every rewarded video asked of PLACEMENT; fails unless it is as said"},
                           [videos](engine::ScriptCall& call) { return WaitRewardedVideo(call, *videos); });
    runner.RegisterCommand("native-ad", {"on|off", "switches the native-ad frame of the ad overlay"},
                           [container](engine::ScriptCall& call) { return NativeAd(call, *container); });
}

}  // namespace Publisher
