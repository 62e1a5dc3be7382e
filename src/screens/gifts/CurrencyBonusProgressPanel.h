#pragma once
// The stars-bag gift's result screen: the bag moves onto the screen, turns and grows, and the stars collected
// in the level fly one by one (every CurrencySpawnDeltaTime seconds) from it into the gift's bar. A full bar
// turns into the gift's model with a claim: free for the very first gift, later for a rewarded video with a
// decline that shows after m_showContinueButtonDelay seconds. A claimed gift is granted once and flies into the
// shop button; stars left over then go on toward the next gift on the same screen. When the stars run out (or
// none were collected, or no gift is left) the bag shrinks away and the panel hides itself, which lets the
// result screens go on.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "gameconfig/GameSignals.h"
#include "meta/gifts/CurrencyProgressGftModel.h"

class ButtonWidget;
namespace engine {
class Button;
class Container;
class Image;
class RectTransform;
class SceneObject;
class TemplateAsset;
class Text;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Modules::BonusProgressGift::Scripts {
class BonusProgressGiftAnimator;
}
namespace Modules::Core::Adapters {
class ParticleEffect;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Publisher {
class StaticInstances;
}
namespace ZORIDE {
class AdManager;
}

namespace UI::Panels {

class StarsBagPanel;

class CurrencyBonusProgressPanel final : public Korvo::Core::UI::UIPanel {
public:
    using Model = Korvo::Modules::Gifts::CurrencyProgressGftModel;

    /// Listens to the model, shows the stars bag (when it is not shown), starts the model's show, sets up the bar
    /// for the current gift and starts the pour (or ends the screen when nothing is to pour).
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Stops everything this screen started, hides the stars bag, saves GameData, then the base.
    void DeInitialize() override;

    void OnAdsButtonClicked();
    void OnFreeGetButtonClicked();
    void OnContinueButtonClicked();

    // Read by tests and scripts.
    bool IsGiftShown() const { return m_giftShown; }
    int GrantedCount() const { return m_grantedCount; }
    int StarsFlown() const { return m_starsFlown; }
    bool IsEnding() const { return m_ending; }

    static void Describe(engine::TypeBuilder<CurrencyBonusProgressPanel>& t);

    engine::Handle<engine::RectTransform> m_bagAnchor;
    engine::Handle<engine::RectTransform> m_currencyAnchor;
    engine::Handle<engine::SceneObject> m_progressBarObject;
    engine::Handle<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator> m_bonusProgressGiftAnimator;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_openGiftFX;    ///< required
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_confettiFX;    ///< optional
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_ui3DObject;
    engine::Handle<::ButtonWidget> m_adsButton;
    engine::Handle<::ButtonWidget> m_getFreeButton;
    engine::Handle<::ButtonWidget> m_shopButton;
    engine::Handle<engine::Button> m_continueButton;
    float m_showContinueButtonDelay = 3.0f;  ///< seconds of game time before the decline shows
    engine::Handle<engine::Image> m_toolOutlineImage;
    engine::Handle<engine::Image> m_toolMaskImage;
    engine::Handle<engine::Image> m_toolBackgroundImage;
    engine::Handle<engine::Image> m_toolFillImage;
    engine::Handle<engine::Text> m_percentText;
    std::string m_placement = "progress_get_item";

private:
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_3dModelFx;  // "m_3dModelFX", optional
    void OnProgressChanged(int percent);
    void OnCurrencyAnimationComplete(bool opened);
    void SetupGiftView();
    void Begin(Model::SetupResult result);
    void BagEntrance();
    void StartCurrencyAnimation();
    void OnStarArrived();
    void MoveBag(float dy, std::function<void()> then);
    void Show3DGift(const engine::TemplateAsset* model);
    void ApplyGift();
    void OnGiftHideFinished();
    void EndShow();
    void StopContinueDelay();
    StarsBagPanel* Bag() const;

    Model* m_currencyProgressGftModel = nullptr;                                                   // injected
    engine::Container* m_diContainer = nullptr;                                                    // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    ::Configs::GameConfig* m_gameConfig = nullptr;                                                 // when bound
    Korvo::Modules::Gifts::CurrencyBonusProgressConfig* m_progressConfig = nullptr;                // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                        // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                            // when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;          // injected: the game's ads (CallBackADS)
    engine::Handle<Publisher::StaticInstances> m_instances;            // when bound: the sound player, the overlay
    ZORIDE::AdManager* m_adManager = nullptr;                          // when bound: whether the placement is ready

    engine::Sequence m_continueDelayCoroutine;
    engine::Sequence m_timerSequence;
    engine::Sequence m_pourSequence;
    engine::TimerHandle m_soundTimer;
    bool m_progressSoundScheduled = false;  // the progress sound was scheduled in this show
    engine::ListenerToken m_completeToken = 0;
    engine::ListenerToken m_adsToken = 0;
    engine::ListenerToken m_freeToken = 0;
    engine::ListenerToken m_continueToken = 0;
    engine::SignalToken m_starToken;
    const engine::TemplateAsset* m_currencyTemplate = nullptr;
    engine::Handle<engine::SceneObject> m_itemPreview;
    bool m_giftShown = false;      // a gift is offered and not yet granted or declined
    bool m_videoRunning = false;
    bool m_ending = false;         // the panel is on its way out
    int m_grantedCount = 0;
    int m_starsFlown = 0;
    engine::Vec3 m_bagStartScale{1.0f};
    engine::Vec2 m_bagStartPosition{0.0f};
};

}  // namespace UI::Panels
