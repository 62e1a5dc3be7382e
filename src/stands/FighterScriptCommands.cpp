#include "stands/FighterScriptCommands.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonBase.h"
#include "stands/CameraStandScriptCommands.h"

namespace Fighters {
namespace {

engine::ScriptStep BreakFighter(engine::ScriptCall& call) {
    if (call.args.size() != 1) {
        call.error = "break-fighter takes PATH";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* fighter = object ? object->GetComponent<Mono::Person::PersonBase>() : nullptr;
    if (!fighter) {
        call.error = "no fighter at '" + call.args[0] + "'";
        return engine::ScriptStep::Failed;
    }
    if (!fighter->PersonMesh()) {
        call.error = "the fighter at '" + call.args[0] + "' has no body to break";
        return engine::ScriptStep::Failed;
    }
    fighter->ReleaseMesh(true);
    engine::log::Info("break-fighter: '" + call.args[0] + "' broke into pieces.");
    return engine::ScriptStep::Done;
}

engine::ScriptStep HitDummy(engine::ScriptCall& call) {
    if (call.args.size() != 1) {
        call.error = "hit-dummy takes PATH";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* dummy = object ? object->GetComponent<Mono::Person::Enemy::DummyEnemy>() : nullptr;
    if (!dummy || !dummy->DummyPersonMesh()) {
        call.error = "no training dummy with a voxel body at '" + call.args[0] + "'";
        return engine::ScriptStep::Failed;
    }
    // A blow at chest height, as a weapon's contact brings it after the push.
    engine::Collision collision;
    engine::ContactPoint contact;
    contact.point = dummy->GetTransform().Position() + engine::Vec3(0.0f, 1.1f, 0.0f);
    collision.contacts.push_back(contact);
    dummy->OnBattleStarted(0);
    dummy->CheckWeaponCollision(collision);
    if (dummy->IsAlive()) {
        call.error = "the training dummy at '" + call.args[0] + "' did not die";
        return engine::ScriptStep::Failed;
    }
    engine::log::Info("hit-dummy: '" + call.args[0] + "' was hit; its voxels fly.");
    return engine::ScriptStep::Done;
}

}  // namespace

void RegisterFighterScriptCommands(engine::ScriptRunner& runner) {
    runner.RegisterCommand("break-fighter",
                           {"PATH", "the fighter at PATH releases its body into loose pieces with its burst"},
                           BreakFighter);
    runner.RegisterCommand("hit-dummy",
                           {"PATH", "the training dummy at PATH takes a killing blow at chest height: its voxels fly"},
                           HitDummy);
    // The camera test scene's commands come with the stands' others.
    Levels::Testing::RegisterCameraStandScriptCommands(runner);
}

}  // namespace Fighters
