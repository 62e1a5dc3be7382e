#pragma once
// The not-enough-coins offer: a popup that grants a fixed coin reward for a rewarded video, with a refusal
// button that shows after 2 s. The publisher's native-ad frame is on while it is shown. Once a video has paid,
// the reward of this show is granted and both buttons stay off until the popup goes.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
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

namespace ProjectAssets::Scripts::UI::Panels {

class OfferWatchAdPanel final : public Korvo::Core::UI::UIPanel {
public:
    /// Seconds of game time before the refusal button shows.
    static constexpr float kNoThanksDelay = 2.0f;

    /// Base show; the watch button listens and is visible (scale one) only while the placement has a video;
    /// "offer_show_popup"; the refusal button listens and comes on after 2 s; the native-ad frame on.
    void ShowPanel(bool showInstant = false) override;
    /// Base hide; both listeners removed; the native-ad frame off.
    void HidePanel(bool hideInstant = false) override;

    /// The watch button: both buttons off, "offer_accept_popup", and the rewarded video of m_RvForMoneyPlacement.
    /// Success grants m_softMoneyProfit from the watch button and releases one hide of the cross-promotion
    /// frame; a close or an error before any success turns both buttons on again. Nothing once granted.
    void OnShowAdButtonClick();
    /// The refusal button (only while interactable): "offer_skip_popup", both buttons off, the popup hides and
    /// releases one hide of the cross-promotion frame.
    void OnNoThanksButtonClick();
    /// Grants `money` once: announced to the coin counter when it is shown (the popup hides when the last coin
    /// lands), then added and saved. Without a counter, or for 0 coins, a warning and the popup hides at once.
    void AddMoneyFromTag(double money, engine::SceneObject* coinsTag);

    /// True once this show's reward was granted.
    bool Received() const { return m_received; }
    engine::Button* ShowAdButton() const { return m_showAdButton.Get(); }
    engine::Button* NoThanksButton() const { return m_noThanksButton.Get(); }

    static constexpr const char* kSoftMoneyWarning = "SoftMoney must be filled! Or may be not need show MoneyProfitWidget";

    static void Describe(engine::TypeBuilder<OfferWatchAdPanel>& t);

private:
    void SetButtonsInteractable(bool on);
    void SendOffer(const char* eventName) const;
    /// One hide of the cross-promotion frame released (HTState := true).
    void ReleaseCrossPromotionHide() const;
    void SetNativeFrame(bool on) const;
    /// The popup's own way out: the panel manager hides and unloads it (next frame), so it goes also where no
    /// HUD completes the hide; a hide already under way is not repeated.
    void HideSelf();

    engine::Handle<engine::Button> m_showAdButton;
    engine::Handle<engine::Button> m_noThanksButton;
    double m_softMoneyProfit = 500.0;
    std::string m_RvForMoneyPlacement = "not_enough_money";
    bool m_received = false;
    bool m_hiding = false;
    engine::ListenerToken m_showAdListener = 0;
    engine::ListenerToken m_noThanksListener = 0;
    engine::Sequence m_noThanksDelay;

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                      // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                        // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected: the game's ads (CallBackADS)
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the ad overlay
    ZORIDE::AdManager* m_adManager = nullptr;                 // injected: whether the placement has a video
};

}  // namespace ProjectAssets::Scripts::UI::Panels
