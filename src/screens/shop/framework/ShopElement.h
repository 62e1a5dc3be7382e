#pragma once
// An item cell of the paged shop screen. It is the game's cell without the showcase model and the video part:
// an album tab shows every entry on its plain background (the never-owned ones behind their cover), a plain tab
// shows the not-owned items on the locked background, and the price shows only for items sold for coins.
#include "screens/shop/tabs/ShopUIElement.h"

namespace Korvo::Modules::Shop::Ui {

class ShopElement final : public ShopUIElement {
public:
    /// The state visuals and the price as short money text ("0" below a thousand).
    void UpdateItem() override;
    bool IsAlbum() const { return m_isAlbum; }

    static void Describe(engine::TypeBuilder<ShopElement>& t);
};

}  // namespace Korvo::Modules::Shop::Ui
