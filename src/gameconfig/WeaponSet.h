#pragma once
// The hand-item templates a fighter holds together (a weapon, a pair, a weapon and a shield); the shop's
// weapon-set configs point to one.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Configs {

class WeaponSet final {
public:
    /// In placing order: the first item takes the first anchor of its kind, the second the second one.
    const std::vector<engine::AssetRef<engine::TemplateAsset>>& HandItemAssetReferences() const {
        return m_handItemAssetReferences;
    }

    /// "[WeaponSet HandItemAssetReferences=[<key>, <key>]]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<WeaponSet>& t);

    std::vector<engine::AssetRef<engine::TemplateAsset>> m_handItemAssetReferences;
};

}  // namespace Configs
