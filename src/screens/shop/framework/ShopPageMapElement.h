#pragma once
// One dot of the paged shop screen's page indicator.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Korvo::Modules::Shop::Ui {

class ShopPageMapElement final : public engine::Component {
public:
    /// The selected look iff `isActive`.
    void SetActive(bool isActive);
    bool IsSelected() const { return m_selectedNow; }

    static void Describe(engine::TypeBuilder<ShopPageMapElement>& t);

private:
    engine::Handle<engine::SceneObject> m_unselect;
    engine::Handle<engine::SceneObject> m_select;
    bool m_selectedNow = false;
};

}  // namespace Korvo::Modules::Shop::Ui
