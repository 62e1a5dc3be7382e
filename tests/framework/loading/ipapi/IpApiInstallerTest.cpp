/*
 * Runs the installer of the country look-up on a container and checks what can be resolved from it
 * afterwards. The fixture indexes the content folder, instantiates the installer template, lets it
 * add its bindings and then starts the container; the tests resolve the settings, the record and
 * the waiter from there. The last test builds the same situation by hand from a bare component
 * that has no settings. Both arrangements end up without a service address, so the waiter's
 * command has to succeed after a single frame.
 */
#include "framework/loading/ipapi/IpApiInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "framework/commands/ActionCommand.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/loading/ipapi/DeviceNetwork.h"
#include "framework/loading/ipapi/GeoData.h"
#include "framework/loading/ipapi/IpApiWaiter.h"
#include "framework/FrameworkTestSupport.h"

namespace IpApiTesting {
namespace {

using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Interfaces::IWaiter;
using Korvo::Modules::Core::IpApi::IpApiConfig;
using Korvo::Modules::Core::IpApi::IpApiInstaller;
using Korvo::Modules::Core::IpApi::IpApiWaiter;
using Modules::Core::IpApi::Data::GeoData;

// Both values must equal the guids of the installer template and the settings asset in the content
// folder; the tests find the assets by them and not by file name.
const char* const kInstallerGuid = "59ff56502da741e6b19886b62802b5f1";
const char* const kConfigGuid = "a181a843c6224123a62ed4948e639c9a";

// The game's own installer template and settings, read from content/ as the game reads them.
struct ContentFixture {
    // The order of these members matters: the child container is made from the runtime and the
    // reference is bound to it, and destruction in reverse order takes the container down before
    // the runtime.
    engine::TestRuntime rt;
    std::unique_ptr<engine::Container> owned = framework_test::ProjectChild(rt);
    engine::Container& container = *owned;

    ContentFixture() {
        engine::RegisterEngineTypes();
        engine::TypeOf<IpApiInstaller>();
        engine::TypeOf<IpApiConfig>();
        // The macro has to be a string literal, since it is joined to the next one by the
        // compiler. lexically_normal folds the dots as text: "/w/tests/data" leads to
        // "/w/content/framework/loading/ipapi".
        const auto folder =
            std::filesystem::path(POSEFIGHT_TEST_DATA "/../../content/framework/loading/ipapi").lexically_normal();
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // index is recorded here and the test still runs on.
        EXPECT_TRUE(Catalogue().Index(folder)) << folder;
        EXPECT_TRUE(Catalogue().IndexProblems().empty());
        // A network is reported so that the skip seen in the later test comes from the empty
        // address and not from a missing connection.
        framework_test::Service<Korvo::Core::Platform::DeviceNetwork>(rt).SetReachability(
            Korvo::Core::Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindFactory<ActionCommand, ActionCommand::Action>();
    }
    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }

    /// Instantiates the installer template and runs its installer into the container.
    IpApiInstaller* Install() {
        // An asset of another kind makes the cast null; Install then returns null and the ASSERT
        // in each calling test stops it.
        auto* asset = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*Catalogue().FindByGuid(kInstallerGuid)));
        if (!asset) return nullptr;
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr, &container);
        auto* installer = root ? root->GetComponent<IpApiInstaller>() : nullptr;
        // The bindings must all be in place before Start is called on the container.
        if (installer) installer->InstallBindings(container);
        container.Start();
        return installer;
    }
};

TEST(IpApiInstaller, BindsTheContentSettingsOneSharedRecordAndOneWaiter) {
    ContentFixture f;
    ASSERT_NE(f.Install(), nullptr);

    IpApiConfig* config = f.container.Resolve<IpApiConfig>();
    ASSERT_NE(config, nullptr);
    // FindLoaded is used on purpose instead of LoadNow: the settings must already be in memory as
    // a result of loading the template.
    auto* asset = dynamic_cast<engine::ConfigAsset*>(f.Catalogue().FindLoaded(kConfigGuid));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(config, asset->As<IpApiConfig>()) << "the asset itself, not a copy";
    EXPECT_EQ(config->GeoApiURL(), "") << "the shipped content turns the look-up off";
    EXPECT_EQ(config->RequestTimeout(), 3);
    EXPECT_EQ(config->RequestTryCount(), 3);

    GeoData* geo = f.container.Resolve<GeoData>();
    ASSERT_NE(geo, nullptr);
    // Resolving again must give the same address, because the waiter writes its answer into this
    // record and others read it from there.
    EXPECT_EQ(f.container.Resolve<GeoData>(), geo);

    IWaiter* waiter = f.container.Resolve<IWaiter>();
    ASSERT_NE(waiter, nullptr);
    EXPECT_NE(dynamic_cast<IpApiWaiter*>(waiter), nullptr);
    EXPECT_EQ(f.container.Resolve<IWaiter>(), waiter);
    EXPECT_EQ(waiter->Order(), -100);
    // A second binding of the interface would not show in the single Resolve above, so the full
    // list is counted too.
    EXPECT_EQ(f.container.ResolveAll<IWaiter>().size(), 1u);
    EXPECT_EQ(f.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST(IpApiInstaller, WithTheShippedSettingsTheWaiterCompletesOnTheNextFrame) {
    ContentFixture f;
    ASSERT_NE(f.Install(), nullptr);
    // Starts empty so that a command that never completed can be told from one that completed with
    // false.
    std::optional<bool> result;
    auto command = f.container.Resolve<IWaiter>()->GetWaiter();
    command->AddCompleted([&](ICommand&, bool r) { result = r; });
    command->Execute();
    f.rt.Step();
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Info, "no country service address is set"));
    EXPECT_FALSE(f.container.Resolve<GeoData>()->IsInited());
}

TEST(IpApiInstaller, WithoutSettingsItLogsAnErrorAndTheLookUpIsSkipped) {
    engine::TestRuntime rt;
    // The expected error is announced before InstallBindings, the call that logs it.
    rt.ExpectError("ERROR: IpApiInstaller: InstallBindings: m_ipApiConfig is NULL! The country");
    std::unique_ptr<engine::Container> owned = framework_test::ProjectChild(rt);
    engine::Container& container = *owned;
    container.BindInstance<engine::Runtime>(&rt.Rt());
    container.BindFactory<ActionCommand, ActionCommand::Action>();
    engine::SceneObject* object = rt.Create("IpApiInstaller");
    // Added straight to a bare object, the component has no settings assigned, which the content
    // template would have supplied.
    auto* installer = object->AddComponent<IpApiInstaller>();
    installer->InstallBindings(container);
    container.Start();
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "ERROR: IpApiInstaller: InstallBindings: m_ipApiConfig is NULL!"));
    // The installer still binds a settings object with an empty address, so whatever depends on it
    // can be resolved without a special case.
    ASSERT_NE(container.Resolve<IpApiConfig>(), nullptr);
    EXPECT_EQ(container.Resolve<IpApiConfig>()->GeoApiURL(), "");

    std::optional<bool> result;
    auto command = container.Resolve<IWaiter>()->GetWaiter();
    command->AddCompleted([&](ICommand&, bool r) { result = r; });
    command->Execute();
    // No network state is set in this test; with an empty address the command succeeds after one
    // step whichever state the device reports.
    rt.Step();
    EXPECT_EQ(result, std::optional<bool>(true));
}

}  // namespace
}  // namespace IpApiTesting
