#pragma once
// The panels that host the shop's reel for an item the shop has just granted: a weapon set or a person skin.
// On show the reel runs, the native-ad frame opens, the publisher hears "self_store" with the item's wheel-icon
// sprite name and the buy sound plays; when the reel has finished the panel hides itself and hands the result
// icon to the data's EventAnimationFinished.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"

namespace engine {
class Image;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher

/// The data of a WeaponSetRandomPanel.
class WeaponSetRandomPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    const ::WeaponSetShopItemConfig* WeaponSetShopItemConfig = nullptr;  ///< the granted set; not owned
    /// Raised once when the panel has hidden, with the result icon (moved under the panel, which goes with it).
    std::function<void(UI::Widgets::SelectedRandomRewardItem*)> EventAnimationFinished;

    static void Describe(engine::TypeBuilder<WeaponSetRandomPanelData>& t);
};

/// The data of a PersonSkinRandomPanel.
class PersonSkinRandomPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    const ::PersonSkinShopItemConfig* PersonSkinShopItemConfig = nullptr;  ///< the granted skin; not owned
    std::function<void(UI::Widgets::SelectedRandomRewardItem*)> EventAnimationFinished;

    static void Describe(engine::TypeBuilder<PersonSkinRandomPanelData>& t);
};

namespace UI::Widgets::detail {

/// What both random panels do around their reel.
class RandomPanelCore {
public:
    /// After the base show: the native-ad frame on, "self_store", the buy sound.
    void OnShown(Publisher::StaticInstances* instances, Publisher::TJ* analytics, bool isWeapon,
                 const std::string& iconShop);
    /// Keeps the result and moves it under `panel` (keeping its world place); then the panel hides itself.
    void OnReelFinished(Korvo::Core::UI::UIPanel& panel, SelectedRandomRewardItem* result);
    /// After the base hide: `finished` with the kept result, when there is one, then the native-ad frame off.
    void OnHidden(Publisher::StaticInstances* instances,
                  const std::function<void(SelectedRandomRewardItem*)>& finished);

private:
    engine::Handle<SelectedRandomRewardItem> m_result;
    bool m_reported = false;
};

}  // namespace UI::Widgets::detail

class WeaponSetRandomPanel final : public Korvo::Core::UI::UiPanel<WeaponSetRandomPanelData> {
public:
    void ShowPanel(bool showInstant = false) override;
    void HidePanel(bool hideInstant = false) override;

    static void Describe(engine::TypeBuilder<WeaponSetRandomPanel>& t);

private:
    engine::Handle<UI::Widgets::ShopAnimationSelectRandomWeaponItem> m_shopAnimationSelectRandomWeaponItem;
    engine::Handle<engine::Image> m_currentWeaponIconImage;
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound
    Publisher::TJ* m_tj = nullptr;                           // injected when bound
    UI::Widgets::detail::RandomPanelCore m_core;
};

class PersonSkinRandomPanel final : public Korvo::Core::UI::UiPanel<PersonSkinRandomPanelData> {
public:
    void ShowPanel(bool showInstant = false) override;
    void HidePanel(bool hideInstant = false) override;

    static void Describe(engine::TypeBuilder<PersonSkinRandomPanel>& t);

private:
    engine::Handle<UI::Widgets::ShopAnimationSelectRandomPersonSkinItem> m_shopAnimationSelectRandomPersonSkinItem;
    engine::Handle<engine::Image> m_currentPersonSkinIconImage;
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound
    Publisher::TJ* m_tj = nullptr;                           // injected when bound
    UI::Widgets::detail::RandomPanelCore m_core;
};
