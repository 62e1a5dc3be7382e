#pragma once
// A stored pose: the local position (in its parent's space) of each pose handle of a model, by the name of the
// handle's object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace Fighters {

class DummyPositionConfig final {
public:
    struct DummyControllerPositionItem {
        std::string DummyControllerName;  ///< the handle's object name in the model
        engine::Vec3 Position{0.0f};      ///< its local position

        static void Describe(engine::TypeBuilder<DummyControllerPositionItem>& t);
    };

    const std::vector<DummyControllerPositionItem>& DummyControllerPositions() const {
        return m_dummyControllerPositions;
    }
    void SetDummyControllerPositions(std::vector<DummyControllerPositionItem> items) {
        m_dummyControllerPositions = std::move(items);
    }
    /// The first item named exactly `name` (case-sensitive); null when none.
    const DummyControllerPositionItem* GetDummyControllerPosition(std::string_view name) const;

    static void Describe(engine::TypeBuilder<DummyPositionConfig>& t);

    std::vector<DummyControllerPositionItem> m_dummyControllerPositions;
};

}  // namespace Fighters
