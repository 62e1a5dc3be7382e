/*
 * Ties a backend to at most one runtime at a time through a render hook and a shared binding,
 * which is cleared by whichever side goes first.
 */
#include "engine/backend/Backend.h"

#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct IBackend::Binding {
    Runtime* runtime = nullptr;
    Runtime::HookId hook = 0;
};

IBackend::IBackend() : m_binding(std::make_shared<Binding>()) {}

// The derived part is already destroyed here, so OnDetached runs the base version; a derived class
// that overrides it must call Detach in its own destructor.
IBackend::~IBackend() { Detach(); }

void IBackend::Attach(Runtime& runtime) {
    Detach();
    m_binding->runtime = &runtime;
    m_binding->hook = runtime.AddHook(FrameStage::Render, [this, &runtime] { Render(runtime); });
    // A runtime torn down first must not be touched again by Detach; the binding may be gone by then.
    std::weak_ptr<Binding> weak = m_binding;
    Runtime* self = &runtime;
    runtime.AddShutdownHook([weak, self, this] {
        // A live binding proves `this` still exists; the comparison skips a hook left on a runtime
        // the backend has since moved from.
        if (auto b = weak.lock(); b && b->runtime == self) {
            OnDetached(*b->runtime);
            b->runtime->RemoveHook(b->hook);
            b->runtime = nullptr;
            b->hook = 0;
        }
    });
    NotifyScreenSize(ScreenSize());
    OnAttached(runtime);
}

void IBackend::Detach() {
    if (m_binding->runtime) {
        OnDetached(*m_binding->runtime);
        m_binding->runtime->RemoveHook(m_binding->hook);
    }
    m_binding->runtime = nullptr;
    m_binding->hook = 0;
}

Runtime* IBackend::Attached() const { return m_binding->runtime; }

void IBackend::NotifyScreenSize(Vec2 size) {
    if (Runtime* rt = m_binding->runtime) rt->Get<UiSystem>().SetScreenSize(size);
}

}  // namespace engine
