#pragma once
// A headless runtime on a manual clock, for tests: step frames by hand and read the captured log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

/// Fails the running test for every error line that no ExpectError declared, and for every declaration that no
/// error line matched (at the end of the test, after the runtime is torn down).
class TestRuntime {
public:
    /// Frames step by `frameDelta` real seconds (default 1/60 s). The engine services are bound in the project
    /// container (BindEngineServices).
    explicit TestRuntime(float frameDelta = 1.0f / 60.0f);
    ~TestRuntime();

    Runtime& Rt() { return m_runtime; }
    operator Runtime&() { return m_runtime; }  // NOLINT: pass where a Runtime is wanted
    Clock& Time() { return m_runtime.Time(); }
    SceneWorld& World() { return m_runtime.Get<SceneWorld>(); }
    const log::Capture& Log() const { return m_log; }
    log::Capture& Log() { return m_log; }
    /// Declares that the test logs at least one error line containing `text`; such lines then pass. Clearing
    /// Log() does not forget the errors already logged.
    void ExpectError(std::string text) { m_errors.Expect(std::move(text)); }

    /// Runs `frames` frames of the configured delta (or of `delta` seconds).
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    void StepWith(float delta, int frames = 1);
    /// Steps until `condition` holds (checked before each frame); returns false when it still fails after
    /// `maxFrames` frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

    float FrameDelta() const { return m_frameDelta; }
    void SetFrameDelta(float delta) { m_frameDelta = delta; }

    /// A new object at the root (or under `parent`).
    SceneObject* Create(std::string name = "Object", Transform* parent = nullptr) {
        return World().Create(std::move(name), parent);
    }

private:
    /// Declared first so that it is destroyed last: errors logged while the runtime is torn down count too.
    class ErrorCheck {
    public:
        ErrorCheck() = default;
        ~ErrorCheck();
        ErrorCheck(const ErrorCheck&) = delete;
        ErrorCheck& operator=(const ErrorCheck&) = delete;
        void Expect(std::string text) { m_expected.push_back(std::move(text)); }

    private:
        log::Capture m_capture;  // of its own: tests may clear Log()
        std::vector<std::string> m_expected;
    };

    ErrorCheck m_errors;
    log::Capture m_log;
    Runtime m_runtime;
    float m_frameDelta;
};

}  // namespace engine
