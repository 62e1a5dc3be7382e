#pragma once
// The runtime: owns every engine service of one game (or one test) and runs the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace engine {

/// The stages of one frame, in the order Frame() runs them. Fixed stages run once per fixed step (0..n per
/// frame); every other stage runs once.
enum class FrameStage : std::uint8_t {
    Input,          ///< input events, UI pointer events, finger gestures
    FixedUpdate,    ///< per fixed step: component FixedUpdate
    FixedTweens,    ///< per fixed step: tweens on the fixed update
    Physics,        ///< per fixed step: simulation
    Contacts,       ///< per fixed step: contact and trigger callbacks gathered during the simulation
    Update,         ///< Start of new components, then Update in creation order
    Streams,        ///< next-frame queue, next-frame and every-frame streams
    Routines,       ///< routine resumes
    Timers,         ///< timers and delayed calls
    Tweens,         ///< tweens on the normal update
    Animators,      ///< state machines, clip sampling, IK, bone writes, rotation constraints
    LateUpdate,     ///< component LateUpdate
    LateTweens,     ///< tweens on the late update
    CameraBrains,   ///< virtual-camera brains
    EndOfFrame,     ///< end-of-frame queue
    Destroy,        ///< deferred destroys
    Render,         ///< the backend draws
    Count
};

/// Services are engine facilities created on first use with `S(Runtime&)` and destroyed with the runtime
/// in reverse order of creation. Each registers the frame hooks it needs.
class Runtime {
public:
    struct Options {
        /// Headless runs and tests drive real time by hand: RealtimeSinceStartup follows the stepped deltas
        /// plus AdvanceRealTime.
        bool manualClock = false;
        std::uint32_t randomSeed = 0;
    };

    /// Fixed steps one frame runs at most. A longer frame (a stall, a breakpoint) drops the time beyond them but
    /// one step, so the frames after it do not run a backlog of steps.
    static constexpr int kMaxFixedStepsPerFrame = 16;

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs one frame of `unscaledDt` real seconds through every stage.
    void Frame(float unscaledDt);

    Clock& Time() { return m_clock; }
    const Clock& Time() const { return m_clock; }
    Scheduler& Tasks() { return *m_scheduler; }
    /// The process-wide random generator of the game (seedable; its state can be saved and restored).
    Random& Rng() { return m_random; }

    /// The stage running now (Count outside a frame).
    FrameStage CurrentStage() const { return m_stage; }
    /// Real seconds the stage's hooks took in the last frame (a fixed stage: over all of that frame's steps).
    double StageSeconds(FrameStage stage) const { return m_stageSeconds[static_cast<int>(stage)]; }
    bool InFrame() const { return m_stage != FrameStage::Count; }

    using HookId = std::uint32_t;
    /// Adds a call to a stage; hooks of one stage run in the order added.
    HookId AddHook(FrameStage stage, std::function<void()> fn);
    void RemoveHook(HookId id);
    /// Calls run once when the runtime is torn down, before any service is destroyed (latest first).
    void AddShutdownHook(std::function<void()> fn);

    template <class S>
    S& Get() {
        if (S* s = TryGet<S>()) return *s;
        auto owned = std::make_unique<Holder<S>>(*this);
        S& ref = owned->value;
        m_services.emplace(std::type_index(typeid(S)), &ref);
        m_serviceOrder.emplace_back(std::type_index(typeid(S)), std::move(owned));
        return ref;
    }
    template <class S>
    S* TryGet() {
        auto it = m_services.find(std::type_index(typeid(S)));
        return it == m_services.end() ? nullptr : static_cast<S*>(it->second);
    }

    /// Manual clock only: moves real time within the current frame.
    void AdvanceRealTime(double seconds) { m_manualRealTime += seconds; }

    /// Asks the application to quit after the current frame.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class S>
    struct Holder final : HolderBase {
        explicit Holder(Runtime& rt) : value(rt) {}
        S value;
    };
    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    void RunStage(FrameStage stage);

    Options m_options;
    Clock m_clock;
    std::unique_ptr<Scheduler> m_scheduler;
    Random m_random;
    std::vector<Hook> m_hooks[static_cast<int>(FrameStage::Count)];
    double m_stageSeconds[static_cast<int>(FrameStage::Count)] = {};
    std::vector<std::function<void()>> m_shutdownHooks;
    std::unordered_map<std::type_index, void*> m_services;
    std::vector<std::pair<std::type_index, std::unique_ptr<HolderBase>>> m_serviceOrder;
    FrameStage m_stage = FrameStage::Count;
    HookId m_nextHook = 1;
    double m_manualRealTime = 0.0;
    bool m_quitRequested = false;
};

}  // namespace engine
