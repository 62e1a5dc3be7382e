/*
 * Wraps a template load in an operation that finishes successfully either way, so waiting code
 * only has to check Result for null.
 */
#include "modules/rewards/ModelTemplateLoad.h"

namespace Modules::Core::Modules::Scripts::Rewards {

std::shared_ptr<ModelTemplateLoad> ModelTemplateLoad::None() {
    auto op = std::make_shared<ModelTemplateLoad>();
    op->Complete(nullptr);
    return op;
}

std::shared_ptr<ModelTemplateLoad> ModelTemplateLoad::Follow(
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> load) {
    if (!load) return None();
    auto op = std::make_shared<ModelTemplateLoad>();
    op->m_load = load;
    // The operation owns the load, so a strong capture in the load's callback could make the two
    // keep each other alive.
    std::weak_ptr<ModelTemplateLoad> weak = op;
    load->OnCompleted([weak](engine::AssetLoad<engine::TemplateAsset>& done) {
        if (auto self = weak.lock()) {
            engine::TemplateAsset* result = done.Succeeded() ? done.Result() : nullptr;
            self->Complete(result);
        }
    });
    return op;
}

}  // namespace Modules::Core::Modules::Scripts::Rewards
