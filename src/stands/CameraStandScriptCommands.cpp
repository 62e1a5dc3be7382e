/*
 * Lets a test script steer the camera fight and kill a fighter on demand. Each handler checks its
 * argument count, looks up the object named by a path, acts on it and returns Done; a handler that
 * cannot go on returns through Fail, which leaves the reason in the call. The handlers keep no
 * state between calls, so everything they change belongs to the level or the fighters.
 * RegisterCameraStandScriptCommands ties them to their command names and help texts.
 */
#include "stands/CameraStandScriptCommands.h"

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMesh.h"
#include "stands/CameraFightStand.h"

namespace Levels::Testing {
namespace {

// Stores the reason and gives back the failed step, so that a handler can report and leave in one
// return statement.
engine::ScriptStep Fail(engine::ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return engine::ScriptStep::Failed;
}

// Reads args[0] without a test, so callers check the argument count first. The result is null both
// when the path finds no object and when that object has no CameraFightStand, which is why the
// callers' message covers both cases.
CameraFightStand* FindStand(engine::ScriptCall& call) {
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    return object ? object->GetComponent<CameraFightStand>() : nullptr;
}

// select-view-enemy LEVEL N: the enemy-pose shot shows enemy N (from 0) of the level at LEVEL.
engine::ScriptStep SelectViewEnemy(engine::ScriptCall& call) {
    int index = 0;
    // The count is tested first, so args[1] is read only when it exists. Text that does not parse
    // as a number gives the same usage message.
    if (call.args.size() != 2 || !engine::ParseInt(call.args[1], index)) return Fail(call, "select-view-enemy takes LEVEL N");
    CameraFightStand* stand = FindStand(call);
    if (!stand) return Fail(call, "no camera test level at '" + call.args[0] + "'");
    // The value is passed on as given; whatever observes it picks the enemy.
    stand->SelectViewEnemyIndex().SetValue(index);
    return engine::ScriptStep::Done;
}

engine::ScriptStep ShowSilhouettes(engine::ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "show-silhouettes takes LEVEL");
    CameraFightStand* stand = FindStand(call);
    if (!stand) return Fail(call, "no camera test level at '" + call.args[0] + "'");
    // The step counts as done even when the level finds no silhouette cameras, since the level
    // only logs a warning then.
    stand->ShowSilhouettes();
    return engine::ScriptStep::Done;
}

engine::ScriptStep HideSilhouettes(engine::ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "hide-silhouettes takes LEVEL");
    CameraFightStand* stand = FindStand(call);
    if (!stand) return Fail(call, "no camera test level at '" + call.args[0] + "'");
    stand->HideSilhouettes();
    return engine::ScriptStep::Done;
}

// kill-fighter PATH [BY]: a contact kills the fighter as the kill rule does once the battle has started: its body
// breaks up and "PersonKilled" fires. With BY the contact comes from the first hand item of the fighter at BY,
// which a running fight level asks for (there only a weapon of the other side kills).
engine::ScriptStep KillFighter(engine::ScriptCall& call) {
    // The upper bound matters as well: a third argument is refused, not ignored.
    if (call.args.empty() || call.args.size() > 2) return Fail(call, "kill-fighter takes PATH [BY]");
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* fighter = object ? object->GetComponent<Mono::Person::PersonBase>() : nullptr;
    if (!fighter) return Fail(call, "no fighter at '" + call.args[0] + "'");
    // Without BY the contact keeps its default state and names no collider.
    engine::Collision contact;
    if (call.args.size() == 2) {
        engine::SceneObject* byObject = engine::FindScriptObject(call.runtime, call.args[1]);
        auto* by = byObject ? byObject->GetComponent<Mono::Person::PersonBase>() : nullptr;
        if (!by) return Fail(call, "no fighter at '" + call.args[1] + "'");
        const Fighters::PersonMesh* model = by->PersonMesh();
        // A fighter without a model is treated as holding nothing, so it ends in the same message
        // as one whose items have no collider.
        const std::vector<BaseHandItem*> items = model ? model->PersonHandItems() : std::vector<BaseHandItem*>{};
        engine::Collider* weapon = nullptr;
        // The assignment inside the condition ends the loop at the first item that has a collider.
        // With a null item, an item without a collider and a sword with one, the first two are
        // passed over and the sword's collider is used. If none has one, `weapon` is null after
        // the loop.
        for (BaseHandItem* item : items)
            if (item && (weapon = item->Object().GetComponentInChildren<engine::Collider>(true))) break;
        if (!weapon) return Fail(call, "the fighter at '" + call.args[1] + "' holds no hand item with a collider");
        contact.collider = engine::Handle<engine::Collider>(weapon);
    }
    // The order counts: the battle is started and dying is allowed before the contact is checked,
    // because the kill rule is applied inside CheckWeaponCollision. These settings stay on the
    // fighter even when the contact does not kill it.
    fighter->OnBattleStarted(0);
    fighter->IsCanDie = true;
    fighter->CheckWeaponCollision(contact);
    // Success is read from the fighter itself, so a contact that the kill rule turns down fails
    // the script step instead of passing unnoticed.
    if (fighter->IsAlive()) return Fail(call, "the fighter at '" + call.args[0] + "' did not die");
    engine::log::Info("kill-fighter: '" + call.args[0] + "' was killed.");
    return engine::ScriptStep::Done;
}

}  // namespace

// Each entry pairs the argument pattern with its help text. The usage messages in the handlers
// repeat these patterns, so a change to one needs the other changed too.
void RegisterCameraStandScriptCommands(engine::ScriptRunner& runner) {
    runner.RegisterCommand("select-view-enemy",
                           {"LEVEL N", "the enemy-pose shot of the camera test level at LEVEL shows its enemy N (from 0)"},
                           SelectViewEnemy);
    runner.RegisterCommand("show-silhouettes",
                           {"LEVEL", "the camera test level shows a silhouette picture of each enemy set up for one"},
                           ShowSilhouettes);
    runner.RegisterCommand("hide-silhouettes", {"LEVEL", "the camera test level hides its silhouette pictures"},
                           HideSilhouettes);
    runner.RegisterCommand("kill-fighter",
                           {"PATH [BY]", "the fighter at PATH is killed by the kill rule (by a contact with the first hand "
                                         "item of the fighter at BY): its body breaks, \"PersonKilled\" fires"},
                           KillFighter);
}

}  // namespace Levels::Testing
