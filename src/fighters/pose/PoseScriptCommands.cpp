// The pose editor's developer commands for scripts: drag a handle to a world point, and save the pose of a
// rig's handles as a stored-pose content file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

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

// drag-handle PATH X Y Z FRAMES: presses on the handle's screen point and drags in a straight line to the screen
// point of the world point (X, Y, Z) over FRAMES frames, then releases.
engine::ScriptStep DragHandle(engine::ScriptCall& call) {
    float v[3];
    int frames = 0;
    bool ok = call.args.size() == 5 && engine::ParseInt(call.args[4], frames) && frames >= 1;
    for (int i = 0; ok && i < 3; ++i) ok = engine::ParseFloat(call.args[static_cast<std::size_t>(i + 1)], v[i]);
    if (!ok) {
        call.error = "drag-handle takes PATH X Y Z FRAMES (a world point, at least one frame)";
        return engine::ScriptStep::Failed;
    }
    engine::Input& input = call.runtime.Get<engine::Input>();
    if (call.frame == 0) {
        engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
        engine::Camera* camera = call.runtime.Get<engine::RenderSystem>().MainCamera();
        if (!object || !object->GetComponent<DummyController>()) {
            call.error = "no active pose handle '" + call.args[0] + "'";
            return engine::ScriptStep::Failed;
        }
        if (!camera) {
            call.error = "drag-handle needs a main camera";
            return engine::ScriptStep::Failed;
        }
        auto state = std::make_shared<DragState>();
        const engine::Vec3 from = camera->WorldToScreenPoint(object->GetTransform().Position());
        const engine::Vec3 to = camera->WorldToScreenPoint(engine::Vec3(v[0], v[1], v[2]));
        state->from = engine::Vec2(from.x, from.y);
        state->to = engine::Vec2(to.x, to.y);
        input.PushPointerDown(kScriptPointer, state->from);
        call.state = state;
        return engine::ScriptStep::Continue;
    }
    const auto& state = *static_cast<DragState*>(call.state.get());
    const float t = std::min(1.0f, static_cast<float>(call.frame) / static_cast<float>(frames));
    input.PushPointerMove(kScriptPointer, state.from + (state.to - state.from) * t);
    if (call.frame < frames) return engine::ScriptStep::Continue;
    input.PushPointerUp(kScriptPointer, state.to);
    return engine::ScriptStep::Done;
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
                           {"PATH X Y Z FRAMES",
                            "drags the pose handle at PATH to the screen point of the world point, then releases"},
                           DragHandle);
    runner.RegisterCommand("save-pose",
                           {"PATH FILE", "saves the local positions of the pose handles of the rig at PATH as a "
                                         "stored-pose content file (developer command)"},
                           SavePose);
}

}  // namespace Fighters
