/*
 * Checks how the layer table gets its indices and how a layer is set on a tree of objects. The
 * indices are read by name from the runtime's world when the project container first resolves the
 * table, so each test that uses them names its layers before calling ProjectLayers. The remaining
 * tests call the static setter directly and need no container.
 */
#include "modules/utils/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneWorld.h"
#include "engine/di/ProjectContext.h"
#include "engine/testing/TestRuntime.h"
#include "modules/ModulesServices.h"

namespace {

using Modules::Core::Modules::Scripts::Utils::Layers;

/// The project's layer table (made on the first call).
const Layers& ProjectLayers(engine::TestRuntime& rt) {
    engine::Container& project = rt.Rt().Get<engine::ProjectContext>().GetContainer();
    // The binding runs again on a second call with the same runtime, and the caller must still get
    // the instance resolved first.
    Modules::Core::BindModulesServices(project);
    return *project.Resolve<Layers>();
}

TEST(Layers, IndicesAreLookedUpByNameOncePerProject) {
    engine::TestRuntime rt;
    rt.World().SetLayerName(8, "UI3D");
    rt.World().SetLayerName(9, "FlyItem");

    const Layers& layers = ProjectLayers(rt);
    rt.World().SetLayerName(10, "Bomb");  // too late: the table was read already

    EXPECT_EQ(layers.DEFAULT_INDEX, 0);
    EXPECT_EQ(layers.UI_INDEX, 5);
    EXPECT_EQ(layers.UI3D_INDEX, 8);
    EXPECT_EQ(layers.FLY_ITEM_INDEX, 9);
    // Bomb was named after the table was read, so its index stays at -1 and the failed lookup
    // leaves a warning.
    EXPECT_EQ(layers.BOMB_INDEX, -1);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "no layer is named 'Bomb'"));
    EXPECT_EQ(&ProjectLayers(rt), &layers);
}

TEST(Layers, TheGamesLayerSettingsNameEveryLayerTheGameUses) {
    engine::RegisterEngineTypes();
    engine::TestRuntime rt;
    ASSERT_TRUE(rt.Rt().Get<engine::AssetCatalogue>().Index(
        (std::filesystem::path(POSEFIGHT_TEST_DATA) / "../../content/engine").lexically_normal()));
    engine::LayerSettings::Apply(rt.Rt());

    const Layers& layers = ProjectLayers(rt);
    // A missing name gives -1 and UI sits at 5, so an index above 5 proves that the layer was
    // found and is not UI.
    for (int index : {layers.UI3D_INDEX, layers.BOMB_INDEX, layers.FLY_ITEM_INDEX, layers.HOURGLASS_INDEX,
                      layers.HOURGLASS_BALL_INDEX})
        EXPECT_GT(index, 5);
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Warning), 0u);
}

TEST(Layers, SetLayerOnAllReachesInactiveChildrenToo) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("Preview");
    engine::SceneObject* hidden = rt.Create("Hidden", &root->GetTransform());
    engine::SceneObject* deep = rt.Create("Deep", &hidden->GetTransform());
    // Both children are now inactive in the hierarchy, so a walk that skipped inactive objects
    // would leave them at layer 0.
    hidden->SetActive(false);

    Layers::SetLayerOnAll(root, 5);

    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(hidden->Layer(), 5);
    EXPECT_EQ(deep->Layer(), 5);
}

TEST(Layers, BadArgumentsChangeNothing) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("Preview");

    Layers::SetLayerOnAll(nullptr, 5);
    Layers::SetLayerOnAll(root, -1);

    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Warning), 2u);
}

}  // namespace
