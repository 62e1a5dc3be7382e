#pragma once
// List injection: a `std::vector<X*>` member filled with every binding of X when the object is injected.
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {

struct ListInjection {
    std::type_index element = typeid(void);
    /// Stores `items` (each already an X*) into the member of `obj`, a pointer to the listing class.
    std::function<void(void* obj, const std::vector<void*>& items)> set;
};

/// Registered from Describe; kept beside the type registry because its tables are closed to additions.
void AddListInjection(std::type_index owner, ListInjection injection);
/// The list members the class itself declared (not its bases'); empty when none.
std::vector<ListInjection> ListInjectionsOf(std::type_index owner);

}  // namespace detail

/// Call inside `T::Describe(t)`: when T is injected, `member` receives every binding of X, in the order
/// Container::ResolveAll gives them (empty when there is none, never an error). Filled after the plain injected
/// members and before the init methods; derived classes inherit it through Base<>() / Interface<>().
template <class T, class X, class C>
void InjectAll(TypeBuilder<T>& t, std::vector<X*> C::* member) {
    static_assert(std::is_base_of_v<C, T>, "InjectAll member must belong to the class or one of its bases");
    (void)t;
    detail::ListInjection injection;
    injection.element = typeid(X);
    injection.set = [member](void* obj, const std::vector<void*>& items) {
        auto& list = static_cast<C*>(static_cast<T*>(obj))->*member;
        list.clear();
        list.reserve(items.size());
        for (void* item : items) list.push_back(static_cast<X*>(item));
    };
    detail::AddListInjection(typeid(T), std::move(injection));
}

}  // namespace engine
