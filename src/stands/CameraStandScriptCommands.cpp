#include "stands/CameraStandScriptCommands.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "fighters/person/PersonBase.h"
#include "stands/CameraFightStand.h"

namespace Levels::Testing {
namespace {

engine::ScriptStep Fail(engine::ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return engine::ScriptStep::Failed;
}

CameraFightStand* FindStand(engine::ScriptCall& call) {
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    return object ? object->GetComponent<CameraFightStand>() : nullptr;
}

// select-view-enemy LEVEL N: the enemy-pose shot shows enemy N (from 0) of the level at LEVEL.
engine::ScriptStep SelectViewEnemy(engine::ScriptCall& call) {
    int index = 0;
    if (call.args.size() != 2 || !engine::ParseInt(call.args[1], index)) return Fail(call, "select-view-enemy takes LEVEL N");
    CameraFightStand* stand = FindStand(call);
    if (!stand) return Fail(call, "no camera test level at '" + call.args[0] + "'");
    stand->SelectViewEnemyIndex().SetValue(index);
    return engine::ScriptStep::Done;
}

engine::ScriptStep ShowSilhouettes(engine::ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "show-silhouettes takes LEVEL");
    CameraFightStand* stand = FindStand(call);
    if (!stand) return Fail(call, "no camera test level at '" + call.args[0] + "'");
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

// kill-fighter PATH: a contact kills the fighter as the kill rule does once the battle has started: its body
// breaks up and "PersonKilled" fires.
engine::ScriptStep KillFighter(engine::ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "kill-fighter takes PATH");
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* fighter = object ? object->GetComponent<Mono::Person::PersonBase>() : nullptr;
    if (!fighter) return Fail(call, "no fighter at '" + call.args[0] + "'");
    fighter->OnBattleStarted(0);
    fighter->IsCanDie = true;
    fighter->CheckWeaponCollision(engine::Collision{});
    if (fighter->IsAlive()) return Fail(call, "the fighter at '" + call.args[0] + "' did not die");
    engine::log::Info("kill-fighter: '" + call.args[0] + "' was killed.");
    return engine::ScriptStep::Done;
}

}  // namespace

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
                           {"PATH", "the fighter at PATH is killed by the kill rule: its body breaks, \"PersonKilled\" fires"},
                           KillFighter);
}

}  // namespace Levels::Testing
