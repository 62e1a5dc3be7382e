/*
 * Script commands that find an object by path, act on its fighter or labels component and answer
 * with Done, Failed plus a message in call.error, or Continue to be run again on the next frame.
 * Two of them act on a body once and finish. The third measures the name labels on the screen
 * through LabelOverlaps, which is also open to other callers and changes nothing itself.
 */
#include "stands/FighterScriptCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/stats/StatsManager.h"
#include "fighters/stats/UIStatsController.h"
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
    // A fighter without a body fails the script here, so the log line below is written only when
    // there was a body to release.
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
    // The offset is along the world's up axis and does not turn with the dummy: one standing at
    // (2, 0, 5) is hit at (2, 1.1, 5).
    contact.point = dummy->GetTransform().Position() + engine::Vec3(0.0f, 1.1f, 0.0f);
    collision.contacts.push_back(contact);
    dummy->OnBattleStarted(0);
    dummy->CheckWeaponCollision(collision);
    // Life is read straight after the blow, so the dummy has to die within CheckWeaponCollision; a
    // death put off to a later frame would fail the command.
    if (dummy->IsAlive()) {
        call.error = "the training dummy at '" + call.args[0] + "' did not die";
        return engine::ScriptStep::Failed;
    }
    engine::log::Info("hit-dummy: '" + call.args[0] + "' was hit; its voxels fly.");
    return engine::ScriptStep::Done;
}

// ---- the name labels' layout ----

// The head of the dolls and the dummy: a ball of this radius this far up the head bone (world units).
constexpr float kFaceRadius = 0.2f;
constexpr float kFaceRise = 0.2f;

// An upright box in screen coordinates; the tests below rely on min being no greater than max on
// both axes.
struct ScreenRect {
    engine::Vec2 min, max;
};

// The comparisons are strict, so boxes that only share an edge are clear of each other: x from 0
// to 100 and x from 100 to 200 do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Text(const ScreenRect& r) {
    return engine::Format("({0:0}, {1:0})-({2:0}, {3:0})", r.min.x, r.min.y, r.max.x, r.max.y);
}

// Clamps the circle's centre into the box to get the box's nearest point, then compares squared
// distances. For a box from (0, 0) to (100, 40) and a centre at (110, 20) the nearest point is
// (100, 20), 10 away: a radius of 12 is covered, a radius of 10 is not. A centre inside the box
// has distance 0, so any radius above 0 counts.
bool Covers(const ScreenRect& r, const engine::Vec2& centre, float radius) {
    const engine::Vec2 nearest(std::clamp(centre.x, r.min.x, r.max.x), std::clamp(centre.y, r.min.y, r.max.y));
    const engine::Vec2 d = centre - nearest;
    return d.x * d.x + d.y * d.y < radius * radius;
}

}  // namespace

// Works in two passes: it gathers the boxes of the labels on show and compares them in pairs, then
// projects each labelled fighter's head as a circle and tests it against those boxes. Without a
// main camera the second pass is left out and only the label pairs are reported.
std::vector<std::string> LabelOverlaps(const Mono::Stats::StatsManager& labels) {
    struct Shown {
        std::string name;
        ScreenRect rect;
        const Mono::Person::IStats* stats = nullptr;
    };
    std::vector<Shown> shown;
    for (const auto& entry : labels.VisiblePlayers()) {
        const Mono::Stats::UIStatsController* label = entry.controller.Get();
        const Mono::Person::IStats* stats = entry.stats.Get();
        const engine::RectTransform* content = label ? label->m_contentRectTransform.Get() : nullptr;
        if (!content || !stats || !label->Object().ActiveInHierarchy()) continue;
        // The box starts inside out, so the first corner sets all four bounds. Taking the extremes
        // of the corners also gives an upright box around a turned label.
        ScreenRect r{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Vec2& c : content->GetScreenCorners()) {
            r.min = engine::Vec2(std::min(r.min.x, c.x), std::min(r.min.y, c.y));
            r.max = engine::Vec2(std::max(r.max.x, c.x), std::max(r.max.y, c.y));
        }
        shown.push_back({stats->Nickname(), r, stats});
    }
    std::vector<std::string> out;
    // j starts after i, so a pair is reported once and no label is compared with itself.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (Overlap(shown[i].rect, shown[j].rect))
                out.push_back("the labels of '" + shown[i].name + "' and '" + shown[j].name + "' overlap: " +
                              Text(shown[i].rect) + " and " + Text(shown[j].rect));

    const engine::Camera* camera = labels.Rt().Get<engine::RenderSystem>().MainCamera();
    if (!camera) return out;
    // The players are walked again instead of `shown`, so a fighter whose own label is inactive
    // still has its face checked against the others' labels.
    for (const auto& entry : labels.VisiblePlayers()) {
        auto* fighter = dynamic_cast<const Mono::Person::PersonBase*>(entry.stats.Get());
        const Fighters::PersonMesh* model = fighter ? fighter->PersonMesh() : nullptr;
        const engine::Animator* animator = model ? model->PlayModelAnimator() : nullptr;
        const engine::Transform* head = animator ? animator->GetBoneTransform(engine::HumanBone::Head) : nullptr;
        // Any missing link, from the cast down to the head bone, ends here as null, and the
        // fighter is skipped without a report.
        if (!head) continue;
        const engine::Vec3 face = head->TransformPoint(engine::Vec3(0.0f, kFaceRise, 0.0f));
        const engine::Vec3 centre = camera->WorldToScreenPoint(face);
        // A depth of 0 or less is not in front of the camera, where x and y give no usable place
        // on the screen.
        if (centre.z <= 0.0f) continue;
        // The radius on the screen is measured by projecting a second point kFaceRadius to the
        // camera's right, so it follows distance and zoom. A centre at (400, 300) and a side point
        // at (430, 300) give a radius of 30.
        const engine::Vec3 side = camera->WorldToScreenPoint(face + camera->GetTransform().Right() * kFaceRadius);
        const float radius =
            engine::math::Distance(engine::Vec3(side.x, side.y, 0.0f), engine::Vec3(centre.x, centre.y, 0.0f));
        // A fighter's own label may cover its face. Owners are compared by pointer, so two
        // fighters with the same nickname are still told apart.
        for (const Shown& label : shown)
            if (label.stats != fighter && Covers(label.rect, engine::Vec2(centre), radius))
                out.push_back(engine::Format("the label of '{0}' {1} covers the face of '{2}' at ({3:0}, {4:0})",
                                             label.name, Text(label.rect), fighter->Nickname(), centre.x, centre.y));
    }
    return out;
}

namespace {

// Repeats the whole check on each frame and fails on the first one with an overlap, reporting only
// the first message. Without SECONDS the duration stays 0, so a single clear frame is enough.
engine::ScriptStep AssertLabelsClear(engine::ScriptCall& call) {
    float seconds = 0.0f;
    if (call.args.empty() || call.args.size() > 2 ||
        (call.args.size() == 2 && !engine::ParseFloat(call.args[1], seconds))) {
        call.error = "assert-labels-clear takes PATH [SECONDS]";
        return engine::ScriptStep::Failed;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* labels = object ? object->GetComponent<Mono::Stats::StatsManager>() : nullptr;
    if (!labels) {
        call.error = "no name labels (StatsManager) at '" + call.args[0] + "'";
        return engine::ScriptStep::Failed;
    }
    // The start time is kept in call.state because locals do not last from one frame to the next.
    // Frame 0 must set it before the elapsed time is read below.
    if (call.frame == 0) call.state = std::make_shared<double>(call.runtime.Time().Time());
    const std::vector<std::string> overlaps = LabelOverlaps(*labels);
    if (!overlaps.empty()) {
        call.error = overlaps.front();
        return engine::ScriptStep::Failed;
    }
    if (call.runtime.Time().Time() - *std::static_pointer_cast<double>(call.state) < seconds)
        return engine::ScriptStep::Continue;
    engine::log::Info(engine::Format("assert-labels-clear: {0} label(s) clear of each other and of the faces.",
                                     labels->VisiblePlayers().size()));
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
    runner.RegisterCommand("assert-labels-clear",
                           {"PATH [SECONDS]",
                            "the name labels of the StatsManager at PATH overlap neither each other nor another "
                            "fighter's face on the screen (every frame for SECONDS of game time)"},
                           AssertLabelsClear);
    // The camera test scene's commands come with the stands' others.
    Levels::Testing::RegisterCameraStandScriptCommands(runner);
}

}  // namespace Fighters
