#pragma once
// The in-level weapon choice: one WeaponSelectButton per weapon slot of the running fight level, in the slots'
// Order. A click charges the slot's price or runs its rewarded video, then equips the set: the game signal
// "OnSelected" with the set, then EventWeaponSelected. One click is handled at a time; a player sent back (too
// few coins, a closed or failed video) may choose again. A priced ad entry is charged only after its video
// succeeded, so a video that does not complete never costs coins.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

class WeaponSetShopItemConfig;
class TutorFingerTap;
namespace engine {
class LayoutGroup;
class SignalBus;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
class UIPanel;
}  // namespace Korvo::Core::UI
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Modules::Shop::Configs {
class AlbumItemsConfig;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Configs {
class GameConfig;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher
namespace Mono::CustomLevels {
class FightLevelInfo;
class LevelWeaponSetItem;
}  // namespace Mono::CustomLevels

namespace UI::Widgets {

class WeaponSelectButton;

class WeaponsWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// A weapon set was chosen and equipped.
    engine::ListenerList<WeaponSetShopItemConfig*> EventWeaponSelected;
    /// A priced entry was clicked without enough coins (the game panel offers coins for a video).
    engine::ListenerList<> EventTryOfferWatchAd;

    /// Lays the buttons out for the running fight level; shows no entry for another kind of level.
    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;
    void SetButtonsInteractable(bool interactable);
    /// The entry costs a rewarded video, by GameConfig's select logic.
    bool GetIsAd(const Mono::CustomLevels::LevelWeaponSetItem& entry) const;

    bool IsWeaponSelected() const { return m_isWeaponSelected; }
    bool HasAd() const { return m_hasAd; }
    const std::vector<engine::Handle<WeaponSelectButton>>& Buttons() const { return m_weaponSelectButtons; }

    static void Describe(engine::TypeBuilder<WeaponsWidget>& t);

    engine::Handle<::TutorFingerTap> m_tutorFingerTap;
    engine::Handle<engine::LayoutGroup> m_buttonsLayoutGroup;
    std::vector<engine::Handle<WeaponSelectButton>> m_weaponSelectButtons;
    engine::AssetRef<Korvo::Modules::Shop::Configs::AlbumItemsConfig> m_albumItemsConfig;
    std::string m_placement = "get_uberweapon";  ///< rewarded placement and analytics "popup_name"

protected:
    void OnDestroy() override;

private:
    void OnWeaponClicked(WeaponSelectButton* button);
    void EquipWeapon(Mono::CustomLevels::LevelWeaponSetItem& entry);
    void OnPanelHide(Korvo::Core::UI::UIPanel* panel);
    void SendBackToChoice();
    void HideCoinsPanel(float delay);
    int PositionOf(const Mono::CustomLevels::LevelWeaponSetItem& entry) const;
    void SendOffer(const char* eventName);
    void UnsubscribePanelHide();

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                     // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                      // injected when bound
    ::Configs::GameConfig* m_gameConfig = nullptr;                                              // injected when bound
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResourcesManager = nullptr;
    engine::SignalBus* m_signalBus = nullptr;                                                   // injected when bound
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                     // injected when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected when bound: the game's ads
    Publisher::TJ* m_tj = nullptr;                              // injected when bound
    engine::Handle<Publisher::StaticInstances> m_instances;     // injected when bound: the sounds

    bool m_isWeaponSelected = false;
    bool m_hasAd = false;
    std::vector<Mono::CustomLevels::LevelWeaponSetItem*> m_levelWeaponSetItems;  // the level's, sorted by Order
    engine::Handle<Mono::CustomLevels::FightLevelInfo> m_fightLevelInfo;
    std::vector<engine::ListenerToken> m_buttonTokens;  // per button of m_weaponSelectButtons
    engine::ListenerToken m_panelHideToken = 0;
};

}  // namespace UI::Widgets
