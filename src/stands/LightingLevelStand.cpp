/*
 * A level type that adds just a log line to its base's initialization, with script commands to
 * exercise it. The commands that act on a level look up the one the LevelLoader shows on each
 * call, so they hold no level from one call to the next; the other two read only the runtime.
 * wait-gone is the one command that may span several frames.
 */
#include "stands/LightingLevelStand.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "gamecore/levels/LevelLoader.h"

namespace Levels::Testing {

void LightingLevelStand::Describe(engine::TypeBuilder<LightingLevelStand>& t) {
    t.Name("Levels.Testing.LightingLevelStand").Base<Mono::CustomLevels::AbstractCustomLevelInfo>();
}

void LightingLevelStand::PreInitialize() {
    engine::log::Info("LightingLevelStand '" + Object().Name() + "': initializing on '" + m_environmentSceneName + "'");
}

namespace {

engine::ScriptStep Fail(engine::ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return engine::ScriptStep::Failed;
}

// Returns null in three cases that the callers treat alike: no loader is bound, no level is
// showing, or the current level is of another family, which the cast sorts out.
Mono::CustomLevels::AbstractCustomLevelInfo* ShownLevel(engine::Container* project) {
    auto* loader = project->TryResolve<Korvo::GameCore::Gameplay::LevelLoader>();
    if (!loader || !loader->IsLevelShowed()) return nullptr;
    return dynamic_cast<Mono::CustomLevels::AbstractCustomLevelInfo*>(loader->CurrentLevel());
}

engine::ScriptStep LevelResult(engine::ScriptCall& call, engine::Container* project) {
    float delay = 0.0f;
    // The argument count is tested before args[0] is read, so a call without arguments stops short
    // of the comparison. With one argument delay stays 0; "win 2.5" passes a delay of 2.5.
    const bool shape = (call.args.size() == 1 || (call.args.size() == 2 && engine::ParseFloat(call.args[1], delay))) &&
                       (call.args[0] == "win" || call.args[0] == "lose");
    if (!shape) return Fail(call, "level-result takes win|lose [DELAY]");
    auto* level = ShownLevel(project);
    if (!level) return Fail(call, "no fight-family level is shown");
    // As a level's own result sequence does: the level's flag first (the result title and the result screens
    // read it), then the hand-over.
    const bool win = call.args[0] == "win";
    level->IsWin = win;
    level->AcceptResult(win, delay);
    return engine::ScriptStep::Done;
}

engine::ScriptStep SlowMotion(engine::ScriptCall& call, engine::Container* project) {
    float scale = 1.0f, seconds = 0.0f;
    // The range tests come after both parses, so they see real values. A scale of 0 or less and a
    // negative duration are refused, while a duration of 0 is accepted.
    if (call.args.size() != 2 || !engine::ParseFloat(call.args[0], scale) || !engine::ParseFloat(call.args[1], seconds) ||
        scale <= 0.0f || seconds < 0.0f)
        return Fail(call, "slow-motion takes SCALE SECONDS (a scale above 0)");
    auto* level = ShownLevel(project);
    if (!level) return Fail(call, "no fight-family level is shown");
    // The command is done once the change has been asked for, not when it has run its course. A
    // script that asserts the new scale has to let those seconds pass first.
    level->SetTimeScale(scale, seconds, engine::Ease::Linear);
    return engine::ScriptStep::Done;
}

engine::ScriptStep AssertTimeScale(engine::ScriptCall& call) {
    float expected = 1.0f;
    if (call.args.size() != 1 || !engine::ParseFloat(call.args[0], expected))
        return Fail(call, "assert-time-scale takes VALUE");
    const float scale = call.runtime.Time().TimeScale();
    // The tolerance absorbs float rounding: against an expected 0.5, a scale of 0.50005 passes and
    // 0.5002 fails.
    if (std::fabs(scale - expected) > 1e-4f)
        return Fail(call, engine::Format("the time scale is {0}, not {1}", scale, expected));
    engine::log::Info(engine::Format("assert-time-scale: {0}, fixed step {1} s", scale, call.runtime.Time().FixedDeltaTime()));
    return engine::ScriptStep::Done;
}

// wait-gone NAME_OR_PATH [MAX_FRAMES]: waits until no active object of that name or path is left (the desktop
// host's video screen stays its real seconds after the video was answered).
engine::ScriptStep WaitGone(engine::ScriptCall& call) {
    int maxFrames = 6000;
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !engine::ParseInt(call.args[1], maxFrames)))
        return Fail(call, "wait-gone takes NAME_OR_PATH [MAX_FRAMES]");
    // Absence is tested before the limit, so an object that goes on the very last frame still
    // counts as gone. A name that was never there also succeeds at once, so a script should first
    // make sure that the object has appeared.
    if (!engine::FindScriptObject(call.runtime, call.args[0])) return engine::ScriptStep::Done;
    // Frames count from 0: with MAX_FRAMES 2 the runs at frames 0 and 1 continue and the one at
    // frame 2 fails.
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("'{0}' is still there after {1} frame(s)", call.args[0], maxFrames));
    return engine::ScriptStep::Continue;
}

}  // namespace

void RegisterLevelStandScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    // Only the two commands that act on the level capture this pointer; the container has to
    // outlive their use by the runner.
    engine::Container* container = &project;
    runner.RegisterCommand("level-result",
                           {"win|lose [DELAY]", "the shown fight-family level accepts that result (after DELAY s)"},
                           [container](engine::ScriptCall& call) { return LevelResult(call, container); });
    runner.RegisterCommand("slow-motion",
                           {"SCALE SECONDS", "the shown fight-family level tweens the global time scale to SCALE"},
                           [container](engine::ScriptCall& call) { return SlowMotion(call, container); });
    runner.RegisterCommand("wait-gone", {"NAME_OR_PATH [MAX_FRAMES]", "waits until no active object of that name is left"},
                           [](engine::ScriptCall& call) { return WaitGone(call); });
    runner.RegisterCommand("assert-time-scale", {"VALUE", "fails unless the global time scale is VALUE"},
                           [](engine::ScriptCall& call) { return AssertTimeScale(call); });
}

}  // namespace Levels::Testing
