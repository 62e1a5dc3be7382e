#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   Routine Blink(Image* image) {
//       for (int i = 0; i < 3; ++i) {
//           image->SetAlpha(0.0f);
//           co_await WaitSeconds{0.2f};     // game time: stretches in slow motion, stops at scale 0
//           image->SetAlpha(1.0f);
//           co_await NextFrame{};
//       }
//   }
//   RoutineHandle h = component->StartRoutine(Blink(image));   // first step runs inside this call
//
// A routine may `co_await` another Routine: the inner one starts at once and the outer resumes in the
// same step the inner one ends. Routines never run on another thread.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// Anything a routine can wait for; polled once per frame on the main thread.
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

/// Resume on the next frame.
struct NextFrame {
    NextFrame() {}
};
/// Resume on the first frame where the game time accumulated since the wait began reaches `seconds`.
/// A wait of 0 or less does not suspend at all.
// The wait types have constructors on purpose: GCC 12 destroys an aggregate temporary in a co_await
// expression twice.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Like WaitSeconds on unscaled (real) time.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Resume on the first later frame where the condition holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
/// Resume on the first later frame where the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
/// Resume on the first later frame where the operation reports done. The operation must outlive the wait;
/// hold it in a shared_ptr to be safe.
struct WaitFor {
    explicit WaitFor(std::shared_ptr<const IAsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<const IAsyncOperation> operation;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds, Until, While, Operation };

/// What the whole routine (outermost coroutine and every nested one) is waiting for.
struct RoutineState {
    std::coroutine_handle<> leaf;  // innermost suspended coroutine, resumed by the scheduler
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;    // frame in which the wait began; waits never end in that frame
    float waitDuration = 0.0f;
    double waitElapsed = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<const IAsyncOperation> operation;
    std::int64_t (*frameNow)(void*) = nullptr;
    void* frameContext = nullptr;
};

}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    p.state->leaf = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().state->leaf = h; }
            void await_resume() const noexcept {}
        };
        WaitAwaiter Begin(detail::WaitKind kind);
        WaitAwaiter await_transform(const NextFrame&) { return Begin(detail::WaitKind::Frame); }
        // By reference: a by-value awaitable argument is destroyed twice by some compilers.
        WaitAwaiter await_transform(const WaitSeconds& w);
        WaitAwaiter await_transform(const WaitRealSeconds& w);
        WaitAwaiter await_transform(const WaitUntil& w);
        WaitAwaiter await_transform(const WaitWhile& w);
        WaitAwaiter await_transform(const WaitFor& w);

        struct NestedAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                child.promise().state = h.promise().state;
                child.promise().parent = h;
                h.promise().state->leaf = child;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        NestedAwaiter await_transform(Routine& nested) { return {nested.m_handle}; }
        NestedAwaiter await_transform(Routine&& nested) { return {nested.m_handle}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    friend class Scheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

}  // namespace engine
