#pragma once
// A table of methods by name per component class, called on the components of one object: what message
// kinds (animation events, host messages) build on. One table per Tag type; registration may come from any
// thread, calls come from the main thread.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <class Tag, class... Args>
class ComponentMethodTable {
public:
    /// Calls the method on `self`, which points at an object of the registering class.
    using Invoker = std::function<void(void* self, Args... args)>;

    static void Add(std::type_index type, std::string_view name, Invoker invoker) {
        Table& t = Get();
        std::lock_guard lock(t.mutex);
        t.methods[std::pair{type, std::string(name)}] = std::move(invoker);
    }

    /// Calls `name` on every live component of `target` whose class, or nearest described base, registered it;
    /// returns how many were called. A receiver may destroy or add components meanwhile.
    static int Dispatch(SceneObject& target, const std::string& name, Args... args) {
        std::vector<Handle<Component>> components;
        for (Component* c : target.Components()) components.emplace_back(c);
        int calls = 0;
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            if (!c || !c->Type()) continue;
            auto [invoker, owner] = Find(*c->Type(), name);
            if (!invoker) continue;
            void* self = c->Type()->Upcast(c->TypedSelf(), *owner);
            if (!self) continue;
            invoker(self, args...);
            ++calls;
        }
        return calls;
    }

    /// How many live components of `target` Dispatch would call now.
    static int Receivers(const SceneObject& target, const std::string& name) {
        int count = 0;
        for (Component* c : target.Components())
            if (c->Type() && Find(*c->Type(), name).first) ++count;
        return count;
    }

private:
    struct Table {
        std::mutex mutex;
        std::map<std::pair<std::type_index, std::string>, Invoker, std::less<>> methods;
    };
    static Table& Get() {
        static Table table;
        return table;
    }
    // The invoker for `name` on `type` or its nearest ancestor (breadth first: the class, its bases and
    // interfaces, then theirs), with that ancestor. A registration on a derived class hides the base's.
    static std::pair<Invoker, const TypeInfo*> Find(const TypeInfo& type, const std::string& name) {
        Table& t = Get();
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
};

}  // namespace engine
