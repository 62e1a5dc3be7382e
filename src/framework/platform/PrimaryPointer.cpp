/*
 * Lets the framework read the primary pointer from a replaceable source. PrimaryPointer starts
 * with an InputPointer over the engine's input, and SetPointer swaps in another source or a fresh
 * InputPointer, so m_pointer is never null.
 */
#include "framework/platform/PrimaryPointer.h"

#include "engine/input/Input.h"

namespace Korvo::Core::Platform {

namespace {
// The engine's input: mouse button 0 or the first touch, this frame.
class InputPointer final : public IPrimaryPointer {
public:
    explicit InputPointer(const engine::Input& input) : m_input(input) {}
    // Down and up must ask for the same index, 0, or a press and its release could come from
    // different pointers.
    bool GetPointerDown() const override { return m_input.GetPointerDown(0); }
    bool GetPointerUp() const override { return m_input.GetPointerUp(0); }

private:
    const engine::Input& m_input;
};
}  // namespace

PrimaryPointer::PrimaryPointer(engine::Input& input)
    : m_input(input), m_pointer(std::make_shared<InputPointer>(input)) {}

PrimaryPointer::~PrimaryPointer() = default;

// The reference may dangle after SetPointer, which drops this object's share of the old source.
const IPrimaryPointer& PrimaryPointer::Pointer() const { return *m_pointer; }

void PrimaryPointer::SetPointer(std::shared_ptr<IPrimaryPointer> pointer) {
    m_pointer = pointer ? std::move(pointer) : std::make_shared<InputPointer>(m_input);
}

}  // namespace Korvo::Core::Platform
