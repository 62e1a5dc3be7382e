#pragma once
// Shared pieces of the game-flow tests: a fight-level double that wins or loses when told (the bonus and
// choose-person levels the flow treats specially are the levels subsystem's own classes), doubles of the ads,
// the analytics, the result screens and the audio layer, and a rig that starts the game-core module as the game
// does, on the test content set tests/data/gamecore/game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/Component.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkServices.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/commands/ICommand.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "framework/ui/UIManager.h"
#include "publisher/PublisherServices.h"
#include "support/RecordingAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/LevelsConfigAssets.h"
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/interfaces/GameCoreInterfaces.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelLoader.h"
#include "levels/bonus/BonusLevelInfo.h"
#include "levels/choose/ChoosePersonLevelInfo.h"
#include "levels/fight/FightLevelInfo.h"
#include "gamecore/ScriptedLevelInfo.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTestSupport.h"
#include "modules/base/BaseModule.h"
#include "modules/controller/ModulesController.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

// ---- A double of the fight level (the flow knows it by its base classes' names) ----

namespace Tests::GameCore {

/// A fight level that registers itself as the running level on show and reports through the hub when told.
class FightLevel : public Mono::CustomLevels::FightLevelInfo {
public:
    /// The sub-level's own coins, which the fight level hands to the result as the coins earned.
    int AddedLevelCoins() const override { return addedCoins; }
    int addedCoins = 0;

protected:
    void ShowLevelResult(bool, float, float, std::vector<Mono::Person::PersonBase*>) override {}
    void StartPersonsReposition() override {}

public:
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override {
        FightLevelInfo::Initialize(config);
        if (m_gameData) m_gameData->SetAbstractCustomLevelInfo(this);
    }
    void DeInitialize() override {
        if (m_gameData && m_gameData->AbstractCustomLevelInfo() == this) m_gameData->SetAbstractCustomLevelInfo(nullptr);
        FightLevelInfo::DeInitialize();
    }
    void Win() {
        IsWin = true;
        m_levelResult->OnLevelComplete();
    }
    void Lose() {
        IsWin = false;
        m_levelResult->OnLevelFail();
    }

    static void Describe(engine::TypeBuilder<FightLevel>& t) {
        t.Name("Tests.GameCore.FightLevel").Base<Mono::CustomLevels::FightLevelInfo>();
        t.Inject(&FightLevel::m_gameData);
        t.Inject(&FightLevel::m_levelResult);
    }

private:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameData = nullptr;
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* m_levelResult = nullptr;
};

}  // namespace Tests::GameCore

namespace gamecore_test {

namespace fs = std::filesystem;
namespace GC = Korvo::GameCore;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::Core::Platform::Analytics::AnalyticsValue;
using LevelEntry = GC::Configs::LevelEntry;
using GameDataModelT = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;
using UserModelT = ::Modules::Core::Modules::Scripts::Model::User::UserModel;

inline fs::path TestData(const std::string& sub) { return fs::path(POSEFIGHT_TEST_DATA) / "gamecore" / sub; }

/// Registers every class of the game and the double above. Idempotent.
inline void RegisterTypes() {
    Game::RegisterGameTypes();
    engine::TypeOf<Tests::GameCore::FightLevel>();
}

/// The simple class name of a game state ("CustomMenuState"); "none" for null.
inline std::string StateName(const GC::Gameplay::States::BaseGameState* state) {
    if (!state) return "none";
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(*state)));
    return type ? ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type) : "?";
}

using test_support::RecordingAnalytics;
using test_support::SentEvent;

/// Interstitials as the tests choose: ShowInterstitial answers `answer`; Close and Fail raise the events. Rewarded
/// videos are recorded and answered by the test.
class InterstitialAds final : public Korvo::Core::Platform::Interfaces::IAds {
public:
    bool answer = false;
    std::vector<std::string> asked;
    int clearedTimers = 0;

    void Close() { m_closed.Invoke(); }
    void Fail() { m_failed.Invoke(); }
    std::size_t Listeners() const { return m_closed.ListenerCount() + m_failed.ListenerCount(); }

    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override { return m_availability; }
    Event& EventRewardedVideoAdShowFailed() override { return m_unused; }
    Event& EventRewardedVideoAdRequested() override { return m_unused; }
    Event& EventRewardedVideoAdStarted() override { return m_unused; }
    Event& EventRewardedVideoAdRewarded() override { return m_unused; }
    Event& EventRewardedVideoAdClicked() override { return m_unused; }
    Event& EventRewardedVideoAdCanceled() override { return m_unused; }
    Event& EventRewardedVideoAdClosed() override { return m_unused; }
    Event& EventInterstitialAdRequested() override { return m_unused; }
    Event& EventInterstitialAdClicked() override { return m_unused; }
    Event& EventInterstitialAdClosed() override { return m_closed; }
    Event& EventInterstitialAdShowFailed() override { return m_failed; }
    Event& EventBannerAdClicked() override { return m_unused; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() override { return true; }
    /// Rewarded videos asked for, by placement; `rewardedSuccess` holds the last one's success callback.
    std::vector<std::string> rewarded;
    Action rewardedSuccess;
    void TryShowRewardedVideo(Action, Action success, ErrorAction, const std::string& placement) override {
        rewarded.push_back(placement);
        rewardedSuccess = std::move(success);
    }
    bool ShowInterstitial(const std::string& placement) override {
        asked.push_back(placement);
        return answer;
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override { ++clearedTimers; }
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

private:
    AvailabilityEvent m_availability;
    Event m_unused, m_closed, m_failed;
};

/// The result screens: records each hand-over and then does what `then` says (nothing by default: the test
/// calls the hub itself).
class ResultScreens final : public GC::Main::IResultScreenController {
public:
    struct Shown {
        bool isWin;
        int restartsCount;
    };
    std::vector<Shown> shown;
    std::function<void()> then;
    void Show(engine::Container&, const std::shared_ptr<GC::Gameplay::SessionArgs>& args) override {
        shown.push_back({args->IsWin, args->RestartsCount});
        if (then) then();
    }
};

class FakeVolume final : public GC::Gameplay::Interfaces::IMasterVolume {
public:
    float volume = 0.8f;
    std::vector<float> set;  ///< every value the flow set, in order
    float MasterVolume() const override { return volume; }
    void SetMasterVolume(float v) override {
        volume = v;
        set.push_back(v);
    }
};

/// The project installed as the game installs it on the test content set, with the doubles above in place of
/// the ads, the analytics, the result screens and the audio layer; Start() loads the data models and the
/// game-core module's scene, and the flow runs from there as frames are stepped.
class FlowRig {
    modules_test::TempFolder m_folder;  // outlives the runtime, whose preferences live in it

public:
    engine::TestRuntime rt;
    RecordingAnalytics analytics;
    InterstitialAds ads;      ///< the plain ads contract: the level-fail state's and the framework panels'
    InterstitialAds gameAds;  ///< the game's own ads, which the other game-flow states inject by id
    /// False: the states get the game's own CallBackADS instead of `gameAds` (as the game runs).
    bool gameAdsDouble = true;
    ResultScreens results;
    FakeVolume volume;
    /// Which result screens the flow hands a finished level to.
    enum class Results { Double, Game, None };
    Results resultScreens = Results::Double;  ///< Double: `results` above; Game: the game's own; None: none
    /// Runs on the project container right before the game-core module loads (more bindings).
    std::function<void(engine::Container&)> beforeLoad;

    /// `content`: the test content set the game runs on (the game flow's, tests/data/gamecore/game, by default).
    explicit FlowRig(const fs::path& content = TestData("game")) {
        RegisterTypes();
        Korvo::Core::BindFrameworkServices(Project());
        Game::AddGamePanelTable(Project());  // as the game's start-up hook does
        ::Modules::Core::BindModulesServices(Project());
        Publisher::BindPublisherServices(Project());
        rt.Rt().Get<engine::PreferencesService>().Open(m_folder.Path());
        EXPECT_TRUE(Catalogue().Index(content));
        EXPECT_TRUE(Catalogue().Index(TestData("doubles")));
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        Korvo::Core::Loading::Installers::CoreLoadingInstaller::ProjectScopeRegistration(rt.Rt());
        ::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller::ProjectScopeRegistration(rt.Rt());
        ::Modules::Core::Modules::Scripts::Loading::LoaderConfigs::ProjectScopeRegistration(rt.Rt());
    }

    FlowRig(const FlowRig&) = delete;
    FlowRig& operator=(const FlowRig&) = delete;
    /// Declares that the test provokes error lines containing `text` (the runtime fails a test on any other).
    void ExpectError(std::string text) { rt.ExpectError(std::move(text)); }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }

    /// The game-core config asset (change it before Start).
    GC::Model::GameCoreConfig& Config() {
        auto* asset = dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*Catalogue().Find("GameCore/GameCoreConfig")));
        return *asset->As<GC::Model::GameCoreConfig>();
    }
    GC::Configs::LevelsConfig& Levels() { return *Config().LevelsConfig(); }
    GC::Configs::LevelsConfigAssets& Content() { return *Config().LevelsConfigAssets(); }
    /// Adds a sub-level id whose content is the asset of `key` (a GUID or an address).
    void AddContent(const std::string& id, const std::string& key) {
        Content().Levels.emplace_back(key);
        Content().LevelInfos.push_back({id, true});
    }
    /// The real bonus level on this content set, which holds no announcer template: the error line of its show.
    void ExpectBonusLevelErrors() {
        rt.ExpectError("Error on load template by key 'a0b736aff8e574620b45693bc7fe9c2d'");
    }
    /// The real choose-person level on this content set, which holds neither its panel nor persons: the error line
    /// of the panel's show and the level's own lines naming the plain and premium persons it dressed (none).
    void ExpectChoosePersonLevelErrors() {
        rt.ExpectError("Error on load template by key 'bb838f28a5a1946228b77749c0db6f02'");
        rt.ExpectError("IsRV没勾选0");
        rt.ExpectError("IsRV勾选0");
    }

    /// Installs the project and puts the doubles in; `seed`, when given, edits the saved profile (after a first
    /// load, saved again) before the start-up load reads it. Then loads the models and the module's scene.
    void Start(const std::function<void(UserModelT&)>& seed = nullptr) {
        rt.Rt().Get<engine::ProjectContext>().Install();
        using Korvo::Core::Platform::Interfaces::IAds;
        Project().Rebind<IAds>().FromInstance(&ads);
        if (gameAdsDouble) Project().Rebind<IAds>(Publisher::kCallBackAdsId).FromInstance(&gameAds);
        Project().Rebind<Korvo::Core::Platform::Interfaces::IAnalytics>().FromInstance(&analytics);
        if (resultScreens == Results::Double)
            Project().Rebind<GC::Main::IResultScreenController>().FromInstance(&results);
        if (resultScreens == Results::None) {
            Project().Rebind<GC::Main::IResultScreenController>().FromMethod(
                [](engine::Container&) -> GC::Main::IResultScreenController* { return nullptr; });
            ExpectError("returned nothing");
        }
        Project().Rebind<GC::Gameplay::Interfaces::IMasterVolume>().FromInstance(&volume);
        if (seed) {
            User().Load();
            seed(*User().Data());
            User().Save();
        }
        if (beforeLoad) beforeLoad(Project());
        auto* controller = Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
        auto loader = controller->GetModulesLoader(true);
        bool done = false;
        loader->AddCompleted([&done](Korvo::Core::Platform::Commands::ICommand&, bool) { done = true; });
        loader->Execute();
        EXPECT_TRUE(rt.StepUntil([&] { return done; }, 60)) << "the game-core module did not load";
    }

    GC::Gameplay::StateManagerProxy& Hub() { return *Project().Resolve<GC::Gameplay::StateManagerProxy>(); }
    GC::Gameplay::LevelLoader& Loader() { return *Project().Resolve<GC::Gameplay::LevelLoader>(); }
    UserT& User() { return *Project().Resolve<UserT>(); }
    UserModelT& Profile() { return *User().Data(); }
    GameDataModelT& GameData() { return *Project().Resolve<GameDataModelT>(); }
    GC::Gameplay::SessionArgs& Session() { return *Project().Resolve<GC::Main::DataModel>()->LastSessionData(); }
    Korvo::Core::UI::UIManager& Ui() { return *Project().Resolve<Korvo::Core::UI::UIManager>(); }

    std::string State() { return StateName(Hub().CurrentState()); }
    /// Steps until the active state is `name`; false when it is still not after `maxFrames`.
    bool StepUntilState(const std::string& name, int maxFrames = 120) {
        return rt.StepUntil([&] { return State() == name; }, maxFrames);
    }
    /// The shown level as a T; null when it is not one.
    template <class T>
    T* Shown() {
        return Loader().IsLevelShowed() ? dynamic_cast<T*>(Loader().CurrentLevel()) : nullptr;
    }
    /// Reports the shown test level won (or lost) through the hub.
    void Win() {
        ASSERT_NE(Shown<GC::Gameplay::ScriptedLevelInfo>(), nullptr) << "no test level is shown";
        Shown<GC::Gameplay::ScriptedLevelInfo>()->Win();
    }
    void Lose() {
        ASSERT_NE(Shown<GC::Gameplay::ScriptedLevelInfo>(), nullptr) << "no test level is shown";
        Shown<GC::Gameplay::ScriptedLevelInfo>()->Lose();
    }
    /// True while the panel the panel table names `panelClass` is registered with the panel manager.
    bool PanelShown(const std::string& panelClass) {
        auto it = Ui().PanelGuids().find(panelClass);
        return it != Ui().PanelGuids().end() && Ui().IsShow(it->second);
    }
};

}  // namespace gamecore_test
