#include "framework/platform/PrimaryPointer.h"

#include "engine/input/Input.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::Platform {

namespace {
// The engine's input: mouse button 0 or the first touch, this frame.
class InputPointer final : public IPrimaryPointer {
public:
    explicit InputPointer(engine::Runtime& runtime) : m_input(runtime.Get<engine::Input>()) {}
    bool GetPointerDown() const override { return m_input.GetPointerDown(0); }
    bool GetPointerUp() const override { return m_input.GetPointerUp(0); }

private:
    engine::Input& m_input;
};
}  // namespace

PrimaryPointer::PrimaryPointer(engine::Runtime& runtime)
    : m_runtime(runtime), m_pointer(std::make_shared<InputPointer>(runtime)) {}

PrimaryPointer::~PrimaryPointer() = default;

const IPrimaryPointer& PrimaryPointer::Pointer() const { return *m_pointer; }

void PrimaryPointer::SetPointer(std::shared_ptr<IPrimaryPointer> pointer) {
    m_pointer = pointer ? std::move(pointer) : std::make_shared<InputPointer>(m_runtime);
}

}  // namespace Korvo::Core::Platform
