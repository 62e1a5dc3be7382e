#include "engine/script/CameraCommands.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// Frames a wait gives up after unless the script says otherwise (10 s at 60 frames a second).
constexpr int kDefaultWaitFrames = 600;

ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// set-trigger OBJECT TRIGGER: sets a trigger on the object's animator (taken on its next step).
ScriptStep SetTrigger(ScriptCall& call) {
    if (call.args.size() != 2) return Fail(call, "set-trigger takes OBJECT TRIGGER");
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
    if (!animator) return Fail(call, Format("no active object '{0}' with an animator", call.args[0]));
    animator->SetTrigger(call.args[1]);
    return ScriptStep::Done;
}

CameraBrain* FindBrain(ScriptCall& call) {
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    return object ? object->GetComponent<CameraBrain>() : nullptr;
}

std::string LiveName(const CameraBrain* brain) {
    if (!brain) return "no camera brain";
    const VirtualCamera* live = brain->ActiveVirtualCamera();
    return live ? live->Object().Name() : std::string("no live camera");
}

// wait-camera OBJECT CAMERA [MAX_FRAMES]: waits until the brain on OBJECT shows CAMERA (its object's name), blend
// finished.
ScriptStep WaitCamera(ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.size() < 2 || call.args.size() > 3 || (call.args.size() == 3 && !ParseInt(call.args[2], maxFrames)))
        return Fail(call, "wait-camera takes OBJECT CAMERA [MAX_FRAMES]");
    CameraBrain* brain = FindBrain(call);
    if (brain && !brain->IsBlending() && LiveName(brain) == call.args[1]) return ScriptStep::Done;
    if (call.frame >= maxFrames)
        return Fail(call, Format("'{0}' did not settle on camera '{1}' within {2} frames (now '{3}'{4})", call.args[0],
                                 call.args[1], maxFrames, LiveName(brain),
                                 brain && brain->IsBlending() ? std::string(", blending") : std::string()));
    return ScriptStep::Continue;
}

// wait-blend OBJECT PROGRESS [MAX_FRAMES]: waits until the brain on OBJECT is blending with its progress at
// PROGRESS (0..1) or beyond.
ScriptStep WaitBlend(ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    float progress = 0.0f;
    if (call.args.size() < 2 || call.args.size() > 3 || !ParseFloat(call.args[1], progress) || progress < 0.0f ||
        progress > 1.0f || (call.args.size() == 3 && !ParseInt(call.args[2], maxFrames)))
        return Fail(call, "wait-blend takes OBJECT PROGRESS (0..1) [MAX_FRAMES]");
    CameraBrain* brain = FindBrain(call);
    if (brain && brain->IsBlending() && brain->BlendProgress() >= progress) return ScriptStep::Done;
    if (call.frame >= maxFrames)
        return Fail(call, Format("'{0}' did not reach {1} of a blend within {2} frames (now '{3}')", call.args[0],
                                 call.args[1], maxFrames, LiveName(brain)));
    return ScriptStep::Continue;
}

// trace-camera OBJECT: from now until the run ends, logs OBJECT's world position and rotation at the end of every
// frame (after the camera stage), one line a frame with the frame count, so that two runs compare line by line.
ScriptStep TraceCamera(ScriptCall& call) {
    if (call.args.size() != 1) return Fail(call, "trace-camera takes OBJECT");
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    if (!object) return Fail(call, Format("no active object '{0}'", call.args[0]));
    Runtime& runtime = call.runtime;
    Handle<SceneObject> traced(object);
    const std::string name = call.args[0];
    runtime.AddHook(FrameStage::EndOfFrame, [&runtime, traced, name] {
        const SceneObject* o = traced.Get();
        if (!o) return;
        const Vec3 p = o->GetTransform().Position();
        const Quat q = o->GetTransform().Rotation();
        char text[160];
        std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f) rotation (%.5f, %.5f, %.5f, %.5f)", p.x, p.y, p.z, q.w, q.x,
                      q.y, q.z);
        log::Info(Format("Camera trace: frame {0} '{1}' at {2}", runtime.Time().FrameCount(), name, text));
    });
    return ScriptStep::Done;
}

}  // namespace

void RegisterCameraScriptCommands(ScriptRunner& runner) {
    runner.RegisterCommand("set-trigger", {"OBJECT TRIGGER", "sets a trigger on the object's animator"}, SetTrigger);
    runner.RegisterCommand("wait-camera",
                           {"OBJECT CAMERA [MAX_FRAMES]",
                            "waits until the camera brain on OBJECT shows the virtual camera CAMERA, blend finished"},
                           WaitCamera);
    runner.RegisterCommand("wait-blend",
                           {"OBJECT PROGRESS [MAX_FRAMES]",
                            "waits until the camera brain on OBJECT is blending, PROGRESS (0..1) of the way or more"},
                           WaitBlend);
    runner.RegisterCommand("trace-camera",
                           {"OBJECT", "logs OBJECT's world position and rotation at the end of every frame from now on"},
                           TraceCamera);
}

}  // namespace engine
