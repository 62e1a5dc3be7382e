#pragma once
// The runtime service that steps every active, enabled Animator in the frame's animator stage, with the
// frame's game-time delta, then evaluates every active, enabled RotationConstraint (both in creation order).
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Runtime.h"

namespace engine {

class Animator;
class RotationConstraint;

class AnimatorSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// Animators known to the system (woken and not yet destroyed).
    std::size_t Count() const;
    /// Rotation constraints known to the system.
    std::size_t ConstraintCount() const;

private:
    friend class Animator;
    friend class RotationConstraint;
    template <class T>
    struct Entry {
        Handle<T> item;
        std::uint64_t objectOrder;  // the object's creation order: items run in it
        std::uint64_t sequence;     // then in the order they woke
    };
    template <class T>
    struct List {
        std::vector<Entry<T>> entries;
        std::vector<Entry<T>> added;  // woken while ticking; merged after the tick
    };

    /// Called when an animator or a constraint wakes.
    void Add(Animator& animator);
    void Add(RotationConstraint& constraint);
    void Tick();
    template <class T>
    void Add(List<T>& list, T& item);
    template <class T>
    static void Insert(List<T>& list, Entry<T> entry);
    template <class T>
    static void Merge(List<T>& list);

    Runtime& m_runtime;
    Runtime::HookId m_hook = 0;
    List<Animator> m_animators;
    List<RotationConstraint> m_constraints;
    std::uint64_t m_nextSequence = 1;
    bool m_ticking = false;
};

}  // namespace engine
