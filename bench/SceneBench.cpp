// Frame cost of many objects that each tick one component.
#include <benchmark/benchmark.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace {

class Spinner final : public engine::Component {
public:
    Spinner() { SetTicks(engine::kTickUpdate); }
    void Update() override { m_angle += 0.5f; }

private:
    float m_angle = 0.0f;
};

void BM_TickingComponentsFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::TestRuntime rt;
    for (int i = 0; i < count; ++i) rt.Create("Spinner")->AddComponent<Spinner>();
    rt.Step();  // Start runs once; measure steady frames only
    for (auto _ : state) rt.Step();
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per component per frame (printed with an SI prefix, e.g. "5n" for 5 ns).
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickingComponentsFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
