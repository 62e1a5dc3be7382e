/*
 * Pins down how a Subject hands values to its observers and how operators chain on top of it.
 * Values pushed with OnNext go to observers in subscription order, and the first tests change the
 * set of observers, or destroy the subject itself, while a delivery is running. A table of
 * operator chains then gets the same input, and each run compares the values, the completion and
 * whether the source still has an observer.
 */
#include "engine/reactive/Observable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace engine {
namespace {

TEST(Subject, HandlersMayDisposeThemselvesAndOthersDuringADelivery) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Declared ahead of the subscriptions because the first handler refers to a and b by
    // reference, and b is only assigned after that handler has been registered.
    Disposable a, b, c;
    a = subject.Subscribe([&](int v) {
        log.push_back(engine::Format("a{0}", v));
        // Both are removed while value 1 is on its way: b loses its turn, but c behind it must
        // still be reached, so the log reads a1, c1.
        a.Dispose();
        b.Dispose();
    });
    b = subject.Subscribe([&](int v) { log.push_back(engine::Format("b{0}", v)); });
    c = subject.Subscribe([&](int v) { log.push_back(engine::Format("c{0}", v)); });

    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_TRUE(b.IsDisposed());
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "c2"}));
    c.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ObserversAddedDuringADeliveryGetTheNextValue) {
    Subject<int> subject;
    std::vector<std::string> log;
    std::vector<Disposable> inner;
    subject.Subscribe([&](int v) {
        log.push_back(engine::Format("outer{0}", v));
        // The condition keeps value 2 from adding yet another observer. The one added during value
        // 1 misses it, so the log holds "inner2" but no "inner1".
        if (v == 1) inner.push_back(subject.Subscribe([&](int w) { log.push_back(engine::Format("inner{0}", w)); }));
    });
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1"}));
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer2", "inner2"}));
}

TEST(Subject, CompletionEndsEverySubscriptionAndCompletesLateSubscribersAtOnce) {
    Subject<Unit> subject;
    int values = 0, completions = 0;
    Disposable d = subject.Subscribe([&](const Unit&) { ++values; }, [&] { ++completions; });
    subject.OnNext(Unit{});
    EXPECT_TRUE(subject.HasObservers());

    subject.OnCompleted();
    // A subject completes once; the repeat is ignored and completions stays at 1.
    subject.OnCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());

    subject.OnNext(Unit{});
    // Subscribing to a completed subject calls the completion handler before Subscribe returns and
    // gives back a handle that is already disposed. Completions becomes 2, while values stays at 1
    // because the OnNext above was ignored.
    Disposable late = subject.Subscribe([&](const Unit&) { ++values; }, [&] { ++completions; });
    EXPECT_EQ(values, 1);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, DestroyingTheSubjectDuringADeliveryStopsIt) {
    auto subject = std::make_unique<Subject<int>>();
    // Taken while the subject exists so that it can be subscribed to after the subject has been
    // destroyed.
    Observable<int> stream = subject->AsObservable();
    int later = 0;
    // Destroys the subject while its own OnNext is still on the call stack. The delivery has to
    // end there: the second observer is not called, although it was registered before the value
    // was sent.
    subject->Subscribe([&](int) { subject.reset(); });
    subject->Subscribe([&](int) { ++later; });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(later, 0);
    Disposable d = stream.Subscribe([&](int) { ++later; });  // a stream of a gone subject stays silent
    d.Dispose();
    EXPECT_EQ(later, 0);
}

// One operator chain: build wraps the source, expected lists what must come out for the inputs 1
// to 6, and completes tells whether the chain finishes by itself before the source does.
struct ChainCase {
    const char* name;
    std::function<Observable<int>(const Observable<int>&)> build;
    std::vector<int> expected;
    bool completes;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ObservableChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ObservableChain, DeliversTheExpectedValues) {
    const ChainCase& c = GetParam();
    Subject<int> subject;
    std::vector<int> got;
    int completions = 0;
    Disposable d = c.build(subject.AsObservable()).Subscribe([&](int v) { got.push_back(v); }, [&] { ++completions; });
    for (int v = 1; v <= 6; ++v) subject.OnNext(v);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    // A chain that completed ended its own subscription; the others end on completion of the source.
    EXPECT_EQ(d.IsDisposed(), c.completes);
    // A chain that has finished must also let go of the source; otherwise the subject would go on
    // feeding an observer that no longer wants values.
    EXPECT_EQ(subject.HasObservers(), !c.completes);
    // Chains still open complete now, going from 0 to 1. Those already finished must not complete
    // a second time, so 1 is right for both kinds.
    subject.OnCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(d.IsDisposed());
}

// SkipWhereFirst drops 1, rejects 2 and ends on 3. SelectSkipTakeUnfinished maps the input to 101
// to 106 and skips four, which leaves two values for a Take that wants five, so it stays open.
// TakeZero delivers nothing and yet completes.
INSTANTIATE_TEST_SUITE_P(
    Operators, ObservableChain,
    ::testing::Values(
        ChainCase{"Where", [](const Observable<int>& s) { return s.Where([](int v) { return v % 2 == 0; }); },
                  {2, 4, 6}, false},
        ChainCase{"Skip", [](const Observable<int>& s) { return s.Skip(2); }, {3, 4, 5, 6}, false},
        ChainCase{"First", [](const Observable<int>& s) { return s.First(); }, {1}, true},
        ChainCase{"Take", [](const Observable<int>& s) { return s.Take(3); }, {1, 2, 3}, true},
        ChainCase{"TakeZero", [](const Observable<int>& s) { return s.Take(0); }, {}, true},
        ChainCase{"WhereSelect",
                  [](const Observable<int>& s) {
                      // Operators apply in the order they are called: the filter sees 1 to 6 and
                      // passes 1, 3 and 5, which are then multiplied to 10, 30 and 50.
                      return s.Where([](int v) { return v % 2 == 1; }).Select([](int v) { return v * 10; });
                  },
                  {10, 30, 50}, false},
        ChainCase{"SkipWhereFirst",
                  [](const Observable<int>& s) { return s.Skip(1).Where([](int v) { return v > 2; }).First(); },
                  {3}, true},
        ChainCase{"SelectSkipTakeUnfinished",
                  [](const Observable<int>& s) { return s.Select([](int v) { return v + 100; }).Skip(4).Take(5); },
                  {105, 106}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Observable, SelectChangesTheValueType) {
    Subject<int> subject;
    std::vector<std::string> got;
    subject.AsObservable()
        .Select([](int v) { return std::string(static_cast<std::size_t>(v), '*'); })
        .Subscribe([&](const std::string& s) { got.push_back(s); });
    // The mapping makes a string of v stars, so the length of each result shows which input it
    // came from.
    subject.OnNext(1);
    subject.OnNext(3);
    EXPECT_EQ(got, (std::vector<std::string>{"*", "***"}));
}

TEST(Observable, FirstDisposedInsideItsHandlerDoesNotComplete) {
    Subject<int> subject;
    int values = 0, completions = 0;
    Disposable d;
    d = subject.AsObservable().First().Subscribe(
        [&](int) {
            ++values;
            // Disposing in the value handler comes before the completion that First would send
            // after its value, so that completion is dropped.
            d.Dispose();
        },
        [&] { ++completions; });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Observable, DefaultConstructedNeverDelivers) {
    Observable<int> never;
    int calls = 0;
    // The stream has no source, yet operators can still be chained on it. Both callbacks raise the
    // same counter, so 0 rules out a completion as well as a value.
    Disposable d = never.Where([](int) { return true; }).First().Subscribe([&](int) { ++calls; }, [&] { ++calls; });
    d.Dispose();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
