/*
 * Describes the set's one field to the type registry and renders the set as text from its
 * reference keys.
 */
#include "gameconfig/WeaponSet.h"

namespace Configs {

void WeaponSet::Describe(engine::TypeBuilder<WeaponSet>& t) {
    t.Name("Configs.WeaponSet");
    t.Field("m_handItemAssetReferences", &WeaponSet::m_handItemAssetReferences);
}

std::string WeaponSet::ToString() const {
    std::string text = "[WeaponSet HandItemAssetReferences=[";
    for (std::size_t i = 0; i < m_handItemAssetReferences.size(); ++i) {
        // No separator before the first key, so an empty set ends in "=[]]".
        if (i) text += ", ";
        text += m_handItemAssetReferences[i].Key();
    }
    return text + "]]";
}

}  // namespace Configs
