// The module framework's start-up: the pre-install hook that puts "LoaderConfigs" (and the optional
// "ConfigsInstaller") among the project's configuration installers, what the install binds, and the start-up
// sub-loader's sequence (localisation, preload, data models, start modules, waiting modules, the main
// module, the start scene). Fixtures: tests/data/modules/startup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Localization.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "framework/ads/state/IAdsStateChecker.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/interfaces/IAppSubLoader.h"
#include "framework/loading/CoreLoaderConfigs.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "modules/ModulesTestSupport.h"
#include "modules/ModulesTypes.h"
#include "modules/ads/AdsStateCheckerUi.h"
#include "modules/controller/ModulesController.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/controller/ModulesAppSubLoader.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/signals/ModuleSignals.h"
#include "framework/FrameworkServices.h"
#include "modules/ModulesServices.h"

namespace ModulesTests::Startup {

namespace Scripts = Modules::Core::Modules::Scripts;
using Korvo::Core::Platform::Interfaces::IAppSubLoader;
using Scripts::Loading::LoaderConfigs;

/// Holds the loading screen while `s_hold` is true.
class WaitingModule final : public Scripts::Base::Module, public Scripts::Loading::IModuleLoadingWaiter {
public:
    // Static because the start-up code creates the module itself, so a test can steer it without
    // holding the instance.
    static inline bool s_hold = false;
    // Counts the loader's questions, which lets a test tell repeated polling from a single check.
    static inline int s_asked = 0;
    bool NeedWaitLoadingScreen() override {
        ++s_asked;
        return s_hold;
    }
    static void Describe(engine::TypeBuilder<WaitingModule>& t) {
        t.Name("ModulesTests.Startup.WaitingModule")
            .Base<Scripts::Base::Module>()
            .Interface<Scripts::Loading::IModuleLoadingWaiter>();
    }
};

struct ModuleRecord {
    int m_opens = 0;
    static void Describe(engine::TypeBuilder<ModuleRecord>& t) {
        t.Name("ModulesTests.Startup.ModuleRecord");
        t.Field("m_opens", &ModuleRecord::m_opens);
    }
};

/// The waiting module's own data model, bound by its config's installer.
class ModuleModel final : public Scripts::Model::Common::DataModel<ModuleRecord> {
public:
    static void Describe(engine::TypeBuilder<ModuleModel>& t) {
        // The registered name doubles as the default save key, so the tests below look for this
        // exact string in the model list and in the preferences.
        t.Name("ModulesTests.Startup.ModuleModel").Base<Scripts::Model::Common::DataModel<>>();
    }
};

class ModelInstaller final : public Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override {
        // The base bindings are kept and the data model is added to them; without this call the
        // module would lose what every scriptable module installer binds.
        ScriptableModuleInstaller::InstallBindings(container);
        BindData<ModuleModel>();
    }
    static void Describe(engine::TypeBuilder<ModelInstaller>& t) {
        t.Name("ModulesTests.Startup.ModelInstaller").Base<Scripts::Loading::ScriptableModuleInstaller>();
    }
};

// Lets the hook test resolve the configuration assets by interface, without naming their class.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual int Value() const = 0;
    static void Describe(engine::TypeBuilder<ISettings>& t) { t.Name("ModulesTests.Startup.ISettings"); }
};

class ModuleSettings final : public ISettings {
public:
    // The fixtures supply the values 7 and 11, so an asset whose field was not read would show up
    // as 0.
    int m_value = 0;
    int Value() const override { return m_value; }
    static void Describe(engine::TypeBuilder<ModuleSettings>& t) {
        t.Name("ModulesTests.Startup.ModuleSettings").Interface<ISettings>();
        t.Field("m_value", &ModuleSettings::m_value);
    }
};

std::string Fixture(const std::string& folder) { return std::string(POSEFIGHT_TEST_DATA) + "/modules/startup/" + folder; }
std::string GameContent(const std::string& folder) {
    // Resolves the ".." parts in the text alone, without touching the disk:
    // tests/data/../../content/audio becomes content/audio.
    return (std::filesystem::path(POSEFIGHT_TEST_DATA) / "../../content" / folder).lexically_normal().string();
}

/// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv may invalidate the pointer getenv
    // returned. A null value removes the variable instead of setting it.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left behind empty, which
    // programs can tell apart.
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Empty means the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> m_old;
};

/// A project installed the way the game starts: the framework's hooks, the module framework's hook, the
/// framework content (UI, loading screen, console switch), the audio manager and the given fixture folders.
struct Project {
    // Declared before the runtime and so destroyed after it: the preferences opened in this folder
    // are gone before the folder is.
    modules_test::TempFolder folder;
    engine::TestRuntime rt;

    // Pass false for install to stop after the hooks are registered and run Install from the test
    // itself.
    explicit Project(const std::vector<std::string>& fixtures, bool install = true) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        // The results are dropped; the calls are made so that the test types are described before
        // the fixtures that use them are read.
        engine::TypeOf<WaitingModule>();
        engine::TypeOf<ModuleRecord>();
        engine::TypeOf<ModuleModel>();
        engine::TypeOf<ModelInstaller>();
        engine::TypeOf<ModuleSettings>();
        Scripts::Model::Common::DataModel<>::DeclareBindable<ModuleModel>();
        // These statics outlive a project, so each new one starts from a clean state. A test that
        // wants the module to hold must set s_hold after constructing its Project.
        WaitingModule::s_hold = false;
        WaitingModule::s_asked = 0;
        rt.Rt().Get<engine::PreferencesService>().Open(folder.Path());
        // EXPECT rather than ASSERT, because the fatal form returns from the function and cannot
        // be used in a constructor.
        for (const char* game : {"engine", "framework", "audio", "modules/audio"})
            EXPECT_TRUE(Catalogue().Index(GameContent(game)));
        for (const std::string& f : fixtures) EXPECT_TRUE(Catalogue().Index(Fixture(f))) << f;
        // A badly indexed fixture is reported here, at its source, instead of as a puzzling
        // failure later in the install.
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        // As the game's start-up does before the project installs.
        Korvo::Core::BindFrameworkServices(Container());
        ::Modules::Core::BindModulesServices(Container());
        // The three hooks act during Install, so they must be registered before it; a hook added
        // afterwards would miss this project's installer list.
        Korvo::Core::Loading::Installers::CoreLoadingInstaller::ProjectScopeRegistration(rt.Rt());
        ::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller::ProjectScopeRegistration(rt.Rt());
        LoaderConfigs::ProjectScopeRegistration(rt.Rt());
        if (install) Context().Install();
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::ProjectContext& Context() { return rt.Rt().Get<engine::ProjectContext>(); }
    engine::Container& Container() { return Context().GetContainer(); }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }
    // Needs a fixture with LoaderConfigs, because the resolved pointer is dereferenced unchecked.
    // The test without that resource asks HasBinding instead.
    Scripts::Controller::ModulesController& Controller() {
        return *Container().Resolve<Scripts::Controller::ModulesController>();
    }

    /// Runs the sub-loader's command, recording each progress value it reports; true when it completed.
    bool RunSubLoader(std::vector<float>& progress, int maxFrames = 300) {
        auto* loader = Container().Resolve<IAppSubLoader>();
        if (!loader) return false;
        // Subscribed before the command runs, so that no early progress value is missed.
        auto subscription = loader->LoadingProgress().Subscribe([&progress](const float& p) { progress.push_back(p); });
        auto command = loader->GetLoader();
        // Stays empty until the command ends, which keeps "still running" apart from "ended with
        // false"; either outcome stops the stepping.
        std::optional<bool> result;
        command->AddCompleted([&result](auto&, bool r) { result = r; });
        command->Execute();
        rt.StepUntil([&] { return result.has_value(); }, maxFrames);
        // The callback writes to the caller's vector, while the loader belongs to the container
        // and can live longer, so the link is cut here.
        subscription.Dispose();
        // Running out of frames counts as failure, just like a command that completed with false.
        return result.value_or(false);
    }
};

// ---- The pre-install hook ----

TEST(ModuleStartupHook, PutsLoaderConfigsBetweenTheFrameworksConfigsAndTheGamesInstaller) {
    Project project({"common", "loader_main", "configs_installer"}, false);
    engine::ProjectContext& context = project.Context();
    context.Install();

    const auto& list = context.ConfigInstallers();
    // Fatal on a mismatch, because the checks below index the list directly.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NE(dynamic_cast<Korvo::Modules::Core::Loading::CoreLoaderConfigs*>(list[0]), nullptr);
    EXPECT_NE(dynamic_cast<LoaderConfigs*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<Scripts::Loading::ConfigsInstaller*>(list[2]), nullptr);
    // The game's installer bound its configuration asset, as its class and its interface.
    auto all = project.Container().ResolveAll<ISettings>();
    std::vector<int> values;
    for (ISettings* s : all) values.push_back(s->Value());
    // Sorted so that the check covers which assets were bound, not the order in which the
    // container returns them.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{7, 11}));
    EXPECT_EQ(project.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST(ModuleStartupHook, WithoutTheGamesInstallerOnlyLoaderConfigsIsAdded) {
    Project project({"common", "loader_main"});
    const auto& list = project.Context().ConfigInstallers();
    // The framework's own configs take the first place, so LoaderConfigs is expected at index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(dynamic_cast<LoaderConfigs*>(list[1]), nullptr);
    EXPECT_EQ(project.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST(ModuleStartupHook, AMissingLoaderConfigsIsAnErrorAndTheProjectStillInstalls) {
    Project project({"common"});
    // One missing resource causes two errors, one from the resource lookup and one from the hook.
    // Both were already logged while Project was constructed, so they are accepted after the fact,
    // by partial text.
    project.rt.ExpectError("Resources: no resource at path 'LoaderConfigs' (no content file has the address");
    project.rt.ExpectError("LoaderConfigs: the built-in resource \"LoaderConfigs\" is missing");
    EXPECT_TRUE(project.rt.Log().Contains("the built-in resource \"LoaderConfigs\" is missing"));
    EXPECT_TRUE(project.Context().IsInstalled());
    // The install goes through, but without LoaderConfigs nothing binds the modules controller.
    EXPECT_FALSE(project.Container().HasBinding<Scripts::Controller::ModulesController>());
}

// ---- What the install binds ----

TEST(ModuleStartupInstall, BindsTheModelsInLoadOrderTheSubLoaderTheSignalsAndTheAdsGateWithItsNotice) {
    Project project({"common", "loader_main"});
    engine::Container& c = project.Container();

    std::vector<std::string> models;
    // Save keys identify the models here. The comparison includes their order, as the test expects
    // the module's own model ahead of the two shared ones.
    for (auto* m : c.ResolveAll<Scripts::Model::Common::DataModel<>>()) models.push_back(Korvo::Storage::IPersistenceExtensions::GetDefaultSaveKey(*m));
    EXPECT_EQ(models, (std::vector<std::string>{"ModulesTests.Startup.ModuleModel", modules_test::kUserKey,
                                                modules_test::kGameDataKey}));

    // Resolved by interface and then cast, which proves that the module framework's implementation
    // is the one behind the contract.
    EXPECT_NE(dynamic_cast<Scripts::Loading::ModulesAppSubLoader*>(c.Resolve<IAppSubLoader>()), nullptr);
    EXPECT_NE(dynamic_cast<Scripts::Ads::AdsStateCheckerUi*>(c.Resolve<Korvo::Core::Ads::State::IAdsStateChecker>()),
              nullptr);
    auto& bus = *c.Resolve<engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<Scripts::Signals::ShowModuleSignal>());
    EXPECT_TRUE(bus.IsDeclared<Scripts::Signals::HideModuleSignal>());
    EXPECT_TRUE(bus.IsDeclared<Scripts::Signals::CoinsAwaiter>());
    EXPECT_NE(project.Controller().MainModuleConfig(), nullptr);
    EXPECT_EQ(project.rt.Log().Count(engine::log::Level::Error), 0u);
}

// ---- The sub-loader ----

TEST(ModulesAppSubLoader, LoadsEveryModelAndTheStartModuleThenShowsTheMainModule) {
    // LC_ALL and LC_MESSAGES outrank LANG in the usual locale rules, so both are cleared to let
    // LANG alone decide. All three are declared before the project, so they hold for its whole
    // life.
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    Project project({"common", "loader_main"});
    std::vector<float> progress;

    EXPECT_TRUE(project.RunSubLoader(progress));

    // Compares the whole sequence, so a skipped, repeated or reordered stage fails. The 0.75 is
    // where a waiting module holds the loader in a later test.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.75f, 0.95f, 1.0f}));
    // Every model was loaded: a first run writes each one's defaults.
    for (const char* key : {"ModulesTests.Startup.ModuleModel", modules_test::kUserKey, modules_test::kGameDataKey})
        EXPECT_TRUE(project.Prefs().HasKey(key)) << key;
    auto& localization = project.rt.Rt().Get<engine::Localization>();
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(localization.GetTranslation("greeting"), "Hallo");
    // The language found on the device is also saved, under the localization's own key.
    EXPECT_EQ(project.Prefs().GetString(engine::Localization::kLanguageKey), "German");
    EXPECT_EQ(project.rt.Rt().Time().TargetFrameRate(), 60);
    EXPECT_EQ(project.rt.Rt().Time().VSyncCount(), 0);

    // The start module was loaded, and shown as the main module once its show operation ran.
    ASSERT_TRUE(project.rt.StepUntil([&] { return project.Controller().Container().GetActiveModule() != nullptr; }));
    // TypeName gives the bare class name, not the dotted name registered in Describe.
    EXPECT_EQ(project.Controller().Container().GetActiveModule()->TypeName(), "WaitingModule");
    EXPECT_EQ(project.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST(ModulesAppSubLoader, AnUnsupportedDeviceLanguageFallsBackToEnglish) {
    // No language matches the code xx, so the choice has to come from the fallback.
    ScopedEnv lang("LANG", "xx_YY.UTF-8");
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    Project project({"common", "loader_nomain"});
    std::vector<float> progress;
    EXPECT_TRUE(project.RunSubLoader(progress));
    auto& localization = project.rt.Rt().Get<engine::Localization>();
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(localization.CurrentLanguageCode(), "en");
}

TEST(ModulesAppSubLoader, AWaitingModuleHoldsStartUpAtThreeQuartersUntilItLetsGo) {
    Project project({"common", "loader_nomain"});
    // Set after the project exists, because its constructor resets the flag.
    WaitingModule::s_hold = true;
    std::vector<float> progress;
    auto* loader = project.Container().Resolve<IAppSubLoader>();
    // The command is driven by hand, since RunSubLoader would step on to the end and leave no
    // chance to look at the loader midway.
    auto command = loader->GetLoader();
    bool done = false;
    command->AddCompleted([&done](auto&, bool) { done = true; });
    command->Execute();

    // Waiting for five questions shows that the loader has reached the waiting stage and keeps
    // asking; only then does it mean something that the command is not done.
    EXPECT_TRUE(project.rt.StepUntil([] { return WaitingModule::s_asked >= 5; }));
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(loader->LoadingProgress().Value(), 0.75f);

    WaitingModule::s_hold = false;
    EXPECT_TRUE(project.rt.StepUntil([&] { return done; }));
    EXPECT_FLOAT_EQ(loader->LoadingProgress().Value(), 1.0f);
    // No main module: the start module stays loaded and hidden.
    EXPECT_EQ(project.Controller().Container().ModuleContainersCount(), 1u);
    // Loaded but not active: the container counts one module, yet none is shown.
    EXPECT_EQ(project.Controller().Container().GetActiveModule(), nullptr);
}

TEST(ModulesAppSubLoader, UnloadsTheStartSceneOnlyWhenAnotherSceneIsLoaded) {
    {
        Project project({"common", "loader_nomain", "scenes"});
        auto& scenes = project.rt.Rt().Get<engine::SceneManager>();
        scenes.LoadSceneAsync(0);
        // Gives the asynchronous load frames to finish, so the scene is in place before the
        // sub-loader looks at it.
        project.rt.Step(2);
        std::vector<float> progress;
        EXPECT_TRUE(project.RunSubLoader(progress));
        EXPECT_TRUE(scenes.GetSceneByBuildIndex(0).IsLoaded()) << "alone, the start scene stays";
    }
    {
        Project project({"common", "loader_nomain", "scenes"});
        auto& scenes = project.rt.Rt().Get<engine::SceneManager>();
        scenes.LoadSceneAsync(0);
        // Additive keeps scene 0 loaded beside scene 1, so its absence afterwards is the work of
        // the sub-loader and not of this load.
        scenes.LoadSceneAsync(1, engine::LoadSceneMode::Additive);
        project.rt.Step(2);
        std::vector<float> progress;
        EXPECT_TRUE(project.RunSubLoader(progress));
        EXPECT_FALSE(scenes.GetSceneByBuildIndex(0).IsLoaded());
        EXPECT_TRUE(scenes.GetSceneByBuildIndex(1).IsLoaded());
    }
}

}  // namespace ModulesTests::Startup
