#pragma once
// The primary pointer (mouse button 0 or the first touch) as the framework reads it: whether it went down
// or up in the current frame. A service of the project container holds the source: the engine's input by
// default; tests may plug in their own through SetPointer.
#include <memory>

namespace engine {
class Input;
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

/// The project's primary-pointer source (bound in the project container), the engine's Input unless replaced.
class PrimaryPointer {
public:
    explicit PrimaryPointer(engine::Input& input);
    ~PrimaryPointer();
    PrimaryPointer(const PrimaryPointer&) = delete;
    PrimaryPointer& operator=(const PrimaryPointer&) = delete;

    const IPrimaryPointer& Pointer() const;
    /// Replaces the source; null goes back to the engine's input.
    void SetPointer(std::shared_ptr<IPrimaryPointer> pointer);

private:
    engine::Input& m_input;
    std::shared_ptr<IPrimaryPointer> m_pointer;
};

}  // namespace Korvo::Core::Platform
