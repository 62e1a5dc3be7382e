#pragma once
// A page of the paged shop screen: a fixed set of cells laid out in the page's template, filled in order from a
// tab's configs; the cells past the configs stay hidden.
#include <vector>

#include "engine/core/Handle.h"
#include "screens/shop/tabs/ShopGridUIElement.h"

namespace Korvo::Modules::Shop::Ui {

class ShopElement;

class ShopGridElement final : public ShopGridUIElement {
public:
    /// Cell i gets config i while there are configs and is returned (in Items() too); the remaining cells get
    /// none, which hides them.
    void CreateItems(const std::vector<const Config*>& configs, bool isAlbum) override;
    /// The cells the page holds, filled or not.
    int ItemsCount() const { return static_cast<int>(m_cells.size()); }
    ShopElement* Cell(int index) const;

    static void Describe(engine::TypeBuilder<ShopGridElement>& t);

private:
    std::vector<engine::Handle<ShopElement>> m_cells;
};

}  // namespace Korvo::Modules::Shop::Ui
