#pragma once
// Shared pieces of the game-screen tests: the project installed as the game installs it on the shipped content
// (every class registered, the game's panel table, the data models and the start modules loaded, so the game
// flow runs), with doubles in place of the analytics and of the game's ads, the publisher's sound player and
// ad overlay made as the start scene makes them, and the stand-in host scripted by each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/FrameworkServices.h"
#include "engine/LayerSettings.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/commands/ICommand.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "framework/ui/UIManager.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTestSupport.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "support/RecordingAnalytics.h"

namespace screens_test {

namespace fs = std::filesystem;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;
using UserModelT = ::Modules::Core::Modules::Scripts::Model::User::UserModel;
using GameDataModelT = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

/// The shipped content folder.
inline fs::path Content() { return fs::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal(); }
inline fs::path TestData(const std::string& sub) { return fs::path(POSEFIGHT_TEST_DATA) / "screens" / sub; }

using test_support::RecordingAnalytics;
using test_support::SentEvent;

/// The game's ads as the tests answer them: every rewarded video is recorded with its callbacks, which the test
/// then runs as the host would have.
class VideoAds final : public Korvo::Core::Platform::Interfaces::IAds {
public:
    struct Video {
        std::string placement;
        Action closed, success;
        ErrorAction error;
    };
    std::vector<Video> videos;

    /// The last video's answers.
    void Succeed() { Run(videos.back().success); }
    void Close() { Run(videos.back().closed); }
    void Fail(const std::string& reason) {
        if (videos.back().error) videos.back().error(reason);
    }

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
    Event& EventInterstitialAdClosed() override { return m_unused; }
    Event& EventInterstitialAdShowFailed() override { return m_unused; }
    Event& EventBannerAdClicked() override { return m_unused; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() override { return true; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() override { return true; }
    void TryShowRewardedVideo(Action closed, Action success, ErrorAction error, const std::string& placement) override {
        videos.push_back({placement, std::move(closed), std::move(success), std::move(error)});
    }
    bool ShowInterstitial(const std::string&) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

private:
    static void Run(const Action& a) {
        if (a) a();
    }
    AvailabilityEvent m_availability;
    Event m_unused;
};

/// The game on the shipped content. Start() installs the project and loads the models and the start modules
/// (the game-core module's scene: the flow runs as frames are stepped).
class ScreensRig {
    modules_test::TempFolder m_folder;  // outlives the runtime, whose preferences live in it

public:
    /// The saved data lives in a folder of the rig's own, or in `dataFolder` (a second run on the same data).
    engine::TestRuntime rt;
    RecordingAnalytics analytics;
    VideoAds ads;
    /// False: the game's own ads answer (through the scripted host).
    bool adsDouble = true;

    explicit ScreensRig(const fs::path& dataFolder = {}) {
        Game::RegisterGameTypes();
        Korvo::Core::BindFrameworkServices(Project());
        Game::AddGamePanelTable(Project());
        ::Modules::Core::BindModulesServices(Project());
        Publisher::BindPublisherServices(Project());
        rt.Rt().Get<engine::PreferencesService>().Open(dataFolder.empty() ? m_folder.Path() : dataFolder);
        EXPECT_TRUE(Catalogue().Index(Content()));
        engine::LayerSettings::Apply(rt.Rt());  // as the game names its layers before the scene loads
        Korvo::Core::Loading::Installers::CoreLoadingInstaller::ProjectScopeRegistration(rt.Rt());
        ::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller::ProjectScopeRegistration(rt.Rt());
        ::Modules::Core::Modules::Scripts::Loading::LoaderConfigs::ProjectScopeRegistration(rt.Rt());
        Host().SetAnswer("isAdReady", true);
    }
    ScreensRig(const ScreensRig&) = delete;
    ScreensRig& operator=(const ScreensRig&) = delete;

    /// Installs the project; `seed` edits the saved profile before the start-up load reads it; then loads the
    /// models and the start modules, and makes the sound player and the ad overlay.
    void Start(const std::function<void(UserModelT&)>& seed = nullptr) {
        rt.Rt().Get<engine::ProjectContext>().Install();
        Project().Rebind<Korvo::Core::Platform::Interfaces::IAnalytics>().FromInstance(&analytics);
        if (adsDouble) Project().Rebind<Korvo::Core::Platform::Interfaces::IAds>(Publisher::kCallBackAdsId).FromInstance(&ads);
        if (seed) {
            User().Load();
            seed(*User().Data());
            User().Save();
        }
        auto loader = Modules().GetModulesLoader(true);
        bool done = false;
        loader->AddCompleted([&done](Korvo::Core::Platform::Commands::ICommand&, bool) { done = true; });
        loader->Execute();
        EXPECT_TRUE(rt.StepUntil([&] { return done; }, 120)) << "the start modules did not load";
        Instantiate("Publisher/SoundPlayer");
        m_overlay = Instantiate("Resources/UI/YQHTYSPanel");
        rt.Step();  // the sound player registers its sounds
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }
    engine::ScriptedHost& Host() { return *rt.Rt().Get<engine::HostBridge>().HostAs<engine::ScriptedHost>(); }
    engine::Haptics& Haptics() { return rt.Rt().Get<engine::Haptics>(); }
    engine::AudioSystem& Audio() { return rt.Rt().Get<engine::AudioSystem>(); }
    int Played(const std::string& clip) { return Audio().NullDevice()->CountPlayed(clip); }
    UserT& User() { return *Project().Resolve<UserT>(); }
    UserModelT& Profile() { return *User().Data(); }
    GameDataModelT& GameData() { return *Project().Resolve<GameDataModelT>(); }
    Korvo::Core::UI::UIManager& Ui() { return *Project().Resolve<Korvo::Core::UI::UIManager>(); }
    ::Modules::Core::Modules::Scripts::Controller::ModulesController& Modules() {
        return *Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    }
    engine::SignalBus& Bus() { return *Project().Resolve<engine::SignalBus>(); }
    /// The publisher's ad overlay (the native-ad frame and the cross-promotion hide counter).
    ZORIDE::YuansHTPanel& Overlay() { return *m_overlay->GetComponent<ZORIDE::YuansHTPanel>(); }

    /// A copy of the template `key`, injected from the project container.
    engine::SceneObject* Instantiate(const std::string& key) {
        const engine::AssetLocation* location = Catalogue().Find(key);
        if (!location) {
            ADD_FAILURE() << "no template " << key;
            return nullptr;
        }
        auto* asset = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*location));
        return asset ? engine::Instantiate(*asset, nullptr, &Project()) : nullptr;
    }

    /// Shows the panel of class T and steps until it has shown; the panel, or null.
    template <class T>
    T* Show(Korvo::Core::UI::UIPanelDataPtr data = nullptr, int maxFrames = 60) {
        Ui().ShowPanel<T>(std::move(data));
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<T>(); }, maxFrames)) << engine::TypeOf<T>().FullName();
        return Ui().TryGetPanel<T>();
    }
    /// Steps until no panel of class T is registered.
    template <class T>
    bool StepUntilGone(int maxFrames = 600) {
        return rt.StepUntil([&] { return Ui().TryGetPanel<T>() == nullptr; }, maxFrames);
    }

    /// The active object of that name under `root` (null when none).
    static engine::SceneObject* Find(const engine::Component& root, const std::string& path) {
        engine::Transform* t = root.GetTransform().Find(path);
        return t ? &t->Object() : nullptr;
    }
    /// A tap on the button or toggle of the active object `name` (first in the scene), as the pointer's click
    /// delivers it: nothing happens unless it is interactable. False when there is no such control.
    bool Click(const std::string& name) {
        engine::SceneObject* object = rt.Rt().Get<engine::SceneWorld>().Find(name);
        if (!object) return false;
        const engine::PointerEventData tap;
        if (auto* button = object->GetComponent<engine::Button>()) button->OnPointerClick(tap);
        else if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->OnPointerClick(tap);
        else return false;
        return true;
    }
    /// The active object of that name in the scene (first in hierarchy order); null when none.
    engine::SceneObject* Object(const std::string& name) { return rt.Rt().Get<engine::SceneWorld>().Find(name); }

private:
    engine::SceneObject* m_overlay = nullptr;
};

/// The text of the first label at or below `object`.
inline std::string TextOf(const engine::SceneObject* object) {
    const auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->GetText() : std::string("<none>");
}

}  // namespace screens_test
