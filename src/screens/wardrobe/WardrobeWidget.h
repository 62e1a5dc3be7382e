#pragma once
// The game panel's wardrobe: one clothes roulette per clothing slot dresses the player's final model by chance,
// counts the outfit's style stars (their views fly into the stars bag), offers one free spin and then spins for a
// rewarded video, and on continue fires "OnWardrobeFinished" with itself.
//
//   waiting for the bag -> ready (free spin) -> spinning (no button) -> chosen (ad spin, continue 2 s later)
//   -> finished (continue pressed)
//
// Roulette i spins the level's set i, starting m_playRouletteDelay x i seconds after the first. Continue cannot
// be pressed while a roulette spins: after a granted ad spin the buttons come back only when the spin ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "framework/utils/SubscribersContainer.h"
#include "screens/shop/random/AnimationSelectRandomShopItem.h"

class ButtonWidget;
namespace engine {
class Text;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}
namespace Korvo::Core::UI {
class UIManager;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Mono::CustomLevels {
class WardrobeLevelInfo;
}
namespace Fighters {
class PersonMesh;
}
namespace Publisher {
class StaticInstances;
}
namespace ZORIDE {
class AdManager;
}
namespace UI::Panels {
class StarsBagPanel;
}
namespace UI::Widgets::AnimationSelectRandomShopItem {
class AnimationSelectRandomShopItem;
}

class WardrobeWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    using Roulette = UI::Widgets::AnimationSelectRandomShopItem::AnimationSelectRandomShopItem;

    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Removes the three button listeners, frees the show's subscriptions, then the base hide.
    void HideWidget(bool immediate = false) override;
    /// Kills the pending show of the continue button and hides it.
    void HideContinueButton(bool immediate);
    /// Kills the pending show of the continue button.
    void TryDisableContinueTween();
    /// The continue button's scale back to one.
    void SetContinueBut();

    void OnSpinFreeClicked();
    void OnSpinAdClicked();
    void OnContinueClicked();

    /// Stars of the current outfit.
    int TotalStarsCount() const { return m_totalStarsCount.Value(); }
    int MaxStarsCount() const { return m_maxStarsCount; }
    /// Roulettes still spinning.
    std::size_t AnimatedSlotsCount() const { return m_animatedSlots.size(); }
    bool IsContinueShowPending() const { return m_sequence.IsActive(); }

    static void Describe(engine::TypeBuilder<WardrobeWidget>& t);

    engine::Handle<ButtonWidget> m_spinFreeButtonWidget;
    engine::Handle<ButtonWidget> m_spinAdButtonWidget;
    engine::Handle<ButtonWidget> m_continueButtonWidget;
    float m_playRouletteDelay = 0.2f;  ///< seconds between the starts of neighbouring roulettes
    std::vector<engine::Handle<Roulette>> m_animationSelectRandomShopItems;
    engine::Handle<engine::Text> m_fashionText;  ///< its parent object is the stars group
    std::string m_fashionFormat = "{0}/{1}";     ///< {0} the outfit's stars, {1} the level's maximum
    std::string m_rollRvPlacement = "spin_final";

private:
    void OnStarsBagShown();
    void PlaySlotsAnimations(bool afterRv);
    void OnShopItemReceived(Roulette* roulette);
    void OnSpinEnded();
    void WriteFashionText(int stars);
    void ScheduleSetContinueBut(float seconds);
    void SendOffer(const char* eventName) const;
    void PlaySound(int audioType) const;
    Fighters::PersonMesh* PlayerModel() const;
    void ShowButton(ButtonWidget* button, bool interactable, bool immediate = false) const;
    void HideButton(ButtonWidget* button, bool immediate) const;

    std::vector<engine::Handle<Roulette>> m_animatedSlots;
    std::vector<std::pair<engine::Handle<Roulette>, engine::ListenerToken>> m_receivedTokens;
    engine::Handle<Mono::CustomLevels::WardrobeLevelInfo> m_wardrobeLevelInfo;
    Korvo::Core::Utils::SubscribersContainer m_subscribersContainer;
    engine::IntReactiveProperty m_totalStarsCount{0};
    engine::Sequence m_sequence;
    engine::Sequence m_setContinueButSequence;
    engine::Sequence m_photoSoundSequence;
    int m_maxStarsCount = 0;
    std::unique_ptr<UI::Widgets::AnimationSelectRandomShopItem::IStarsBag> m_starsBagTarget;  // over the bag panel
    bool m_adSpinListening = false;
    engine::ListenerToken m_freeToken = 0;
    engine::ListenerToken m_adToken = 0;
    engine::ListenerToken m_continueToken = 0;

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    engine::SignalBus* m_signalBus = nullptr;                                                    // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                        // when bound
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                      // injected
    engine::Handle<Publisher::StaticInstances> m_instances;                                      // when bound: sounds
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // the game's ads (CallBackADS), when bound
    ZORIDE::AdManager* m_adManager = nullptr;                                                    // when bound
};
