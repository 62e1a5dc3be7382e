#pragma once
// The framework's bonus progress gift screen, the panel of "BonusProgressGiftModule" (shown from the debug
// options). It fills the bar that BonusLevelsController computes over 1 s; a full bar plays a sound and always
// offers the gift for a rewarded video through the injected ads, with a decline after 3 s; otherwise the next
// button closes. The model, when the mark has one, turns and bobs for ever. Only the first reward pays.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "meta/gifts/BonusLevelsController.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "modules/ui/depended/DependedUi.h"

namespace engine {
class Button;
class Container;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace Korvo::Core::Ui::Widgets {
class ButtonWidget;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Modules::Core::Modules::Scripts::Audio {
class IAudioManager;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}

namespace Korvo::Modules::BonusProgressGift::Scripts {

class BonusProgressGiftPanel final
    : public ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Gifts::BonusProgressGiftModule,
                                                                      Gifts::BonusProgressGiftModuleShowArgs> {
public:
    using Base = ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Gifts::BonusProgressGiftModule,
                                                                        Gifts::BonusProgressGiftModuleShowArgs>;
    using FrameworkButton = Korvo::Core::Ui::Widgets::ButtonWidget;

    /// Base show, the effect off, then the fill at once.
    void ShowPanel(bool showInstance = false) override;
    /// Destroys the preview, then the base hide.
    void HidePanel(bool hideInstance = false) override;
    /// Kills the current sequence and removes the buttons' listeners, then the base.
    void DeInitialize() override;

    /// The claim: a rewarded video; its reward grants the gift (once) and closes.
    void OnClaimBtn();
    /// The decline: closes; nothing is saved.
    void Skip();
    /// Hides the module and kills the preview's tweens and the current sequence.
    void Hide();

    float ToolProgress() const;
    void SetToolProgress(float value);

    bool Granted() const { return m_granted; }
    engine::SceneObject* ItemPreview() const { return m_itemPreview.Get(); }

    static void Describe(engine::TypeBuilder<BonusProgressGiftPanel>& t);

    engine::Handle<engine::SceneObject> tool;
    engine::Handle<engine::Image> m_toolBackgroundImage;
    engine::Handle<engine::Image> m_toolFillImage;
    engine::Handle<engine::Text> m_toolProgressText;
    engine::Handle<engine::SceneObject> m_toolFxShow;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_ui3DObject;
    engine::Handle<FrameworkButton> m_nextButtonWidget;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<FrameworkButton> m_claimAdsWidget;
    engine::Handle<FrameworkButton> m_plusPercentRvWidget;  ///< kept hidden
    engine::Handle<engine::Text> m_plusPercentValueText;    ///< not used
    std::string m_audioShowBonusName;                       ///< the sound of a full bar
    std::string m_placement = "bonus_item";

private:
    std::shared_ptr<Gifts::BonusLevelsController::BonusLevelProgress> GetProgress() const;
    void ShowBonusLevelProgress();
    void ShowBonusLevelOffer();
    void ShowDecline();
    void SetCurrentSequence(engine::Sequence sequence);
    void Unbind();

    engine::Handle<engine::SceneObject> m_itemPreview;
    engine::Sequence m_curSequence;
    bool m_granted = false;
    bool m_closed = false;
    engine::ListenerToken m_nextToken = 0;
    engine::ListenerToken m_closeToken = 0;
    engine::ListenerToken m_claimToken = 0;

    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    Gifts::BonusLevelsController* m_bonusLevelsController = nullptr;                                  // injected
    ::Modules::Core::Modules::Scripts::Audio::IAudioManager* m_audioManager = nullptr;                // when bound
    engine::Container* m_diContainer = nullptr;                                                       // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;                                         // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                             // when bound
    Gifts::BonusProgressGiftConfigs* BonusProgressGiftConfigs = nullptr;                              // when bound
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* GiftsResourcesManager = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                             // injected
};

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
