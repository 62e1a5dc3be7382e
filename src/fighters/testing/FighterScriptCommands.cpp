/*
 * Adds a script command that breaks a fighter's body on demand. BreakFighter checks the argument,
 * the fighter and its body in turn, and the first check to fail sets the call's error text and
 * ends the step as Failed.
 */
#include "fighters/testing/FighterScriptCommands.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "fighters/person/PersonBase.h"

namespace Fighters {
namespace {

engine::ScriptStep BreakFighter(engine::ScriptCall& call) {
    if (call.args.size() != 1) {
        call.error = "break-fighter takes PATH";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    // A wrong path and an object without a PersonBase both end in the same error.
    auto* fighter = object ? object->GetComponent<Mono::Person::PersonBase>() : nullptr;
    if (!fighter) {
        call.error = "no fighter at '" + call.args[0] + "'";
        return engine::ScriptStep::Failed;
    }
    // Tested first so that the command does not report success with nothing to release.
    if (!fighter->PersonMesh()) {
        call.error = "the fighter at '" + call.args[0] + "' has no body to break";
        return engine::ScriptStep::Failed;
    }
    fighter->ReleaseMesh(true);
    engine::log::Info("break-fighter: '" + call.args[0] + "' broke into pieces.");
    return engine::ScriptStep::Done;
}

}  // namespace

void RegisterFighterScriptCommands(engine::ScriptRunner& runner) {
    runner.RegisterCommand("break-fighter",
                           {"PATH", "the fighter at PATH releases its body into loose pieces with its burst"},
                           BreakFighter);
}

}  // namespace Fighters
