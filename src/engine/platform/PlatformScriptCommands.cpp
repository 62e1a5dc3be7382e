/*
 * Gives scripts control of the application's pause state and a check on which clips were started.
 * RegisterPlatformScriptCommands hands the runner one handler per command; each handler reaches
 * its service through the call's runtime and finishes in a single call with Done or Failed. On
 * failure, Fail puts the reason in the call's error.
 */
#include "engine/platform/PlatformScriptCommands.h"

#include "engine/core/Format.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// `name` serves only the error text, so both pause commands can share this.
ScriptStep SetPaused(ScriptCall& call, bool paused, const char* name) {
    if (!call.args.empty()) return Fail(call, std::string(name) + " takes no arguments");
    call.runtime.Get<ApplicationState>().SetPaused(paused);
    return ScriptStep::Done;
}

ScriptStep AssertSound(ScriptCall& call) {
    int expected = 0;
    // The size test comes first because it guards args[1]. A count of 0 is accepted and asserts
    // that the clip has no recorded start.
    if (call.args.size() != 2 || !ParseInt(call.args[1], expected) || expected < 0)
        return Fail(call, "assert-sound takes a clip name and a whole number of plays");
    NullAudioDevice* device = call.runtime.Get<AudioSystem>().NullDevice();
    if (!device)
        return Fail(call, "assert-sound reads the null audio device, but the device is '" +
                              call.runtime.Get<AudioSystem>().Device().Name() + "'");
    const int played = device->CountPlayed(call.args[0]);
    // Tests for equality: with three recorded starts of Click, a COUNT of 2 fails just as 4 does.
    if (played != expected)
        return Fail(call, Format("the clip '{0}' played {1} time(s), not {2}", call.args[0], played, expected));
    return ScriptStep::Done;
}

}  // namespace

void RegisterPlatformScriptCommands(ScriptRunner& runner) {
    runner.RegisterCommand("pause-app", {"", "pauses the application, as a minimised window does"},
                           [](ScriptCall& call) { return SetPaused(call, true, "pause-app"); });
    runner.RegisterCommand("resume-app", {"", "resumes the application after pause-app"},
                           [](ScriptCall& call) { return SetPaused(call, false, "resume-app"); });
    runner.RegisterCommand("assert-sound",
                           {"CLIP COUNT", "fails unless the null audio device started CLIP exactly COUNT times"},
                           AssertSound);
}

}  // namespace engine
