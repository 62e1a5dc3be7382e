/*
 * Exercises values that announce their own changes. A subscriber gets the current value at once
 * and afterwards only values that differ, unless a notification is forced. Typed tests repeat
 * these basics for four value types, using a pair of samples for each, and the remaining tests
 * cover the has-value flag, copying, read-only views that outlive their property, operators on the
 * stream and handlers that set the property again while it is notifying.
 */
#include "engine/reactive/ReactiveProperty.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace engine {
namespace {

// Compared at compile time: the aliases must be the very same types, so turning one into a derived
// class would break the build.
static_assert(std::is_same_v<IntReactiveProperty, ReactiveProperty<int>>);
static_assert(std::is_same_v<BoolReactiveProperty, ReactiveProperty<bool>>);
static_assert(std::is_same_v<FloatReactiveProperty, ReactiveProperty<float>>);
static_assert(std::is_same_v<DoubleReactiveProperty, ReactiveProperty<double>>);

// Two distinct values per type: the initial one and another.
template <class T>
struct Sample;
// The general template has no definition, so a type added to PropertyTypes without its own
// specialisation fails to compile.
template <>
struct Sample<int> {
    static int A() { return 3; }
    static int B() { return -7; }
};
template <>
struct Sample<double> {
    // The floating-point samples are exact in binary, so the tests can compare them with plain
    // equality.
    static double A() { return 0.5; }
    static double B() { return 12.25; }
};
template <>
struct Sample<bool> {
    static bool A() { return false; }
    static bool B() { return true; }
};
template <>
struct Sample<float> {
    static float A() { return 1.5f; }
    static float B() { return -2.0f; }
};

template <class T>
class ReactivePropertyTyped : public ::testing::Test {};
using PropertyTypes = ::testing::Types<int, double, bool, float>;
// Runs each TYPED_TEST of this fixture once per listed type, which the test body sees as
// TypeParam.
TYPED_TEST_SUITE(ReactivePropertyTyped, PropertyTypes);

TYPED_TEST(ReactivePropertyTyped, DeliversTheCurrentValueThenOnlyChanges) {
    using T = TypeParam;
    const T a = Sample<T>::A(), b = Sample<T>::B();
    ReactiveProperty<T> p(a);
    std::vector<T> got;
    p.Subscribe([&](const T& v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<T>{a}));

    // Of the sets a, b, b, a, the first and third repeat the current value and stay silent. With
    // the a delivered on subscribing, the list is a, b, a.
    p.SetValue(a);
    p.SetValue(b);
    p.SetValue(b);
    p.SetValue(a);
    EXPECT_EQ(got, (std::vector<T>{a, b, a}));
    EXPECT_EQ(p.Value(), a);
}

TYPED_TEST(ReactivePropertyTyped, ForceNotifyDeliversAnUnchangedValue) {
    using T = TypeParam;
    const T a = Sample<T>::A();
    ReactiveProperty<T> p(a);
    int calls = 0;
    p.Subscribe([&](const T& v) {
        ++calls;
        EXPECT_EQ(v, a);
    });
    // Forcing skips the comparison with the current value: one call on subscribing and two forced
    // ones make 3.
    p.SetValueAndForceNotify(a);
    p.SetValueAndForceNotify(a);
    EXPECT_EQ(calls, 3);
}

TYPED_TEST(ReactivePropertyTyped, ReadOnlyViewSeesChanges) {
    using T = TypeParam;
    const T a = Sample<T>::A(), b = Sample<T>::B();
    ReactiveProperty<T> p(a);
    ReadOnlyReactiveProperty<T> view = p.AsReadOnly();
    std::vector<T> got;
    view.Subscribe([&](const T& v) { got.push_back(v); });
    // Set through the property after the view was made: the view follows the property and is not a
    // snapshot of it.
    p.SetValue(b);
    EXPECT_EQ(view.Value(), b);
    EXPECT_TRUE(view.HasValue());
    EXPECT_EQ(got, (std::vector<T>{a, b}));
}

TEST(ReactiveProperty, HasValueTracksConstructionSetsAndLoaders) {
    IntReactiveProperty empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.Value(), 0);
    std::vector<int> got;
    // Subscribing delivers the default 0 even though HasValue is false, so the list already holds
    // its one entry before the set below.
    empty.Subscribe([&](int v) { got.push_back(v); });
    empty.SetValue(0);  // same value: no notification, but now it has one
    EXPECT_TRUE(empty.HasValue());
    EXPECT_EQ(got, (std::vector<int>{0}));

    IntReactiveProperty loaded(4);
    EXPECT_TRUE(loaded.HasValue());
    loaded.SetHasValue(false);
    EXPECT_FALSE(loaded.HasValue());
    // The cleared flag goes along into a copy and shows through a read-only view.
    EXPECT_FALSE(IntReactiveProperty(loaded).HasValue());
    EXPECT_FALSE(loaded.AsReadOnly().HasValue());
}

TEST(ReactiveProperty, CopiesTakeTheValueNotTheSubscribers) {
    IntReactiveProperty source(1);
    std::vector<std::string> log;
    source.Subscribe([&](int v) { log.push_back(engine::Format("source{0}", v)); });

    // The copy starts with the value but without subscribers, so setting it to 2 leaves both
    // source and its log alone.
    IntReactiveProperty copy(source);
    copy.SetValue(2);
    EXPECT_EQ(source.Value(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"source1"}));

    // Assigning into a property is a set: its own subscribers hear of the change.
    source = copy;
    EXPECT_EQ(source.Value(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"source1", "source2"}));
    // The assignment took over the value and made no link, so later changes to copy do not reach
    // source.
    copy.SetValue(3);
    EXPECT_EQ(source.Value(), 2);
}

TEST(ReactiveProperty, ViewOutlivesTheProperty) {
    // Held in an optional so that the property can be destroyed in the middle of the test while
    // the view stays in scope.
    std::optional<DoubleReactiveProperty> p(std::in_place, 2.5);
    ReadOnlyReactiveProperty<double> view = p->AsReadOnly();
    int calls = 0;
    view.Subscribe([&](double) { ++calls; });
    p.reset();
    EXPECT_EQ(view.Value(), 2.5);
    double seen = 0.0;
    // Even a new subscriber still gets the last value. The earlier one keeps its single call from
    // subscribing, since destroying the property sends nothing.
    view.Subscribe([&](double v) { seen = v; });
    EXPECT_EQ(seen, 2.5);
    EXPECT_EQ(calls, 1);

    ReadOnlyReactiveProperty<int> unbound;
    EXPECT_FALSE(unbound.HasValue());
    EXPECT_EQ(unbound.Value(), 0);
}

TEST(ReactiveProperty, OperatorsWorkOnItsStream) {
    IntReactiveProperty p(5);
    std::vector<int> changes, evens, firsts;
    std::vector<std::string> labels;
    // Skip(1) drops the value delivered on subscribing, which leaves only real changes.
    p.AsObservable().Skip(1).Subscribe([&](int v) { changes.push_back(v); });
    p.AsObservable().Where([](int v) { return v % 2 == 0; }).Subscribe([&](int v) { evens.push_back(v); });
    p.AsObservable().Select([](int v) { return engine::Format("#{0}", v); }).Subscribe([&](const std::string& s) {
        labels.push_back(s);
    });
    int completions = 0;
    // The value 5 arrives while Subscribe is still running, so First finishes before this handle
    // is even assigned.
    Disposable first = p.AsReadOnly().AsObservable().First().Subscribe([&](int v) { firsts.push_back(v); },
                                                                       [&] { ++completions; });
    // First takes the value delivered on subscribe and is over before Subscribe returns.
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_EQ(completions, 1);

    p.SetValue(6);
    p.SetValue(7);
    EXPECT_EQ(changes, (std::vector<int>{6, 7}));
    EXPECT_EQ(evens, (std::vector<int>{6}));
    EXPECT_EQ(firsts, (std::vector<int>{5}));
    EXPECT_EQ(labels, (std::vector<std::string>{"#5", "#6", "#7"}));
}

TEST(ReactiveProperty, HandlerMaySetThePropertyAndDisposeDuringNotification) {
    IntReactiveProperty p(0);
    std::vector<int> clampSaw;
    Disposable clamp = p.Subscribe([&](int v) {
        clampSaw.push_back(v);
        // Sets the property from inside its own notification. The nested round for 10 runs in full
        // before the outer round for 15 goes on to the next subscriber.
        if (v > 10) p.SetValue(10);
    });
    Disposable once;
    int onceCalls = 0;
    once = p.Subscribe([&](int v) {
        ++onceCalls;
        // The initial 0 arrives inside Subscribe, when once is still an empty handle and disposing
        // it would have no effect, so the handler waits for a later value.
        if (v != 0) once.Dispose();
    });
    // Order of calls: clamp sees 15 and sets 10, clamp sees 10, once sees 10 and disposes itself,
    // then the outer round skips it.
    p.SetValue(15);
    EXPECT_EQ(p.Value(), 10);
    EXPECT_EQ(clampSaw, (std::vector<int>{0, 15, 10}));
    EXPECT_EQ(onceCalls, 2);  // the initial 0, then the nested 10; disposed before the outer 15 reached it
    EXPECT_TRUE(once.IsDisposed());
}

}  // namespace
}  // namespace engine
