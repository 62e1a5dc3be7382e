#include "engine/testing/TestRuntime.h"

#include <cmath>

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
}

TestRuntime::~TestRuntime() = default;

void TestRuntime::Step(int frames) { StepWith(m_frameDelta, frames); }

void TestRuntime::StepWith(float delta, int frames) {
    for (int i = 0; i < frames; ++i) m_runtime.Frame(delta);
}

void TestRuntime::StepSeconds(double seconds) {
    int frames = static_cast<int>(std::ceil(seconds / m_frameDelta - 1e-6));
    Step(frames);
}

bool TestRuntime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        m_runtime.Frame(m_frameDelta);
    }
    return condition();
}

}  // namespace engine
