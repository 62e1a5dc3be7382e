/*
 * Names reward configs after the asset they are read from and renders them as text. Reading an
 * asset reaches SetIdFromName through the registered hook, and ToString works from the runtime
 * type, so registered derived configs print as themselves without overriding it.
 */
#include "modules/rewards/RewardConfig.h"

#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/storage/RecordJson.h"
#include "framework/utils/TypeText.h"

namespace Modules::Core::Modules::Scripts::Rewards {

void RewardConfig::Describe(engine::TypeBuilder<RewardConfig>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.RewardConfig");
    t.OnAssetRead(&RewardConfig::OnAssetRead);
}

void RewardConfig::SetIdFromName(std::string_view assetName) {
    m_id = assetName;
    if (m_id.empty()) engine::log::Warning("SetIdFromName " + ToString());
}

std::string RewardConfig::ToString() const {
    const std::type_info& type = typeid(*this);
    const std::string fullName = Korvo::Core::Utils::FullTypeName(type);
    std::string json = "{}";
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) {
        // The registry entry was found by the most derived type, so it must be paired with the
        // address of the complete object, which a dynamic_cast to void pointer gives.
        const void* self = dynamic_cast<const void*>(this);
        json = Korvo::Storage::RecordJson::Write(*info, self);
    }
    return engine::Format("[{0}: {1}]", Korvo::Core::Utils::ShortTypeName(fullName), json);
}

std::map<std::string, std::string> RewardConfig::GetAnalyticsParams() const { return {{"gift_id", m_id}}; }

}  // namespace Modules::Core::Modules::Scripts::Rewards
