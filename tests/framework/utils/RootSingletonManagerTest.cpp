#include "framework/utils/RootSingletonManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::RootSingletonManager;

class ToolsRoot final : public RootSingletonManager<ToolsRoot> {
public:
    static void Describe(engine::TypeBuilder<ToolsRoot>& t) {
        t.Name("Tests.Utils.ToolsRoot").Base<engine::Component>();
    }
    int value = 0;
};

class OtherRoot final : public RootSingletonManager<OtherRoot> {
public:
    static void Describe(engine::TypeBuilder<OtherRoot>& t) {
        t.Name("Tests.Utils.OtherRoot").Base<engine::Component>();
    }
};

TEST(RootSingletonManager, FirstClaimsTheInstanceAtTheRootUnderItsShortName) {
    engine::TestRuntime rt;
    EXPECT_EQ(ToolsRoot::Instance(rt.Rt()), nullptr);
    engine::SceneObject* parent = rt.Create("parent");
    parent->GetTransform().SetPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
    engine::SceneObject* holder = rt.Create("holder", &parent->GetTransform());
    holder->GetTransform().SetLocalPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    auto* root = holder->AddComponent<ToolsRoot>();

    EXPECT_EQ(ToolsRoot::Instance(rt.Rt()), root);
    EXPECT_EQ(holder->Name(), "ToolsRoot");
    EXPECT_EQ(holder->GetTransform().Parent(), nullptr);
    EXPECT_EQ(holder->GetTransform().Position(), engine::Vec3(6.0f, 2.0f, 3.0f));
    EXPECT_TRUE(holder->IsKeptAcrossSceneChanges());
}

TEST(RootSingletonManager, SecondOfTheSameClassDestroysItsOwnObject) {
    engine::TestRuntime rt;
    engine::SceneObject* firstObject = rt.Create("first");
    auto* first = firstObject->AddComponent<ToolsRoot>();
    first->value = 1;
    engine::SceneObject* secondObject = rt.Create("second");
    engine::Handle<engine::SceneObject> second(secondObject);
    secondObject->AddComponent<ToolsRoot>();

    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(ToolsRoot::Instance(rt.Rt()), first);
    EXPECT_TRUE(firstObject->IsAlive());
    EXPECT_EQ(firstObject->Name(), "ToolsRoot");
    rt.Step();
    EXPECT_EQ(ToolsRoot::Instance(rt.Rt())->value, 1);
}

TEST(RootSingletonManager, ClassesHaveInstancesOfTheirOwn) {
    engine::TestRuntime rt;
    auto* tools = rt.Create("a")->AddComponent<ToolsRoot>();
    auto* other = rt.Create("b")->AddComponent<OtherRoot>();
    EXPECT_EQ(ToolsRoot::Instance(rt.Rt()), tools);
    EXPECT_EQ(OtherRoot::Instance(rt.Rt()), other);
}

TEST(RootSingletonManager, EachRuntimeStartsWithoutAnInstance) {
    {
        engine::TestRuntime rt;
        rt.Create("a")->AddComponent<ToolsRoot>();
        ASSERT_NE(ToolsRoot::Instance(rt.Rt()), nullptr);
    }
    engine::TestRuntime fresh;
    EXPECT_EQ(ToolsRoot::Instance(fresh.Rt()), nullptr);
}

TEST(RootSingletonManager, DestroyedInstanceReadsEmpty) {
    engine::TestRuntime rt;
    auto* tools = rt.Create("a")->AddComponent<ToolsRoot>();
    rt.World().Destroy(&tools->Object());
    EXPECT_EQ(ToolsRoot::Instance(rt.Rt()), nullptr);
}

}  // namespace
}  // namespace FrameworkTests
