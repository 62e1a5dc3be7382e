// Cost of advancing running tweens: one frame of 1,000 float tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 1000;

void BM_TweenFrame(benchmark::State& state) {
    engine::TestRuntime rt(1.0f / 60.0f);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // Endless restart loops keep every tween running however long the benchmark takes.
        engine::Tweens(rt)
            .To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    rt.Step();  // every tween started
    for (auto _ : state) rt.Rt().Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Seconds per tween per frame; printed with an SI prefix (for example "30ns").
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame);

}  // namespace
