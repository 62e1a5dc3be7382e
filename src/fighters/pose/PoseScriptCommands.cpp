// The pose editor's developer commands for scripts: drag a handle to a world point, and save the pose of a
// rig's handles as a stored-pose content file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "fighters/pose/DummyController.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/PoseTypes.h"

namespace Fighters {

namespace {

constexpr int kScriptPointer = 0;  // a touch, like the standard drag

struct DragState {
    engine::Vec2 from{0.0f}, to{0.0f};
};

engine::SceneObject* FindHandle(engine::ScriptCall& call, const std::string& path) {
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, path);
    if (!object || !object->GetComponent<DummyController>()) call.error = "no active pose handle '" + path + "'";
    return object && object->GetComponent<DummyController>() ? object : nullptr;
}

bool ParseFloats(const std::vector<std::string>& args, std::size_t first, float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (first + i >= args.size() || !engine::ParseFloat(args[first + i], out[i])) return false;
    return true;
}

// drag-handle PATH X Y Z FRAMES [hold]: presses on the handle's screen point (or goes on from where the held
// touch is) and drags in a straight line to the screen point of the world point (X, Y, Z) over FRAMES frames,
// then releases (and waits a frame), unless "hold" keeps the touch down for the next command.
engine::ScriptStep DragHandle(engine::ScriptCall& call) {
    float v[3];
    int frames = 0;
    const bool hold = call.args.size() == 6 && call.args[5] == "hold";
    bool ok = (call.args.size() == 5 || hold) && engine::ParseInt(call.args[4], frames) && frames >= 1 &&
              ParseFloats(call.args, 1, v, 3);
    if (!ok) {
        call.error = "drag-handle takes PATH X Y Z FRAMES [hold] (a world point, at least one frame)";
        return engine::ScriptStep::Failed;
    }
    engine::Input& input = call.runtime.Get<engine::Input>();
    if (call.frame == 0) {
        engine::SceneObject* object = FindHandle(call, call.args[0]);
        engine::Camera* camera = call.runtime.Get<engine::RenderSystem>().MainCamera();
        if (!object) return engine::ScriptStep::Failed;
        if (!camera) {
            call.error = "drag-handle needs a main camera";
            return engine::ScriptStep::Failed;
        }
        auto state = std::make_shared<DragState>();
        const engine::Vec3 from = camera->WorldToScreenPoint(object->GetTransform().Position());
        const engine::Vec3 to = camera->WorldToScreenPoint(engine::Vec3(v[0], v[1], v[2]));
        state->to = engine::Vec2(to.x, to.y);
        if (const engine::Finger* held = input.Gestures().FindFinger(kScriptPointer)) {
            state->from = held->screenPosition;
        } else {
            state->from = engine::Vec2(from.x, from.y);
            input.PushPointerDown(kScriptPointer, state->from);
        }
        call.state = state;
        return engine::ScriptStep::Continue;
    }
    // A frame after the release, so that the next command finds the touch lifted.
    if (call.frame > frames) return engine::ScriptStep::Done;
    const auto& state = *static_cast<DragState*>(call.state.get());
    const float t = std::min(1.0f, static_cast<float>(call.frame) / static_cast<float>(frames));
    input.PushPointerMove(kScriptPointer, state.from + (state.to - state.from) * t);
    if (call.frame < frames) return engine::ScriptStep::Continue;
    if (hold) return engine::ScriptStep::Done;
    input.PushPointerUp(kScriptPointer, state.to);
    return engine::ScriptStep::Continue;
}

// release-touch: lifts the touch a "drag-handle ... hold" left down, where it is.
engine::ScriptStep ReleaseTouch(engine::ScriptCall& call) {
    engine::Input& input = call.runtime.Get<engine::Input>();
    const engine::Finger* held = input.Gestures().FindFinger(kScriptPointer);
    if (!held) {
        call.error = "release-touch: no touch is held";
        return engine::ScriptStep::Failed;
    }
    input.PushPointerUp(kScriptPointer, held->screenPosition);
    return engine::ScriptStep::Done;
}

// assert-handle PATH X Y Z TOLERANCE: fails unless the handle lies within TOLERANCE of the world point.
engine::ScriptStep AssertHandle(engine::ScriptCall& call) {
    float v[4];
    if (call.args.size() != 5 || !ParseFloats(call.args, 1, v, 4)) {
        call.error = "assert-handle takes PATH X Y Z TOLERANCE";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = FindHandle(call, call.args[0]);
    if (!object) return engine::ScriptStep::Failed;
    const engine::Vec3 at = object->GetTransform().Position();
    if (engine::math::Distance(at, engine::Vec3(v[0], v[1], v[2])) <= v[3]) return engine::ScriptStep::Done;
    call.error = engine::Format("'{0}' is at ({1:0.000}, {2:0.000}, {3:0.000})", call.args[0], at.x, at.y, at.z);
    return engine::ScriptStep::Failed;
}

// assert-handle-bone PATH TOLERANCE: fails unless the handle lies within TOLERANCE of its place on its bone (the
// bone has reached a dragged handle, or a released handle is back on its bone).
engine::ScriptStep AssertHandleBone(engine::ScriptCall& call) {
    float tolerance = 0.0f;
    if (call.args.size() != 2 || !engine::ParseFloat(call.args[1], tolerance)) {
        call.error = "assert-handle-bone takes PATH TOLERANCE";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = FindHandle(call, call.args[0]);
    if (!object) return engine::ScriptStep::Failed;
    DummyController* handle = object->GetComponent<DummyController>();
    const float d = engine::math::Distance(handle->GetTransform().Position(), handle->OriginDummyPosition());
    if (d <= tolerance) return engine::ScriptStep::Done;
    call.error = engine::Format("'{0}' is {1:0.000} from its place on its bone", call.args[0], d);
    return engine::ScriptStep::Failed;
}

// A stable GUID from the file's name: the same file keeps its GUID when saved again.
std::string GuidFor(const std::string& text) {
    auto fnv = [&text](std::uint64_t seed) {
        std::uint64_t h = seed;
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                  static_cast<unsigned long long>(fnv(0x9e3779b97f4a7c15ull)));
    return out;
}

// save-pose PATH FILE: writes the local position of every handle of the rig at PATH as a DummyPositionConfig
// content file named after FILE.
engine::ScriptStep SavePose(engine::ScriptCall& call) {
    if (call.args.size() != 2) {
        call.error = "save-pose takes PATH FILE";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    IKController* rig = object ? object->GetComponentInChildren<IKController>() : nullptr;
    if (!rig) {
        call.error = "no pose rig under '" + call.args[0] + "'";
        return engine::ScriptStep::Failed;
    }
    const std::filesystem::path file(call.args[1]);
    std::string name = file.filename().string();
    if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    nlohmann::json items = nlohmann::json::array();
    for (DummyController* handle : rig->DummyControllers()) {
        const engine::Vec3 p = handle->GetTransform().LocalPosition();
        items.push_back({{"DummyControllerName", handle->Object().Name()}, {"Position", {p.x, p.y, p.z}}});
    }
    const nlohmann::json doc = {{"guid", GuidFor(name)},
                                {"name", name},
                                {"address", "Fighters/Poses/" + name},
                                {"type", "config"},
                                {"class", "Fighters.DummyPositionConfig"},
                                {"fields", {{"m_dummyControllerPositions", items}}}};
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    if (!out) {
        call.error = "cannot write '" + file.string() + "'";
        return engine::ScriptStep::Failed;
    }
    engine::log::Info(engine::Format("save-pose: {0} handle(s) of '{1}' saved to '{2}'.", items.size(), call.args[0],
                                     file.string()));
    return engine::ScriptStep::Done;
}

}  // namespace

void RegisterPoseScriptCommands(engine::ScriptRunner& runner) {
    runner.RegisterCommand("drag-handle",
                           {"PATH X Y Z FRAMES [hold]",
                            "drags the pose handle at PATH to the screen point of the world point, then releases "
                            "unless told to hold"},
                           DragHandle);
    runner.RegisterCommand("release-touch", {"", "lifts the touch that drag-handle ... hold left down"}, ReleaseTouch);
    runner.RegisterCommand("assert-handle",
                           {"PATH X Y Z TOLERANCE", "fails unless the pose handle lies within TOLERANCE of the point"},
                           AssertHandle);
    runner.RegisterCommand("assert-handle-bone",
                           {"PATH TOLERANCE", "fails unless the pose handle lies within TOLERANCE of its place on its "
                                              "bone"},
                           AssertHandleBone);
    runner.RegisterCommand("save-pose",
                           {"PATH FILE", "saves the local positions of the pose handles of the rig at PATH as a "
                                         "stored-pose content file (developer command)"},
                           SavePose);
}

}  // namespace Fighters
