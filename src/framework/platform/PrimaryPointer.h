#pragma once
// The primary pointer (mouse button 0 or the first touch) as the framework reads it: whether it went down
// or up in the current frame. A runtime service holds the source; the input layer's pointer is plugged in
// through SetPointer.
#include <memory>

namespace engine {
class Runtime;
}

namespace Korvo::Core::Platform {

class IPrimaryPointer {
public:
    virtual ~IPrimaryPointer() = default;
    /// True in the frame the primary pointer went down.
    virtual bool GetPointerDown() const = 0;
    /// True in the frame the primary pointer went up.
    virtual bool GetPointerUp() const = 0;
};

/// rt.Get<PrimaryPointer>(): the runtime's primary-pointer source. Until one is set, the pointer never goes
/// down or up (a warning is logged the first time it is read).
class PrimaryPointer {
public:
    explicit PrimaryPointer(engine::Runtime& runtime);
    ~PrimaryPointer();
    PrimaryPointer(const PrimaryPointer&) = delete;
    PrimaryPointer& operator=(const PrimaryPointer&) = delete;

    const IPrimaryPointer& Pointer() const;
    /// Replaces the source; null goes back to the silent default.
    void SetPointer(std::shared_ptr<IPrimaryPointer> pointer);

private:
    std::shared_ptr<IPrimaryPointer> m_pointer;
};

}  // namespace Korvo::Core::Platform
