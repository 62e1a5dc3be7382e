#include "engine/anim/AnimationEventMethods.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

struct MethodTable {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::string>, AnimationEventMethods::Invoker, std::less<>> methods;
};

MethodTable& Table() {
    static MethodTable table;
    return table;
}

// The invoker for `name` on `type` or its nearest ancestor (breadth first: the class, its bases and interfaces,
// then theirs), with that ancestor. An override registered on a derived class hides the base's registration.
std::pair<AnimationEventMethods::Invoker, const TypeInfo*> Find(const TypeInfo& type, const std::string& name) {
    MethodTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<const TypeInfo*> queue{&type};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const TypeInfo* cur = queue[i];
        const auto it = t.methods.find(std::pair{cur->TypeIndex(), name});
        if (it != t.methods.end()) return {it->second, cur};
        for (const auto* list : {&cur->Bases(), &cur->Interfaces()})
            for (const TypeInfo* b : *list)
                if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
    }
    return {nullptr, nullptr};
}

}  // namespace

void AnimationEventMethods::AddInvoker(std::type_index type, std::string_view name, Invoker invoker) {
    MethodTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.methods[std::pair{type, std::string(name)}] = std::move(invoker);
}

int AnimationEventMethods::Dispatch(SceneObject& target, const AnimationEvent& event) {
    // Handles: a receiver may destroy or add components while the event is delivered.
    std::vector<Handle<Component>> components;
    for (Component* c : target.Components()) components.emplace_back(c);
    int calls = 0;
    for (const Handle<Component>& h : components) {
        Component* c = h.Get();
        if (!c || !c->Type()) continue;
        auto [invoker, owner] = Find(*c->Type(), event.functionName);
        if (!invoker) continue;
        void* self = c->Type()->Upcast(c->TypedSelf(), *owner);
        if (!self) continue;
        invoker(self, event);
        ++calls;
    }
    return calls;
}

}  // namespace engine
