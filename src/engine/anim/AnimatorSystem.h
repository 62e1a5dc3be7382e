#pragma once
// The runtime service that steps every active, enabled Animator in the frame's animator stage, with the
// frame's game-time delta.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Runtime.h"

namespace engine {

class Animator;

class AnimatorSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// Animators known to the system (woken and not yet destroyed).
    std::size_t Count() const;

private:
    friend class Animator;
    struct Entry {
        Handle<Animator> animator;
        std::uint64_t objectOrder;  // the object's creation order: animators tick in it
        std::uint64_t sequence;     // then in the order they woke
    };

    /// Called when an animator wakes.
    void Add(Animator& animator);
    void Tick();
    void Insert(Entry entry);

    Runtime& m_runtime;
    Runtime::HookId m_hook = 0;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;  // woken while ticking; merged after the tick
    std::uint64_t m_nextSequence = 1;
    bool m_ticking = false;
};

}  // namespace engine
