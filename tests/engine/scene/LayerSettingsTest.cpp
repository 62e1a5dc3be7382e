/*
 * Applies layer names from an indexed resource folder to the world and checks which entries take
 * effect. Bad entries are skipped one by one with an error, so the good ones still apply, and a
 * missing resource changes nothing.
 */
#include "engine/LayerSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

TEST(LayerSettings, NamesTheProjectsLayersAndSkipsBadEntriesWithAnError) {
    RegisterEngineTypes();
    TestRuntime rt;
    rt.ExpectError("LayerSettings: layer 40 'TooFar' needs an index from 0 to 31 and a name; skipped");
    rt.ExpectError("LayerSettings: layer 9 '' needs an index from 0 to 31 and a name; skipped");
    rt.ExpectError("LayerSettings: the name 'UI' is layer 5 already; layer 10 keeps its name");
    // The folder has to be indexed before Apply, which finds the layer resource through the
    // catalogue.
    ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(std::string(POSEFIGHT_TEST_DATA) + "/layers"));
    LayerSettings::Apply(rt.Rt());

    EXPECT_EQ(rt.World().LayerFromName("Props"), 8);
    EXPECT_EQ(rt.World().LayerFromName("TooFar"), -1);
    EXPECT_EQ(rt.World().LayerName(9), "");
    EXPECT_EQ(rt.World().LayerFromName("UI"), 5);  // a built-in name is not given to a second layer
    EXPECT_EQ(rt.World().LayerName(10), "");
    // Exactly one error for each of the three bad entries, and none for the good one.
    EXPECT_EQ(rt.Log().Count(log::Level::Error), 3u);
}

TEST(LayerSettings, WithoutTheResourceTheBuiltInNamesStay) {
    TestRuntime rt;
    LayerSettings::Apply(rt.Rt());
    EXPECT_EQ(rt.World().LayerFromName("UI"), 5);
    // Having no layer resource is a normal state, not an error.
    EXPECT_EQ(rt.Log().Count(log::Level::Error), 0u);
}

}  // namespace
}  // namespace engine
