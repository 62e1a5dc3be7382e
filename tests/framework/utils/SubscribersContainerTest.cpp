/*
 * Checks a container that files subscriptions under keys and disposes them by key, all at once, or
 * when it is destroyed. The tests subscribe to reactive properties and streams, free some or all
 * keys, then push new values to see which callbacks still run. Others file disposables that record
 * their own disposal, which makes the order visible. A key may be absent, an enum value, an
 * object's address or a text, and the key table covers how these compare.
 */
#include "framework/utils/SubscribersContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::SubscriberKey;
using Korvo::Core::Utils::SubscribersContainer;

// The two enums have the same names and numbers on purpose. A key that stored just the number
// would treat Stage::Show and OtherStage::Show as equal.
enum class Stage { None = 0, Inactive = 1, Show = 2 };
enum class OtherStage { None = 0, Inactive = 1, Show = 2 };

/// Counts the values a subscription receives after it was made (the current value on subscribe included).
struct Counter {
    int values = 0;
    // The callback holds a pointer to this Counter, so the Counter must stay in place for as long
    // as values can arrive.
    auto Callback() {
        return [this](int) { ++values; };
    }
};

struct KeyCase {
    const char* name;
    SubscriberKey subscribeKey;
    SubscriberKey freeKey;
    bool freed;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SubscriberKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SubscriberKeys, FreeingAKeyEndsExactlyItsSubscriptions) {
    engine::ReactiveProperty<int> value(0);
    SubscribersContainer container;
    Counter counter;
    container.Subscribe(value, counter.Callback(), GetParam().subscribeKey);
    // A reactive property hands its current value to a new subscriber at once, so the count is 1
    // before anything is freed.
    ASSERT_EQ(counter.values, 1);

    container.FreeSubscribers(GetParam().freeKey);
    value.SetValue(1);
    // A subscription that was freed stays at 1, while one left alone also receives the new value
    // and reaches 2.
    EXPECT_EQ(counter.values, GetParam().freed ? 1 : 2);
}

// Two owners that compare equal by value but are different objects.
struct Owner {
    int id = 0;
};
// These are globals because the table below takes their addresses, which must stay valid until the
// tests run.
Owner ownerA;
Owner ownerB;

// Objects are matched by address and texts by content, so a literal and a std::string with the
// same letters are one key. A null object pointer is treated the same as giving no key.
INSTANTIATE_TEST_SUITE_P(
    Keys, SubscriberKeys,
    ::testing::Values(KeyCase{"AbsentFreedByAbsent", {}, {}, true},
                      KeyCase{"AbsentLeftByAnotherKey", {}, Stage::Show, false},
                      KeyCase{"EnumFreedBySameValue", Stage::Show, Stage::Show, true},
                      KeyCase{"EnumLeftByOtherValue", Stage::Show, Stage::Inactive, false},
                      KeyCase{"EnumLeftBySameNumberOfAnotherEnum", Stage::Show, OtherStage::Show, false},
                      KeyCase{"EnumLeftByAbsent", Stage::Show, {}, false},
                      KeyCase{"ObjectFreedBySameObject", &ownerA, &ownerA, true},
                      KeyCase{"ObjectLeftByEqualValuedOtherObject", &ownerA, &ownerB, false},
                      KeyCase{"TextFreedByEqualText", "show", std::string("show"), true},
                      KeyCase{"TextLeftByOtherText", "show", "hide", false},
                      KeyCase{"NullObjectIsAbsent", static_cast<const void*>(nullptr), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubscribersContainer, FreedKeyStaysWithAnEmptyList) {
    engine::ReactiveProperty<int> value(0);
    SubscribersContainer container;
    Counter show;
    Counter inactive;
    container.Subscribe(value, show.Callback(), Stage::Show);
    container.Subscribe(value, inactive.Callback(), Stage::Inactive);
    EXPECT_FALSE(container.IsEmpty());

    container.FreeSubscribers(Stage::Show);
    // The subscription under Inactive is still live, so the container is not empty yet. IsEmpty
    // looks for remaining subscriptions and not for keys.
    EXPECT_FALSE(container.IsEmpty());
    container.FreeSubscribers(Stage::Inactive);
    EXPECT_TRUE(container.IsEmpty());

    // The key is still filed: subscribing under it again and freeing works as before.
    container.Subscribe(value, show.Callback(), Stage::Show);
    EXPECT_FALSE(container.IsEmpty());
    container.FreeSubscribers(Stage::Show);
    EXPECT_TRUE(container.IsEmpty());
}

TEST(SubscribersContainer, FreeAllDisposesEveryGroupInOrderAndDropsTheKeys) {
    engine::Subject<int> source;
    SubscribersContainer container;
    std::vector<std::string> disposed;
    auto file = [&](SubscriberKey key, std::string name) {
        // The name is copied into the lambda because the parameter is gone when file returns, long
        // before the disposal runs.
        container.Subscribe(std::move(key), engine::Disposable::Create([&disposed, name] { disposed.push_back(name); }));
    };
    file(Stage::Show, "show-1");
    file({}, "self-1");
    file(Stage::Show, "show-2");
    file(Stage::Inactive, "inactive-1");

    container.FreeAllSubscribers();
    // Groups are disposed in the order their keys were first used, and inside a group in filing
    // order. So show-2 comes before self-1 although it was filed later.
    EXPECT_EQ(disposed, (std::vector<std::string>{"show-1", "show-2", "self-1", "inactive-1"}));
    EXPECT_TRUE(container.IsEmpty());
    container.FreeSubscribers(Stage::Show);  // no key left: nothing happens
    EXPECT_EQ(disposed.size(), 4u);
}

TEST(SubscribersContainer, FreeingDisposesInFilingOrder) {
    SubscribersContainer container;
    std::vector<int> order;
    // The index is captured by value; the loop variable no longer exists when the disposals run.
    for (int i = 0; i < 3; ++i)
        container.Subscribe(Stage::Show, engine::Disposable::Create([&order, i] { order.push_back(i); }));
    container.FreeSubscribers(Stage::Show);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(SubscribersContainer, ServesStreamsAndPropertiesOfAnyValueType) {
    SubscribersContainer container;
    engine::Subject<std::string> texts;
    engine::ReactiveProperty<bool> flag(false);
    engine::ReactiveProperty<double> coins(1.5);
    std::vector<std::string> seen;
    // A stream has no current value, so nothing is seen until OnNext. The two properties below
    // report theirs on subscribing, which puts "false" and "1" ahead of "hello".
    container.Subscribe(texts.AsObservable(), [&](const std::string& s) { seen.push_back(s); });
    container.Subscribe(flag, [&](bool b) { seen.push_back(b ? "true" : "false"); });
    // The cast cuts 1.5 to 1, hence the "1" in the expected list.
    container.Subscribe(coins.AsReadOnly(), [&](double d) { seen.push_back(std::to_string(static_cast<int>(d))); });
    texts.OnNext("hello");
    flag.SetValue(true);
    container.FreeAllSubscribers();
    texts.OnNext("dropped");
    coins.SetValue(3.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"false", "1", "hello", "true"}));
}

TEST(SubscribersContainer, EmptyWhenNothingWasFiled) {
    SubscribersContainer container;
    EXPECT_TRUE(container.IsEmpty());
    // Freeing an unknown key, or everything in an unused container, must be accepted and change
    // nothing.
    container.FreeSubscribers(Stage::Show);
    container.FreeAllSubscribers();
    EXPECT_TRUE(container.IsEmpty());
}

TEST(SubscribersContainer, DestroyingTheContainerEndsItsSubscriptions) {
    engine::ReactiveProperty<int> value(0);
    Counter counter;
    {
        // The container ends with this block while the property and the counter live on, so the
        // later SetValue shows whether the subscription ended too. The count stays at the 1
        // received on subscribing.
        SubscribersContainer container;
        container.Subscribe(value, counter.Callback(), Stage::Show);
    }
    value.SetValue(5);
    EXPECT_EQ(counter.values, 1);
}

}  // namespace
}  // namespace FrameworkTests
