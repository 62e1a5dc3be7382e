/*
 * Steps a runtime on a manual clock; the stepping methods all come down to Runtime::Frame calls.
 * Errors are captured from before the runtime is built until after it is destroyed, and the
 * destructor of ErrorCheck then compares them with the declared ones in both directions.
 */
#include "engine/testing/TestRuntime.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/EngineServices.h"

namespace engine {

namespace {
Runtime::Options ManualOptions() {
    Runtime::Options o;
    o.manualClock = true;
    return o;
}
}  // namespace

TestRuntime::TestRuntime(float frameDelta) : m_runtime(ManualOptions()), m_frameDelta(frameDelta) {
    m_runtime.Get<SceneWorld>();
    BindEngineServices(m_runtime);
}

TestRuntime::~TestRuntime() = default;

TestRuntime::ErrorCheck::~ErrorCheck() {
    // Benchmarks run runtimes outside any test: nothing to fail there.
    if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
    // One flag for each declaration. The inner loop goes on after a match, so one line can satisfy
    // several declarations.
    std::vector<bool> seen(m_expected.size(), false);
    for (const log::Entry& entry : m_capture.Entries()) {
        if (entry.level != log::Level::Error) continue;
        bool declared = false;
        for (std::size_t i = 0; i < m_expected.size(); ++i) {
            if (entry.text.find(m_expected[i]) == std::string::npos) continue;
            seen[i] = true;
            declared = true;
        }
        if (!declared)
            ADD_FAILURE() << "An error was logged that the test did not declare (ExpectError): " << entry.text;
    }
    for (std::size_t i = 0; i < m_expected.size(); ++i)
        if (!seen[i]) ADD_FAILURE() << "The declared error was never logged: " << m_expected[i];
}

void TestRuntime::Step(int frames) { StepWith(m_frameDelta, frames); }

void TestRuntime::StepWith(float delta, int frames) {
    for (int i = 0; i < frames; ++i) m_runtime.Frame(delta);
}

void TestRuntime::StepSeconds(double seconds) {
    // Part frames round up, but 1e-6 absorbs division error: a quotient of 6.0000004 gives 6
    // frames, 6.2 gives 7.
    int frames = static_cast<int>(std::ceil(seconds / m_frameDelta - 1e-6));
    Step(frames);
}

bool TestRuntime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        m_runtime.Frame(m_frameDelta);
    }
    // Covers the last frame's effect; with maxFrames 0 this is the only check.
    return condition();
}

}  // namespace engine
