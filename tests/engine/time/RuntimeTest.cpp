/*
 * Pins down what one Runtime frame does: the order of its stages, how many fixed steps it runs,
 * and how the clock moves. Tests attach hooks or a component that record into local variables,
 * advance the runtime by a chosen frame length, and compare the record. Time scale, fixed step and
 * maximum delta are set before stepping, since the frames that follow are computed from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class Recorder final : public Component {
public:
    // The flags ask for the three per-frame callbacks; Start and OnDestroy arrive without one. The
    // log is borrowed and must outlive the component, because OnDestroy still writes to it.
    explicit Recorder(std::vector<std::string>* log) : m_log(log) { SetTicks(kTickUpdate | kTickFixedUpdate | kTickLateUpdate); }
    void Start() override { m_log->push_back("Start"); }
    void Update() override { m_log->push_back("Update"); }
    void FixedUpdate() override { m_log->push_back("FixedUpdate"); }
    void LateUpdate() override { m_log->push_back("LateUpdate"); }
    void OnDestroy() override { m_log->push_back("OnDestroy"); }

private:
    std::vector<std::string>* m_log;
};

TEST(Runtime, FrameRunsStagesInOrder) {
    std::vector<std::string> log;  // outlives the runtime: OnDestroy writes to it at tear-down
    TestRuntime rt(0.02f);
    // Indexed by the numeric value of FrameStage, so the names must follow the enum's order and
    // there must be one for every stage below Count; a shorter table would be read past its end.
    const char* names[] = {"Input", "FixedUpdateHook", "FixedTweens", "Physics", "Contacts", "UpdateHook",
                           "Streams", "Routines", "Timers", "Tweens", "Animators", "LateUpdateHook",
                           "LateTweens", "CameraBrains", "EndOfFrame", "Destroy", "Render"};
    for (int s = 0; s < static_cast<int>(FrameStage::Count); ++s)
        rt.Rt().AddHook(static_cast<FrameStage>(s), [&log, n = names[s]] { log.push_back(n); });
    auto* obj = rt.Create("Recorder");
    obj->AddComponent<Recorder>(&log);
    // These three calls show where the task queues sit inside a stage: next-frame calls run after
    // the Update hook and before the Streams hook, a due timer before the Timers hook, and
    // end-of-frame calls before the EndOfFrame hook.
    rt.Rt().Tasks().NextFrame([&] { log.push_back("NextFrameCall"); });
    rt.Rt().Tasks().EndOfFrame([&] { log.push_back("EndOfFrameCall"); });
    rt.Rt().Tasks().Delay(0.0f, [&] { log.push_back("Timer"); });
    rt.Step();
    // The world registered its hooks first, so its component calls run before the test's hooks of a stage.
    const std::vector<std::string> expected = {
        "Input",         "Start",       "FixedUpdate", "FixedUpdateHook", "FixedTweens",  "Physics",
        "Contacts",      "Update",      "UpdateHook",  "NextFrameCall", "Streams",    "Routines",
        "Timer",         "Timers",      "Tweens",      "Animators",   "LateUpdate",   "LateUpdateHook",
        "LateTweens",    "CameraBrains", "EndOfFrameCall", "EndOfFrame", "Destroy",   "Render"};
    EXPECT_EQ(log, expected);
}

// Four frames of 0.1 s at scale 0.5 give 4 * 0.05 = 0.2 s of scaled time and 0.4 s of unscaled
// time.
TEST(Runtime, ClockStampsScaledAndUnscaledTime) {
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(0.5f);
    rt.Step(4);
    const Clock& c = rt.Time();
    EXPECT_EQ(c.FrameCount(), 4);
    EXPECT_FLOAT_EQ(c.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(c.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(c.Time(), 0.2, 1e-6);
    EXPECT_NEAR(c.UnscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(c.RealtimeSinceStartup(), 0.4, 1e-6);
    rt.Rt().AdvanceRealTime(0.25);  // real time moves within a frame, stamped times do not
    EXPECT_NEAR(c.RealtimeSinceStartup(), 0.65, 1e-6);
    EXPECT_NEAR(c.UnscaledTime(), 0.4, 1e-6);
}

TEST(Runtime, FixedStepsFollowScaledTime) {
    struct Case {
        float frame;
        float scale;
        float fixed;
        int frames;
        int expectedSteps;
    };
    // Expected steps are frames * frame * scale / fixed. Slow motion with an unchanged step gives
    // 10 * 0.02 * 0.3 / 0.02 = 3; shrinking the step to 0.006 along with the scale keeps one step
    // a frame.
    const Case cases[] = {
        {0.02f, 1.0f, 0.02f, 10, 10},  // one step a frame
        {0.04f, 1.0f, 0.02f, 5, 10},   // two steps a frame
        {0.02f, 0.3f, 0.006f, 10, 10}, // slow motion with the step kept proportional
        {0.02f, 0.3f, 0.02f, 10, 3},   // slow motion, step unchanged: fewer steps
        {0.02f, 0.0f, 0.02f, 10, 0},   // paused
    };
    for (const Case& k : cases) {
        TestRuntime rt(k.frame);
        rt.Time().SetTimeScale(k.scale);
        rt.Time().SetFixedDeltaTime(k.fixed);
        int steps = 0;
        float seenDelta = 0.0f;
        rt.Rt().AddHook(FrameStage::FixedUpdate, [&] {
            ++steps;
            // During a fixed step DeltaTime reads as the fixed step, not as the frame's delta.
            seenDelta = rt.Time().DeltaTime();
        });
        rt.Step(k.frames);
        EXPECT_EQ(steps, k.expectedSteps) << "frame " << k.frame << " scale " << k.scale << " fixed " << k.fixed;
        if (steps > 0) {
            EXPECT_FLOAT_EQ(seenDelta, k.fixed);
        }
    }
}

TEST(Runtime, ALongFrameRunsAtMostTheCapOfFixedStepsAndKeepsOneStepOfTheRest) {
    TestRuntime rt(0.02f);
    rt.Time().SetFixedDeltaTime(0.02f);
    rt.Time().SetMaximumDeltaTime(10.0f);  // else the frame's delta itself is cut to a third of a second
    int steps = 0;
    int updates = 0;
    rt.Rt().AddHook(FrameStage::FixedUpdate, [&] { ++steps; });
    rt.Rt().AddHook(FrameStage::Update, [&] { ++updates; });

    // The fixed steps are capped, but the frame still gets exactly one Update.
    rt.StepWith(1.0f);  // 50 steps due
    EXPECT_EQ(steps, Runtime::kMaxFixedStepsPerFrame);
    EXPECT_EQ(updates, 1);

    // Of the backlog beyond the cap one step survives, so the next frame runs 1 + 1 = 2 steps and
    // the three after it run one each. Without that trimming the backlog would keep later frames
    // at several steps.
    steps = 0;
    rt.Step();  // the one step kept, then the frame's own
    EXPECT_EQ(steps, 2);
    steps = 0;
    rt.Step(3);
    EXPECT_EQ(steps, 3);
}

TEST(Runtime, ServicesAreCreatedOnceAndHooksCanBeRemoved) {
    TestRuntime rt;
    // Comparing addresses shows that asking for the service again hands out the existing world and
    // not a second one.
    EXPECT_EQ(&rt.Rt().Get<SceneWorld>(), &rt.World());
    int calls = 0;
    auto id = rt.Rt().AddHook(FrameStage::Tweens, [&] { ++calls; });
    rt.Step(2);
    rt.Rt().RemoveHook(id);
    rt.Step(2);
    EXPECT_EQ(calls, 2);
}

TEST(Runtime, InvalidClockValuesAreRefused) {
    TestRuntime rt;
    rt.Time().SetTimeScale(-1.0f);
    rt.Time().SetFixedDeltaTime(0.0f);
    // A refused value leaves the earlier one in place and logs one warning, hence the count of 2.
    // Warnings need no declaration, unlike errors.
    EXPECT_FLOAT_EQ(rt.Time().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rt.Time().FixedDeltaTime(), 0.02f);
    EXPECT_EQ(rt.Log().Count(log::Level::Warning), 2u);
}

}  // namespace
}  // namespace engine
