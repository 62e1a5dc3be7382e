#pragma once
// The methods animation events may call, by name, per described component class. A component declares them
// next to its fields:
//   static void Describe(TypeBuilder<Panel>& t) {
//       t.Name("Game.Panel").Base<Component>();
//       AnimationEventMethods::Add(t, "OnAnimatorOpenAnimationFinished", &Panel::OnAnimatorOpenAnimationFinished);
//   }
// A method takes nothing, a float, an int, a std::string (const& or by value), or a const AnimationEvent&;
// it gets the matching argument of the event. Its return value is ignored.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldType.h"

namespace engine {

class SceneObject;

class AnimationEventMethods {
public:
    /// Calls the method on `self`, which points at an object of the registering class.
    using Invoker = std::function<void(void* self, const AnimationEvent& event)>;

    /// Registers `method` of T (or of a base of T) as the receiver of events named `name` on T components.
    template <class T, class M>
    static void Add(TypeBuilder<T>&, std::string_view name, M method) {
        Add<T>(name, method);
    }
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    static void Add(std::string_view name, M method) {
        AddInvoker(typeid(T), name, [method](void* self, const AnimationEvent& e) {
            T* obj = static_cast<T*>(self);
            if constexpr (std::is_invocable_v<M, T*>) {
                (obj->*method)();
            } else if constexpr (std::is_invocable_v<M, T*, const AnimationEvent&>) {
                (obj->*method)(e);
            } else if constexpr (std::is_invocable_v<M, T*, const std::string&>) {
                (obj->*method)(e.stringParameter);
            } else if constexpr (std::is_invocable_v<M, T*, int> && IsIntParam<M>()) {
                (obj->*method)(e.intParameter);
            } else if constexpr (std::is_invocable_v<M, T*, float>) {
                (obj->*method)(e.floatParameter);
            } else {
                static_assert(detail::kAlwaysFalse<M>,
                              "an animation event method takes nothing, a float, an int, a std::string or a "
                              "const AnimationEvent&");
            }
        });
    }

    /// Calls `event.functionName` on every live component of `target` whose class, or nearest described base,
    /// registered it; returns how many were called.
    static int Dispatch(SceneObject& target, const AnimationEvent& event);

private:
    struct Tag;
    static void AddInvoker(std::type_index type, std::string_view name, Invoker invoker);

    template <class M>
    struct FirstParam;
    template <class R, class C, class A>
    struct FirstParam<R (C::*)(A)> {
        using Type = std::remove_cvref_t<A>;
    };
    template <class R, class C, class A>
    struct FirstParam<R (C::*)(A) const> {
        using Type = std::remove_cvref_t<A>;
    };
    template <class R, class C, class A>
    struct FirstParam<R (C::*)(A) noexcept> {
        using Type = std::remove_cvref_t<A>;
    };
    template <class M>
    static constexpr bool IsIntParam() {
        if constexpr (requires { typename FirstParam<M>::Type; }) {
            using A = typename FirstParam<M>::Type;
            return std::is_integral_v<A> && !std::is_same_v<A, bool>;
        } else {
            return false;
        }
    }
};

}  // namespace engine
