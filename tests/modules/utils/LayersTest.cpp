#include "modules/utils/Layers.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace {

using Modules::Core::Modules::Scripts::Utils::Layers;

TEST(Layers, IndicesAreLookedUpByNameOncePerRuntime) {
    engine::TestRuntime rt;
    rt.World().SetLayerName(8, "UI3D");
    rt.World().SetLayerName(9, "FlyItem");

    const Layers& layers = rt.Rt().Get<Layers>();
    rt.World().SetLayerName(10, "Bomb");  // too late: the table was read already

    EXPECT_EQ(layers.DEFAULT_INDEX, 0);
    EXPECT_EQ(layers.UI_INDEX, 5);
    EXPECT_EQ(layers.UI3D_INDEX, 8);
    EXPECT_EQ(layers.FLY_ITEM_INDEX, 9);
    EXPECT_EQ(layers.BOMB_INDEX, -1);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "no layer is named 'Bomb'"));
    EXPECT_EQ(&rt.Rt().Get<Layers>(), &layers);
}

TEST(Layers, SetLayerOnAllReachesInactiveChildrenToo) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("Preview");
    engine::SceneObject* hidden = rt.Create("Hidden", &root->GetTransform());
    engine::SceneObject* deep = rt.Create("Deep", &hidden->GetTransform());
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
