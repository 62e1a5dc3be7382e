/*
 * Fills a page's fixed cells from a list of configs and rebuilds the list of filled cells that the
 * tabs controller reads.
 */
#include "screens/shop/framework/ShopGridElement.h"

#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/framework/ShopElement.h"

namespace Korvo::Modules::Shop::Ui {

void ShopGridElement::Describe(engine::TypeBuilder<ShopGridElement>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopGridElement").Base<ShopGridUIElement>();
    t.Field("m_items", &ShopGridElement::m_cells);
}

ShopElement* ShopGridElement::Cell(int index) const {
    if (index < 0 || index >= ItemsCount()) return nullptr;
    // Can still be null for an index in range, when that cell's object is gone.
    return m_cells[static_cast<std::size_t>(index)].Get();
}

void ShopGridElement::CreateItems(const std::vector<const Config*>& configs, bool isAlbum) {
    m_items.clear();
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        ShopElement* cell = m_cells[i].Get();
        // A missing cell uses up its index, so its config is skipped rather than moved to the next
        // cell.
        if (!cell) continue;
        const Config* config = i < configs.size() ? configs[i] : nullptr;
        // Injection comes first so that the injected members are set by the time Initialize runs.
        if (config && m_container) m_container->InjectTree(cell->Object());
        cell->Initialize(config, isAlbum);
        if (config) m_items.push_back(cell);
    }
}

}  // namespace Korvo::Modules::Shop::Ui
