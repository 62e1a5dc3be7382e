/*
 * Checks the lifetime rules of subscription handles with plain counters: a handle runs its action
 * once however many copies are disposed, a group disposes what was added to it, and an owner
 * component ends the subscriptions tied to it. Handles come either from a lambda or from
 * subscribing to a Subject. The owner tests need a TestRuntime, because a destroyed component is
 * only freed when a frame is stepped to its end.
 */
#include "engine/reactive/Disposable.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/reactive/Observable.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class Probe final : public Component {};

TEST(Disposable, DisposeRunsTheActionOnceAcrossCopies) {
    int runs = 0;
    Disposable a = Disposable::Create([&] { ++runs; });
    // Copies share one disposed state, so disposing b also marks a, and the two later calls find
    // nothing left to run.
    Disposable b = a;
    EXPECT_FALSE(a.IsDisposed());
    b.Dispose();
    a.Dispose();
    b.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_TRUE(b.IsDisposed());
}

TEST(Disposable, EmptyDoesNothingAndDroppingDoesNotDispose) {
    Disposable empty;
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());

    int runs = 0;
    { Disposable dropped = Disposable::Create([&] { ++runs; }); }
    EXPECT_EQ(runs, 0);

    Subject<int> subject;
    int calls = 0;
    { Disposable dropped = subject.Subscribe([&](int) { ++calls; }); }
    // The handle is out of scope by now, yet the subject still holds the observer: losing a handle
    // never ends a subscription by itself.
    subject.OnNext(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(subject.HasObservers());
}

TEST(CompositeDisposable, DisposesInAddOrderThenDisposesLateAddsAtOnce) {
    std::vector<int> order;
    CompositeDisposable group;
    for (int i = 1; i <= 3; ++i) group.Add(Disposable::Create([&order, i] { order.push_back(i); }));
    EXPECT_EQ(group.Count(), 3u);
    EXPECT_TRUE(order.empty());

    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(group.IsDisposed());
    EXPECT_EQ(group.Count(), 0u);

    Disposable late = Disposable::Create([&order] { order.push_back(4); });
    // A disposed group stays disposed. The late item is disposed inside AddTo, which pushes 4 at
    // once, and is not stored, so Count stays 0.
    late.AddTo(group);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(group.Count(), 0u);
    group.Dispose();
    EXPECT_EQ(order.size(), 4u);
}

TEST(CompositeDisposable, ClearDisposesItemsAndKeepsTheGroupUsable) {
    Subject<int> subject;
    CompositeDisposable group;
    int calls = 0;
    subject.Subscribe([&](int) { ++calls; }).AddTo(group);
    subject.Subscribe([&](int) { ++calls; }).AddTo(group);
    subject.OnNext(1);
    EXPECT_EQ(calls, 2);

    // Clear disposes both subscriptions but, unlike Dispose, leaves the group open, so the item
    // added below stays alive.
    group.Clear();
    EXPECT_FALSE(group.IsDisposed());
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(2);
    EXPECT_EQ(calls, 2);

    Disposable again = subject.Subscribe([&](int) { ++calls; });
    group.Add(again);
    EXPECT_FALSE(again.IsDisposed());
    subject.OnNext(3);
    EXPECT_EQ(calls, 3);
}

TEST(DisposableAddTo, DestroyedOwnerGetsNoCallbackAndItsSubscriptionsAreDisposed) {
    TestRuntime rt;
    auto* owner = rt.Create()->AddComponent<Probe>();
    Subject<int> subject;
    int calls = 0;
    Disposable bound = subject.Subscribe(owner, [&](int) { ++calls; });
    Disposable added = subject.AsObservable().Where([](int v) { return v > 0; }).Subscribe([&](int) { ++calls; });
    added.AddTo(owner);
    { subject.Subscribe(owner, [&](int) { ++calls; }); }  // handle dropped: still ends with the owner
    subject.OnNext(1);
    EXPECT_EQ(calls, 3);

    // Destroy ends all three subscriptions immediately, while the component itself lives until
    // Step. Value 2 probes that gap and value 3 the time after it.
    rt.World().Destroy(owner);
    EXPECT_TRUE(bound.IsDisposed());
    EXPECT_TRUE(added.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(2);
    rt.Step();  // the component is freed at the end of this frame
    subject.OnNext(3);
    EXPECT_EQ(calls, 3);
}

TEST(DisposableAddTo, OwnerDestroyedDuringADeliveryIsSkippedForTheRestOfIt) {
    TestRuntime rt;
    auto* owner = rt.Create()->AddComponent<Probe>();
    Subject<int> subject;
    int ownerCalls = 0;
    // Observers are called in the order they subscribed, so the destroying handler has to come
    // first; the owner's handler is then still waiting its turn in the same OnNext.
    subject.Subscribe([&](int) { rt.World().Destroy(owner); });
    subject.Subscribe(owner, [&](int) { ++ownerCalls; });
    subject.OnNext(1);
    EXPECT_EQ(ownerCalls, 0);
}

TEST(DisposableAddTo, DeadOwnerDisposesAtOnceAndEarlyDisposeRunsOnce) {
    TestRuntime rt;
    auto* dead = rt.Create()->AddComponent<Probe>();
    rt.World().Destroy(dead);
    int deadRuns = 0;
    Disposable d = Disposable::Create([&] { ++deadRuns; });
    // No Step has run since Destroy, so the pointer still refers to an existing component, only
    // one marked as destroyed.
    d.AddTo(dead);
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_EQ(deadRuns, 1);

    auto* owner = rt.Create()->AddComponent<Probe>();
    int runs = 0;
    Disposable early = Disposable::Create([&] { ++runs; });
    early.AddTo(owner).AddTo(nullptr);
    early.Dispose();
    EXPECT_EQ(runs, 1);
    // Destroying the owner is a second attempt to run the action after the explicit Dispose; the
    // count has to stay at 1.
    rt.World().Destroy(owner);
    rt.Step();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
