#pragma once
// The asynchronous result of a reward model look-up: an object template, or none.
#include <memory>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/TemplateAsset.h"

namespace Modules::Core::Modules::Scripts::Rewards {

/// Completes on the main thread once the template load behind it is done (inside the call that made it when
/// there is nothing to load or the template is loaded already). It always succeeds: a blank id or a failed
/// load gives a null Result.
class ModelTemplateLoad final : public engine::AsyncOperation {
public:
    /// The loaded template; nullptr until done, or when there was none to load.
    engine::TemplateAsset* Result() const { return m_result; }
    /// Runs `fn` on completion, or inside this call when already done. Dropped if `owner` dies first.
    CallbackId OnCompleted(std::function<void(ModelTemplateLoad&)> fn, const engine::TrackedObject* owner = nullptr) {
        if (!fn) return AddCallback(nullptr, owner);
        return AddCallback([this, fn = std::move(fn)] { fn(*this); }, owner);
    }

    /// A completed operation without a template.
    static std::shared_ptr<ModelTemplateLoad> None();
    /// Follows `load` and completes with its template (null when it failed or `load` is null).
    static std::shared_ptr<ModelTemplateLoad> Follow(std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> load);

private:
    void Complete(engine::TemplateAsset* result) {
        m_result = result;
        Finish(true);
    }

    engine::TemplateAsset* m_result = nullptr;
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> m_load;  // kept while this operation lives
};

}  // namespace Modules::Core::Modules::Scripts::Rewards
