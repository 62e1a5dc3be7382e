/*
 * Script commands that pause the application, count sounds and host calls, post host messages and
 * work the debug console. Each handler checks its arguments, fetches one engine service from
 * call.runtime, acts once and returns Done, or Failed with the reason in call.error. None returns
 * Continue, so ScriptRunner::Tick goes on to the next script line in the same frame. Time for an
 * effect to arrive has to come from a separate wait command. The handlers become reachable only
 * through the registration function at the end.
 */
#include "engine/script/PlatformScriptCommands.h"

#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// ScriptRunner::Tick puts the source name and line number in front of this text, so the message
// needs neither.
ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// Two commands share this body, so the name is passed in to make the error quote the command that
// was written.
ScriptStep SetPaused(ScriptCall& call, bool paused, const char* name) {
    if (!call.args.empty()) return Fail(call, std::string(name) + " takes no arguments");
    call.runtime.Get<ApplicationState>().SetPaused(paused);
    return ScriptStep::Done;
}

// Compares the count at the moment the line runs and does not wait for it to be reached. A count
// of 0 is accepted and asserts that the clip has not played.
ScriptStep AssertSound(ScriptCall& call) {
    int expected = 0;
    // The size test comes first because args[1] may be read only when two words are present.
    if (call.args.size() != 2 || !ParseInt(call.args[1], expected) || expected < 0)
        return Fail(call, "assert-sound takes a clip name and a whole number of plays");
    // The pointer is null when another device is in use; that case must fail with its own message
    // before the count is read.
    NullAudioDevice* device = call.runtime.Get<AudioSystem>().NullDevice();
    if (!device)
        return Fail(call, "assert-sound reads the null audio device, but the device is '" +
                              call.runtime.Get<AudioSystem>().Device().Name() + "'");
    const int played = device->CountPlayed(call.args[0]);
    if (played != expected)
        return Fail(call, Format("the clip '{0}' played {1} time(s), not {2}", call.args[0], played, expected));
    return ScriptStep::Done;
}

ScriptStep AssertHostCall(ScriptCall& call) {
    int expected = 0;
    if (call.args.size() != 2 || !ParseInt(call.args[1], expected) || expected < 0)
        return Fail(call, "assert-host-call takes a method name and a whole number of calls");
    const auto calls = call.runtime.Get<HostBridge>().Journal().Calls(call.args[0]);
    // The cast keeps the comparison signed; expected is already known to be at least 0.
    if (static_cast<int>(calls.size()) != expected)
        return Fail(call, Format("the host was called '{0}' {1} time(s), not {2}", call.args[0], calls.size(), expected));
    return ScriptStep::Done;
}

ScriptStep HostMessage(ScriptCall& call) {
    if (call.args.size() != 3) return Fail(call, "host-message takes an object name, an operation and a payload");
    // SplitWords cuts at blanks, so a payload containing them must stand in double quotes in the
    // script.
    call.runtime.Get<HostBridge>().PostMessage(call.args[0], call.args[1], call.args[2]);
    return ScriptStep::Done;
}

ScriptStep HostVideo(ScriptCall& call) {
    // With only two words playAgain stays 1; a third word overwrites it.
    int result = 0, playAgain = 1;
    if (call.args.size() < 2 || call.args.size() > 3 || !ParseInt(call.args[1], result) ||
        (call.args.size() == 3 && !ParseInt(call.args[2], playAgain)))
        return Fail(call, "host-video takes a placement, a whole-number result and optionally isPlayAgain");
    PostVideoAnswer(call.runtime.Get<HostBridge>(), call.args[0], result, playAgain);
    return ScriptStep::Done;
}

ScriptStep DebugKey(ScriptCall& call) {
    if (!call.args.empty()) return Fail(call, "debug-key takes no arguments");
    call.runtime.Get<Input>().PushDebugKey();
    return ScriptStep::Done;
}

ScriptStep DebugSet(ScriptCall& call) {
    if (call.args.size() < 2) return Fail(call, "debug-set takes an option name and a value");
    std::string value = call.args[1];
    for (std::size_t i = 2; i < call.args.size(); ++i) value += " " + call.args[i];
    DebugConsole& console = call.runtime.Get<DebugConsole>();
    // Tested before the write so that a console that is off is reported differently from a refused
    // option.
    if (!console.IsStarted()) return Fail(call, "debug-set: the debug console is off");
    // A single false result has to cover the option and its value, so the message quotes both.
    if (!console.SetValue(call.args[0], ConsoleValue(value)))
        return Fail(call, "debug-set: no writable option '" + call.args[0] + "' takes '" + value + "'");
    return ScriptStep::Done;
}

ScriptStep DebugInvoke(ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "debug-invoke takes an action name");
    DebugConsole& console = call.runtime.Get<DebugConsole>();
    if (!console.IsStarted()) return Fail(call, "debug-invoke: the debug console is off");
    if (!console.Invoke(call.args[0])) return Fail(call, "debug-invoke: no action '" + call.args[0] + "'");
    return ScriptStep::Done;
}

}  // namespace

// The first string of each pair is more than help text: CheckArguments parses it when a script
// loads. COUNT and RESULT are tested by their DefineValue rules, while a placeholder without a
// rule accepts any word.
void RegisterPlatformScriptCommands(ScriptRunner& runner) {
    runner.RegisterCommand("pause-app", {"", "pauses the application, as a minimised window does"},
                           [](ScriptCall& call) { return SetPaused(call, true, "pause-app"); });
    runner.RegisterCommand("resume-app", {"", "resumes the application after pause-app"},
                           [](ScriptCall& call) { return SetPaused(call, false, "resume-app"); });
    runner.RegisterCommand("assert-sound",
                           {"CLIP COUNT", "fails unless the null audio device started CLIP exactly COUNT times"},
                           AssertSound);
    runner.RegisterCommand("assert-host-call",
                           {"METHOD COUNT", "fails unless the host application was called METHOD exactly COUNT times"},
                           AssertHostCall);
    runner.RegisterCommand("host-message",
                           {"OBJECT OPERATION PAYLOAD", "posts a message from the host application, delivered next frame"},
                           HostMessage);
    // The brackets make PLAY_AGAIN optional, so two or three words pass, matching the handler's
    // own size test.
    runner.RegisterCommand("host-video",
                           {"PLACEMENT RESULT [PLAY_AGAIN]",
                            "posts the host's answer to a video of PLACEMENT (0 success, 1 failed), delivered next frame"},
                           HostVideo);
    runner.RegisterCommand("debug-key", {"", "presses the debug console's key, as F1 does"}, DebugKey);
    runner.RegisterCommand("debug-set", {"NAME VALUE", "writes an option of the started debug console"}, DebugSet);
    runner.RegisterCommand("debug-invoke", {"NAME", "runs an action of the started debug console"}, DebugInvoke);
}

}  // namespace engine
