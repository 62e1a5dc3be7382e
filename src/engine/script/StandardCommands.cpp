// The script commands that drive the UI, input, animators and preferences.
#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/backend/ScreenshotRequests.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneWorld.h"
#include "engine/script/CameraCommands.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The pointer scripts press with; a touch, like a finger on the phone.
constexpr int kScriptPointer = 0;
// Frames a wait gives up after unless the script says otherwise (10 s at 60 frames a second).
constexpr int kDefaultWaitFrames = 600;

}  // namespace

/// An active object by name (first in hierarchy order) or by path from a root ("Canvas/Panel/Start").
SceneObject* FindScriptObject(Runtime& runtime, const std::string& nameOrPath) {
    SceneWorld& world = runtime.Get<SceneWorld>();
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string rootName = nameOrPath.substr(0, slash);
        for (SceneObject* root : world.Roots()) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            if (Transform* t = root->GetTransform().Find(nameOrPath.substr(slash + 1)))
                if (t->Object().ActiveInHierarchy()) return &t->Object();
        }
        // A path may also start at any active object by its name (a panel under the UI's layers).
        if (SceneObject* start = world.Find(rootName))
            if (Transform* t = start->GetTransform().Find(nameOrPath.substr(slash + 1)))
                if (t->Object().ActiveInHierarchy()) return &t->Object();
        return nullptr;
    }
    return world.Find(nameOrPath);
}

namespace {

bool ScreenCentre(SceneObject& object, Vec2& out) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    auto corners = rect->GetScreenCorners();
    out = (corners[0] + corners[2]) * 0.5f;
    return true;
}

// click NAME_OR_PATH: presses and releases the primary touch on the centre of a UI object, a frame apart.
ScriptStep Click(ScriptCall& call) {
    if (call.args.size() != 1) {
        call.error = "click takes one object name or path";
        return ScriptStep::Failed;
    }
    Input& input = call.runtime.Get<Input>();
    if (call.frame == 0) {
        SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
        if (!object) {
            call.error = "no active object '" + call.args[0] + "' to click";
            return ScriptStep::Failed;
        }
        auto centre = std::make_shared<Vec2>();
        if (!ScreenCentre(*object, *centre)) {
            call.error = "'" + call.args[0] + "' has no RectTransform to click";
            return ScriptStep::Failed;
        }
        if (auto* button = object->GetComponent<Button>(); button && !button->IsInteractable())
            engine::log::Warning("Script: clicking '" + call.args[0] + "', which is not interactable.");
        input.PushPointerDown(kScriptPointer, *centre);
        call.state = centre;
        return ScriptStep::Continue;
    }
    input.PushPointerUp(kScriptPointer, *static_cast<Vec2*>(call.state.get()));
    return ScriptStep::Done;
}

// drag X1 Y1 X2 Y2 FRAMES: presses at the first screen point, moves in a straight line over FRAMES frames and
// releases at the second. Screen pixels, origin bottom-left.
ScriptStep Drag(ScriptCall& call) {
    float v[4];
    int frames = 0;
    bool ok = call.args.size() == 5 && ParseInt(call.args[4], frames) && frames >= 1;
    for (int i = 0; ok && i < 4; ++i) ok = ParseFloat(call.args[static_cast<std::size_t>(i)], v[i]);
    if (!ok) {
        call.error = "drag takes X1 Y1 X2 Y2 FRAMES (screen pixels, at least one frame)";
        return ScriptStep::Failed;
    }
    Input& input = call.runtime.Get<Input>();
    const Vec2 from(v[0], v[1]), to(v[2], v[3]);
    if (call.frame == 0) {
        input.PushPointerDown(kScriptPointer, from);
        return ScriptStep::Continue;
    }
    const float t = std::min(1.0f, static_cast<float>(call.frame) / static_cast<float>(frames));
    const Vec2 at = from + (to - from) * t;
    input.PushPointerMove(kScriptPointer, at);
    if (call.frame < frames) return ScriptStep::Continue;
    input.PushPointerUp(kScriptPointer, to);
    return ScriptStep::Done;
}

// wait-state OBJECT STATE [LAYER] [MAX_FRAMES]: waits until the object's animator is in the named state.
ScriptStep WaitState(ScriptCall& call) {
    int layer = 0, maxFrames = kDefaultWaitFrames;
    if (call.args.size() < 2 || call.args.size() > 4 || (call.args.size() >= 3 && !ParseInt(call.args[2], layer)) ||
        (call.args.size() == 4 && !ParseInt(call.args[3], maxFrames))) {
        call.error = "wait-state takes OBJECT STATE [LAYER] [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
    if (animator && animator->IsInState(layer, call.args[1])) return ScriptStep::Done;
    if (call.frame >= maxFrames) {
        call.error = Format("'{0}' did not reach state '{1}' within {2} frames (now '{3}')", call.args[0], call.args[1],
                            maxFrames, animator ? animator->GetCurrentStateName(layer) : std::string("no animator"));
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

// wait-object NAME_OR_PATH [MAX_FRAMES]: waits until an active object of that name or path exists.
ScriptStep WaitObject(ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !ParseInt(call.args[1], maxFrames))) {
        call.error = "wait-object takes NAME_OR_PATH [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    if (FindScriptObject(call.runtime, call.args[0])) return ScriptStep::Done;
    if (call.frame >= maxFrames) {
        call.error = Format("no active object '{0}' within {1} frames", call.args[0], maxFrames);
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

// wait-component FULL.CLASS.NAME [MAX_FRAMES] (also wait-panel): waits until an active object carries a live,
// enabled component of that registered class or one derived from it.
ScriptStep WaitComponent(ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !ParseInt(call.args[1], maxFrames))) {
        call.error = "wait-panel takes FULL.CLASS.NAME [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    const TypeInfo* wanted = TypeRegistry::Instance().Find(call.args[0]);
    if (!wanted) {
        call.error = "no registered class '" + call.args[0] + "'";
        return ScriptStep::Failed;
    }
    for (Component* c : call.runtime.Get<SceneWorld>().FindObjectsOfType<Component>())
        if (c->IsActiveAndEnabled() && c->Type() && c->Type()->IsA(*wanted)) return ScriptStep::Done;
    if (call.frame >= maxFrames) {
        call.error = Format("no active '{0}' within {1} frames", call.args[0], maxFrames);
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

// assert-pref KEY VALUE: the stored string or int under KEY reads VALUE.
ScriptStep AssertPref(ScriptCall& call) {
    if (call.args.size() != 2 && call.args.size() != 3) {
        call.error = "assert-pref takes KEY VALUE or KEY FIELD VALUE";
        return ScriptStep::Failed;
    }
    Preferences& prefs = call.runtime.Get<PreferencesService>().Store();
    const std::string& key = call.args[0];
    if (!prefs.HasKey(key)) {
        call.error = "preference '" + key + "' is not set";
        return ScriptStep::Failed;
    }
    // Strings and ints share one key space: a key that reads no string holds an int.
    static const std::string kNoString = "\x01";
    std::string value = prefs.GetString(key, kNoString);
    if (value == kNoString) value = std::to_string(prefs.GetInt(key));
    const std::string& expected = call.args.back();
    if (call.args.size() == 3) {
        // A saved model is a JSON object: FIELD names one of its members, "a.b" one of a member's.
        const nlohmann::json doc = nlohmann::json::parse(value, nullptr, false);
        const nlohmann::json* at = &doc;
        std::string path = call.args[1];
        for (std::size_t start = 0; at && start <= path.size();) {
            const std::size_t dot = std::min(path.find('.', start), path.size());
            const std::string name = path.substr(start, dot - start);
            at = at->is_object() && at->contains(name) ? &(*at)[name] : nullptr;
            start = dot + 1;
        }
        if (!at) {
            call.error = "preference '" + key + "' holds no field '" + path + "'";
            return ScriptStep::Failed;
        }
        value = at->is_string() ? at->get<std::string>() : at->dump();
        if (value != expected) {
            call.error = "preference '" + key + "' field '" + path + "' is '" + value + "', expected '" + expected + "'";
            return ScriptStep::Failed;
        }
        return ScriptStep::Done;
    }
    if (value != expected) {
        call.error = "preference '" + key + "' is '" + value + "', expected '" + expected + "'";
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

// screenshot FILE: a PNG of this frame once it is drawn (skipped, with a line in the log, when headless).
ScriptStep Screenshot(ScriptCall& call) {
    if (call.args.size() != 1 || call.args[0].empty()) {
        call.error = "screenshot takes FILE";
        return ScriptStep::Failed;
    }
    call.runtime.Get<ScreenshotRequests>().Request(call.args[0]);
    return ScriptStep::Done;
}

// wait-rest OBJECT [MAX_FRAMES]: waits until the named object's rigid body has come to rest (asleep).
ScriptStep WaitRest(ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !ParseInt(call.args[1], maxFrames))) {
        call.error = "wait-rest takes OBJECT [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
    if (body && body->IsSleeping()) return ScriptStep::Done;
    if (call.frame >= maxFrames) {
        call.error = !object ? Format("no active object '{0}' within {1} frames", call.args[0], maxFrames)
                     : !body ? Format("'{0}' has no rigid body", call.args[0])
                             : Format("'{0}' did not come to rest within {1} frames (speed {2:0.000} m/s)",
                                      call.args[0], maxFrames, math::Magnitude(body->Velocity()));
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

// assert-text NAME_OR_PATH TEXT...: the label on that active object (or the first one under it) reads TEXT; the
// words after the object are joined by single spaces.
ScriptStep AssertText(ScriptCall& call) {
    if (call.args.size() < 2) {
        call.error = "assert-text takes NAME_OR_PATH TEXT...";
        return ScriptStep::Failed;
    }
    std::string wanted;
    for (std::size_t i = 1; i < call.args.size(); ++i) wanted += (i > 1 ? " " : "") + call.args[i];
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
    if (!text) {
        call.error = object ? "'" + call.args[0] + "' holds no text" : "no active object '" + call.args[0] + "'";
        return ScriptStep::Failed;
    }
    if (text->GetText() != wanted) {
        call.error = "'" + call.args[0] + "' reads '" + text->GetText() + "', expected '" + wanted + "'";
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

// assert-toggle NAME_OR_PATH on|off: the toggle on that active object is on or off.
ScriptStep AssertToggle(ScriptCall& call) {
    if (call.args.size() != 2 || (call.args[1] != "on" && call.args[1] != "off")) {
        call.error = "assert-toggle takes NAME_OR_PATH on|off";
        return ScriptStep::Failed;
    }
    SceneObject* object = FindScriptObject(call.runtime, call.args[0]);
    auto* toggle = object ? object->GetComponent<Toggle>() : nullptr;
    if (!toggle) {
        call.error = object ? "'" + call.args[0] + "' has no toggle" : "no active object '" + call.args[0] + "'";
        return ScriptStep::Failed;
    }
    if (toggle->IsOn() != (call.args[1] == "on")) {
        call.error = "'" + call.args[0] + "' is " + (toggle->IsOn() ? "on" : "off") + ", expected " + call.args[1];
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

// colliders on|off: the window draws collider outlines (as F3 does).
ScriptStep Colliders(ScriptCall& call) {
    if (call.args.size() != 1 || (call.args[0] != "on" && call.args[0] != "off")) {
        call.error = "colliders takes on or off";
        return ScriptStep::Failed;
    }
    call.runtime.Get<PhysicsWorld>().SetDebugDrawEnabled(call.args[0] == "on");
    return ScriptStep::Done;
}

}  // namespace

void RegisterStandardScriptCommands(ScriptRunner& runner) {
    runner.RegisterCommand("click", {"NAME_OR_PATH", "presses and releases a touch on the centre of a UI object"},
                           Click);
    runner.RegisterCommand("drag",
                           {"X1 Y1 X2 Y2 FRAMES",
                            "drags a touch in a straight line over FRAMES frames (screen pixels from bottom-left)"},
                           Drag);
    runner.RegisterCommand("wait-state",
                           {"OBJECT STATE [LAYER] [MAX_FRAMES]", "waits until the object's animator is in STATE"},
                           WaitState);
    runner.RegisterCommand("wait-object",
                           {"NAME_OR_PATH [MAX_FRAMES]", "waits until an active object of that name or path exists"},
                           WaitObject);
    runner.RegisterCommand("assert-pref", {"KEY [FIELD] VALUE",
                            "fails unless the stored string or int under KEY reads VALUE (with FIELD: that member, "
                            "a.b for a nested one, of the JSON stored there)"},
                           AssertPref);
    runner.RegisterCommand("assert-text",
                           {"NAME_OR_PATH TEXT...", "fails unless the label on that object (or the first under it) reads TEXT"},
                           AssertText);
    runner.RegisterCommand("assert-toggle", {"NAME_OR_PATH on|off", "fails unless the toggle on that object is on or off"},
                           AssertToggle);
    runner.RegisterCommand("wait-component",
                           {"FULL.CLASS.NAME [MAX_FRAMES]",
                            "waits until an active object carries an enabled component of that class or a derived one"},
                           WaitComponent);
    runner.RegisterCommand("wait-panel",
                           {"FULL.CLASS.NAME [MAX_FRAMES]", "the same as wait-component (the framework's replaces it)"},
                           WaitComponent);
    runner.RegisterCommand("screenshot",
                           {"FILE", "saves a PNG of this frame once it is drawn (skipped, with a log line, headless)"},
                           Screenshot);
    runner.RegisterCommand("wait-rest",
                           {"OBJECT [MAX_FRAMES]", "waits until the object's rigid body has come to rest"}, WaitRest);
    runner.RegisterCommand("colliders", {"on|off", "draws collider outlines in the window, as F3 does"}, Colliders);
    RegisterCameraScriptCommands(runner);
}

}  // namespace engine
