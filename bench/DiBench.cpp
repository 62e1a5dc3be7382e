// Cost of resolving through a chain of containers, of creating injected objects, and of firing signals.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace {

// Times looking up a binding, building an object with injected members and calling the subscribers
// of a signal. The first two share one set-up: the bindings are made in the top container and the
// requests start two levels below it, so a lookup has to reach up through the parents. The signal
// benchmark needs no container, only a bus of its own.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() const = 0;
    static void Describe(engine::TypeBuilder<IClock>& t) { t.Name("Engine.Bench.DI.IClock"); }
};

class Clock final : public IClock {
public:
    int Now() const override { return 1; }
};

class Settings {};

class Consumer {
public:
    IClock* m_clock = nullptr;
    Settings* m_settings = nullptr;
    engine::Container* m_container = nullptr;
    static void Describe(engine::TypeBuilder<Consumer>& t) {
        t.Name("Engine.Bench.DI.Consumer");
        t.Inject(&Consumer::m_clock).Inject(&Consumer::m_settings).Inject(&Consumer::m_container);
    }
};

// A project container with 50 bindings, a scene container and a module container below it.
struct Chain {
    engine::Container project;
    // Members are built in declaration order and destroyed in reverse, so each container is made
    // from a living parent and goes before it.
    std::unique_ptr<engine::Container> scene = project.CreateSubContainer();
    std::unique_ptr<engine::Container> module = scene->CreateSubContainer();
    std::vector<std::unique_ptr<int>> values;

    Chain() {
        for (int i = 0; i < 50; ++i) project.BindInstance<int>(i).WithId("value" + std::to_string(i));
        project.Bind<IClock>().To<Clock>().AsSingle();
        project.Bind<Settings>().AsSingle();
    }
};

void BM_ResolveSingleFromTheThirdContainerDown(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) benchmark::DoNotOptimize(chain.module->Resolve<IClock>());
}
BENCHMARK(BM_ResolveSingleFromTheThirdContainerDown);

void BM_InstantiateWithThreeInjections(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) {
        auto obj = chain.module->Instantiate<Consumer>();
        benchmark::DoNotOptimize(obj.get());
    }
}
BENCHMARK(BM_InstantiateWithThreeInjections);

void BM_FireIdSignal(benchmark::State& state) {
    const auto subscribers = static_cast<int>(state.range(0));
    engine::SignalBus bus;
    bus.DeclareSignal<int>("OnPush");
    int sum = 0;
    // The handlers hold sum by reference, so it has to live until the last Fire.
    for (int i = 0; i < subscribers; ++i) bus.Subscribe<int>("OnPush", [&sum](int v) { sum += v; });
    for (auto _ : state) bus.Fire<int>("OnPush", 1);
    benchmark::DoNotOptimize(sum);
    // Counts handler calls, not fires: 1,000 iterations with 16 subscribers give 16,000 items,
    // which makes the two arguments comparable per handler.
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(BM_FireIdSignal)->Arg(1)->Arg(16);

}  // namespace
