#include "framework/platform/PrimaryPointer.h"

#include "engine/core/Log.h"

namespace Korvo::Core::Platform {

namespace {
class NoPointer final : public IPrimaryPointer {
public:
    bool GetPointerDown() const override {
        Warn();
        return false;
    }
    bool GetPointerUp() const override {
        Warn();
        return false;
    }

private:
    void Warn() const {
        if (m_warned) return;
        m_warned = true;
        engine::log::Warning("PrimaryPointer: no pointer source is set; the primary pointer never goes down or up.");
    }
    mutable bool m_warned = false;
};
}  // namespace

PrimaryPointer::PrimaryPointer(engine::Runtime&) : m_pointer(std::make_shared<NoPointer>()) {}

PrimaryPointer::~PrimaryPointer() = default;

const IPrimaryPointer& PrimaryPointer::Pointer() const { return *m_pointer; }

void PrimaryPointer::SetPointer(std::shared_ptr<IPrimaryPointer> pointer) {
    m_pointer = pointer ? std::move(pointer) : std::make_shared<NoPointer>();
}

}  // namespace Korvo::Core::Platform
