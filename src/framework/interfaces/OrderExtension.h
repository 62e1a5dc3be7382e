#pragma once
// Comparison of two objects by their Order (0 for an object without IOrder).
#include <algorithm>
#include <type_traits>
#include <vector>

#include "framework/interfaces/IOrder.h"

namespace Korvo::Core::Utils {

class OrderExtension {
public:
    /// `x`'s Order when it implements IOrder, else 0 (also for null).
    template <class T>
    static int OrderOf(const T* x) {
        using Platform::Interfaces::IOrder;
        if (!x) return 0;
        if constexpr (std::is_base_of_v<IOrder, T>) {
            return x->Order();
        } else if constexpr (std::is_polymorphic_v<T>) {
            const auto* ordered = dynamic_cast<const IOrder*>(x);
            return ordered ? ordered->Order() : 0;
        } else {
            return 0;
        }
    }

    /// Ascending comparison of the two orders: negative, zero or positive. Sorting with it is not stable:
    /// items with equal orders come out in no defined order.
    template <class A, class B>
    static int Sorter(const A* x, const B* y) {
        const int ox = OrderOf(x);
        const int oy = OrderOf(y);
        return ox < oy ? -1 : (ox > oy ? 1 : 0);
    }

    /// Sorts `list` ascending by Order. Equal orders keep their list order here, though callers must not rely
    /// on it (the order of equals is not part of the contract).
    template <class T>
    static void SortByOrder(std::vector<T*>& list) {
        std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) { return Sorter(a, b) < 0; });
    }
};

}  // namespace Korvo::Core::Utils
