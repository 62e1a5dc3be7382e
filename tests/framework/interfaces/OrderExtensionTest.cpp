/*
 * Checks the comparison that puts objects in ascending order of IOrder::Order, with an object
 * lacking that interface, or a null pointer, counted as 0. One test sorts a mixed list through
 * Sorter, a parameterised one compares single pairs, and the last passes null. Objects reach
 * Sorter typed as Item, which is no IOrder, so an order can only be found from what the object
 * really is.
 */
#include "framework/interfaces/OrderExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::Interfaces::IOrder;
using Korvo::Core::Utils::OrderExtension;

// The virtual destructor makes Item polymorphic; a dynamic_cast from Item to the unrelated IOrder
// would not compile without it.
struct Item {
    explicit Item(std::string n) : name(std::move(n)) {}
    virtual ~Item() = default;
    std::string name;
};

struct OrderedItem : Item, IOrder {
    OrderedItem(std::string n, int o) : Item(std::move(n)), order(o) {}
    int Order() const override { return order; }
    int order;
};

TEST(OrderExtension, SortsByOrderCountingObjectsWithoutOneAsZero) {
    OrderedItem gameEvent("game-event", -30);
    Item plain("plain");
    OrderedItem ipApi("ip-api", -100);
    std::vector<const Item*> items{&gameEvent, &plain, &ipApi};
    // Sorter is three-way; `< 0` makes it the strict less-than std::sort requires, false for equal
    // orders.
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return OrderExtension::Sorter(a, b) < 0; });
    std::vector<std::string> names;
    for (const Item* i : items) names.push_back(i->name);
    EXPECT_EQ(names, (std::vector<std::string>{"ip-api", "game-event", "plain"}));
}

struct SorterCase {
    int x;
    bool xOrdered;
    int y;
    bool yOrdered;
    int expected;
};
void PrintTo(const SorterCase& c, std::ostream* os) {
    *os << (c.xOrdered ? std::to_string(c.x) : "unordered") << " vs " << (c.yOrdered ? std::to_string(c.y) : "unordered");
}

class OrderSorter : public ::testing::TestWithParam<SorterCase> {};

TEST_P(OrderSorter, ComparesAscending) {
    const SorterCase& c = GetParam();
    OrderedItem ox("x", c.x);
    OrderedItem oy("y", c.y);
    Item px("x");
    Item py("y");
    // An unordered side ignores its number from the case.
    const Item* x = c.xOrdered ? static_cast<const Item*>(&ox) : &px;
    const Item* y = c.yOrdered ? static_cast<const Item*>(&oy) : &py;
    EXPECT_EQ(OrderExtension::Sorter(x, y), c.expected);
}

// 3 against an unordered object gives 1 because 3 > 0; an unordered object against -1 also gives
// 1, because 0 > -1.
INSTANTIATE_TEST_SUITE_P(Cases, OrderSorter,
                         ::testing::Values(SorterCase{-100, true, -30, true, -1}, SorterCase{5, true, 5, true, 0},
                                           SorterCase{3, true, 0, false, 1}, SorterCase{0, false, -1, true, 1},
                                           SorterCase{0, false, 0, false, 0}, SorterCase{0, true, 0, false, 0}));

TEST(OrderExtension, NullCountsAsZero) {
    OrderedItem negative("n", -5);
    // nullptr has no pointee type to deduce from, so both template arguments are spelled out. Null
    // counts as 0, and 0 > -5 gives 1.
    EXPECT_EQ((OrderExtension::Sorter<Item, Item>(nullptr, &negative)), 1);
    EXPECT_EQ(OrderExtension::OrderOf<Item>(nullptr), 0);
}

}  // namespace
}  // namespace FrameworkTests
