/*
 * Drives one frame by advancing the clock and then running the stages in a fixed order, with the
 * fixed-step stages repeated as often as the accumulated game time allows. Hooks are stored per
 * stage, and the scheduler's queues run just before the hooks of their own stage. The current
 * stage doubles as the guard against a nested Frame call. Teardown runs the shutdown hooks first,
 * then clears the scheduler, then destroys the services.
 */
#include "engine/time/Runtime.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : m_options(options) {
    // The lambda reads a member through `this`, which stays valid because a Runtime can be neither
    // copied nor moved.
    if (m_options.manualClock) m_clock.SetRealTimeSource([this] { return m_manualRealTime; });
    else m_clock.SetRealTimeSource(nullptr);
    m_scheduler = std::make_unique<Scheduler>(m_clock);
    m_random.InitState(static_cast<std::int32_t>(m_options.randomSeed));
}

Runtime::~Runtime() {
    m_stage = FrameStage::Count;
    for (auto it = m_shutdownHooks.rbegin(); it != m_shutdownHooks.rend(); ++it)
        if (*it) (*it)();
    m_shutdownHooks.clear();
    // Routines and timers go while the services still exist, because destroying a coroutine frame
    // runs the destructors of its locals.
    m_scheduler->Clear();
    // Newest first; a service's entry leaves the lookup before it is destroyed, so a destructor that asks
    // for another service finds only live ones.
    while (!m_serviceOrder.empty()) {
        auto entry = std::move(m_serviceOrder.back());
        m_serviceOrder.pop_back();
        m_services.erase(entry.first);
        entry.second.reset();
    }
    m_services.clear();
}

Runtime::HookId Runtime::AddHook(FrameStage stage, std::function<void()> fn) {
    HookId id = m_nextHook++;
    m_hooks[static_cast<int>(stage)].push_back({id, std::move(fn)});
    return id;
}

void Runtime::RemoveHook(HookId id) {
    // Ids are unique across stages, so every list is searched; an unknown id changes nothing.
    for (auto& list : m_hooks)
        for (auto& h : list)
            if (h.id == id) h.fn = nullptr;  // emptied, not erased: the stage may be running
}

void Runtime::AddShutdownHook(std::function<void()> fn) { m_shutdownHooks.push_back(std::move(fn)); }

void Runtime::RunStage(FrameStage stage) {
    m_stage = stage;
    const auto start = std::chrono::steady_clock::now();
    auto& list = m_hooks[static_cast<int>(stage)];
    // The count is fixed up front, so a hook added to this stage while it runs waits for the
    // stage's next run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copy: a hook may add hooks to this stage and move the list.
        auto fn = list[i].fn;
        if (fn) fn();
    }
    std::erase_if(list, [](const Hook& h) { return !h.fn; });
    // Added rather than assigned, because a fixed stage can run several times in a frame; Frame
    // zeroes the totals first.
    m_stageSeconds[static_cast<int>(stage)] +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Runtime::Frame(float unscaledDt) {
    if (InFrame()) {
        log::Error("Runtime: Frame called from inside a frame; ignored.");
        return;
    }
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    if (m_options.manualClock) m_manualRealTime += unscaledDt;
    m_clock.BeginFrame(unscaledDt);
    const std::int64_t frame = m_clock.FrameCount();
    std::fill(std::begin(m_stageSeconds), std::end(m_stageSeconds), 0.0);

    RunStage(FrameStage::Input);

    // Fixed steps: the fixed step is game time, so the accumulator takes the scaled delta.
    m_clock.m_fixedAccumulator += m_clock.m_deltaTime;
    int steps = 0;
    const float fixedDt = m_clock.m_fixedDeltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulator just short of it,
    // rather than a frame late.
    while (m_clock.m_fixedAccumulator + 1e-7 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        m_clock.m_fixedAccumulator -= fixedDt;
        ++steps;
        m_clock.m_inFixedStep = true;
        // Real time covered by one step: a 0.02 s step at scale 0.5 spans 0.04 s. The scale is
        // tested first to avoid dividing by zero.
        m_clock.m_fixedUnscaledDelta = m_clock.m_timeScale > 0.0f ? fixedDt / m_clock.m_timeScale : fixedDt;
        RunStage(FrameStage::FixedUpdate);
        RunStage(FrameStage::FixedTweens);
        RunStage(FrameStage::Physics);
        RunStage(FrameStage::Contacts);
        m_clock.m_inFixedStep = false;
    }
    // After 16 steps of 0.02 s, a remainder of 0.68 s is cut to 0.02 s, leaving one step for the
    // next frame.
    if (steps == kMaxFixedStepsPerFrame) m_clock.m_fixedAccumulator = std::min(m_clock.m_fixedAccumulator, 0.0 + fixedDt);

    RunStage(FrameStage::Update);
    // Set by hand because the queue runs before RunStage, and its calls must see the right
    // CurrentStage. Their time is not part of StageSeconds.
    m_stage = FrameStage::Streams;
    m_scheduler->RunNextFrameQueue(frame);
    RunStage(FrameStage::Streams);
    m_stage = FrameStage::Routines;
    m_scheduler->RunRoutines(frame);
    RunStage(FrameStage::Routines);
    m_stage = FrameStage::Timers;
    m_scheduler->RunTimers(frame);
    RunStage(FrameStage::Timers);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Animators);
    RunStage(FrameStage::LateUpdate);
    RunStage(FrameStage::LateTweens);
    RunStage(FrameStage::CameraBrains);
    m_stage = FrameStage::EndOfFrame;
    m_scheduler->RunEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    RunStage(FrameStage::Destroy);
    RunStage(FrameStage::Render);
    m_stage = FrameStage::Count;
}

}  // namespace engine
