#pragma once
// A per-hand look of a person model (an open hand with nails, a fist on a bag's handle), shown while the hand
// holds an item of one of its kinds.
#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "fighters/items/HandItemAnchor.h"

class HandItemView final : public engine::Component {
public:
    const std::vector<HandItemAnchor::EHandAnchorType>& HandAnchorTypeList() const { return m_handAnchorTypeList; }
    bool StandsFor(HandItemAnchor::EHandAnchorType type) const {
        return std::find(m_handAnchorTypeList.begin(), m_handAnchorTypeList.end(), type) != m_handAnchorTypeList.end();
    }

    static void Describe(engine::TypeBuilder<HandItemView>& t);

    std::vector<HandItemAnchor::EHandAnchorType> m_handAnchorTypeList;
};
