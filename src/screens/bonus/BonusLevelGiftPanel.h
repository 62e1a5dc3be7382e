#pragma once
// The bonus level's result screen, titled "BONUS LEVEL": a heap of coins (or a person skin with its weapon
// sets) for a rewarded video, or a smaller coin amount for declining, whose button comes after 3 s. A paid video
// flies the gift model to the shop button and then applies the gift. The gift is granted once and the panel
// closes once per show, whatever order the video's answers come in.
#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/ui/UIPanel.h"
#include "levels/bonus/BonusLevelPanelsData.h"
#include "screens/widgets/GiftGrants.h"

class ButtonWidget;
namespace engine {
class AssetCatalogue;
class Container;
class SceneObject;
class Button;
class ParticleSystem;
class Text;
}  // namespace engine
namespace Configs {
class BonusLevelConfig;
class GameConfig;
}  // namespace Configs
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::ResultScreen::UI::Widgets {
class ResultLevelWidget;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace UI {
class CustomUI3DObject;
}

namespace UI::Panels {

class BonusLevelGiftPanel final : public Korvo::Core::UI::UiPanel<BonusLevelGiftPanelData> {
public:
    static constexpr float kNoThanksDelay = 3.0f;  ///< seconds of game time before the decline shows
    static constexpr const char* kInterstitialPlacement = "after_bonus_result_screen";

    void ShowPanel(bool showInstant = false) override;
    /// Unbinds both buttons, stops the decline delay, clears the gift model and the level widget, base hide.
    void HidePanel(bool hideInstant = false) override;

    /// The video button in use: unbinds both buttons and asks for the video; a close or failure before the
    /// reward binds them again; the reward flies the gift to the shop button.
    void OnAdsButtonClicked();
    /// The decline: the default coins, then closing.
    void OnNoThanksButtonClick();
    void MoveToShop();
    /// The coins or the skin with its weapon sets, saved; then closing. Only the first call grants.
    void ApplyGift();
    /// Only the first call acts: the curtain closes, 1 s later the interstitial, then the panel hides.
    void Hide();

    bool IsSkinGift() const;
    bool Granted() const { return m_granted; }
    bool IsHideCalled() const { return m_isHideCalled; }
    ::ButtonWidget* CurrentButtonWidget() const { return m_currentButtonWidget.Get(); }
    engine::Button* NoThanksButton() const { return m_noThanksButton.Get(); }

    static void Describe(engine::TypeBuilder<BonusLevelGiftPanel>& t);

    engine::Handle<::ButtonWidget> m_adsSkinButtonWidget;
    engine::Handle<::ButtonWidget> m_adsMoneyButtonWidget;
    engine::Handle<::ButtonWidget> m_shopButtonWidget;
    engine::Handle<engine::Text> m_adsMoneyText;
    engine::Handle<engine::Button> m_noThanksButton;
    engine::Handle<engine::Text> m_exitButtonText;
    engine::Handle<UI::CustomUI3DObject> m_ui3DObject;
    engine::Handle<engine::ParticleSystem> m_openParticle;
    engine::Handle<engine::ParticleSystem> m_confettiParticleSystem;
    engine::AssetRef<engine::TemplateAsset> m_bigGoldModelReference;
    engine::Handle<Korvo::ResultScreen::UI::Widgets::ResultLevelWidget> m_resultLevelWidget;
    engine::Handle<engine::Text> m_titleText;
    engine::AnimationCurve m_bonusProgressGiftAnimatorSpeedAnimationCurve;
    std::string m_defaultMoneyTextFormat = "GET {0} <sprite index=0>";
    std::string m_adsMoneyTextFormat = "{0} <sprite index=0>";
    std::string m_titleName = "BONUS LEVEL";
    float m_bonusProgressGiftAnimatorDuration = 1.5f;  ///< seconds of the fly to the shop button

private:
    void BindButtons();
    void UnbindButtons();
    void LoadGift();
    void OnGiftLoaded(engine::TemplateAsset* loaded);
    /// The skin holds its weapon sets: the holder takes the model, turned to the player, scaled and lowered, dancing.
    void OnPersonLoaded();
    void GrantCoins(int coins, engine::Text* from);
    void SendOffer(const char* eventName) const;
    void SendGetItem(const std::string& itemType, const std::string& id) const;
    void SetTransactPanelOpen(bool isOpen, bool isShowInter);
    void OnAnimatedPanelHided(bool isShowInter);
    void OnInterstitialAdClosed();
    int AdsMoneyCount() const;
    int DefaultMoneyCount() const;

    engine::Handle<::ButtonWidget> m_currentButtonWidget;
    engine::Handle<engine::SceneObject> m_skinModel;  ///< the skin gift's person, once made
    bool m_skinShown = false;
    engine::Sequence m_showNoThxRoutine;
    bool m_isHideCalled = false;
    bool m_granted = false;       // this show's gift (or the decline's coins) went out
    bool m_videoRunning = false;  // a video of this show has been asked for and not answered
    std::string m_placement = "bonus_level_reward";
    ::UI::Gifts::OfferButtons m_offerButtons;
    engine::ListenerToken m_interClosedToken = 0;
    engine::ListenerToken m_interFailedToken = 0;

    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                          // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                        // injected
    Configs::BonusLevelConfig* m_bonusLevelConfig = nullptr;                                       // when bound
    Configs::GameConfig* m_gameConfig = nullptr;                                                   // when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected: the game's ads (CallBackADS)
    engine::AssetCatalogue* m_catalogue = nullptr;                          // injected when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;  // injected when bound
    engine::Container* m_container = nullptr;  // injected when bound: makes the skin's person
};

}  // namespace UI::Panels
