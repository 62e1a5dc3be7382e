/*
 * Checks that the first injected component of a class becomes that class's single instance, moves
 * its object to the scene root and keeps it across scene changes. Place puts a component on an
 * object in the order content would, and Singletons fetches the runtime's registry, through which
 * Instance is asked for the current holder. The registry belongs to a runtime, so each test starts
 * with no instance.
 */
#include "framework/utils/RootSingletonManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTestSupport.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::RootSingletonManager;
using Korvo::Core::Utils::RootSingletons;

// Passing itself as the template argument gives each derived class an instance slot of its own.
// The value field lets a test tell that the surviving object is the one it wrote to.
class ToolsRoot final : public RootSingletonManager<ToolsRoot> {
public:
    static void Describe(engine::TypeBuilder<ToolsRoot>& t) {
        t.Name("Tests.Utils.ToolsRoot").Base<RootSingletonManager<ToolsRoot>>();
    }
    int value = 0;
};

class OtherRoot final : public RootSingletonManager<OtherRoot> {
public:
    static void Describe(engine::TypeBuilder<OtherRoot>& t) {
        t.Name("Tests.Utils.OtherRoot").Base<RootSingletonManager<OtherRoot>>();
    }
};

const RootSingletons& Singletons(engine::TestRuntime& rt) { return framework_test::Service<RootSingletons>(rt); }

/// A T on `object`, injected before it wakes, as content places it.
template <class T>
T* Place(engine::TestRuntime& rt, engine::SceneObject* object) {
    // The object must be inactive before the component is added. On an active one the component
    // would wake inside AddComponent, before injection, and would claim nothing.
    object->SetActive(false);
    auto* component = object->AddComponent<T>();
    framework_test::Project(rt).InstantiateInjected(*object);
    return component;
}

TEST(RootSingletonManager, FirstClaimsTheInstanceAtTheRootUnderItsShortName) {
    engine::TestRuntime rt;
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), nullptr);
    engine::SceneObject* parent = rt.Create("parent");
    parent->GetTransform().SetPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
    engine::SceneObject* holder = rt.Create("holder", &parent->GetTransform());
    // The holder's local position under a parent at (5, 0, 0) gives the world position (6, 2, 3).
    // That world position must survive the move to the root; keeping the local values would leave
    // it at (1, 2, 3).
    holder->GetTransform().SetLocalPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    auto* root = Place<ToolsRoot>(rt, holder);

    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), root);
    EXPECT_EQ(holder->Name(), "ToolsRoot");
    EXPECT_EQ(holder->GetTransform().Parent(), nullptr);
    EXPECT_EQ(holder->GetTransform().Position(), engine::Vec3(6.0f, 2.0f, 3.0f));
    EXPECT_TRUE(holder->IsKeptAcrossSceneChanges());
}

TEST(RootSingletonManager, SecondOfTheSameClassDestroysItsOwnObject) {
    engine::TestRuntime rt;
    engine::SceneObject* firstObject = rt.Create("first");
    auto* first = Place<ToolsRoot>(rt, firstObject);
    first->value = 1;
    engine::SceneObject* secondObject = rt.Create("second");
    // A handle reads as null once its object is destroyed, so it can be asked about an object
    // whose raw pointer must no longer be used.
    engine::Handle<engine::SceneObject> second(secondObject);
    // The returned component is ignored because it is destroyed together with its object.
    Place<ToolsRoot>(rt, secondObject);

    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), first);
    EXPECT_TRUE(firstObject->IsAlive());
    EXPECT_EQ(firstObject->Name(), "ToolsRoot");
    // The first instance must still be there, with its value, after a whole frame has run.
    rt.Step();
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt))->value, 1);
}

TEST(RootSingletonManager, ClassesHaveInstancesOfTheirOwn) {
    engine::TestRuntime rt;
    auto* tools = Place<ToolsRoot>(rt, rt.Create("a"));
    auto* other = Place<OtherRoot>(rt, rt.Create("b"));
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), tools);
    EXPECT_EQ(OtherRoot::Instance(Singletons(rt)), other);
}

TEST(RootSingletonManager, EachRuntimeStartsWithoutAnInstance) {
    {
        engine::TestRuntime rt;
        Place<ToolsRoot>(rt, rt.Create("a"));
        ASSERT_NE(ToolsRoot::Instance(Singletons(rt)), nullptr);
    }
    // The first runtime is gone by now; an instance kept in static storage would still be seen
    // here.
    engine::TestRuntime fresh;
    EXPECT_EQ(ToolsRoot::Instance(Singletons(fresh)), nullptr);
}

TEST(RootSingletonManager, DestroyedInstanceReadsEmpty) {
    engine::TestRuntime rt;
    auto* tools = Place<ToolsRoot>(rt, rt.Create("a"));
    rt.World().Destroy(&tools->Object());
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), nullptr);
}

TEST(RootSingletonManager, OneThatWasNotInjectedClaimsNothing) {
    engine::TestRuntime rt;
    // The expected error is announced before the call that logs it. The text includes the object's
    // name, so it must match the one given to Create.
    rt.ExpectError("RootSingletonManager: 'loose' was not injected through a container; it claims nothing.");
    // The object is active, so the component wakes as soon as it is added, with no injection
    // before it.
    rt.Create("loose")->AddComponent<ToolsRoot>();
    EXPECT_EQ(ToolsRoot::Instance(Singletons(rt)), nullptr);
}

}  // namespace
}  // namespace FrameworkTests
