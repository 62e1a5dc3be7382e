/*
 * Runs the asset provider and the load-by-reference helper on small fixture folders: preloading a
 * label, loading by GUID, name or location, and sharing one load between several requests. Each
 * test starts from a CatalogueRuntime, which registers types, indexes one folder and installs the
 * project container, in that order. Loads finish while the runtime is stepped, so the tests attach
 * their listeners first, step, and only then read results. Where a fixture is broken on purpose,
 * the expected errors are announced before the load starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/PanelTypes.h"
#include "framework/FrameworkTestSupport.h"

namespace {

using DevTools::Common::AssetReferenceExtension;
using Korvo::Modules::Core::Catalogue::Assets::AssetsProvider;

// The root folder comes from a macro that the build must define for this target.
std::filesystem::path Fixture(const std::string& folder) {
    return std::filesystem::path(POSEFIGHT_TEST_DATA) / "framework/catalogue" / folder;
}

/// A runtime whose catalogue holds one fixture folder and whose project container binds the provider.
struct CatalogueRuntime {
    // The order matters: types are registered before the catalogue is indexed, and the installer
    // adds its bindings before Install is called on the context.
    explicit CatalogueRuntime(const std::string& folder) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Korvo::Core::UI::RegisterPanelTypes();
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. After a failed index the test therefore goes on, and later failures
        // may only follow from this one.
        EXPECT_TRUE(Catalogue().Index(Fixture(folder)));
        auto& context = rt.Rt().Get<engine::ProjectContext>();
        Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller::OnPreInstallProjectScope(context);
        context.Install();
    }
    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    AssetsProvider& Provider() { return *rt.Rt().Get<engine::ProjectContext>().GetContainer().Resolve<AssetsProvider>(); }
    // The table of reference loads in flight. It lives in the runtime's services, so successive
    // requests of a test meet in the same table.
    AssetReferenceExtension::Table& Pending() { return framework_test::Service<AssetReferenceExtension::Table>(rt); }

    engine::TestRuntime rt;
};

// ---- Preload ----

struct PreloadCase {
    const char* name;
    const char* folder;
    // True when the label has nothing to load: the event is then raised before PreloadAssets
    // returns, without a step.
    bool completesInTheCall;
    std::vector<std::string> loaded;     // GUIDs loaded once the preload completed
    std::vector<std::string> notLoaded;  // GUIDs of the label left alone
    const char* error;                   // logged error text; empty: none
};
void PrintTo(const PreloadCase& c, std::ostream* os) { *os << c.name; }

class Preload : public ::testing::TestWithParam<PreloadCase> {};

// Counts how often PreloadCompleted is raised, first right after the call and again after three
// steps. The final count must be 1 in both kinds of case, so a completion inside the call must not
// be followed by a second one.
TEST_P(Preload, RaisesPreloadCompletedOnceWhenEverySupportedAssetIsDone) {
    const PreloadCase& c = GetParam();
    CatalogueRuntime r(c.folder);
    if (*c.error) {
        // A broken asset logs two errors: the summary for the whole label and the message of its
        // own load.
        r.rt.ExpectError(c.error);
        r.rt.ExpectError("Error on load template by key");  // the broken asset's own load
    }
    AssetsProvider& provider = r.Provider();
    EXPECT_EQ(&provider, r.rt.Rt().Get<engine::ProjectContext>().GetContainer().Resolve<AssetsProvider>());  // single
    int completed = 0;
    // Must be attached before PreloadAssets, or the case that completes inside the call would be
    // missed.
    provider.PreloadCompleted.AddListener([&] { ++completed; });
    provider.PreloadAssets();
    EXPECT_EQ(completed, c.completesInTheCall ? 1 : 0);
    r.rt.Step(3);
    EXPECT_EQ(completed, 1);
    for (const auto& guid : c.loaded) EXPECT_TRUE(r.Catalogue().IsLoaded(guid)) << guid;
    for (const auto& guid : c.notLoaded) EXPECT_FALSE(r.Catalogue().IsLoaded(guid)) << guid;
    if (*c.error) {
        EXPECT_TRUE(r.rt.Log().Contains(engine::log::Level::Error, c.error));
    } else {
        EXPECT_EQ(r.rt.Log().Count(engine::log::Level::Error), 0u);
    }
}

// In the mixed folder the third asset is a config, a kind that the preload skips without an error,
// so completion does not wait for it. In the broken folder one of two loads fails: the good asset
// still ends up loaded, the event is still raised, and the failure appears only in the log. A
// listener cannot take PreloadCompleted as proof that every asset is there.
INSTANTIATE_TEST_SUITE_P(
    AssetsProvider, Preload,
    ::testing::Values(PreloadCase{"LabelWithoutAssets", "preload_empty", true, {}, {"7e5ca000000000000000000000000001"}, ""},
                      PreloadCase{"UnsupportedTypesAreSkipped",
                                  "preload_mixed",
                                  false,
                                  {"7e5ca000000000000000000000000011", "7e5ca000000000000000000000000012"},
                                  {"7e5ca000000000000000000000000013"},
                                  ""},
                      PreloadCase{"AFailedLoadStillCompletes",
                                  "preload_broken",
                                  false,
                                  {"7e5ca000000000000000000000000021"},
                                  {"7e5ca000000000000000000000000022"},
                                  "1 of 2 assets of the label 'Preload' failed to load"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetsProvider, LoadsByGuidByNameAndByLocation) {
    CatalogueRuntime r("preload_mixed");
    AssetsProvider& provider = r.Provider();
    auto byGuid = provider.LoadByGuid<engine::TemplateAsset>("7e5ca000000000000000000000000011");
    auto byName = provider.LoadByName<engine::TemplateAsset>("Props/Crate");
    // Compares the load handles, not the assets: the second request joins the first, although one
    // used a GUID and the other a name.
    EXPECT_EQ(byGuid, byName);  // one load in flight for one asset
    const engine::AssetLocation* config = r.Catalogue().FindByGuid("7e5ca000000000000000000000000013");
    ASSERT_NE(config, nullptr);
    // The untyped form answers null instead of a failed load, so callers must check it before use.
    // Naming the type, as the next line does, loads the same location.
    EXPECT_EQ(provider.LoadAsset(*config), nullptr);  // not a kind the untyped form loads
    auto typed = provider.LoadAsset<Korvo::Core::UI::CoreUIConfig>(*config);
    r.rt.Step(2);
    // ASSERT, because reading Result() makes sense only after a successful load.
    ASSERT_TRUE(byGuid->Succeeded());
    EXPECT_EQ(byGuid->Result()->Name(), "Crate");
    ASSERT_TRUE(typed->Succeeded());
    EXPECT_FLOAT_EQ(typed->Result()->NotificationLifeTimeSeconds, 3.0f);
}

// ---- Template loads by reference ----

TEST(AssetReferenceExtension, RequestsBeforeTheLoadEndsShareItAndRunInCallOrder) {
    // Two requests for one GUID are made before any step. They must cause a single load, and each
    // must still get its own callback with the same asset.
    CatalogueRuntime r("references");
    engine::AssetRef<engine::TemplateAsset> reference("7e5ca000000000000000000000000031");
    std::vector<std::string> calls;
    std::vector<engine::TemplateAsset*> results;
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(), reference,
                                                     [&](engine::TemplateAsset* t) {
        calls.push_back("first");
        results.push_back(t);
    });
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(), reference,
                                                     [&](engine::TemplateAsset* t) {
        calls.push_back("second");
        results.push_back(t);
    });
    // Counts loads, not requests: two callbacks wait on one entry.
    EXPECT_EQ(r.Pending().PendingCount(), 1u);
    // Neither callback may run inside the call while the asset is still unloaded.
    EXPECT_TRUE(calls.empty());
    r.rt.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(results.size(), 2u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(r.Pending().PendingCount(), 0u);

    // Loaded already: called back inside the call.
    engine::AssetRef<engine::TemplateAsset> byAddress("Props/Chest");
    // Starts as null and no step follows, so a match with the earlier result proves that the
    // callback ran inside the call. It also shows that the address and the GUID lead to the same
    // asset.
    engine::TemplateAsset* at = nullptr;
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(), byAddress,
                                                     [&](engine::TemplateAsset* t) { at = t; });
    EXPECT_EQ(at, results[0]);
}

// Separates two outcomes that a caller must handle differently. A key the catalogue does not know,
// or an empty reference, is dropped without a callback, so code waiting for one would wait for
// good. A known asset whose file is rejected does call back, with null.
TEST(AssetReferenceExtension, AnUnknownKeyNeverCallsBackAndAFailedLoadCallsBackWithNull) {
    CatalogueRuntime r("references");
    r.rt.ExpectError("Hollow.template.json: 'root' must be an object node");
    int unknownCalls = 0;
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(),
                                                     engine::AssetRef<engine::TemplateAsset>("Props/None"),
                                                     [&](engine::TemplateAsset*) { ++unknownCalls; });
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(),
                                                     engine::AssetRef<engine::TemplateAsset>(),
                                                     [&](engine::TemplateAsset*) { ++unknownCalls; });
    // Nothing was queued for either key, so no later step can bring a callback.
    EXPECT_EQ(r.Pending().PendingCount(), 0u);
    std::vector<engine::TemplateAsset*> failed;
    const engine::AssetRef<engine::TemplateAsset> hollow("7e5ca000000000000000000000000032");
    AssetReferenceExtension::LoadAssetReferenceAsync(r.Catalogue(), r.Pending(), hollow,
                                                     [&](engine::TemplateAsset* t) { failed.push_back(t); });
    r.rt.Step(3);
    EXPECT_EQ(unknownCalls, 0);
    // A list with one null tells a single call with null apart from no call at all, which a plain
    // pointer could not.
    EXPECT_EQ(failed, std::vector<engine::TemplateAsset*>{nullptr});
    EXPECT_TRUE(r.rt.Log().Contains(engine::log::Level::Error, "Error on load template by key"));
}

}  // namespace
