#pragma once
// The event's home screen, shown by the event's map state: the 3D row of steps (MapController) lit by the map's
// lighting scene, a reward balloon over each step whose level has a reward, the play button of the current level
// and the close button. A reward won but not owned yet is taken from its balloon with a rewarded video, which
// opens the level gift panel. Close and play go on once the lighting scene is gone, and at once when none was
// loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

class ButtonWidget;
namespace engine {
class Animator;
class AssetCatalogue;
class Button;
class Canvas;
class Container;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Core::UI {
class UIManager;
}
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventHide;
class IGameEventStateComplete;
}  // namespace Korvo::Modules::GameEvent::States::Interfaces
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}
namespace Mono::Lighting {
class LightningSceneLoader;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Publisher {
class StaticInstances;
}
namespace ZORIDE {
class AdManager;
}

namespace Korvo::Modules::GameEvent::UI::Map {
class MapController;
}

namespace Korvo::Modules::GameEvent::UI::Widgets {

class MapStepRewardPointerData final : public Korvo::Core::UI::UIPanelData {
public:
    engine::Vec3 ViewportPosition{0.0f};  ///< viewport coordinates of the step's balloon anchor
    const Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig* RewardShowItemConfig = nullptr;
    int LevelIndex = 0;

    static void Describe(engine::TypeBuilder<MapStepRewardPointerData>& t);
};

/// A balloon over a map step with the step's reward: owned (complete), won and waiting for its video
/// (available), the current level's (current) or a later one's (not available).
class MapStepRewardPointer final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<MapStepRewardPointerData> {
public:
    enum class Look { None, NotAvailable, Available, Complete, Current };

    /// Raised with this balloon when the gift panel it opened has hidden.
    engine::ListenerList<MapStepRewardPointer*> EventGetRewardPopupHide;

    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;
    /// The video of m_stepRewardPlacement; its success opens the gift panel from the map.
    void OnAdButtonClicked();

    Look CurrentLook() const { return m_look; }
    bool IsMirrored() const;

    static void Describe(engine::TypeBuilder<MapStepRewardPointer>& t);

    engine::Handle<engine::Animator> m_uiAnimator;
    engine::Handle<engine::Button> m_adButton;
    std::vector<engine::Handle<engine::Image>> m_rewardIcons;
    std::vector<engine::Handle<engine::RectTransform>> m_balloonsRectTransforms;
    engine::Handle<engine::RectTransform> m_notAvailableStateRectTransform;
    engine::Handle<engine::RectTransform> m_availableStateRectTransform;
    engine::Handle<engine::RectTransform> m_completeStateRectTransform;
    engine::Handle<engine::RectTransform> m_currentStateRectTransform;
    std::string m_stepRewardPlacement = "event_map_get_item";

private:
    void SetLook(Look look);
    void OnGiftPanelHidden(Korvo::Core::UI::UIPanel* panel);

    Look m_look = Look::None;
    bool m_paid = false;
    engine::ListenerToken m_adToken = 0;
    engine::ListenerToken m_panelHideToken = 0;

    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;  // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;                 // when bound
    engine::Handle<Korvo::Core::UI::UIManager> UIManager;                   // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;               // when bound: the game's ads
    ZORIDE::AdManager* m_adManager = nullptr;                               // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventMapPanel final : public Korvo::Core::UI::UIPanel {
public:
    void ShowPanel(bool showInstant = false) override;
    void HidePanel(bool hideInstant = false) override;

    /// The close button (while interactable), or the last pending reward taken after the finish time.
    void OnCloseClicked();
    /// The play button (while interactable).
    void OnPlayClicked();

    const std::vector<engine::Handle<Widgets::MapStepRewardPointer>>& Pointers() const { return m_pointers; }
    ::ButtonWidget* CloseButton() const { return m_closeButtonWidget.Get(); }
    engine::Button* PlayButton() const { return m_playButton.Get(); }

    static void Describe(engine::TypeBuilder<GameEventMapPanel>& t);

    engine::Handle<::ButtonWidget> m_closeButtonWidget;
    engine::Handle<engine::Button> m_playButton;
    engine::Handle<Map::MapController> m_mapController;
    engine::Handle<engine::RectTransform> m_pointersParentRectTransform;
    engine::AssetRef<engine::TemplateAsset> m_mapStepRewardPointerAssetReference;
    engine::Handle<::Mono::Lighting::LightningSceneLoader> m_lightningSceneLoader;

private:
    void SetupPanel();
    void LoadPointers();
    void OnPointersLoaded(engine::TemplateAsset* loaded);
    void OnRewardTaken(Widgets::MapStepRewardPointer* pointer);
    void SetButtons(bool interactable);
    void SetRaycaster(bool on);
    /// Closes the curtain and runs `then` when its close animation has ended (at once without a curtain).
    void CloseCurtainThen(std::function<void()> then);
    void Unwire();

    std::vector<engine::Handle<Widgets::MapStepRewardPointer>> m_pointers;
    engine::Handle<engine::CanvasGroup> m_graphicRaycaster;  // the canvas's tap blocker, found on first use
    bool m_raycasterLooked = false;
    engine::ListenerToken m_closeToken = 0;
    engine::ListenerToken m_playToken = 0;
    engine::Disposable m_curtainSubscription;
    bool m_leaving = false;

    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // when bound
    States::Interfaces::IGameEventStateComplete* GameEventStateComplete = nullptr;                  // when bound
    States::Interfaces::IGameEventHide* GameEventHide = nullptr;                                    // when bound
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                      // when bound
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                           // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;                                         // when bound
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                             // when bound
    engine::Container* m_container = nullptr;                                                       // when bound
    engine::AssetCatalogue* m_catalogue = nullptr;                                                  // when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;                          // when bound
    engine::Handle<Publisher::StaticInstances> m_instances;  // when bound: the click sound, the cross-promotion
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
