#pragma once
// The game's bonus progress gift screen, the panel of "CustomBonusProgressGiftModule" among the result screens
// after a won level. It shows the level number and fills the gift bar from its value before the level to its
// value after it over 1 s (behind the curtain's opening when the curtain is down). A bar that is not full gets
// the next button. A full bar shows the gift's model (when it has one) with a free claim, or a claim for a
// rewarded video with a decline that comes after 3 s. A claimed gift is granted once, flies into the shop
// button and the panel closes; a declined one moves the target to the next gift. Every path ends in one close:
// the curtain comes down and 1 s later the module hides.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "meta/gifts/BonusLevelsController.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "modules/ui/depended/DependedUi.h"

class ButtonWidget;
namespace engine {
class Button;
class Container;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::ResultScreen::UI::Widgets {
class ResultLevelWidget;
}
namespace Modules::Core::Adapters {
class ParticleEffect;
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

class BonusProgressGiftAnimator;

class CustomBonusProgressGiftPanel final
    : public ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Gifts::CustomBonusProgressGiftModule,
                                                                      Gifts::CustomBonusProgressGiftModuleShowArgs> {
public:
    using Base = ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Gifts::CustomBonusProgressGiftModule,
                                                                        Gifts::CustomBonusProgressGiftModuleShowArgs>;
    static constexpr float kNoThanksDelay = 3.0f;  ///< seconds of game time before the decline shows
    static constexpr float kFillDuration = 1.0f;   ///< seconds of the bar's fill

    /// Base show; the level number; the holder reset; the bar set up at its value before the level; the fill now
    /// when the curtain is open, else after it has opened (1 s).
    void ShowPanel(bool showInstance = false) override;
    /// Destroys the preview, then the base hide.
    void HidePanel(bool hideInstance = false) override;
    /// Kills the current sequence and removes the buttons' listeners, then the base.
    void DeInitialize() override;

    /// The free claim: grants and flies the gift to the shop button.
    void OnClaimBtn();
    /// The video claim: the grant follows a watched video; a close or an error before it re-arms the buttons.
    void OnClaimAdBtn();
    /// The decline: the target moves to the next gift not owned; then the close.
    void Skip();
    /// The close, once per show: the curtain comes down and 1 s later the module hides.
    void Hide();

    /// The bar's fill amount; writing it also writes the percent.
    float ToolProgress() const;
    void SetToolProgress(float value);

    /// The pending action of the curtain's delay, and running it once.
    std::function<void()> EventHideCallback;
    void InvokeHideCallback();

    // Read by tests and scripts.
    bool IsHideCalled() const { return m_isHideCalled; }
    bool Granted() const { return m_granted; }
    engine::SceneObject* ItemPreview() const { return m_itemPreview.Get(); }
    const std::string& Placement() const { return m_placement; }

    static void Describe(engine::TypeBuilder<CustomBonusProgressGiftPanel>& t);

    engine::Handle<engine::SceneObject> tool;
    engine::Handle<engine::Image> m_toolOutlineImage;
    engine::Handle<engine::Image> m_toolMaskImage;
    engine::Handle<engine::Image> m_toolBackgroundImage;
    engine::Handle<engine::Image> m_toolFillImage;
    engine::Handle<engine::Text> m_toolProgressText;
    engine::Handle<engine::SceneObject> m_toolFxShow;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_ui3DObject;
    engine::Handle<::ButtonWidget> m_nextButtonWidget;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<::ButtonWidget> m_claimAdsWidget;
    engine::Handle<::ButtonWidget> m_claimButtonWidget;
    engine::Handle<::ButtonWidget> m_plusPercentRvWidget;
    engine::Handle<::ButtonWidget> m_shopButtonWidget;
    engine::Handle<Korvo::ResultScreen::UI::Widgets::ResultLevelWidget> m_resultLevelWidget;
    engine::Handle<BonusProgressGiftAnimator> m_bonusProgressGiftAnimator;
    float m_bonusProgressGiftAnimatorDuration = 1.5f;  ///< seconds of the fly to the shop button
    engine::AnimationCurve m_bonusProgressGiftAnimatorSpeedAnimationCurve;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_confettiParticleSystem;  ///< optional
    engine::Handle<engine::SceneObject> m_gifBonusEffectTemplate;  ///< not started by the offer
    engine::Handle<engine::SceneObject> m_gifBonusEffectView;

private:
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_3dModelFx;  // "m_3dModelFX", optional
    using Progress = Gifts::CustomBonusLevelsController::BonusLevelProgress;
    std::shared_ptr<Progress> GetProgress() const;
    void SetupBar();
    void ShowBonusLevelProgress();
    void ShowBonusLevelOffer();
    void ShowOfferModel();
    void ShowOfferButtons(bool isAd);
    void ApplyGift();
    void FlyToShop();
    void OnGiftHideFinished();
    void SetTransactPanelOpen(bool isOpen, bool isShowInter, std::function<void()> action);
    void SetCurrentSequence(engine::Sequence sequence);
    void BindCloseToSkip();
    void UnbindClose();
    void UnbindClaimAd();

    engine::Handle<engine::SceneObject> m_itemPreview;
    engine::Sequence m_curSequence;
    engine::Sequence m_nothanksSequence;
    bool m_isHideCalled = false;
    bool m_granted = false;       // this show's gift went out
    bool m_videoRunning = false;  // a video of this show was asked for and not answered yet
    std::string m_placement = "progress_get_item";
    engine::ListenerToken m_claimAdToken = 0;
    engine::ListenerToken m_claimToken = 0;
    engine::ListenerToken m_nextToken = 0;
    engine::ListenerToken m_closeToken = 0;

    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    engine::Container* m_diContainer = nullptr;                                                       // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                               // injected
    Gifts::CustomBonusLevelsController* BonusLevelsController = nullptr;                              // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* GiftsResourcesManager = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                             // injected
    ::Configs::GameConfig* GameConfig = nullptr;                                                      // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;       // injected
    Gifts::CustomBonusProgressGiftConfigs* BonusLevelConfig = nullptr;                                // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected: the game's ads (CallBackADS)
};

}  // namespace Korvo::Modules::BonusProgressGift::Scripts
