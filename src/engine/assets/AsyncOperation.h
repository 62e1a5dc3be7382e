#pragma once
// The common part of asset loads and scene loads: a status, an error text and completion callbacks that run
// once, on the main thread, when the operation finishes.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

enum class AsyncStatus : std::uint8_t { InProgress, Succeeded, Failed };

/// Awaitable by routines through `co_await WaitFor{op}`; hold it in a std::shared_ptr.
class AsyncOperation : public IAsyncOperation {
public:
    using CallbackId = std::uint32_t;

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const override { return m_status != AsyncStatus::InProgress; }
    AsyncStatus Status() const { return m_status; }
    bool Succeeded() const { return m_status == AsyncStatus::Succeeded; }
    bool Failed() const { return m_status == AsyncStatus::Failed; }
    /// Empty unless the operation failed.
    const std::string& Error() const { return m_error; }
    /// Removes a callback added with OnCompleted; unknown ids (and callbacks that already ran) are ignored.
    void RemoveOnCompleted(CallbackId id);

protected:
    /// Runs `fn` when the operation completes, or at once when it already has. A callback whose `owner` has
    /// died by then is dropped.
    CallbackId AddCallback(std::function<void()> fn, const TrackedObject* owner);
    /// Sets the outcome and runs the callbacks in the order added. Callbacks may add or remove callbacks
    /// (added ones run at once). Only the first call has an effect.
    void Finish(bool succeeded, std::string error = {});

private:
    struct Callback {
        CallbackId id;
        std::function<void()> fn;
        LifetimeGuard guard;
    };
    AsyncStatus m_status = AsyncStatus::InProgress;
    std::string m_error;
    std::vector<Callback> m_callbacks;
    CallbackId m_nextId = 1;
};

}  // namespace engine
