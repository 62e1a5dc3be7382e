#pragma once
// The button that opens the shop: on the main menu, on the in-level HUD during the weapon choice and on the
// fortune-wheel screen. A click hides the main menu when it is shown and opens "ShopModule" on tab 0 with this
// button's tabs; when that shop closes the menu comes back (if this click hid it) and EventShopClosed tells the
// host. A red point shows while the shop's next weapon-set offer costs no more than the player's coins.
#include <memory>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "screens/widgets/ButtonWidget.h"

namespace engine {
class RectTransform;
}
namespace Korvo::Core::UI {
class UIManager;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Modules::Shop::Configs {
class ShopConfig;
}
namespace Publisher {
class StaticInstances;
}

namespace UI::Widgets {

class ShopButtonWidget final : public ::ButtonWidget {
public:
    /// The base show (interactable), the red point, and the player's coin count followed (one subscription
    /// for the widget's life, however often it is shown).
    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Opens the shop (only while interactable): the click trigger, the menu hidden when shown, "ShopModule"
    /// with a fresh ShowArgs (tab 0, this button's tabs), CLICK_BTN.
    void OnClick() override;

    /// The red point on iff the shop's next entry of tab 0 costs at most the player's coins.
    void UpdateRedPoint();
    void OnUserCoinsCountChanged(double coins);
    /// The shop opened from here has closed: the menu back if this click hid it, then EventShopClosed.
    void OnShopWindowClosed();

    const std::vector<int>& ActiveShopTabIndexes() const { return m_activeShopTabIndexes; }
    /// The subscriptions to the coin count held now (one once shown).
    int CoinSubscriptions() const { return m_coinsSubscription.IsDisposed() ? 0 : 1; }

    engine::ListenerList<ShopButtonWidget*> EventShopClosed;

    static void Describe(engine::TypeBuilder<ShopButtonWidget>& t);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> m_redPointRectTransform;
    std::vector<int> m_activeShopTabIndexes;  ///< the tabs the shop offers when opened from here
    bool m_showParentPanel = false;  ///< the last click hid the main menu

    engine::Disposable m_coinsSubscription;
    Korvo::Core::UI::UIManager* m_uiManager = nullptr;                                               // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                          // injected
    Korvo::Modules::Shop::Configs::ShopConfig* m_shopConfig = nullptr;                               // injected
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: the sound player
};

}  // namespace UI::Widgets
