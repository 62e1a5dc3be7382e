#pragma once
// The coin-profit widgets of the result panel: they show the coins a level earned and offer to multiply them
// by a rewarded video; declining pays the plain amount. After the pay-out the coins fly into the coin
// counter and the result panel hides, which lets the result-screen sequence go on. CustomMoneyProfitWidget
// is the game's (it also closes the curtain before the panel hides); MoneyProfitWidget the library form.
#include <functional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Button;
class LayoutGroup;
class SceneObject;
class SignalBus;
class Text;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Core::UI {
class UIManager;
}
namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelResult;
}
namespace Configs {
class GameConfig;
}
namespace Korvo::ResultScreen::Configs {
class LevelMultipliersConfig;
}
namespace Korvo::ResultScreen::DataModel {
class ResultScreenData;
}

namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher
namespace ZORIDE {
class AdManager;
class CallActivity;
}  // namespace ZORIDE
namespace Korvo::ResultScreen::UI::Widgets {

using ::Modules::Core::Modules::Scripts::UI::UI3DObject;

/// The coins of a finished level and the multiplier offered for them.
class MoneyProfitData : public Korvo::Core::UI::UIPanelData {
public:
    int Multiplier = 1;            ///< the offered multiplier (1 or less: no offer)
    bool IsWin = false;
    double SoftMoneyProfit = 0.0;  ///< coins earned in the level

    virtual bool HasMultiplier() const { return Multiplier > 1; }

    static void Describe(engine::TypeBuilder<MoneyProfitData>& t);
};

namespace detail {

/// The fields, buttons and steps both coin-profit widgets share.
class MoneyProfitWidgetParts : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<MoneyProfitData> {
public:
    engine::Button* MultiplierYesButton() const;
    /// The no-thanks button.
    engine::Button* MultiplierNoButton() const;
    /// The short or the long continue button, by m_isShortNoMultiplier.
    engine::Button* NoMultiplierContinue() const;
    engine::Button* NoMultiplierReplay() const;
    /// True once the coins were paid (until the next show).
    bool Received() const { return m_received; }

    /// The actions of the yes and no-thanks buttons.
    virtual void OnMultiplierYesButtonClicked() = 0;
    virtual void OnMultiplierNoButtonClicked() = 0;
    /// Pays the plain profit once from the continue button, when nothing was paid yet.
    void OnNoMultiplierContinueClicked();
    /// ILevelResult::OnLevelRestart, without paying.
    virtual void OnReplayClicked();

protected:
    template <class T>
    static void DescribeParts(engine::TypeBuilder<T>& t);

    /// `button`'s listener of this widget in `token`: the old one removed first, so a widget shown twice never
    /// calls an action twice.
    void Listen(engine::Button* button, engine::ListenerToken& token, std::function<void()> action);
    void RemoveListeners();
    void SendOffer(const char* eventName) const;
    static void SetObjectActive(engine::SceneObject* object, bool on);
    static void SetButtonActive(engine::Button* button, bool on);
    /// The no-thanks button off now and on again `delay` seconds (scaled) later.
    void DelayNoThanks(float delay);
    /// The typed base show; then, unless the data offers a multiplier above 1 on a positive profit (in which case
    /// the widget hides at once and null is returned), a new pay-out: nothing is paid yet.
    std::shared_ptr<MoneyProfitData> BeginShow(Korvo::Core::UI::UIPanelDataPtr data, bool immediate);
    /// The groups and buttons for the data: the offer for a won level (its yes button on by `yesOn`, its texts
    /// `profit` and `multiplied`), the plain pay-out with the replay button for a lost one.
    void SetUpOffer(const MoneyProfitData& money, const std::string& profit, const std::string& multiplied, bool yesOn);
    /// Pays `money` once: the coin counter is told (it flies the coins from `tag`), User is saved, and so is the
    /// model of PaidGameData; without the counter, or for 0 coins, a warning and OnCoinsAnimEnded at once.
    void AddMoneyFromTag(double money, engine::SceneObject* tag);
    /// The game data model saved with the coins; none for the library form.
    virtual ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* PaidGameData() const { return nullptr; }
    /// The fly-in is over (or there was none).
    virtual void OnCoinsAnimEnded() = 0;

    engine::Handle<engine::LayoutGroup> m_moneyProfitLayoutGroup;  ///< optional
    engine::Handle<engine::Text> m_moneyProfitText;
    engine::Handle<engine::Button> m_NoThanksButton;
    engine::Handle<engine::SceneObject> m_multiplierRect;  ///< the offer group
    engine::Handle<engine::Button> m_multiplierYesButton;
    engine::Handle<engine::Text> m_multiplierYesTitleText;
    engine::Handle<engine::Text> m_multiplierProfitText;
    engine::Handle<engine::SceneObject> m_noMultiplierRect;  ///< the plain group
    bool m_isShortNoMultiplier = false;
    engine::Handle<engine::Button> m_noMultiplierContinue;
    engine::Handle<engine::Button> m_noMultiplierContinueShort;
    bool m_isReplayButton = true;
    engine::Handle<engine::Button> m_noMultiplierReplay;
    engine::Handle<engine::Button> m_noMultiplierReplayShort;
    bool m_received = false;
    std::string m_placementPopupName;
    engine::Sequence m_nothanksSequence;

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;               // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;             // injected
    engine::SignalBus* Signals = nullptr;                                             // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* LevelResult = nullptr;       // injected
    engine::Handle<Korvo::Core::UI::UIManager> UiManager;                             // injected
    DataModel::ResultScreenData* ResultScreenData = nullptr;                          // injected

    engine::ListenerToken m_yesListener = 0;
    engine::ListenerToken m_noListener = 0;
    engine::ListenerToken m_replayListener = 0;
    engine::ListenerToken m_continueListener = 0;
};

}  // namespace detail

class CustomMoneyProfitWidget : public detail::MoneyProfitWidgetParts {
public:
    CustomMoneyProfitWidget() { m_placementPopupName = "after_result_screen"; }

    /// Sets the widget up for its data; without a multiplier above 1 and a positive profit it hides at once
    /// and pays nothing.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Clears the 3D holder, kills the widget's sequences, then the base hide.
    void HideWidget(bool immediate = false) override;
    /// The multiplier paid by the yes button: the data's.
    virtual int Multiplier() const;
    /// The rewarded video of m_placementPopupName; its success pays the profit times Multiplier().
    void OnMultiplierYesButtonClicked() override;
    /// Pays the plain profit and counts a declined offer.
    void OnMultiplierNoButtonClicked() override;
    /// Hooks of the rewarded video's outcomes for subclasses; empty here.
    virtual void ErrorRewardedVideo() {}
    virtual void CloseRewardedVideo() {}
    virtual void CompleteRewardedVideo() {}

    /// Hides the coins panel when it is shown.
    void OnDisable() override;

    /// Runs when the curtain has closed after a pay-out.
    std::function<void()> EventTransactPanelComplete;

    static void Describe(engine::TypeBuilder<CustomMoneyProfitWidget>& t);

protected:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* PaidGameData() const override { return GameDataModel; }
    /// The offer's profit text format (one placeholder).
    const std::string& MultipleMoneyProfitFormat() const { return m_multipleMoneyProfitFormat; }
    void OnCoinsAnimEnded() override;
    /// Whether the offer's video button is on at show: here only while the publisher's "double_mfzs" is ready.
    virtual bool IsVideoButtonOn() const;
    /// Whether a show clears GameData.IsFirstEnter (and saves it).
    virtual bool ClearsFirstEnter() const { return true; }
    /// The publisher's level-finish report after a watched video or a decline.
    virtual void ReportFinishLevel();
    /// Hides the result panel the widget closes once the coins have arrived: here the game's, when shown.
    virtual void HideResultPanel();
    /// The 3D holder cleared and the widget's sequences killed (the first steps of the hide).
    void StopShow();

private:
    void OnCloseAnimationFinished();
    void LoadGoldModel();

    std::string m_multipleMoneyProfitFormat = "{0}";
    engine::Handle<UI3DObject> m_ui3DObject;  ///< optional: the holder of the gold-coin model
    engine::AssetRef<engine::TemplateAsset> m_smallGoldModelReference;
    engine::Handle<engine::Text> m_noThanksText;
    std::string m_noThanksFormat = "{0}";
    engine::Sequence m_destroyAllTargetSequence;
    engine::Sequence m_loadBigGoldModelReference;
    engine::Disposable m_curtainSubscription;

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    ::Configs::GameConfig* GameConfig = nullptr;  // optional: a new asset's values without one
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;  // optional: the model load
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the game's ads
    Publisher::TJ* m_tj = nullptr;                         // injected
    ZORIDE::AdManager* m_adManager = nullptr;              // injected
    DevTools::Common::AssetReferenceExtension::Table* m_pendingLoads = nullptr;  // optional: the model load
};

class MoneyProfitWidget final : public detail::MoneyProfitWidgetParts {
public:
    /// Seconds before the no-thanks button shows on a won level.
    static constexpr float kNoThanksDelay = 2.5f;

    MoneyProfitWidget() { m_placementPopupName = "result_screen_multi_coins"; }

    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The base hide, then the no-thanks sequence killed.
    void HideWidget(bool immediate = false) override;
    void OnMultiplierYesButtonClicked() override;
    void OnMultiplierNoButtonClicked() override;

    static void Describe(engine::TypeBuilder<MoneyProfitWidget>& t);

protected:
    void OnCoinsAnimEnded() override;

private:

    engine::Vec3 m_coinsPanelAnchorPosition{0.0f, -270.0f, 0.0f};
    Configs::LevelMultipliersConfig* LevelMultipliersConfig = nullptr;  // injected; nothing reads it
    Korvo::GameCore::Model::GameCoreConfig* GameCoreConfig = nullptr;   // injected; nothing reads it
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;             // injected
};

}  // namespace Korvo::ResultScreen::UI::Widgets
