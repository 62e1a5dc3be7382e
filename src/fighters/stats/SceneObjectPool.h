#pragma once
// A pool of scene objects keyed by a value of TKey: each key has a template to make new objects from and a
// stack of pooled (switched off) objects. TObject is the component the templates' roots carry; the pool hands
// out and takes back that component, and switches its object on and off.
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Routine.h"

namespace Mono::Stats {

template <class TKey, class TObject>
class SceneObjectPool {
public:
    SceneObjectPool() = default;
    // Delayed pushes reach the pool by address, so it never moves.
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    /// From the default key's stack: destroyed objects on top are discarded and the first live one is taken;
    /// when none is left, a new instance of the template stored under the first key (null when none is
    /// stored). The result is switched on.
    TObject* Pop() {
        TObject* result = nullptr;
        if (auto it = sceneObjects.find(defaultKey); it != sceneObjects.end()) {
            auto& stack = it->second;
            while (!stack.empty() && !result) {
                result = stack.back().Get();
                stack.pop_back();
            }
        }
        if (!result && !templates.empty()) result = Create(templates.begin()->second);
        return SwitchOn(result);
    }

    TObject* Pop(const engine::TemplateAsset* defaultTemplate) { return Pop(defaultKey, defaultTemplate); }

    /// The key's top object when it is alive; otherwise a new instance of the key's template, `defaultTemplate`
    /// being stored for the key first when none is. A destroyed object on top stays where it is. The result is
    /// switched on; null when there is no template to make one from.
    TObject* Pop(const TKey& key, const engine::TemplateAsset* defaultTemplate) {
        TObject* result = nullptr;
        if (auto it = sceneObjects.find(key); it != sceneObjects.end() && !it->second.empty()) {
            if ((result = it->second.back().Get())) it->second.pop_back();
        }
        if (!result) {
            auto [entry, added] = templates.try_emplace(key, defaultTemplate);
            result = Create(entry->second);
        }
        return SwitchOn(result);
    }

    /// Switches the object off and pushes it on the default key's stack; a missing object is ignored.
    void Push(TObject* obj) { Push(defaultKey, obj); }

    /// Switches the object off and pushes it on the key's stack (made when missing); a missing object is
    /// ignored.
    void Push(const TKey& key, TObject* obj) {
        if (!obj || !obj->IsAlive()) return;
        obj->Object().SetActive(false);
        sceneObjects[key].emplace_back(obj);
    }

    /// After `delay` seconds of game time, Push(obj), run as a routine on the object itself; nothing happens
    /// when the object is missing or switched off (it cannot run routines then). Dropped when the object or
    /// the pool dies first.
    void Push(TObject* obj, float delay) {
        if (!obj || !obj->IsAlive() || !obj->Object().ActiveInHierarchy()) return;
        obj->StartRoutine(DelayedPush(m_alive, this, engine::Handle<TObject>(obj), delay));
    }

    std::map<TKey, const engine::TemplateAsset*> templates;
    std::map<TKey, std::vector<engine::Handle<TObject>>> sceneObjects;
    TKey defaultKey{};

private:
    static engine::Routine DelayedPush(std::weak_ptr<bool> alive, SceneObjectPool* pool, engine::Handle<TObject> obj,
                                       float delay) {
        co_await engine::WaitSeconds{delay};
        if (alive.expired()) co_return;
        pool->Push(obj.Get());
    }

    /// An instance of `asset` at the root, as its root's TObject; null (with an error) when the root has none.
    static TObject* Create(const engine::TemplateAsset* asset) {
        if (!asset) return nullptr;
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr);
        if (!root) return nullptr;
        if (auto* obj = root->GetComponent<TObject>()) return obj;
        engine::log::Error("SceneObjectPool: the template '" + asset->Name() + "' has no pooled component at its root.");
        engine::Destroy(root);
        return nullptr;
    }

    static TObject* SwitchOn(TObject* obj) {
        if (obj) obj->Object().SetActive(true);
        return obj;
    }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Mono::Stats
