#pragma once
// A point on a person model where hand items of one kind are placed; shield anchors also carry a pose for the
// interface's 3D previews.
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class HandItemAnchor final : public engine::Component {
public:
    /// The kind of anchor an item goes to.
    enum class EHandAnchorType : int { undefined = 0, nails = 1, bag = 2, banana = 3, throwWeapon = 4 };

    EHandAnchorType HandAnchorType() const { return m_handAnchorType; }
    /// The local pose the shield previews of the interface give this anchor.
    const engine::Vec3& UILocalPosition() const { return m_uiLocalPosition; }
    const engine::Vec3& UILocalEulerAngles() const { return m_uiLocalEulerAngles; }

    static void Describe(engine::TypeBuilder<HandItemAnchor>& t);

    EHandAnchorType m_handAnchorType = EHandAnchorType::undefined;
    engine::Vec3 m_uiLocalPosition{0.0f};
    engine::Vec3 m_uiLocalEulerAngles{0.0f};  ///< degrees
};

template <>
struct engine::EnumNames<HandItemAnchor::EHandAnchorType> {
    static std::span<const EnumName> Get();
};
